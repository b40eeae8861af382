/*
 * Lets tests look into the remote model's tree and runs each test in a private phone root. The
 * query methods take the model's lock for the whole lookup and return copies, so no node pointer
 * outlives the lock. SetUp makes the test's thread the GUI thread; a test then writes its
 * configuration, asks for the model and calls settle, which alternates waiting for the worker with
 * delivering its completions. TearDown settles once more before it releases the model. The page
 * builders compose XML in memory for a test to serve.
 */
#include "RemoteTestEnv.h"
#include "RemoteTreeInvariants.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommonAPI.h"
#include "src/remote/RemoteTempFile.h"
#include "TaskAction.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_testing.h"
#include "talkLogic.h"

namespace NS_DIRECTORY {

namespace {
// Tries the downcasts in turn. A node without payload still yields "none", so childItems keeps one
// entry per child and positions stay comparable; a contact named Bob reads "unit:Bob".
std::string itemText(const ContactRemoteItemBase* item) {
    if (item == nullptr) return "none";
    if (const ContactRemoteMenu* m = Base2Menu(item)) return "menu:" + m->name;
    if (const ContactRemoteUnit* u = Base2Unit(item)) return "unit:" + u->name;
    if (const ContactRemoteHotKey* h = Base2HotKey(item)) return "softkey:" + h->name;
    if (const ContactRemotePageKey* p = Base2PageKey(item)) return "pagekey:" + p->name;
    return "?";
}
}  // namespace

// Works only while no eStatus value is -1, the answer status keeps for an unknown key.
bool RemoteModelTestAccess::exists(const std::string& key) { return status(key) != -1; }

int RemoteModelTestAccess::status(const std::string& key) {
    // The guard stays until the return: the worker may change the tree, so node may be read only
    // while the lock is held.
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    const CContactRemoteModel::RemoteNode* node = m_model->m_tree.Find(key);
    return node == nullptr ? -1 : node->GetData().eStatus;
}

int RemoteModelTestAccess::level(const std::string& key) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    const CContactRemoteModel::RemoteNode* node = m_model->m_tree.Find(key);
    // The root has level 0 and each step down adds one, so -100 cannot be the level of a node in a
    // consistent tree.
    return node == nullptr ? -100 : node->GetData().nLevel;
}

std::string RemoteModelTestAccess::title(const std::string& key) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    const CContactRemoteModel::RemoteNode* node = m_model->m_tree.Find(key);
    return node == nullptr ? "<none>" : node->GetData().strTitle;
}

std::string RemoteModelTestAccess::parentKey(const std::string& key) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    const CContactRemoteModel::RemoteNode* node = m_model->m_tree.Find(key);
    // A node without a parent gives the same answer as an unknown key; exists tells the two apart.
    if (node == nullptr || node->GetParent() == nullptr) return "<none>";
    return node->GetParent()->GetKey();
}

std::vector<std::string> RemoteModelTestAccess::childKeys(const std::string& key) {
    std::vector<std::string> keys;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    const CContactRemoteModel::RemoteNode* node = m_model->m_tree.Find(key);
    if (node == nullptr) return keys;
    for (const CContactRemoteModel::RemoteNode* child : node->GetChildren()) {
        keys.push_back(child->GetKey());
    }
    return keys;
}

std::vector<std::string> RemoteModelTestAccess::childItems(const std::string& key) {
    std::vector<std::string> items;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    const CContactRemoteModel::RemoteNode* node = m_model->m_tree.Find(key);
    if (node == nullptr) return items;
    for (const CContactRemoteModel::RemoteNode* child : node->GetChildren()) {
        items.push_back(itemText(child->GetData().pItem));
    }
    return items;
}

std::vector<std::string> RemoteModelTestAccess::childNumbers(const std::string& key, int index) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    const CContactRemoteModel::RemoteNode* node = m_model->m_tree.Find(key);
    // Each step passes null on, so an unknown key, an index out of range and a child that is no
    // contact all end in the same empty list.
    const CContactRemoteModel::RemoteNode* child = node ? node->GetChild(index) : nullptr;
    const ContactRemoteUnit* unit = child ? Base2Unit(child->GetData().pItem) : nullptr;
    if (unit == nullptr) return {};
    return std::vector<std::string>(unit->numbers.begin(), unit->numbers.end());
}

int RemoteModelTestAccess::unitCount() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    return m_model->m_nUnitCount;
}

// Recounts the contacts by walking the tree, independently of the running count that unitCount
// returns, so a test can hold one against the other.
int RemoteModelTestAccess::countUnitNodes() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    int units = 0;
    for (auto it = m_model->m_tree.begin(); it != m_model->m_tree.end(); ++it) {
        if (Base2Unit((*it).pItem) != nullptr) ++units;
    }
    return units;
}

// The root counts too: a tree holding nothing else gives 1.
size_t RemoteModelTestAccess::nodeCount() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    return m_model->m_tree.Size();
}

std::vector<std::string> RemoteModelTestAccess::keysWithStatus(int s) {
    std::vector<std::string> keys;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    for (auto it = m_model->m_tree.begin(); it != m_model->m_tree.end(); ++it) {
        // The iterator yields the node's data, not the node, so strUrl stands in for the key;
        // checkInvariants demands that the two are equal.
        if ((*it).eStatus == s) keys.push_back((*it).strUrl);
    }
    return keys;
}

