/*
 * Answers a typed search over a borrowed call list and ranks its placed calls by how often each
 * number was dialled, one page of rows per request. A search lowers the key, collects the
 * positions that match, and turns them into ordered pointers without duplicates; the same key
 * again only pages through the kept result. Positions and ranks refer to a snapshot of raw item
 * pointers that holds until ResetKey drops it, so ResetKey has to follow a change of the list
 * before the next search. The dialled ranking shares none of this and counts the list afresh.
 */
#include "LedgerSearchHelper.h"

#include <algorithm>
#include <unordered_map>

#include "CommonAPI.h"

namespace NS_LEDGER {

namespace {

// The first character alone decides: "1a" is a digit key, "a1" and "+49" are text. An empty key
// reads the terminating zero and counts as text.
bool IsDigitKey(const std::string& key) {
    const char c = key[0];
    return (c >= '0' && c <= '9') || c == '*' || c == '#';
}

const std::string& RowName(const std::string& name, const std::string& number) {
    return name.empty() ? number : name;
}

// The result order: by display name, then by number, byte-wise. A result
// without a display name is placed by its number alone, which makes the
// order depend on arrival; such lists are built by insertion (below).
bool Before(const CLedgerModel::ItemData* a, const CLedgerModel::ItemData* b) {
    int c = a->m_strRemoteDisplayName.compare(b->m_strRemoteDisplayName);
    if (c != 0) return c < 0;
    return a->m_strRemoteSipName < b->m_strRemoteSipName;
}

// Tests the same two fields that Before sorts by, so equal items stand next to each other in rank
// order and a look at the previous one finds duplicates.
bool SameKey(const CLedgerModel::ItemData* a, const CLedgerModel::ItemData* b) {
    return a->m_strRemoteDisplayName == b->m_strRemoteDisplayName &&
           a->m_strRemoteSipName == b->m_strRemoteSipName;
}

// Compares an existing result with a new one; the display name is skipped
// when the existing result has none.
int CompareForInsert(const CLedgerModel::ItemData* existing, const CLedgerModel::ItemData* added) {
    // The test is one-sided: an unnamed new item still has its empty name compared with a named
    // existing one, and so lands in front of it.
    if (!existing->m_strRemoteDisplayName.empty()) {
        int c = existing->m_strRemoteDisplayName.compare(added->m_strRemoteDisplayName);
        if (c != 0) return c;
    }
    return existing->m_strRemoteSipName.compare(added->m_strRemoteSipName);
}

}  // namespace

CLedgerSearchHelper::CLedgerSearchHelper(const CLedgerModel::ItemList& items)
    : m_items(items), m_iMode(MODE_NONE), m_bIndexValid(false) {}

// The snapshot and its ranks stay in memory but are not read again: with the last key empty, the
// next search cannot narrow and rebuilds them first.
void CLedgerSearchHelper::ResetKey() {
    m_strLastKey.clear();
    m_vResult.clear();
    m_vMatched.clear();
    m_bIndexValid = false;
}

// Reads m_iMode, which must already fit the key. Digit keys also look in m_strSearchKey, where a
// name is held as keypad digits, so "225" finds "Caller" stored as "225537".
bool CLedgerSearchHelper::MyMatch(const ItemData& item, const std::string& key) const {
    if (m_iMode == MODE_DIGIT)
        return CommonAPI_StringMatch(item.m_strRemoteSipName, key, false,
                                     COMMONAPI_MATCH_CONTAIN) ||
               CommonAPI_StringMatch(item.m_strSearchKey, key, false, COMMONAPI_MATCH_CONTAIN);
    return CommonAPI_StringMatch(item.m_strRemoteDisplayName, key, false, COMMONAPI_MATCH_CONTAIN);
}

void CLedgerSearchHelper::PrepareIndex() {
    if (m_bIndexValid) return;
    m_vItems.clear();
    m_vItems.reserve(m_items.size());
    for (const std::unique_ptr<ItemData>& item : m_items) m_vItems.push_back(item.get());
    std::vector<int> order(m_vItems.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Stable: among equal results the one earliest in the list comes first,
    // and that is the one a search keeps.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return Before(m_vItems[a], m_vItems[b]); });
    // Inverts the permutation: order {2, 0, 1} gives ranks {1, 2, 0}, so a position leads straight
    // to its place.
    m_vRank.assign(order.size(), 0);
    for (size_t rank = 0; rank < order.size(); ++rank)
        m_vRank[order[rank]] = static_cast<int>(rank);
    m_bIndexValid = true;
}

void CLedgerSearchHelper::MyBuildResults(const std::vector<int>& matches) {
    m_vResult.clear();
    bool anyUnnamed = false;
    for (int position : matches)
        if (m_vItems[position]->m_strRemoteDisplayName.empty()) anyUnnamed = true;
    // One unnamed match is enough to rule out sorting. Number 5 without a name, then A/9, then B/1
    // gives B, 5, A: B goes before 5 by number, while A had gone behind it.
    if (anyUnnamed) {
        // Insertion in list order, exactly as results are defined.
        for (int position : matches) {
            const ItemData* item = m_vItems[position];
            auto at = m_vResult.begin();
            bool duplicate = false;
            for (; at != m_vResult.end(); ++at) {
                int c = CompareForInsert(*at, item);
                if (c == 0) {
                    duplicate = true;
                    break;
                }
                if (c > 0) break;
            }
            if (!duplicate) m_vResult.insert(at, item);
        }
        return;
    }
    // With a name on every match the order is a plain sort, known from the
    // ranks: the matches in rank order, the first of each equal run kept.
    std::vector<int> ranked(matches);
    std::sort(ranked.begin(), ranked.end(),
              [this](int a, int b) { return m_vRank[a] < m_vRank[b]; });
    // Equal items are neighbours here, and the stable ranks put the one earliest in the list
    // first, so comparing with the last kept item is enough.
    const ItemData* last = nullptr;
    for (int position : ranked) {
        const ItemData* item = m_vItems[position];
        if (last && SameKey(last, item)) continue;
        m_vResult.push_back(item);
        last = item;
    }
}

void CLedgerSearchHelper::MyFullSearch(const std::string& key) {
    PrepareIndex();
    const int mode = IsDigitKey(key) ? MODE_DIGIT : MODE_TEXT;
    // A key that extends the last one matches a subset of its entries.
    const bool narrow = !m_strLastKey.empty() && mode == m_iMode &&
                        key.size() >= m_strLastKey.size() &&
                        key.compare(0, m_strLastKey.size(), m_strLastKey) == 0;
    // Set after the narrowing test, which needs the previous mode, and before the matching loops,
    // which need the new one.
    m_iMode = mode;
    std::vector<int> matches;
    if (narrow) {
        for (int position : m_vMatched)
            if (MyMatch(*m_vItems[position], key)) matches.push_back(position);
    } else {
        for (size_t position = 0; position < m_vItems.size(); ++position)
            if (MyMatch(*m_vItems[position], key)) matches.push_back(static_cast<int>(position));
    }
    MyBuildResults(matches);
    // Keeps the matches that were dropped as duplicates too, in ascending list order, so a longer
    // key can filter them and still build its results in list order.
    m_vMatched.swap(matches);
    m_strLastKey = key;
}

int CLedgerSearchHelper::Search(LedgerSearchListData* list, const std::string& key) {
    if (key.empty()) {
        m_vResult.clear();
        m_vMatched.clear();
        m_strLastKey.clear();
        return 0;
    }
    const std::string converted = CommonAPI_StringConvert(key, COMMONAPI_CONVERT_LOWER);
    // Keys that differ only in case share one result. The search runs even when list is null; only
    // the copying is skipped.
    if (converted != m_strLastKey) MyFullSearch(converted);
    if (!list) return 0;
    int from = 0;
    int to = 0;
    const int total = static_cast<int>(m_vResult.size());
    if (!CommonAPI_GetFromAndToIndex(&from, &to, list->m_nIndexFrom, list->m_nCountToGet, total))
        return 0;
    for (int i = from; i < to; ++i) {
        const ItemData* item = m_vResult[i];
        list->m_listData.emplace_back(
            RowName(item->m_strRemoteDisplayName, item->m_strRemoteSipName),
            item->m_strRemoteSipName);
    }
    list->m_nTotalCount = total;
    return 1;
}

std::vector<stTemp> CLedgerSearchHelper::MyMostDialled() const {
    std::vector<stTemp> groups;
    // Holds indexes into groups, not pointers, because push_back may move the elements. A new
    // group's index is the size before it is added.
    std::unordered_map<std::string, size_t> byNumber;
    for (const std::unique_ptr<ItemData>& item : m_items) {
        if (item->m_iType != LEDGER_TYPE_PLACED) continue;
        auto found = byNumber.find(item->m_strRemoteSipName);
        if (found == byNumber.end()) {
            found = byNumber.emplace(item->m_strRemoteSipName, groups.size()).first;
            stTemp group;
            group.m_strName = item->m_strRemoteDisplayName;
            group.m_strNumber = item->m_strRemoteSipName;
            groups.push_back(group);
        }
        ++groups[found->second].m_nCount;
    }
    // Ties keep the order in which the numbers first appear in the list: calls to A, B, B, C give
    // B, A, C.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const stTemp& a, const stTemp& b) { return a.m_nCount > b.m_nCount; });
    return groups;
}

int CLedgerSearchHelper::SearchRecentOutCall(LedgerSearchListData* list) {
    if (!list) return 0;
    const std::vector<stTemp> groups = MyMostDialled();
    int from = 0;
    int to = 0;
    const int total = static_cast<int>(groups.size());
    if (!CommonAPI_GetFromAndToIndex(&from, &to, list->m_nIndexFrom, list->m_nCountToGet, total))
        return 0;
    for (int i = from; i < to; ++i)
        list->m_listData.emplace_back(RowName(groups[i].m_strName, groups[i].m_strNumber),
                                      groups[i].m_strNumber);
    list->m_nTotalCount = total;
    return 1;
}

int CLedgerSearchHelper::SearchRecentOutCall(SuperSearchListData* list) {
    enum { kMostDialled = 10 };
    if (!list) return 0;
    const std::vector<stTemp> groups = MyMostDialled();
    int from = 0;
    int to = 0;
    // The window is checked against ten even when fewer groups exist; the end is clipped to the
    // real number afterwards. With 4 groups the total is 4, with 25 it is 10.
    if (!CommonAPI_GetFromAndToIndex(&from, &to, list->m_nIndexFrom, list->m_nCountToGet,
                                     kMostDialled))
        return 0;
    // The page runs to the tenth group whatever count was asked for.
    const int end = std::min<int>(kMostDialled, static_cast<int>(groups.size()));
    for (int i = from; i < end; ++i)
        list->m_listData.emplace_back(RowName(groups[i].m_strName, groups[i].m_strNumber),
                                      groups[i].m_strNumber);
    list->m_nTotalCount = end;
    return 1;
}

}  // namespace NS_LEDGER
