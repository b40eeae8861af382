// The pickup menu: the monitored parties whose phones ring, kept from the
// key-status arrays, shown by the talk UI.
#pragma once
#include <string>

#include "KeyStatus.h"
#include "ZQList.h"
#include "_chString.h"
#include "orl_msg.h"

// Works on the 212-byte key_status records, of which the low 7 bits of the status count: 0x81
// reads as 1, ringing, with the pickup bit dropped.
class CPickupMenu {
public:
    typedef ORL_StringHelper::chReferenceStringT<char> Text;
    static CPickupMenu* GetInstance();
    // Registers OnPickupMessage for the key-status arrays.
    static void Init();

    // Records lie back to back in a key-status array, so record n starts at byte n * 212, the
    // third one at 424.
    bool OnPickupUpdateMsg(ORL_MsgQueueHelper::msgObject& msg);
    bool ProcessMsgData(ORL_MsgQueueHelper::msgObject& msg);
    bool GetMenuList(ZQList<std::string>& lines);
    bool GetKeyStatusByIndex(key_status& out, int i);
    bool BeNeedShowPickupMenu();
    bool PopupPickupMenu();
    int CancelPickupMenuShow();
    void ClearList();
    bool AddToKeyStatusList(const key_status* record, ZQList<key_status*>& list);
    bool IsExistInList(const key_status& record, ZQList<key_status*>& list);
    bool BeKeyDataEqual(const key_status& a, const key_status& b);
    bool IsNoneData(const key_status& record);
    bool RemoveLineStatusExceptKept(int key, int line, ZQList<key_status*>& kept);
    bool RemoveFromKeyStatusList(const key_status& record);
    void GetListenedNumber(Text& out, const key_status& record);
    void GetDisplayName(Text& out, const char* number);
    Text GetShowContent(const Text& remote, const Text& listened);
    void PlayTone();
    void PrintKeyStatusData(const key_status& record);
    int EntryCount() const { return static_cast<int>(m_listKeyStatus.size()); }

private:
    // Private, so outside code reaches the menu through GetInstance and shares one list of
    // entries.
    CPickupMenu() = default;
    ~CPickupMenu();
    // Holds pointers, not copies, so a record must stay alive for as long as its entry is listed.
    ZQList<key_status*> m_listKeyStatus;
    // Starts at 0, the state before any cancelling.
    int m_bCancelled = 0;
};

int OnPickupMessage(ORL_MsgQueueHelper::msgObject& msg);
