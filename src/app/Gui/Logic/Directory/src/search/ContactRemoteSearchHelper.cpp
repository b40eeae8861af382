// The incremental remote phonebook search.
#include "ContactRemoteSearchHelper.h"

#include <strings.h>

#include "CommonAPI.h"
#include "ContactRemoteSearchAction.h"
#include "RemotePhonebookDefine.h"
#include "SundryCharMap.h"

namespace NS_DIRECTORY {

namespace {

// Keypad keys match a name by its keypad digits or any number; text keys
// match names only.
template <class Numbers>
bool matches(int mode, const std::string& name, const Numbers& numbers, const std::string& key) {
    // Any mode but SEARCH_MODE_T9 takes the text path, where the numbers are not looked at.
    if (mode != CContactRemoteSearchHelper::SEARCH_MODE_T9) {
        return CommonAPI_StringMatch(name, key, false, COMMONAPI_MATCH_CONTAIN);
    }
    if (CommonAPI_StringMatch(Sundry_ToKeyString(name), key, false, COMMONAPI_MATCH_CONTAIN)) {
        return true;
    }
    for (const std::string& number : numbers) {
        if (CommonAPI_StringMatch(number, key, false, COMMONAPI_MATCH_CONTAIN)) return true;
    }
    return false;
}

}  // namespace

CContactRemoteSearchHelper::CContactRemoteSearchHelper()
    : m_nMode(SEARCH_MODE_NONE), m_uGeneration(0), m_nWalks(0), m_nNarrowings(0), m_nPagings(0) {}

// Each counter is loaded by itself and without m_lock, so during a search the three values may
// belong to slightly different moments.
CContactRemoteSearchHelper::Counters CContactRemoteSearchHelper::GetCounters() const {
    Counters counters;
    counters.nWalks = m_nWalks.load();
    counters.nNarrowings = m_nNarrowings.load();
    counters.nPagings = m_nPagings.load();
    return counters;
}

// The empty last key is what makes the cache invalid for SearchLocal. URL, mode and generation can
// therefore keep their old values until the next full search.
void CContactRemoteSearchHelper::ResetKey() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    m_strLastKey.clear();
    m_listCache.clear();
}

// Answers one window of hits in the cheapest way that fits: paging the cache for the same key,
// narrowing it for a key one character longer, or walking the tree. m_lock is held throughout, and
// MyFullSearch takes the model's lock inside it; a caller already holding the model's lock would
// reverse that order and risk a deadlock.
bool CContactRemoteSearchHelper::SearchLocal(RemoteSearchListData* result, const std::string& url) {
    if (result == nullptr || url.empty()) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    const std::string& key = result->m_strKey;
    const CContactRemoteModel* model = CContactRemoteModel::FindInstance();
    // Cached hits count only for the same URL and for the tree generation noted at the last walk.
    // A changed generation forces a new walk.
    const bool cacheValid = !m_strLastKey.empty() && m_strLastUrl == url && model != nullptr &&
                            model->m_uTreeGeneration.load() == m_uGeneration;
    // Keys that differ only in case are taken as equal: "BO" after "bo" pages the same hits, and
    // the stored key stays "bo".
    if (cacheValid && strcasecmp(m_strLastKey.c_str(), key.c_str()) == 0) {
        return MyPageCache(result, url);
    }
    m_nMode = CommonAPI_IsSearchByT9(key) ? SEARCH_MODE_T9 : SEARCH_MODE_TEXT;
    // After "an", the key "ann" narrows, since without its last character it equals the stored
    // key. Both "a" and "anna" start a full walk: a shorter key can bring back hits already
    // erased, and a jump of two characters is not recognised. This comparison does respect case.
    if (cacheValid && !key.empty() && key.compare(0, key.size() - 1, m_strLastKey) == 0) {
        return MyNarrowCache(result, url);
    }
    return MyFullSearch(result, url);
}

// Caches every match, not just the window asked for, so that later pages and longer keys need no
// walk. The window itself is cut by MyPageCache at the end.
bool CContactRemoteSearchHelper::MyFullSearch(RemoteSearchListData* result,
                                              const std::string& url) {
    CContactRemoteModel* model = CContactRemoteModel::FindInstance();
    if (model == nullptr) return false;
    m_listCache.clear();
    const std::string& key = result->m_strKey;
    // An empty key never answers: nothing to walk for.
    if (!key.empty()) {
        ++m_nWalks;
        // The tree stays locked for the whole walk because SearchNode follows raw node and item
        // pointers. The generation is read under the same lock, to stamp the cache with the tree
        // it is built from.
        ORL_BaseHelper::chCriticalSectionGuard treeGuard(model->m_lock);
        m_uGeneration = model->m_uTreeGeneration.load();
        const CContactRemoteModel::RemoteNode* node = model->m_tree.Find(url);
        if (url == REMOTE_PHONEBOOK_ALL_URL) {
            if (node != nullptr) {
                // The top nodes are handed over one by one because SearchNode enters a child only
                // when its item is a menu, and passes over a child without an item.
                for (const CContactRemoteModel::RemoteNode* top : node->GetChildren()) {
                    SearchNode(key, top);
                }
            }
        } else {
            SearchNode(key, node);
        }
    }
    // Stored even when nothing matched, so asking again for the same key is answered from the
    // empty cache. An empty key leaves the cache invalid.
    m_strLastKey = key;
    m_strLastUrl = url;
    return MyPageCache(result, url);
}

