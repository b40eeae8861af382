// The incremental search over the remote phonebook tree. It keeps every hit
// of its last full search; a key that only adds one character filters those
// hits instead of walking the tree again, and the same key (in any letter
// case) under the same URL only pages them. Hits are copies, never pointers
// into the tree.
//
// The cache is only used while the model's tree is the one it was taken
// from: after a refresh freed nodes, the next key walks the tree again.
//
// Lock order: this helper's lock first, then the remote model's; nothing
// takes them the other way round.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <string>

#include "ContactRemoteModel.h"
#include "ContactRemoteSearchData.h"
#include "orl_lock.h"

namespace NS_DIRECTORY {

class CContactRemoteSearchHelper {
public:
    enum { SEARCH_MODE_NONE = 0, SEARCH_MODE_T9 = 1, SEARCH_MODE_TEXT = 2 };

    // How often each way of answering ran (tests and diagnostics).
    struct Counters {
        int nWalks;       // full searches over the tree
        int nNarrowings;  // filters of the cached hits
        int nPagings;     // pages of the cached hits without matching
    };

    CContactRemoteSearchHelper();

    // Appends the page of hits of result's key below url to result's hits and
    // sets its total; false for a null result, an empty URL or key, or a
    // window the paging refuses (the total then stays as it was).
    bool SearchLocal(RemoteSearchListData* result, const std::string& url);
    // Forgets the last key and the cached hits (the last URL stays).
    void ResetKey();
    // Appends every matching unit below node to the cache, depth first. The
    // caller holds this helper's lock and the model's.
    void SearchNode(const std::string& key, const CContactRemoteModel::RemoteNode* node);

    Counters GetCounters() const;

private:
    CContactRemoteSearchHelper(const CContactRemoteSearchHelper&) = delete;
    CContactRemoteSearchHelper& operator=(const CContactRemoteSearchHelper&) = delete;

    bool MyFullSearch(RemoteSearchListData* result, const std::string& url);
    // The window of result over the cached hits; false when the result cannot
    // be served or the paging refuses it.
    bool MyCacheWindow(const RemoteSearchListData* result, const std::string& url, int* from,
                       int* to) const;
    bool MyPageCache(RemoteSearchListData* result, const std::string& url);
    bool MyNarrowCache(RemoteSearchListData* result, const std::string& url);
    bool MyMatch(const std::string& name, const std::list<std::string>& numbers,
                 const std::string& key) const;
    bool MyMatchHit(const RemoteSearchItemData& hit, const std::string& key) const;

    int m_nMode;
    std::list<RemoteSearchItemData> m_listCache;
    std::string m_strLastKey;
    std::string m_strLastUrl;
    // The model's tree generation the cached hits were taken from.
    uint64_t m_uGeneration;
    ORL_BaseHelper::chCriticalSection m_lock;

    std::atomic<int> m_nWalks;
    std::atomic<int> m_nNarrowings;
    std::atomic<int> m_nPagings;
};

}  // namespace NS_DIRECTORY
