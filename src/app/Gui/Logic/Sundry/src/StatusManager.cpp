/*
 * Keeps the phone's current statuses in a list, newest first, with at most one entry for each
 * group of related ids. Entries come from direct calls and from system messages, which
 * ProcessStatusMSG turns into additions and removals after asking the network module for the
 * present state. Changes are announced only while broadcasting is on; it starts off, and TurnOn
 * sends one notice to catch up. Network faults also drive a backlight event and a lamp event,
 * which are raised and lowered beside the list entries.
 */
#include "StatusManager.h"

#include "ActionURL.h"
#include "BackLight.h"
#include "Glowbar.h"
#include "LogicUIManager.h"
#include "StatusManagerHelper.h"
#include "SundryLog.h"
#include "SundrySingleton.h"
#include "TestMode.h"
#include "app_log.h"
#include "devNetwork.h"
#include "orl_registry.h"

namespace NS_SUNDRY {

namespace {

using NS_SUNDRY::kSundryModule;
// The VPN line goes to the network module's log.
const int VPN_LOG_MODULE = 2;

// The name ends with one blank: that is the file the VPN service writes.
const char* const kVpnStatusFile = "/tmp/openvpn_status ";

// The fixed properties of one status id: its group and the popup state that a new entry starts
// with.
struct StatusRow {
    int id;
    int group;
    int popup;
};

// AddStatus ignores an id without a row, such as 9. Only 23 and 24 share a group, 16, so adding 24
// replaces a listed 23. All the other rows replace nothing but an entry with their own id.
const StatusRow kStatusRows[] = {
    {2, 1, 3},   {3, 2, 3},   {4, 3, 3},   {5, 4, 3},   {6, 5, 3},   {7, 6, 3},
    {8, 7, 3},   {10, 9, 1},  {12, 10, 1}, {13, 12, 1}, {14, 13, 1}, {15, 11, 1},
    {17, 14, 3}, {18, 15, 3}, {23, 16, 3}, {24, 16, 3},
};

// AddStatus recognises a repeated conflict by comparing with this exact text. The entry that
// MyOnIPConflict adds as "IP conflict" does not match it.
const char* const kIPConflicted = "IP Conflicted";

// One of the three conditions is enough: a missing cable, an address conflict or a network that is
// not ready.
bool NetworkFaulty() {
    return !netIsCableConnected() || netIsIPConflictting() || !netIsNetworkReady();
}

}  // namespace

CStatusManager* CStatusManager::m_pInst = nullptr;

// MyInit adds entries through the exported functions: those calls get the
// instance being made.
CStatusManager* CStatusManager::GetInstance() {
    return NS_SUNDRY::CSundryInstanceGuard<CStatusManager>::Get(m_pInst);
}

void CStatusManager::ReleaseInstance() {
    NS_SUNDRY::CSundryInstanceGuard<CStatusManager>::Release(m_pInst);
}

// Each call registers a range from a first to a last message, so the first one also brings in the
// messages numbered in between. Broadcasting starts off, which lets the list fill silently until
// TurnOn.
CStatusManager::CStatusManager() : m_bBroadcast(false), m_pHelper(nullptr) {
    OrlMsgHandler_RegisterMsgHandle(NETWORK_STATUS_CHANGED, NETWORK_IP_CONFLICT, ProcessStatusMSG);
    OrlMsgHandler_RegisterMsgHandle(NETWORK_MSG_2008, NETWORK_MSG_2008, ProcessStatusMSG);
    OrlMsgHandler_RegisterMsgHandle(PHONESTATE_5_UPDATE, PHONESTATE_5_UPDATE, ProcessStatusMSG);
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_OPENVPN_STATUS, BROAD_MSG_OPENVPN_STATUS,
                                    ProcessStatusMSG);
}

// Mirrors the constructor: the same four ranges with the same handler. A range added there needs
// its counterpart here, or messages keep arriving after the manager is gone.
CStatusManager::~CStatusManager() {
    OrlMsgHandler_UnregisterMsgHandle(NETWORK_STATUS_CHANGED, NETWORK_IP_CONFLICT,
                                      ProcessStatusMSG);
    OrlMsgHandler_UnregisterMsgHandle(NETWORK_MSG_2008, NETWORK_MSG_2008, ProcessStatusMSG);
    OrlMsgHandler_UnregisterMsgHandle(PHONESTATE_5_UPDATE, PHONESTATE_5_UPDATE, ProcessStatusMSG);
    OrlMsgHandler_UnregisterMsgHandle(BROAD_MSG_OPENVPN_STATUS, BROAD_MSG_OPENVPN_STATUS,
                                      ProcessStatusMSG);
}

