// The lists the UI pages through: named by click actions, one page at a
// time, details of one entry, and their removal.
#include <algorithm>

#include "CommonAPI.h"
#include "DirectoryApi.h"
#include "LedgerLog.h"
#include "LedgerModel.h"

namespace NS_LEDGER {

int CLedgerModel::GetCallTypeByClickActon(const std::string& clickAction) {
    // The position is the list number in the click action: list 1 holds missed calls, list 2
    // placed ones. Reordering the table would change what existing menu actions open.
    static const int kTypeOfList[] = {LEDGER_TYPE_ALL, LEDGER_TYPE_MISSED, LEDGER_TYPE_PLACED,
                                      LEDGER_TYPE_RECEIVED, LEDGER_TYPE_FORWARDED};
    const int list = CommonAPI_ParseIdByClickAction(clickAction, "call_log_x");
    if (list >= 0 && list < static_cast<int>(sizeof(kTypeOfList) / sizeof(kTypeOfList[0])))
        return kTypeOfList[list];
    // A number outside the table is returned unchanged, so callers must check the range before
    // using it as a type.
    return list;
}

// The index counts only entries of the wanted type, from 0. In missed, placed, missed, index 1 of
// the missed list is the third entry; the placed one does not use up a step because the type is
// tested first. A negative index or one past the end gives end().
CLedgerModel::ItemList::iterator CLedgerModel::MyFindByIndex(int type, int index) {
    if (index < 0) return m_listItems.end();
    for (ItemList::iterator it = m_listItems.begin(); it != m_listItems.end(); ++it)
        if (MyInList(**it, type) && index-- == 0) return it;
    return m_listItems.end();
}

bool CLedgerModel::GetLogListByClickAction(LedgerSimpleListData* list,
                                           const std::string& clickAction) {
    const int type = GetCallTypeByClickActon(clickAction);
    LEDGER_LOG_INFO("Call log, get %d log list.\n", type);
    if (!list || type < LEDGER_TYPE_ALL || type > LEDGER_TYPE_FORWARDED) return false;
    int total = 0;
    for (const std::unique_ptr<ItemData>& item : m_listItems)
        if (MyInList(*item, type)) ++total;
    // The window is taken over the list's own size, so every row of the
    // all-calls list (up to 400) can be reached.
    int from = 0;
    int to = 0;
    // Leaving here marks nothing as seen, since no row was delivered.
    if (!CommonAPI_GetFromAndToIndex(&from, &to, list->m_nIndexFrom, list->m_nCountToGet, total))
        return false;
    int index = 0;
    for (const std::unique_ptr<ItemData>& item : m_listItems) {
        if (!MyInList(*item, type)) continue;
        // The window includes from and excludes to: 10 and 20 give rows 10 to 19, and the walk
        // stops once index reaches 20. Rows are added behind those already in the caller's list.
        if (index >= from && index < to) {
            LedgerSimpleData row;
            row.m_strName = item->m_strRemoteDisplayName.empty() ? item->m_strRemoteSipName
                                                                 : item->m_strRemoteDisplayName;
            row.m_tBornTick = item->m_tBornTick;
            row.m_strNumber = item->m_strRemoteSipName;
            row.m_iType = item->m_iType;
            list->m_listData.push_back(row);
        }
        if (++index >= to) break;
    }
    // Fetching one page marks every call of the type as seen, not just the rows on that page, and
    // clears its status entry and backlight event.
    if (type == LEDGER_TYPE_MISSED || type == LEDGER_TYPE_ALL) MyClearMissedList();
    if (type == LEDGER_TYPE_FORWARDED || type == LEDGER_TYPE_ALL) MyClearForwardedList();
    list->m_nTotalCount = total;
    return true;
}

bool CLedgerModel::GetLogDetailByClickAction(LedgerDetailData* detail,
                                             const std::string& clickAction, int index) {
    const int type = GetCallTypeByClickActon(clickAction);
    if (!detail || type < LEDGER_TYPE_ALL || type > LEDGER_TYPE_FORWARDED || index < 0)
        return false;
    ItemList::iterator it = MyFindByIndex(type, index);
    if (it == m_listItems.end()) return false;
    const ItemData& item = **it;
    detail->m_strName = item.m_strRemoteDisplayName;
    detail->m_strNumber = item.m_strRemoteSipName;
    detail->m_strServer = item.m_strRemoteSipServer;
    detail->m_strLocalAccount = item.m_strLocalSipName;
    detail->m_strLocalServer = item.m_strLocalSipServer;
    detail->m_tBornTick = item.m_tBornTick;
    detail->m_strDuration.clear();
    // A negative duration leaves the text empty. Otherwise 3725 seconds become 01:02:05.
    if (item.m_iDuration >= 0)
        detail->m_strDuration =
            CommonAPI_FormatString("%02d:%02d:%02d", item.m_iDuration / 3600,
                                   item.m_iDuration % 3600 / 60, item.m_iDuration % 60);
    detail->m_strImage = Directory_GetContactImageByNumber(item.m_strRemoteSipName.c_str(), "");
    detail->m_iType = item.m_iType;
    return true;
}

int CLedgerModel::GetLogCountByClickAction(const std::string& clickAction) {
    const int type = GetCallTypeByClickActon(clickAction);
    if (type < 0) return 0;
    // For missed and forwarded calls the answer is the number not yet seen, not the length of the
    // list. The other lists are counted entry by entry.
    if (type == LEDGER_TYPE_MISSED) return m_nNewMissed;
    if (type == LEDGER_TYPE_FORWARDED) return m_nNewForwarded;
    int count = 0;
    for (const std::unique_ptr<ItemData>& item : m_listItems)
        if (MyInList(*item, type)) ++count;
    return count;
}

bool CLedgerModel::RemoveLog(const std::string& clickAction, int index) {
    const int type = GetCallTypeByClickActon(clickAction);
    if (type < LEDGER_TYPE_ALL || type > LEDGER_TYPE_FORWARDED) return false;
    ItemList::iterator it = MyFindByIndex(type, index);
    if (it == m_listItems.end()) return false;
    // The erase comes first: it corrects the counters that MyCheckStatus shows, and MySetDirty
    // prepares the search index again from the remaining entries.
    MyEraseItem(it);
    MyCheckStatus(type);
    MySetDirty(true);
    return true;
}

bool CLedgerModel::RemoveLogList(const std::string& clickAction, const std::list<int>& indexes) {
    const int type = GetCallTypeByClickActon(clickAction);
    if (type < LEDGER_TYPE_ALL || type > LEDGER_TYPE_FORWARDED) return false;
    // The indexes refer to the list as it was before the call. A working copy shrinks as they are
    // found, which lets the walk stop early.
    std::list<int> left(indexes);
    bool removed = false;
    int index = 0;
    for (ItemList::iterator it = m_listItems.begin(); it != m_listItems.end() && !left.empty();) {
        if (!MyInList(**it, type)) {
            ++it;
            continue;
        }
        // The position advances for removed rows too, so later indexes keep their meaning: 0 and 2
        // on A, B, C, D remove A and C. A repeated index or one past the end matches nothing and
        // is ignored.
        std::list<int>::iterator wanted = std::find(left.begin(), left.end(), index++);
        if (wanted == left.end()) {
            ++it;
            continue;
        }
        left.erase(wanted);
        it = MyEraseItem(it);
        removed = true;
    }
    MyCheckStatus(type);
    // The result is true even when no index matched, but only a real removal schedules a write of
    // the file.
    if (removed) MySetDirty(true);
    return true;
}

bool CLedgerModel::RemoveAllLogsByClickAction(const std::string& clickAction) {
    const int type = GetCallTypeByClickActon(clickAction);
    if (type < LEDGER_TYPE_ALL || type > LEDGER_TYPE_FORWARDED) return false;
    for (ItemList::iterator it = m_listItems.begin(); it != m_listItems.end();) {
        if (MyInList(**it, type))
            it = MyEraseItem(it);
        else
            ++it;
    }
    // Besides resetting the counters, this withdraws the status entries. Emptying the placed or
    // received list leaves them alone.
    if (type == LEDGER_TYPE_MISSED || type == LEDGER_TYPE_ALL) MyClearMissedList();
    if (type == LEDGER_TYPE_FORWARDED || type == LEDGER_TYPE_ALL) MyClearForwardedList();
    // Set even if the list was already empty, so the file is then written again as well.
    MySetDirty(true);
    return true;
}

}  // namespace NS_LEDGER
