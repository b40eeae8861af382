// The local call history: one list of calls, newest first, at most 100 of
// each call type, saved to /config/data/call_data.xml a few seconds after
// the first unsaved change. Lives on the GUI main thread; no lock.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "ContactGeneralData.h"
#include "LedgerData.h"
#include "orl_msg.h"

namespace NS_LEDGER {

class CLedgerSearchHelper;

class CLedgerModel {
public:
    struct ItemData {
        std::string m_strLocalSipName;
        std::string m_strLocalSipServer;
        std::string m_strRemoteDisplayName;
        std::string m_strRemoteSipName;  // the key of every number match
        std::string m_strRemoteSipServer;
        std::string m_strForwardToNumber;
        std::string m_strForwardToServer;
        std::string m_strForwardToName;
        std::string m_strSearchKey;  // the display name as keypad digits
        int m_iType;
        int64_t m_tBornTick;
        int m_iDuration;
        bool m_bNew;  // a missed or forwarded call not seen yet

        ItemData() { Reset(); }
        void Reset();
    };
    typedef std::list<std::unique_ptr<ItemData>> ItemList;

    // The singleton, created (and its file read) on first use; never null.
    static CLedgerModel* GetInstance();
    // Tests only: ends the model as the process end would, without saving.
    static void ReleaseInstance();
    // The model if it was created, else null; creates nothing.
    static CLedgerModel* PeekInstance();

    // 0 added, -1 refused (save switch off, bad type, an account that keeps
    // no missed calls).
    int AddLog(const LedgerAddItemData& data);

    // Lists named by click actions ("...call_log_N"): see GetCallTypeByClickActon.
    bool GetLogListByClickAction(LedgerSimpleListData* list, const std::string& clickAction);
    bool GetLogDetailByClickAction(LedgerDetailData* detail, const std::string& clickAction,
                                   int index);
    int GetLogCountByClickAction(const std::string& clickAction);
    bool RemoveLog(const std::string& clickAction, int index);
    bool RemoveLogList(const std::string& clickAction, const std::list<int>& indexes);
    bool RemoveAllLogsByClickAction(const std::string& clickAction);
    // 0 all calls, 3 missed, 1 placed, 2 received, 4 forwarded; negative: none.
    int GetCallTypeByClickActon(const std::string& clickAction);
    void RedialNumberByClickAction(const std::string& clickAction);

    std::string GetLastOutCall();
    std::string GetLastNewInCall();
    int GetLastOutCallAccounId();

    bool GetMissedNotifyList(MissedNotifyListData* list);
    bool GetForwardedNotifyList(ForwardedNotifyList* list);
    void ResetMissedCall();
    void ResetForwardedCall();
    void RemoveMissedDirtyByNumber(const std::string& number);
    void RemoveForwardDirtyByNumber(const std::string& number);

    // Renaming when contacts change.
    bool UpdateLog(const LedgerUpdateData& data);
    // For each (name, number) pair in order, entries whose number (or
    // forward-to number) equals the pair's number take the pair's name.
    void UpdateDispName(const std::list<SuperSearchItemData>& pairs);
    bool ResetLogContactName();

    int Search(LedgerSearchListData* list, const std::string& key);
    int SearchRecentOutCall(LedgerSearchListData* list);
    int SearchRecentOutCall(SuperSearchListData* list);

    void CallOut(const std::string& number, const std::string& name);
    void EnterTalkUI(const std::string& number);

    // Writes the file when there are unsaved changes: true when it was
    // written; false when nothing was pending or the write failed (the
    // changes then stay pending and the save timer tries again).
    bool SaveToFile();

    // Read-only view of the entries, newest first.
    const ItemList& GetItemList() const { return m_listItems; }
    int GetNewMissedCount() const { return m_nNewMissed; }
    int GetNewForwardedCount() const { return m_nNewForwarded; }
    bool IsDirty() const { return m_bDirty; }

private:
    CLedgerModel();
    ~CLedgerModel();
    CLedgerModel(const CLedgerModel&) = delete;
    CLedgerModel& operator=(const CLedgerModel&) = delete;

    void MyInit();
    void MyFinal();
    bool MyLoadDataFromFile();
    int MyInsertLog(const ItemData& item, bool markDirty);
    void MySetDirty(bool dirty);
    void MyCheckStatus(int type);
    void MyAddMissedCall(int n);
    void MyAddForwardedCall(int n);
    void MyClearMissedList();
    void MyClearForwardedList();
    void MyClearNewOfType(int type);
    // Takes one entry out, keeping the counters of new calls right.
    ItemList::iterator MyEraseItem(ItemList::iterator it);
    void MyClearSeenByNumber(int type, const std::string& number);
    ItemList::iterator MyFindByIndex(int type, int index);
    static bool MyInList(const ItemData& item, int type);

    static int OnTimerMessage(ORL_MsgQueueHelper::msgObject& msg);

    ItemList m_listItems;
    std::unique_ptr<CLedgerSearchHelper> m_pSearchHelper;
    int m_nNewMissed;
    int m_nNewForwarded;
    bool m_bDirty;

    static CLedgerModel* s_pInstance;
};

}  // namespace NS_LEDGER
