// Walks over the whole remote tree: the searches of every downloaded contact
// and the caller-name lookup.
#include <new>

#include "CommonAPI.h"
#include "ContactRemoteModel.h"
#include "ContactRemoteSearchData.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParserText.h"
#include "configParser.h"

namespace NS_DIRECTORY {

namespace {

// The whole-tree searches count their own total: the window's ceiling.
const int kWholeTreeCeiling = 16777215;

// Only the first character decides: "4th floor" searches the numbers and "Room 4" the names. An
// empty key counts as a name key.
bool isNumberKey(const std::string& key) {
    if (key.empty()) return false;
    const char c = key[0];
    return (c >= '0' && c <= '9') || c == '*' || c == '#';
}

// The first of the numbers that holds the key, null when none does.
const std::string* firstMatchingNumber(const ContactRemoteUnit& unit, const std::string& key) {
    for (const std::string& number : unit.numbers) {
        if (CommonAPI_StringMatch(number, key, false, COMMONAPI_MATCH_CONTAIN)) return &number;
    }
    return nullptr;
}

}  // namespace

// Calls onMatch for each finished contact that fits the key, in the tree iterator's order. The
// number is the first that matched, or null in a name search, and the flag tells whether the match
// lies in the requested window. The lock is held throughout, so onMatch should be short. Returns
// false, leaving m_nTotal alone, for a null result or a refused window.
template <class OnMatch>
bool CContactRemoteModel::MyWalkDownloadedUnits(RemoteSearchListData* result, OnMatch onMatch) {
    if (result == nullptr) return false;
    int from = 0;
    int to = 0;
    // The true total is known only after the walk, so the window is worked out against the
    // ceiling.
    if (!CommonAPI_GetFromAndToIndex(&from, &to, result->m_nFrom, result->m_nCount,
                                     kWholeTreeCeiling)) {
        return false;
    }
    const std::string& key = result->m_strKey;
    const bool numberMode = isNumberKey(key);
    int position = 0;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    for (RemoteTree::iterator it = m_tree.begin(); it != m_tree.end(); ++it) {
        const ItemData& data = *it;
        const ContactRemoteUnit* unit = Base2Unit(data.pItem);
        if (data.eStatus != FILE_DOWNLOAD_DONE || unit == nullptr) continue;
        const std::string* number = nullptr;
        if (numberMode) {
            number = firstMatchingNumber(*unit, key);
            if (number == nullptr) continue;
        } else if (!CommonAPI_StringMatch(unit->name, key, false, COMMONAPI_MATCH_CONTAIN)) {
            continue;
        }
        // The window is half open: from 10 and to 20 show the matches 10 to 19.
        onMatch(*unit, number, position >= from && position < to);
        // Counts matches outside the window too, and the walk goes on past its end, because the
        // total needs them all.
        ++position;
    }
    result->m_nTotal = position;
    return true;
}

// Adds rows for the window only. Each row has exactly one number entry, the one that matched, or
// an empty string when the search was by name.
bool CContactRemoteModel::SearchWithOneNumber(RemoteSearchListData* result) {
    return MyWalkDownloadedUnits(
        result, [result](const ContactRemoteUnit& unit, const std::string* number, bool shown) {
            if (!shown) return;
            RemoteSearchItemData hit;
            hit.m_strName = unit.name;
            hit.m_vecNumbers.push_back(number != nullptr ? *number : std::string());
            result->m_listData.push_back(hit);
        });
}

// Unlike SearchWithOneNumber, adds a row for each match, so a row's place in the added rows is its
// place among all matches. Rows outside the window carry the name but no numbers.
bool CContactRemoteModel::SearchWithMultNumber(RemoteSearchListData* result) {
    if (result != nullptr) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "SearchWithMultNumber search [%s] begin\n",
                RemoteUrlForLog(result->m_strKey).c_str());
    }
    return MyWalkDownloadedUnits(
        result, [result](const ContactRemoteUnit& unit, const std::string*, bool shown) {
            RemoteSearchItemData hit;
            hit.m_strName = unit.name;
            if (shown) hit.m_vecNumbers.assign(unit.numbers.begin(), unit.numbers.end());
            result->m_listData.push_back(hit);
        });
}

bool CContactRemoteModel::IsSearchOn() {
    return configParser_GetConfigInt("SearchNameFromRemoteSwitch") == 1;
}

// The first unit in the key index's order that carries a number names it,
// as a walk of the tree would find it.
void CContactRemoteModel::MyIndexNumbersLocked() {
    // Rebuilds the whole index. It stays marked as invalid until the walk has ended, so a failure
    // halfway cannot leave a partial index in use.
    m_mapNumberIndex.clear();
    m_bNumberIndexValid = false;
    try {
        for (RemoteTree::iterator it = m_tree.begin(); it != m_tree.end(); ++it) {
            const ItemData& data = *it;
            const ContactRemoteUnit* unit = Base2Unit(data.pItem);
            if (data.eStatus != FILE_DOWNLOAD_DONE || unit == nullptr) continue;
            for (const std::string& stored : unit->numbers) {
                // emplace keeps the entry already there, which makes the first unit win. Key and
                // value point into the tree's items without a copy, so they hold only until an
                // item is deleted.
                if (!stored.empty()) m_mapNumberIndex.emplace(std::string_view(stored), unit);
            }
        }
    } catch (const std::bad_alloc&) {
        // Without memory the index stays empty and invalid: this lookup finds no name and the next
        // one tries again.
        m_mapNumberIndex.clear();
        return;
    }
    // Remembers the state of the tree the index was built from, for the comparison in
    // GetContactNameByNumber.
    m_uIndexedChanges = m_uTreeChanges;
    m_bNumberIndexValid = true;
}

// Finds a name by the exact stored number, unlike the searches above, which accept a part of it.
// Gives an empty string when the number is empty, unknown, or the feature is off.
std::string CContactRemoteModel::GetContactNameByNumber(const std::string& number) {
    if (number.empty() || !IsSearchOn()) return std::string();
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    // Must come before the lookup and under the same lock: an outdated index may point to deleted
    // contacts. Many lookups without a tree change in between share one rebuild.
    if (!m_bNumberIndexValid || m_uIndexedChanges != m_uTreeChanges) MyIndexNumbersLocked();
    if (!m_bNumberIndexValid) return std::string();
    std::unordered_map<std::string_view, const ContactRemoteUnit*>::const_iterator it =
        m_mapNumberIndex.find(std::string_view(number));
    return it == m_mapNumberIndex.end() ? std::string() : it->second->name;
}

}  // namespace NS_DIRECTORY
