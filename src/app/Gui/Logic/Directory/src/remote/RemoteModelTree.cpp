// Building the remote tree: top nodes, the adders the parsers call, titles,
// order, release and cancel.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "ContactRemoteModel.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParseScope.h"
#include "RemoteParserText.h"
#include "RemoteUrl.h"

namespace NS_DIRECTORY {

namespace {
// Process-wide counter of made-up keys: 64 bits never wrap into a clash.
std::atomic<uint64_t> g_keyCounter(0);

// Joins the parent's URL, the kind and the next counter value: parent "P", kind "<NoUrl>" and
// counter 7 give "P<NoUrl>7". The counter rises with each call, so equal arguments still give
// different keys.
std::string makeUpKey(const std::string& parentUrl, const char* kind) {
    // A 64-bit number has at most 20 digits, so it fits with its terminator.
    char number[32];
    std::snprintf(number, sizeof(number), "%" PRIu64, g_keyCounter.fetch_add(1));
    return parentUrl + kind + number;
}
}  // namespace

// Tells whether the calling thread may still change the tree. The caller holds m_lock and must
// keep it until its change is made, or a cancel could slip in between. A thread without a page in
// its context always passes, so code outside a parse is not held back.
bool CContactRemoteModel::MyParseStillCurrentLocked() const {
    RemoteParseContext& context = RemoteCurrentParse();
    if (context.pageKey == nullptr) return true;
    const RemoteNode* page = m_tree.Find(*context.pageKey);
    // The page must still be in the tree, carry the ticket this parse began with and not be
    // cancelled. A newer download of the same page has another ticket, which stops the older
    // parse.
    const bool current = page != nullptr && page->GetData().uTicket == context.ticket &&
                         page->GetData().eStatus != FILE_DOWNLOAD_CANCELLED;
    // The flag lives in the parse context, so a stale page with hundreds of entries logs one line,
    // not one for each entry.
    if (!current && !context.staleLogged) {
        context.staleLogged = true;
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteModel: page [%s] was cancelled or superseded, rest dropped\n",
                RemoteUrlForLog(*context.pageKey).c_str());
    }
    return current;
}

// Copies the configured slots under the lock, then adds them one by one through MyAddNodeByUrl,
// which takes the lock itself. Running it again adds no second node for a URL that is already in
// the tree.
bool CContactRemoteModel::MyInitTopChildren() {
    std::vector<ItemData> tops;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        for (const RemoteConfigItem* slot : m_vecConfigItems) {
            ItemData payload;
            payload.strTitle = slot->strName;
            payload.strUrl = slot->strUrl;
            // A search phonebook has nothing to fetch before a key is typed, and a slot without a
            // URL has nothing to fetch at all, so neither is marked as ready for download.
            payload.eStatus = (slot->strUrl.empty() || slot->bSearch) ? FILE_DOWNLOAD_NONE
                                                                      : FILE_DOWNLOAD_READY;
            tops.push_back(payload);
        }
    }
    // The result is ignored on purpose of the duplicate rule: two slots with the same URL share
    // the node of the first.
    for (const ItemData& payload : tops) MyAddNodeByUrl(REMOTE_PHONEBOOK_ALL_URL, payload);
    return true;
}