void CStatusManager::MyInit() {
    // The helper and the table come before the first AddStatus, which drops any id that has no row
    // yet.
    m_pHelper = new CStatusManagerHelper();
    for (const StatusRow& row : kStatusRows)
        m_mapConfig[row.id] = StatusConfigItem(row.group, row.popup);

    // The messages report later changes only, so a fault that already exists at start has to be
    // read here.
    if (NetworkFaulty()) {
        AddStatus(PHONE_STATE_NETWORK_ERROR, "");
        backlight_RegisterEvent(BACK_LIGHT_NETWORK, true);
        if (!TestMode_IsTestRunning())
            glowbar::glowbar_PostEvent(glowbar::LAMP_EVENT_ABNORMALNETWORK, true);
    }
    if (m_bBroadcast) MyBroadcast();
    // Picks up a VPN link that was made before this manager existed. The default of 0 makes a
    // missing file or key count as no link.
    if (orlGetProfileInt(kVpnStatusFile, "link_status", "link", 0) != 0)
        Sundry_AddStatus(PHONE_STATE_VPN, "");
}

// With the helper set to null, PopupStatus and ClickStatus do nothing from here on.
void CStatusManager::MyFinal() {
    delete m_pHelper;
    m_pHelper = nullptr;
    m_listStatus.clear();
}

// The notice carries no details; a receiver has to fetch the list again, for instance with
// GetTopStateList.
void CStatusManager::MyBroadcast() {
    OrlMsgHandler_NotifyApp(false, PHONESTATE_TOP_LIST_CHANGED, 0, 0);
}

std::list<CStatusManager::StatusItem>::iterator CStatusManager::MyFind(int id) {
    for (auto it = m_listStatus.begin(); it != m_listStatus.end(); ++it)
        if (it->iId == id) return it;
    return m_listStatus.end();
}

std::list<CStatusManager::StatusItem>::const_iterator CStatusManager::MyFind(int id) const {
    for (auto it = m_listStatus.begin(); it != m_listStatus.end(); ++it)
        if (it->iId == id) return it;
    return m_listStatus.end();
}

// The entry removed may have another id than the one given: with 23 listed, a call for 24 erases
// 23. One removal is enough because AddStatus keeps a single entry per group.
bool CStatusManager::MyRemoveGroup(int id) {
    auto row = m_mapConfig.find(id);
    if (row == m_mapConfig.end()) return false;
    for (auto it = m_listStatus.begin(); it != m_listStatus.end(); ++it) {
        auto other = m_mapConfig.find(it->iId);
        if (other != m_mapConfig.end() && other->second.iGroup == row->second.iGroup) {
            // The erase invalidates the iterator, so the loop must end here.
            m_listStatus.erase(it);
            break;
        }
    }
    return true;
}

// Replaces the entry of the id's group and puts the new one at the front with its initial popup
// state. The broadcast is left out when the user would learn nothing new from it.
void CStatusManager::AddStatus(int id, const std::string& text) {
    // A repeated conflict text returns before anything is touched, so the existing entry keeps its
    // place and its popup state.
    if (id == PHONE_STATE_NETWORK_ERROR && text == kIPConflicted) {
        auto it = MyFind(id);
        if (it != m_listStatus.end() && it->strText == kIPConflicted) {
            app_log(kSundryModule, 6, "Status manager: skip duplicated ip-conflicated message!\n");
            return;
        }
    }
    app_log(kSundryModule, 6, "CStatusManager: add %d, %s\n", id, text.c_str());
    auto row = m_mapConfig.find(id);
    if (row == m_mapConfig.end()) return;

    // No notice is needed when the same id with the same text is already due or shown. If id 2 is
    // shown and added again with equal text, the entry moves to the front and its popup state
    // becomes 3 again, but nothing is broadcast; a different text would be announced.
    bool announce = true;
    auto it = MyFind(id);
    if (it != m_listStatus.end() &&
        (it->iPopupStatus == STATUS_POPUP_DUE || it->iPopupStatus == STATUS_POPUP_SHOWN) &&
        it->strText == text)
        announce = false;

    // Must follow the comparison above, since it may erase the entry that the iterator points to.
    MyRemoveGroup(id);
    StatusItem item;
    item.iId = id;
    item.strText = text;
    item.iPopupStatus = row->second.iInitPopupStatus;
    m_listStatus.push_front(item);

    if (m_bBroadcast && announce) {
        app_log(kSundryModule, 6, "CStatusManager: post PHONESTATE_TOP_LIST_CHANGED\n");
        MyBroadcast();
    }
}