std::string RemoteModelTestAccess::checkInvariants() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_model->m_lock);
    // The check does not lock by itself; the guard above must cover its whole walk and the reading
    // of the count.
    return RemoteTreeInvariantError(m_model->m_tree, m_model->m_nUnitCount);
}

}  // namespace NS_DIRECTORY

namespace remotetest {

// A failed ASSERT here ends SetUp and googletest skips the test body, but TearDown still runs.
void RemoteTest::SetUp() {
    ASSERT_TRUE(m_root.ok());
    ASSERT_TRUE(m_root.makeDirs("/tmp"));
    ASSERT_TRUE(m_root.makeDirs("/config/data"));
    orl::bindGuiThread();
    orl::useVirtualClock(true);
    devtest::reset();
    configtest::reset();
    talktest::setSessionExist(false);
    // This setting outlives the test, which is why TearDown calls the function again with zeros.
    TaskAction_SetTransferTimeouts(3000, 15000);
}

void RemoteTest::TearDown() {
    // The worker must be idle before the model is released, or a late completion could reach a
    // model that is gone. EXPECT lets the cleanup go on even when settle fails.
    EXPECT_TRUE(settle());
    NS_DIRECTORY::CContactRemoteModel::ReleaseInstance();
    TaskAction_SetTransferTimeouts(0, 0);
    orl::pumpUntilIdle();
}

void RemoteTest::writeConfig(const std::vector<Slot>& slots, const std::string& displayName) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root_remote_phonebook display_name=\""
        << displayName << "\">\n";
    for (const Slot& slot : slots) {
        // Only the URL is escaped, and only its ampersands: "a?x=1&y=2" is written as
        // "a?x=1&amp;y=2". Names and displayName go in as they are, so they must hold no XML
        // special characters.
        xml << "\t<item name=\"" << slot.name << "\" url=\""
            << CommonAPI_TranslateString(slot.url, "&", "&amp;") << "\"/>\n";
    }
    xml << "</root_remote_phonebook>\n";
    // A failure returns from this helper only; the calling test runs on with the failure recorded.
    ASSERT_TRUE(m_root.writeFile("/config/data/remote_phonebook_list.xml", xml.str()));
}

// A missing file reads as "", just like an empty one.
std::string RemoteTest::readPhoneFile(const std::string& phonePath) {
    std::ifstream in(m_root.real(phonePath), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RemoteTest::fixture(const std::string& name, const std::string& base) {
    std::ifstream in(std::string(PHONE_TEST_DATA_DIR) + "/remote/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened raises no error here and just leaves the text empty, so this
    // check is what reports a wrong fixture name.
    EXPECT_FALSE(text.str().empty()) << name;
    return CommonAPI_TranslateString(text.str(), "@BASE@", base);
}

// Delivering a completion may queue new work, so waiting and pumping alternate three times; work
// queued by the last pump is not waited for. On false, the completions of that round stay
// undelivered.
bool RemoteTest::settle() {
    for (int round = 0; round < 3; ++round) {
        if (!TaskAction_WaitIdle(60000)) return false;
        orl::pumpUntilIdle();
    }
    return true;
}

std::vector<std::string> RemoteTest::tempFiles() {
    std::vector<std::string> names;
    // With an error_code the iterator does not throw for a missing folder but starts at its end,
    // so the list is then empty.
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(
             m_root.real(NS_DIRECTORY::kRemoteTempFolder), error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// directoryPage(2, "p") gives p0 with 100000 and p1 with 100001. Numbers restart on every page, so
// two pages share them even when their prefixes differ.
std::string RemoteTest::directoryPage(int n, const std::string& prefix) {
    std::string xml = "<IPPhoneDirectory>\n";
    for (int i = 0; i < n; ++i) {
        xml += "<DirectoryEntry><Name>" + prefix + std::to_string(i) + "</Name><Telephone>" +
               std::to_string(100000 + i) + "</Telephone></DirectoryEntry>\n";
    }
    return xml + "</IPPhoneDirectory>\n";
}

std::string RemoteTest::menuPage(const std::vector<std::string>& urls) {
    std::string xml = "<IPPhoneMenu>\n";
    for (size_t i = 0; i < urls.size(); ++i) {
        xml += "<MenuItem><Name>m" + std::to_string(i) + "</Name><URL>" +
               CommonAPI_TranslateString(urls[i], "&", "&amp;") + "</URL></MenuItem>\n";
    }
    return xml + "</IPPhoneMenu>\n";
}

// Keeps repeats, so a test can check how often a message was sent as well as in which order.
std::vector<long> RemoteTest::broadcasts(unsigned msg) {
    std::vector<long> values;
    for (const orl::AppNotification& n : orl::notifications()) {
        if (n.msg == msg) values.push_back(static_cast<long>(n.lParam));
    }
    return values;
}

NS_DIRECTORY::CContactRemoteModel* RemoteTest::model() {
    return NS_DIRECTORY::CContactRemoteModel::GetInstance();
}

}  // namespace remotetest