// Links one node below the parent and returns true only when that was done. On true the tree owns
// payload.pItem and MyFreeSubtreeItemsLocked deletes it later; on false it still belongs to the
// caller, who must delete it. isUnit makes the node count against the limit on contacts.
bool CContactRemoteModel::MyAddNodeByUrl(const std::string& parentUrl, const ItemData& payload,
                                         bool isUnit) {
    if (parentUrl.empty()) return false;
    const std::string parentKey = RemoteCutSearchUrl(parentUrl);
    // An empty URL is logged but not refused, as an unconfigured phonebook is added this way.
    if (payload.strUrl.empty()) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteModel::MyAddNodeByUrl Node[%s] add empty child[%s]!\n",
                RemoteUrlForLog(parentUrl).c_str(), payload.strUrl.c_str());
    }
    // The reason for a refusal is kept here so that it can be logged after the lock is released.
    bool noParent = false;
    bool duplicate = false;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        // Checked under the same lock as the insertion, so a page cancelled a moment ago cannot
        // gain another child.
        if (!MyParseStillCurrentLocked()) return false;
        // MyAddUnitContact looked at this limit too, but released the lock since; this is the
        // check that counts.
        if (isUnit && m_nUnitCount >= m_nMaxUnitCount) return false;
        RemoteNode* parent = m_tree.Find(parentKey);
        // Null when the parent is the root: the phonebooks themselves are not counted against a
        // book's node limit.
        RemoteNode* book = parent != nullptr ? MyGetBookNodeLocked(parent) : nullptr;
        if (parent == nullptr) {
            noParent = true;
        } else if (m_tree.Find(payload.strUrl) != nullptr) {
            // Tested before MyCountBookNodeLocked, which raises the count when it agrees; a
            // duplicate must not use up a place in the book.
            duplicate = true;
        } else if (book != nullptr && !MyCountBookNodeLocked(book)) {
            return false;
        } else {
            ItemData copy = payload;
            // Without a URL there is nothing to fetch, so a waiting or running status would never
            // end. Only done and none are kept.
            if (copy.strUrl.empty() && copy.eStatus != FILE_DOWNLOAD_DONE &&
                copy.eStatus != FILE_DOWNLOAD_NONE) {
                copy.eStatus = FILE_DOWNLOAD_NONE;
            }
            // The level follows from the parent: below a phonebook at level 1 a page gets level 2.
            // MyReleaseTree relies on levels 0 and 1 to tell the root and the phonebooks apart.
            copy.nLevel = parent->GetData().nLevel + 1;
            parent->AddChild(copy, copy.strUrl);
            // Marks the number index as outdated, so the next caller-name lookup rebuilds it.
            ++m_uTreeChanges;
            if (isUnit) ++m_nUnitCount;
            return true;
        }
    }
    if (noParent) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteModel::MyAddNodeByUrl Node [%s] Add [%s] failed.\n",
                RemoteUrlForLog(parentUrl).c_str(), RemoteUrlForLog(payload.strUrl).c_str());
    } else if (duplicate) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteModel::MyAddNodeByUrl Node[%s] add duplicate child[%s]!\n",
                RemoteUrlForLog(parentUrl).c_str(), RemoteUrlForLog(payload.strUrl).c_str());
    }
    return false;
}

// Takes ownership of copy in every case: it ends up in the tree, or is deleted here when the node
// is refused. Callers must not touch it after a -1.
int CContactRemoteModel::MyAddItemNode(ContactRemoteItemBase* copy, const std::string& url,
                                       FileDownloadStatus status, const std::string& parentUrl) {
    ItemData payload;
    // An item without a URL gets a key of its own: the empty key may already
    // be an unconfigured phonebook's, and it must not be lost as a duplicate.
    payload.strUrl = url.empty() ? makeUpKey(RemoteCutSearchUrl(parentUrl), "<NoUrl>") : url;
    payload.eStatus = (url.empty() && status != FILE_DOWNLOAD_DONE) ? FILE_DOWNLOAD_NONE : status;
    payload.pItem = copy;
    if (!MyAddNodeByUrl(parentUrl, payload)) {
        delete copy;
        return -1;
    }
    return 0;
}

// The tree gets a heap copy of its own, so the caller may reuse or reset menu afterwards. Returns
// 0 when added and -1 when refused, as the hot key and page key adders do.
int CContactRemoteModel::MyAddMenuContact(ContactRemoteMenu& menu, FileDownloadStatus status,
                                          const std::string& parentUrl) {
    ContactRemoteMenu* copy = new ContactRemoteMenu();
    *copy = menu;
    return MyAddItemNode(copy, menu.url, status, parentUrl);
}

int CContactRemoteModel::MyAddHotKeyContact(ContactRemoteHotKey& hotKey, FileDownloadStatus status,
                                            const std::string& parentUrl) {
    ContactRemoteHotKey* copy = new ContactRemoteHotKey();
    *copy = hotKey;
    return MyAddItemNode(copy, hotKey.url, status, parentUrl);
}

int CContactRemoteModel::MyAddPageKeyContact(const ContactRemotePageKey& pageKey,
                                             FileDownloadStatus status,
                                             const std::string& parentUrl) {
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "url = %s\n",
            RemoteUrlForLog(pageKey.url).c_str());
    ContactRemotePageKey* copy = new ContactRemotePageKey();
    *copy = pageKey;
    return MyAddItemNode(copy, pageKey.url, status, parentUrl);
}

// Adds a contact as a finished leaf. Contacts have no URL, so each gets a made-up key, and two
// identical entries on a page are both kept.
int CContactRemoteModel::MyAddUnitContact(ContactRemoteUnit& unit, const std::string& parentUrl) {
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        // An early way out that spares the allocation once the limit is reached. MyAddNodeByUrl
        // repeats the test under the lock it inserts with.
        if (m_nUnitCount >= m_nMaxUnitCount) return -1;
    }
    ContactRemoteUnit* copy = new ContactRemoteUnit();
    *copy = unit;
    ItemData payload;
    payload.strUrl = makeUpKey(parentUrl, "<Index>");
    payload.eStatus = FILE_DOWNLOAD_DONE;
    payload.pItem = copy;
    if (!MyAddNodeByUrl(parentUrl, payload, true)) {
        delete copy;
        return -1;
    }
    return 0;
}