// Broadcasts even when nothing was listed for the group, so receivers can get a notice without a
// change.
void CStatusManager::RemoveStatus(int id) {
    MyRemoveGroup(id);
    if (m_bBroadcast) MyBroadcast();
}

// Changes the text alone: place and popup state stay, and nothing is broadcast. An id that is not
// listed is ignored.
void CStatusManager::RefreshStatus(int id, const std::string& text) {
    app_log(kSundryModule, 6, "CStatusManager: Refresh %d, %s\n", id, text.c_str());
    auto it = MyFind(id);
    if (it != m_listStatus.end()) it->strText = text;
}

// A wanted count below 1 becomes 5, and the result is then capped at MAX_ENTRIES. Entries beyond
// the listed statuses are left as the caller passed them, and the number filled is not reported.
bool CStatusManager::GetTopStateList(TopPhoneStateList* list) const {
    if (!list) return false;
    int wanted = list->iWanted;
    if (wanted < 1) wanted = 5;
    if (wanted > TopPhoneStateList::MAX_ENTRIES) wanted = TopPhoneStateList::MAX_ENTRIES;
    int n = 0;
    for (auto it = m_listStatus.begin(); it != m_listStatus.end() && n < wanted; ++it, ++n) {
        PhoneStateData& entry = list->data[n];
        // Clears the caller's old values first, including fields that are not set below.
        entry.Reset();
        entry.iId = it->iId;
        entry.strText = it->strText;
        entry.iPopupStatus = it->iPopupStatus;
    }
    return true;
}

int CStatusManager::GetPopupStatus(int id) const {
    auto it = MyFind(id);
    return it == m_listStatus.end() ? STATUS_POPUP_NONE : it->iPopupStatus;
}

// A state outside the range from due to cleared is dropped silently, and so is an id that is not
// listed.
void CStatusManager::SetPopupStatus(int id, int state) {
    if (state < STATUS_POPUP_DUE || state > STATUS_POPUP_CLEARED) return;
    app_log(kSundryModule, 6, "Status manager: SetPopupStatus(%d)->Status(%d)\n", id, state);
    auto it = MyFind(id);
    if (it != m_listStatus.end()) it->iPopupStatus = state;
}

void CStatusManager::ClearPopupFlag(int id) {
    auto it = MyFind(id);
    if (it != m_listStatus.end()) it->iPopupStatus = STATUS_POPUP_CLEARED;
}

// Does nothing unless the idle window is on top, so the popup state stays as it was for a later
// try. The status is marked as shown before the popup opens, so a look at the list from there
// already sees the new state.
void CStatusManager::PopupStatus(int id) {
    if (!m_pHelper || !LogicUIManager_IsTopWndIdle()) return;
    SetPopupStatus(id, STATUS_POPUP_SHOWN);
    m_pHelper->PopupStatus(id);
}

void CStatusManager::ClickStatus(int id) {
    if (m_pHelper) m_pHelper->ClickStatus(id);
}

// Only raises the lamp event again while a fault lasts; lowering it is left to MyNetworkSignals.
void CStatusManager::RefreshNetStatus() {
    if (!NetworkFaulty()) return;
    glowbar::glowbar_PostEvent(glowbar::LAMP_EVENT_ABNORMALNETWORK, true);
}

// The single notice covers all changes made while broadcasting was off. A second call sends none.
void CStatusManager::TurnOn() {
    if (m_bBroadcast) return;
    m_bBroadcast = true;
    MyBroadcast();
}

// A running test mode keeps the lamp event back, but the backlight event is still registered.
void CStatusManager::MyNetworkSignals(bool raise) {
    backlight_RegisterEvent(BACK_LIGHT_NETWORK, raise);
    if (!TestMode_IsTestRunning())
        glowbar::glowbar_PostEvent(glowbar::LAMP_EVENT_ABNORMALNETWORK, raise);
}

