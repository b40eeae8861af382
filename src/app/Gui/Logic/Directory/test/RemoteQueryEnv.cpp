/*
 * Builds the model's tree by hand, without downloads, and turns query results into plain strings
 * that tests can compare. startOffline comes first, as it creates the model that the other
 * builders change. The add methods then place nodes under a parent key, and setStatus and sort
 * adjust them. A query's answer goes through rowNames or hitNames, which keep its order.
 */
#include "RemoteQueryEnv.h"

#include "device_testing.h"

using namespace NS_DIRECTORY;

namespace remotetest {

void RemoteBuiltTree::startOffline(const std::vector<Slot>& slots) {
    // Must come before model(): with the network up, the start would begin to download the
    // configured phonebooks and mix fetched entries into the tree.
    devtest::setNetworkReady(false);
    writeConfig(slots);
    ASSERT_NE(nullptr, model());
}

void RemoteBuiltTree::addUnit(const std::string& parent, const std::string& name,
                              const std::vector<std::string>& numbers) {
    ContactRemoteUnit unit;
    unit.name = name;
    unit.numbers.assign(numbers.begin(), numbers.end());
    // The model answers 0 when the contact was added, and any other answer fails the assertion
    // with the contact's name.
    ASSERT_EQ(0, model()->MyAddUnitContact(unit, parent)) << name;
}

// The caller picks the status, so a menu can stand in the tree as loaded or failed without a
// transfer.
void RemoteBuiltTree::addMenu(const std::string& parent, const std::string& name,
                              const std::string& url, FileDownloadStatus status) {
    ContactRemoteMenu menu;
    menu.name = name;
    menu.url = url;
    ASSERT_EQ(0, model()->MyAddMenuContact(menu, status, parent)) << name;
}

void RemoteBuiltTree::addSoftKey(const std::string& parent, const std::string& name,
                                 const std::string& url) {
    ContactRemoteHotKey key;
    key.name = name;
    key.url = url;
    ASSERT_EQ(0, model()->MyAddHotKeyContact(key, FILE_DOWNLOAD_READY, parent)) << name;
}

// Added as done, unlike the soft key, which is added as ready: page keys start no download.
void RemoteBuiltTree::addPageKey(const std::string& parent, const std::string& name,
                                 const std::string& url) {
    ContactRemotePageKey key;
    key.name = name;
    key.url = url;
    ASSERT_EQ(0, model()->MyAddPageKeyContact(key, FILE_DOWNLOAD_DONE, parent)) << name;
}

void RemoteBuiltTree::setStatus(const std::string& key, FileDownloadStatus status) {
    model()->MySetStatusByUrl(key, status);
    // Reads the status back instead of using the call's own answer, so a change that did not reach
    // the node is noticed here.
    ASSERT_EQ(status, access().status(key)) << key;
}

void RemoteBuiltTree::sort(const std::string& key) { model()->MySortChildrenByUrl(key); }

namespace {
// A template, so that rows and search hits can each pass their own number container. "Ann" with 1
// and 2 gives "Ann:1,2", and without any number "Ann:"; with withNumbers false it is just "Ann".
template <class Numbers>
std::string described(const std::string& name, const Numbers& numbers, bool withNumbers) {
    if (!withNumbers) return name;
    std::string text = name + ":";
    bool first = true;
    for (const std::string& number : numbers) {
        if (!first) text += ",";
        text += number;
        first = false;
    }
    return text;
}
}  // namespace

std::vector<std::string> RemoteBuiltTree::rowNames(const ContactRemoteListData& list,
                                                   bool numbers) {
    std::vector<std::string> names;
    for (const ContactRemoteItemData& row : list.m_listData) {
        names.push_back(described(row.name, row.numbers, numbers));
    }
    return names;
}

std::vector<std::string> RemoteBuiltTree::hitNames(const RemoteSearchListData& result,
                                                   bool numbers) {
    std::vector<std::string> names;
    for (const RemoteSearchItemData& hit : result.m_listData) {
        names.push_back(described(hit.m_strName, hit.m_vecNumbers, numbers));
    }
    return names;
}

// The same type carries the request and its result: only the key and the range are filled in here.
RemoteSearchListData RemoteBuiltTree::request(const std::string& key, int from, int count) {
    RemoteSearchListData result;
    result.m_strKey = key;
    result.m_nFrom = from;
    result.m_nCount = count;
    return result;
}

}  // namespace remotetest