// Returns -1 for an empty or unknown URL and for a parse that is no longer current, so an old
// download cannot rename a page that a newer one has filled.
int CContactRemoteModel::MySetTitle(const std::string& title, const std::string& url) {
    if (url.empty()) return -1;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    if (!MyParseStillCurrentLocked()) return -1;
    RemoteNode* node = m_tree.Find(url);
    if (node == nullptr) return -1;
    node->GetData().strTitle = title;
    return 0;
}

// Reorders only the child pointers, so nodes and their keys stay as they are. The sort is stable:
// entries that compare equal, such as page keys or soft keys, keep the order the page gave them.
void CContactRemoteModel::MySortChildrenByUrl(const std::string& url) {
    if (url.empty()) return;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    RemoteNode* node = m_tree.Find(url);
    if (node == nullptr) return;
    std::vector<RemoteNode*>& children = node->GetChildren();
    std::stable_sort(children.begin(), children.end(), CompareRemoteNode);
}

// Returns 0 when the URL is free, otherwise the lowest n whose "url(n)" is free: with "P" and
// "P(1)" taken, the answer for "P" is 2. The number is not reserved, so the caller has to add the
// node before asking again, or it gets the same one.
int CContactRemoteModel::MyFindMixedUrlTimes(const std::string& url) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    ++m_uMixedLookups;
    if (m_tree.Find(url) == nullptr) return 0;
    // Within one tree generation nodes are only added, so every "(k)" below
    // the number found last time is still taken: the search goes on from
    // there, and a page of many same-named menus costs linear time.
    if (m_uMixedGeneration != m_uTreeGeneration.load()) {
        // A release may have freed lower numbers, so the remembered ones no longer hold.
        m_mapMixedNext.clear();
        m_uMixedGeneration = m_uTreeGeneration.load();
    }
    int& next = m_mapMixedNext[url];
    // A new map entry starts at 0, while suffixes start at "(1)".
    for (int n = std::max(next, 1); n < INT32_MAX; ++n) {
        char suffix[24];
        std::snprintf(suffix, sizeof(suffix), "(%d)", n);
        ++m_uMixedLookups;
        if (m_tree.Find(url + suffix) == nullptr) {
            next = n;
            return n;
        }
    }
    return 0;
}

// An empty or unknown URL gives 0, without a separate sign for "not found".
int CContactRemoteModel::MyFindStatusByUrl(const std::string& url) {
    if (url.empty()) return 0;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    const RemoteNode* node = m_tree.Find(url);
    return node == nullptr ? 0 : node->GetData().eStatus;
}

// Returns true only when the status really changed. Such a change also outdates the number index,
// because only finished units are listed there.
bool CContactRemoteModel::MySetStatusByUrl(const std::string& url, FileDownloadStatus status) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    RemoteNode* node = m_tree.Find(url);
    if (node == nullptr || node->GetData().eStatus == status) return false;
    node->GetData().eStatus = status;
    ++m_uTreeChanges;
    return true;
}

// One more node in the book's tree, unless the book holds its cap already
// (said once, when the cap is reached).
bool CContactRemoteModel::MyCountBookNodeLocked(RemoteNode* book) {
    // A book seen for the first time starts at 0, also after MyFreeSubtreeItemsLocked erased its
    // entry.
    int& nodes = m_mapBookNodes[book->GetData().strUrl];
    // With a cap of N the first N nodes pass. The next call finds N, logs and raises the count to
    // N + 1, after which further calls are refused silently.
    if (nodes >= kMaxBookNodes) {
        if (nodes == kMaxBookNodes) {
            app_log(REMOTE_LOG_MODULE, REMOTE_LOG_WARNING,
                    "CContactRemoteModel: phonebook [%s] reached its node limit [%d], the rest of "
                    "its pages is dropped\n",
                    RemoteUrlForLog(book->GetData().strUrl).c_str(), kMaxBookNodes);
            ++nodes;
        }
        return false;
    }
    ++nodes;
    return true;
}