// Decides by the network's present state and not by the message, so both messages can lead to
// either result. RemoveStatus and AddStatus may each broadcast, so one change can cause two
// notices.
void CStatusManager::MyOnNetworkStatus(UINT message) {
    app_log(kSundryModule, 6, "StatusManager: Receive MSG=[%d] IPV4Status=[%d] IPV6Status=[%d]\n",
            static_cast<int>(message), netGetNetworkSta(), netGetIPv6Status());
    if (netIsNetworkReady()) {
        RemoveStatus(PHONE_STATE_NETWORK_ERROR);
        AddStatus(PHONE_STATE_NETWORK_OK, "");
        MyNetworkSignals(false);
        // The URL goes out only for an address change, and only once the network is ready; a plain
        // status change sends none.
        if (message == NETWORK_IP_CHANGED) {
            app_log(kSundryModule, 6, "StatusManager: SendURL ACTION_URL_IP_CHANGED\n");
            ActionUR_SendUrl(ACTION_URL_IP_CHANGED);
        }
    } else {
        RemoveStatus(PHONE_STATE_NETWORK_OK);
        AddStatus(PHONE_STATE_NETWORK_ERROR, "Network Unavailable");
        MyNetworkSignals(true);
    }
}

// The value 0 in wParam ends a conflict, while 1 and 2 report one. For these, lParam 0 sets the
// error and raises the signals, whereas 1 only adds the text, and AddStatus skips its repeats.
// Other values change nothing.
void CStatusManager::MyOnIPConflict(WPARAM wParam, LPARAM lParam) {
    if (wParam == 0) {
        // Without a cable the network is still faulty, so the error entry and the signals must
        // stay.
        if (!netIsCableConnected()) return;
        RemoveStatus(PHONE_STATE_NETWORK_ERROR);
        AddStatus(PHONE_STATE_NETWORK_OK, "");
        MyNetworkSignals(false);
    } else if (wParam == 1 || wParam == 2) {
        if (lParam == 0) {
            RemoveStatus(PHONE_STATE_NETWORK_OK);
            AddStatus(PHONE_STATE_NETWORK_ERROR, "IP conflict");
            MyNetworkSignals(true);
        } else if (lParam == 1) {
            AddStatus(PHONE_STATE_NETWORK_ERROR, kIPConflicted);
        }
    }
}

// Uses Peek so that a late message cannot create the manager. The result is 1 for each message
// with a case, even when nothing had to be done, and 0 for others or without an instance.
int CStatusManager::ProcessStatusMSG(ORL_MsgQueueHelper::msgObject& msg) {
    CStatusManager* self = NS_SUNDRY::CSundryInstanceGuard<CStatusManager>::Peek(m_pInst);
    if (!self) return 0;
    switch (msg.message) {
        case NETWORK_STATUS_CHANGED:
        case NETWORK_IP_CHANGED:
            self->MyOnNetworkStatus(msg.message);
            return 1;
        case NETWORK_CABLE_CONNECTED:
        case NETWORK_CABLE_DISCONNECTED:
            // Asks for the cable state instead of relying on which of the two messages came. A
            // connected cable changes nothing here, as the network may not be ready yet.
            if (!netIsCableConnected()) {
                self->AddStatus(PHONE_STATE_NETWORK_ERROR, "Cable Disconnect");
                self->MyNetworkSignals(true);
            }
            return 1;
        case NETWORK_IP_CONFLICT:
            self->MyOnIPConflict(msg.wParam, msg.lParam);
            return 1;
        case NETWORK_MSG_2008:
            return 1;
        case PHONESTATE_5_UPDATE:
            // Only a wParam of 1 adds the status; any other value removes it.
            if (msg.wParam == 1)
                self->AddStatus(5, "");
            else
                self->RemoveStatus(5);
            return 1;
        case BROAD_MSG_OPENVPN_STATUS:
            app_log(VPN_LOG_MODULE, 6,
                    "VPN OnMessageProcess: BROAD_MSG_OPENVPN_STATUS (wParam = %d)\n",
                    static_cast<int>(msg.wParam));
            if (msg.wParam == 1)
                Sundry_AddStatus(PHONE_STATE_VPN, "");
            else
                Sundry_RemoveStatus(PHONE_STATE_VPN);
            return 1;
        default:
            return 0;
    }
}

}  // namespace NS_SUNDRY
