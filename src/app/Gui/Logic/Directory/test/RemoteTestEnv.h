// What the remote phonebook tests share: a private phone root, the GUI
// thread bound to the test's thread on a virtual clock, the remote model's
// inside as the tests read it, fixture pages and the configured list.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ContactRemoteModel.h"
#include "PhoneTempRoot.h"

namespace NS_DIRECTORY {

// Reads (and, for the current page, sets) the model's inside under its lock.
class RemoteModelTestAccess {
public:
    explicit RemoteModelTestAccess(CContactRemoteModel* model) : m_model(model) {}
    bool exists(const std::string& key);
    int status(const std::string& key);  // -1 when no node has the key
    int level(const std::string& key);
    std::string title(const std::string& key);
    std::string parentKey(const std::string& key);
    std::vector<std::string> childKeys(const std::string& key);
    // "type:name" of each child, in child order.
    std::vector<std::string> childItems(const std::string& key);
    // Numbers of the contact child at index.
    std::vector<std::string> childNumbers(const std::string& key, int index);
    int unitCount();
    int countUnitNodes();
    size_t nodeCount();
    // Every node's key whose status is s.
    std::vector<std::string> keysWithStatus(int s);
    void setCurrentUrl(const std::string& url) { m_model->m_strCurUrl = url; }
    void setSearchKey(const std::string& key) { m_model->m_strSearchKey = key; }
    int pageStatus() { return m_model->m_ePageStatus; }
    // The tree's invariants: every reachable node indexed under its key, the
    // index holding nothing else, levels and parents consistent, the count
    // of contacts right. "" when they hold, else what broke.
    std::string checkInvariants();

private:
    CContactRemoteModel* m_model;
};

}  // namespace NS_DIRECTORY

namespace remotetest {

struct Slot {
    std::string name;
    std::string url;
};

class RemoteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes /config/data/remote_phonebook_list.xml.
    void writeConfig(const std::vector<Slot>& slots, const std::string& displayName = "Remote");
    std::string readPhoneFile(const std::string& phonePath);
    // A fixture of test/data/remote with "@BASE@" replaced by base.
    static std::string fixture(const std::string& name, const std::string& base = "");
    // Waits for the worker and delivers the completions.
    static bool settle();
    // Files left in the downloads' private folder.
    std::vector<std::string> tempFiles();
    // A directory page of n contacts named <prefix><i> with one number each.
    static std::string directoryPage(int n, const std::string& prefix);
    // A menu page linking to each of the URLs (menu names m0, m1, ...).
    static std::string menuPage(const std::vector<std::string>& urls);
    // Broadcasts of one number, in order (their lParam).
    static std::vector<long> broadcasts(unsigned msg);

    NS_DIRECTORY::CContactRemoteModel* model();
    NS_DIRECTORY::RemoteModelTestAccess access() {
        return NS_DIRECTORY::RemoteModelTestAccess(model());
    }

    PhoneTempRoot m_root;
};

}  // namespace remotetest