// Deletes the items of all nodes below the given one and then the nodes; the node itself and its
// own item stay. The caller holds m_lock. Both counters move here, as stored suffix numbers and
// the index's pointers into the deleted items stop being valid.
void CContactRemoteModel::MyFreeSubtreeItemsLocked(RemoteNode* node) {
    ++m_uTreeGeneration;
    ++m_uTreeChanges;
    RemoteNode* book = MyGetBookNodeLocked(node);
    // For the root all book counts go and for a book its own count goes, since nothing is left
    // below. For a deeper page, the nodes freed are subtracted at the end.
    if (book == nullptr) {
        m_mapBookNodes.clear();
    } else if (book == node) {
        m_mapBookNodes.erase(book->GetData().strUrl);
    }
    int freed = 0;
    // An explicit list instead of recursion, so a deeply nested directory cannot exhaust the
    // stack.
    std::vector<RemoteNode*> pending(node->GetChildren().begin(), node->GetChildren().end());
    while (!pending.empty()) {
        RemoteNode* current = pending.back();
        pending.pop_back();
        ++freed;
        ItemData& data = current->GetData();
        if (data.pItem != nullptr) {
            // Gives the place back to the limit on contacts. The type must be read before the item
            // is deleted.
            if (data.pItem->GetType() == REMOTE_ITEM_UNIT) --m_nUnitCount;
            delete data.pItem;
            data.pItem = nullptr;
        }
        pending.insert(pending.end(), current->GetChildren().begin(), current->GetChildren().end());
    }
    // Comes after the walk, which still needs the nodes to reach their children.
    node->RemoveChildren();
    if (book != nullptr && book != node) {
        std::map<std::string, int>::iterator it = m_mapBookNodes.find(book->GetData().strUrl);
        if (it != m_mapBookNodes.end()) {
            // Past the cap the count holds one more, for the log line.
            it->second = std::max(0, std::min(it->second, kMaxBookNodes) - freed);
        }
    }
}

// Empties a downloaded page so that it can be fetched again. False means an empty or unknown URL;
// a page that is not done is left untouched and still gives true, so a running download keeps its
// nodes.
bool CContactRemoteModel::MyReleaseTree(const std::string& url) {
    if (url.empty()) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    RemoteNode* node = m_tree.Find(url);
    if (node == nullptr) return false;
    ItemData& data = node->GetData();
    if (data.eStatus != FILE_DOWNLOAD_DONE) return true;
    data.eStatus = FILE_DOWNLOAD_READY;
    MyFreeSubtreeItemsLocked(node);
    // The page counts are kept by phonebook: releasing the root drops them all, releasing a
    // phonebook drops its own, and a deeper page leaves them alone.
    if (data.nLevel == 0) {
        m_mapBookPages.clear();
    } else if (data.nLevel == 1) {
        m_mapBookPages.erase(url);
    }
    return true;
}

// Collects the URLs first, since MyReleaseTree takes the lock for each phonebook by itself. A URL
// without a node is passed over.
bool CContactRemoteModel::MyClear1stLevelChildren() {
    std::vector<std::string> urls;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        for (const RemoteConfigItem* slot : m_vecConfigItems) {
            if (!slot->strUrl.empty()) urls.push_back(slot->strUrl);
        }
    }
    for (const std::string& url : urls) MyReleaseTree(url);
    return true;
}

// Marks the waiting and running menus at any depth below the URL as cancelled; the node itself
// keeps its status. No transfer is stopped here: a parse still at work finds the mark in
// MyParseStillCurrentLocked and adds nothing more.
bool CContactRemoteModel::MyCancelDownload(const std::string& url) {
    if (url.empty()) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    RemoteNode* node = m_tree.Find(url);
    if (node == nullptr) return false;
    std::vector<RemoteNode*> pending(node->GetChildren().begin(), node->GetChildren().end());
    while (!pending.empty()) {
        RemoteNode* current = pending.back();
        pending.pop_back();
        ItemData& data = current->GetData();
        if (Base2Menu(data.pItem) != nullptr &&
            (data.eStatus == FILE_DOWNLOAD_READY || data.eStatus == FILE_DOWNLOAD_RUNNING)) {
            data.eStatus = FILE_DOWNLOAD_CANCELLED;
        }
        pending.insert(pending.end(), current->GetChildren().begin(), current->GetChildren().end());
    }
    return true;
}

// Climbs from a page to the phonebook it belongs to. An unknown URL and the root's own URL come
// back unchanged, so the result need not name an existing node.
std::string CContactRemoteModel::MyGetTopChildUrl(const std::string& url) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    RemoteNode* node = m_tree.Find(url);
    if (node == nullptr) return url;
    RemoteNode* root = m_tree.GetRoot();
    if (node == root) return url;
    while (node->GetParent() != nullptr && node->GetParent() != root) node = node->GetParent();
    return node->GetData().strUrl;
}

// The same climb on nodes, with m_lock held by the caller. A phonebook is its own book; null means
// the root or no node, which callers take as "belongs to no book".
CContactRemoteModel::RemoteNode* CContactRemoteModel::MyGetBookNodeLocked(RemoteNode* node) const {
    RemoteNode* root = m_tree.GetRoot();
    if (node == nullptr || node == root) return nullptr;
    while (node->GetParent() != nullptr && node->GetParent() != root) node = node->GetParent();
    return node;
}

}  // namespace NS_DIRECTORY
