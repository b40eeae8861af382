// What the tests of the exported functions and of the two handlers share: the
// local directory's fixture, and the whole directory library started on it as
// the phone shell starts it, offline, with the handlers registered.
#pragma once
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "LocalDirectoryFixture.h"
#include "orl_msg.h"
#include "orl_testing.h"

// The helpers are public so that the rows of table tests can use them.
class DirectoryApiTest : public LocalDirectoryTest {
public:
    typedef std::list<std::pair<std::string, std::string>> Keys;

    void SetUp() override;
    void TearDown() override;

    // Posts BROAD_MSG_CONFIG_CHANGE as the configuration services do (after
    // setting the keys), pumps it through the registry and lets started
    // task actions finish. The handler's reply, taken from its log line;
    // kNoReply when the handler did not reply.
    int notify(int section, long lParam, const Keys& keys = Keys());
    static const int kNoReply = -1000;
    // The Sundry library's default contact picture in these tests.
    static constexpr const char* kDefaultPicture = "/phone/resource/contact/default.png";

    // Waits for the task-action worker and delivers the completions.
    static void settle();

    // Files under the phone root.
    void writeFile(const std::string& phonePath, const std::string& content);
    bool fileExists(const std::string& phonePath) const;
    // Makes writes of the file fail (a folder stands where it would go), and
    // undoes that.
    void blockFile(const std::string& phonePath);
    void unblockFile(const std::string& phonePath);

    // The local data files.
    using LocalDirectoryTest::ContactFile;
    using LocalDirectoryTest::DefaultGroups;
    using LocalDirectoryTest::Group;
    using LocalDirectoryTest::GroupFile;
    using LocalDirectoryTest::readPhoneFile;
    using LocalDirectoryTest::writeContacts;
    using LocalDirectoryTest::writeGroups;
    static std::string contact(const std::string& name, int group, const std::string& mobile,
                               const std::string& extra = "");
    // The exchange file of import and export, in the current dialect.
    struct XportContact {
        std::string name;
        std::string number;
        std::string group;
    };
    void writeXport(const std::vector<std::string>& groups,
                    const std::vector<XportContact>& contacts);
    // A file of n contacts of the blacklist: more than it takes when n > 30.
    void writeBlacklistXport(int n);
    // The remote phonebook list; slots without a URL need no network.
    void writeRemoteList(const std::string& displayName, const std::vector<std::string>& names);
    // The shortcut list: one enabled item per id, priorities in order.
    void writeShortcuts(const std::vector<std::string>& ids);

    // Names of the local contacts, in list order.
    static std::vector<std::string> localNames();
    // The directory's own broadcasts (local, shortcut, remote and BroadSoft
    // configuration), in order.
    static std::vector<UINT> directoryBroadcasts();
    static int countBroadcasts(UINT msg);
    static bool logged(const std::string& text);
};