// Tests the children of the node, not the node itself, depth first, so hits are cached in tree
// order. Menus only lead further down and are never hits. A null node, as for a URL not in the
// tree, adds nothing. The caller holds the model's lock.
void CContactRemoteSearchHelper::SearchNode(const std::string& key,
                                            const CContactRemoteModel::RemoteNode* node) {
    if (node == nullptr) return;
    for (const CContactRemoteModel::RemoteNode* child : node->GetChildren()) {
        const ContactRemoteItemBase* item = child->GetData().pItem;
        if (item == nullptr) continue;
        if (const ContactRemoteUnit* unit = Base2Unit(item)) {
            if (MyMatch(unit->name, unit->numbers, key)) {
                RemoteSearchItemData hit;
                // The converter only reads the unit.
                CRU2RSID(&hit, const_cast<ContactRemoteUnit*>(unit));
                m_listCache.push_back(hit);
            }
        } else if (Base2Menu(item) != nullptr) {
            // The tree's depth is bounded by the model's level limit.
            SearchNode(key, child);
        }
    }
}

// Gives the window as positions from (included) to to (excluded), worked out over the current
// cache size. An empty key fails here, which is how a search without a key ends in false.
bool CContactRemoteSearchHelper::MyCacheWindow(const RemoteSearchListData* result,
                                               const std::string& url, int* from, int* to) const {
    if (result == nullptr || url.empty() || result->m_strKey.empty()) return false;
    return CommonAPI_GetFromAndToIndex(from, to, result->m_nFrom, result->m_nCount,
                                       static_cast<int>(m_listCache.size()));
}

// Positions count named hits only; a nameless one is neither listed nor counted. With five named
// hits and a window of 2 to 4, the third and fourth are appended and the total is 5.
bool CContactRemoteSearchHelper::MyPageCache(RemoteSearchListData* result, const std::string& url) {
    int from = 0;
    int to = 0;
    if (!MyCacheWindow(result, url, &from, &to)) return false;
    ++m_nPagings;
    int position = 0;
    for (const RemoteSearchItemData& hit : m_listCache) {
        if (hit.m_strName.empty()) continue;
        if (position >= from && position < to) result->m_listData.push_back(hit);
        ++position;
    }
    result->m_nTotal = position;
    return true;
}

bool CContactRemoteSearchHelper::MyNarrowCache(RemoteSearchListData* result,
                                               const std::string& url) {
    int from = 0;
    int to = 0;
    // This has to come before the first erase: when it fails, the cache and m_strLastKey still
    // belong together. The window is based on the size before narrowing, and if fewer hits
    // survive, the page simply ends earlier.
    if (!MyCacheWindow(result, url, &from, &to)) return false;
    ++m_nNarrowings;
    const std::string& key = result->m_strKey;
    int position = 0;
    for (std::list<RemoteSearchItemData>::iterator it = m_listCache.begin();
         it != m_listCache.end();) {
        if (it->m_strName.empty()) {
            ++it;
            continue;
        }
        if (!MyMatchHit(*it, key)) {
            // erase gives the next element, so the iterator must not be advanced again. The hit
            // can go for good, because any longer key starting with this one would not match it
            // either.
            it = m_listCache.erase(it);
            continue;
        }
        if (position >= from && position < to) result->m_listData.push_back(*it);
        ++position;
        ++it;
    }
    result->m_nTotal = position;
    // The cache now holds just the hits of the longer key. URL and generation need no update,
    // since SearchLocal found them equal before coming here.
    m_strLastKey = key;
    return true;
}

bool CContactRemoteSearchHelper::MyMatch(const std::string& name,
                                         const std::list<std::string>& numbers,
                                         const std::string& key) const {
    return matches(m_nMode, name, numbers, key);
}

bool CContactRemoteSearchHelper::MyMatchHit(const RemoteSearchItemData& hit,
                                            const std::string& key) const {
    return matches(m_nMode, hit.m_strName, hit.m_vecNumbers, key);
}

}  // namespace NS_DIRECTORY
