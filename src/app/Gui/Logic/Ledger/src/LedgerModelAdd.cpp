// Adding calls, and the account of new missed and forwarded calls with the
// status entries and backlight events that tell the user about them.
#include "AccountManager.h"
#include "BackLight.h"
#include "CommonAPI.h"
#include "DirectoryApi.h"
#include "LedgerLog.h"
#include "LedgerModel.h"
#include "SundryCharMap.h"
#include "SundryStatus.h"
#include "configParser.h"

namespace NS_LEDGER {

namespace {

// A name found in the directory wins over the one that came with the call; the fallback is used
// only when the lookup gives nothing.
std::string NameOr(const std::string& number, const std::string& fallback) {
    std::string name = Directory_GetContactNameByNumber(number.c_str());
    return name.empty() ? fallback : name;
}

// Status entry and backlight event change together. A count of 3 shows "3" and registers the
// event; a count of 0 withdraws both.
void ShowCount(int status, BACK_LIGHT_TYPE light, int count) {
    if (count > 0) {
        Sundry_AddStatus(status, CommonAPI_FormatString("%d", count));
        backlight_RegisterEvent(light, true);
    } else {
        Sundry_RemoveStatus(status);
        backlight_RegisterEvent(light, false);
    }
}

}  // namespace

// Returns 0 once the call is in the list and -1 when the switch, the type, the account or a failed
// allocation keeps it out. The refusals come first, so a refused call costs no directory lookup
// and changes no counter.
int CLedgerModel::AddLog(const LedgerAddItemData& data) {
    if (configParser_GetConfigInt("SaveLedgerSwitch") != 1) return -1;
    if (data.m_iType < LEDGER_TYPE_PLACED || data.m_iType > LEDGER_TYPE_FORWARDED) return -1;
    if (data.m_iType == LEDGER_TYPE_MISSED) {
        // A missed call of an account that does not exist is recorded.
        CAccount* account = CAccountManager::GetInstance()->GetAccountByFullName(
            data.m_strLocalSipName + "@" + data.m_strLocalSipServer);
        // Only missed calls depend on the account's setting; the other types are recorded whatever
        // it says.
        if (account && !account->IsSaveMissLedger()) return -1;
    }
    ItemData item;
    item.m_iType = data.m_iType;
    item.m_tBornTick = data.m_tBornTick;
    item.m_iDuration = data.m_iDuration;
    item.m_strLocalSipName = data.m_strLocalSipName;
    item.m_strLocalSipServer = data.m_strLocalSipServer;
    item.m_strRemoteSipName = data.m_strRemoteSipName;
    item.m_strRemoteSipServer = data.m_strRemoteSipServer;
    item.m_strForwardToNumber = data.m_strForwardToNumber;
    item.m_strForwardToServer = data.m_strForwardToServer;
    // The name is looked up once and stored with the entry. Later contact changes reach it through
    // UpdateLog, UpdateDispName or ResetLogContactName, not by a new lookup when a list is shown.
    item.m_strRemoteDisplayName = NameOr(data.m_strRemoteSipName, data.m_strRemoteDisplayName);
    item.m_strForwardToName = NameOr(data.m_strForwardToNumber, data.m_strForwardToName);
    // Made from the resolved name rather than the one delivered with the call, so it matches what
    // the user sees.
    item.m_strSearchKey = Sundry_ToKeyString(item.m_strRemoteDisplayName);
    // Every type gets the flag, but only missed and forwarded calls are counted by it. MyEraseItem
    // relies on it to know whether a removed entry still has to be taken off a counter.
    item.m_bNew = true;
    LEDGER_LOG_INFO(
        "Call log, to add log remote name(%s) forward to number(%s), forward to name(%s)\n",
        data.m_strRemoteDisplayName.c_str(), data.m_strForwardToNumber.c_str(),
        data.m_strForwardToName.c_str());
    LEDGER_LOG_INFO("Call log: forwarder name is %s\n", item.m_strForwardToName.c_str());
    // Inserting may push out the oldest call of the type, and MyEraseItem lowers the counter if
    // that one was still new. With 100 new missed calls the counter goes from 100 to 99 here and
    // back to 100 below. Counting only after a result of 0 keeps a failed insertion out of the
    // total.
    const int result = MyInsertLog(item, true);
    if (result == 0) {
        if (item.m_iType == LEDGER_TYPE_MISSED) MyAddMissedCall(1);
        if (item.m_iType == LEDGER_TYPE_FORWARDED) MyAddForwardedCall(1);
        MyCheckStatus(item.m_iType);
    }
    return result;
}

// Brings the status entries and backlight in line with the counters. The counters do not do this
// when they change, so code that alters them has to call it afterwards. LEDGER_TYPE_ALL refreshes
// both kinds; placed and received calls refresh neither.
void CLedgerModel::MyCheckStatus(int type) {
    if (type == LEDGER_TYPE_MISSED || type == LEDGER_TYPE_ALL) {
        LEDGER_LOG_INFO("Current missed call count: %d\n", m_nNewMissed);
        ShowCount(LEDGER_STATUS_MISSED, BACK_LIGHT_MISSCALL, m_nNewMissed);
    }
    if (type == LEDGER_TYPE_FORWARDED || type == LEDGER_TYPE_ALL) {
        LEDGER_LOG_INFO("Current forwarded call count: %d\n", m_nNewForwarded);
        ShowCount(LEDGER_STATUS_FORWARDED, BACK_LIGHT_FORWARDCALL, m_nNewForwarded);
    }
}

void CLedgerModel::MyAddMissedCall(int n) {
    m_nNewMissed += n;
    // The counter stops at 0, so a surplus decrement cannot hide the next new call.
    if (m_nNewMissed < 0) m_nNewMissed = 0;
}

void CLedgerModel::MyAddForwardedCall(int n) {
    m_nNewForwarded += n;
    if (m_nNewForwarded < 0) m_nNewForwarded = 0;
}

void CLedgerModel::MyClearMissedList() {
    LEDGER_LOG_INFO("Call log: begin to clear missed notify list.\n");
    MyClearNewOfType(LEDGER_TYPE_MISSED);
}

void CLedgerModel::MyClearForwardedList() {
    LEDGER_LOG_INFO("Call log: begin to clear forward notify list.\n");
    MyClearNewOfType(LEDGER_TYPE_FORWARDED);
}

// The new flag is not saved, so marking calls seen leaves the file alone.
void CLedgerModel::MyClearNewOfType(int type) {
    for (const std::unique_ptr<ItemData>& item : m_listItems)
        if (item->m_iType == type) item->m_bNew = false;
    if (type == LEDGER_TYPE_MISSED) m_nNewMissed = 0;
    if (type == LEDGER_TYPE_FORWARDED) m_nNewForwarded = 0;
    MyCheckStatus(type);
}

void CLedgerModel::ResetMissedCall() { MyClearMissedList(); }

// The user has seen the forwarded calls as well as the missed ones.
void CLedgerModel::ResetForwardedCall() { MyClearForwardedList(); }

// Marks the new calls of one number as seen, matching the number exactly. With three new missed
// calls from 101 and one from 102, clearing 101 takes the counter from 4 to 1. The entries stay in
// the history, and the status is refreshed even if nothing matched.
void CLedgerModel::MyClearSeenByNumber(int type, const std::string& number) {
    for (const std::unique_ptr<ItemData>& item : m_listItems) {
        if (item->m_iType != type || !item->m_bNew || item->m_strRemoteSipName != number) continue;
        item->m_bNew = false;
        if (type == LEDGER_TYPE_MISSED) MyAddMissedCall(-1);
        if (type == LEDGER_TYPE_FORWARDED) MyAddForwardedCall(-1);
    }
    MyCheckStatus(type);
}

void CLedgerModel::RemoveMissedDirtyByNumber(const std::string& number) {
    MyClearSeenByNumber(LEDGER_TYPE_MISSED, number);
}

void CLedgerModel::RemoveForwardDirtyByNumber(const std::string& number) {
    MyClearSeenByNumber(LEDGER_TYPE_FORWARDED, number);
}

// Groups the new missed calls by display name, not by number. Calls in the order A, B, A give two
// records, with A counted twice. The list is not emptied first: records the caller passes in are
// matched by name and counted further.
bool CLedgerModel::GetMissedNotifyList(MissedNotifyListData* list) {
    LEDGER_LOG_INFO("Call log: begin to get missed notify list\n");
    if (!list) return false;
    for (const std::unique_ptr<ItemData>& item : m_listItems) {
        if (item->m_iType != LEDGER_TYPE_MISSED || !item->m_bNew) continue;
        MissedCallData* record = nullptr;
        for (MissedCallData& existing : *list)
            if (existing.m_strName == item->m_strRemoteDisplayName) record = &existing;
        if (!record) {
            list->emplace_back();
            record = &list->back();
            record->m_strName = item->m_strRemoteDisplayName;
            // The history runs from newest to oldest, so a new record takes the number of the
            // latest call under that name.
            record->m_strNumber = item->m_strRemoteSipName;
        }
        ++record->m_nCount;
    }
    // This logs the number of records, which is lower than the number of calls when names repeat.
    LEDGER_LOG_INFO("Call log: get missed count is %d\n", static_cast<int>(list->size()));
    return true;
}

bool CLedgerModel::GetForwardedNotifyList(ForwardedNotifyList* list) {
    enum { kMaxRecords = 21 };
    if (!list) return false;
    for (const std::unique_ptr<ItemData>& item : m_listItems) {
        if (item->m_iType != LEDGER_TYPE_FORWARDED || !item->m_bNew) continue;
        ForwardedCallData* record = nullptr;
        for (ForwardedCallData& existing : *list)
            if (existing.m_strName == item->m_strRemoteDisplayName) record = &existing;
        if (!record) {
            // At 21 records new names are passed over, but the walk goes on, because older calls
            // may still belong to a name already listed and raise its count.
            if (list->size() >= kMaxRecords) continue;
            list->emplace_back();
            record = &list->back();
            record->m_strName = item->m_strRemoteDisplayName;
            // The target comes from the newest call of that name, by number if it has no name.
            // Older calls forwarded elsewhere only add to the count.
            record->m_strForward = item->m_strForwardToName.empty() ? item->m_strForwardToNumber
                                                                    : item->m_strForwardToName;
            record->m_strNumber = item->m_strRemoteSipName;
        }
        ++record->m_nCount;
    }
    return true;
}

}  // namespace NS_LEDGER
