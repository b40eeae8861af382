// The phone-status list: the entries the idle screen shows in its status bar.
#pragma once
#include <string>

// Broadcast to the UI after every visible change of the list; no data.
#define PHONESTATE_TOP_LIST_CHANGED 0x0261

// Messages of the network service and the VPN that the status list follows.
#define NETWORK_STATUS_CHANGED 0x2001
#define NETWORK_IP_CHANGED 0x2002
#define NETWORK_CABLE_CONNECTED 0x2003
#define NETWORK_CABLE_DISCONNECTED 0x2004
#define NETWORK_IP_CONFLICT 0x2005
#define NETWORK_MSG_2008 0x2008
#define PHONESTATE_5_UPDATE 0x0A35
#define BROAD_MSG_OPENVPN_STATUS 0x10102

enum PHONE_STATE_ID : int {
    PHONE_STATE_DND = 2,
    PHONE_STATE_FORWARD = 4,
    PHONE_STATE_VPN = 8,
    PHONE_STATE_NETWORK_ERROR = 10,
    PHONE_STATE_NETWORK_OK = 11,
    PHONE_STATE_MISSED_CALL = 12,  // text: the missed-call count
    PHONE_STATE_VOICE_MAIL = 13,
    PHONE_STATE_TEXT_MESSAGE = 14,
    PHONE_STATE_FORWARDED_CALL = 15,  // text: the forwarded-call count
    PHONE_STATE_REMOTE_DIR_FAILED = 18,
    PHONE_STATE_BLUETOOTH_ON = 23,
    PHONE_STATE_BLUETOOTH_HEADSET = 24,
};

// Popup state of an entry: 1 due, 2 shown, 3 none pending; 0 for no entry.
enum {
    STATUS_POPUP_NONE = 0,
    STATUS_POPUP_DUE = 1,
    STATUS_POPUP_SHOWN = 2,
    STATUS_POPUP_CLEARED = 3
};

// One visible entry as handed to the UI.
struct PhoneStateData {
    int iId;
    std::string strExtra;  // left empty by this library
    std::string strText;
    int iPopupStatus;

    PhoneStateData() { Reset(); }
    void Reset() {
        iId = 0;
        strExtra.clear();
        strText.clear();
        iPopupStatus = 0;
    }
};

// The UI's buffer: up to 20 entries and the number it wants.
struct TopPhoneStateList {
    enum { MAX_ENTRIES = 20 };
    PhoneStateData data[MAX_ENTRIES];
    int iWanted;

    TopPhoneStateList() { Reset(); }
    void Reset() {
        for (PhoneStateData& entry : data) entry.Reset();
        iWanted = 0;
    }
};

void Sundry_AddStatus(int id, const std::string& text);
void Sundry_RemoveStatus(int id);
void Sundry_RefreshStatus(int id, const std::string& text);
// Newest first; false for a null buffer.
bool Sundry_GetTopStateList(TopPhoneStateList* list);
int Sundry_GetPopupStatus(int id);
void Sundry_SetPopupStatus(int id, int state);
void Sundry_ClearPopupFlag(int id);
void Sundry_PopupStatus(int id);
void Sundry_ClickStatus(int id);
void Sundry_RefreshNetStatus();
// No broadcast between these two; the first TurnOn broadcasts once.
void Sundry_TurnOffStatusMgr();
void Sundry_TurnOnStatusMgr();
