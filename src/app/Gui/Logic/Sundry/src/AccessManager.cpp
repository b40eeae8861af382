/*
 * Stops four kinds of remote-control message until the user agrees to them. ProcessMsg answers
 * true for a message that may go on and false for one that is held or dropped. SetPermissions
 * takes the user's answer and posts an allowed request back to the GUI thread, where it meets
 * ProcessMsg again and TakeAllowed lets it through once. One request at most is held, in
 * m_heldMsg.
 */
#include "AccessManager.h"

#include <cstring>

#include "IdleScreenUI.h"
#include "SundryAccess.h"
#include "SundryLog.h"
#include "UIManager.h"
#include "app_log.h"
#include "configParser.h"
#include "sipMsgDefine.h"
#include "talkLogic.h"

namespace {
using NS_SUNDRY::kSundryModule;

bool IsGated(UINT msg) {
    return msg == PHONE_MSG_A0002 || msg == PHONE_MSG_ACTION_URI_1 ||
           msg == PHONE_MSG_ACTION_URI_2 || msg == PHONE_MSG_ACTION_URI_3;
}

// The extra data block as a text: up to its first NUL, never past its end.
ORL_StringHelper::chReferenceStringT<char> ExtraText(const ORL_MsgQueueHelper::msgObject& msg) {
    // The block need not end in a NUL, so its size bounds the search: four bytes without a NUL
    // give a text of four characters.
    const char* data = static_cast<const char*>(msg.GetExtraData());
    if (data == nullptr) return ORL_StringHelper::chReferenceStringT<char>();
    size_t length = strnlen(data, msg.GetExtraSize());
    return ORL_StringHelper::chReferenceStringT<char>(data, static_cast<int>(length));
}

// Requests that change the shown name carry it in "DisplayNameValue".
bool UsesDisplayName(const ActionURIMsg& held) {
    // Both ranges include their ends, so 91, 999, 1001 and 1999 match while 90 and 1000 do not.
    return held.uMsg == PHONE_MSG_A0002 && ((held.wParam >= 91 && held.wParam <= 999) ||
                                            (held.wParam >= 1001 && held.wParam <= 1999));
}
}  // namespace

CAccessManager* CAccessManager::GetInstance() {
    static CAccessManager manager;
    return &manager;
}

void CAccessManager::Clear() {
    m_heldMsg.uMsg = 0;
    m_heldMsg.wParam = 0;
    m_heldMsg.lParam = 0;
    m_heldMsg.strExtraData.Clear();
    m_heldMsg.strAssistData.Clear();
}

// Compares everything the re-posted message carries; strAssistData is left out because it never
// travels with the message. A message that differs leaves the pass in place for the right one.
bool CAccessManager::TakeAllowed(const ORL_MsgQueueHelper::msgObject& msg) {
    if (!m_bPassAllowed) return false;
    if (m_allowedMsg.uMsg != msg.message ||
        m_allowedMsg.wParam != static_cast<unsigned int>(msg.wParam) ||
        m_allowedMsg.lParam != static_cast<int>(msg.lParam) ||
        m_allowedMsg.strExtraData.Compare(ExtraText(msg)) != 0)
        return false;
    m_bPassAllowed = false;
    return true;
}

bool CAccessManager::ProcessMsg(ORL_MsgQueueHelper::msgObject& msg) {
    if (!IsGated(msg.message)) return true;
    app_log(kSundryModule, 6, "CAccessManager::ProcessMsg:0X%x, wParam:%d, lParam:%d\n",
            msg.message, static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
    // The pass is used by its own request whatever the setting says now, so
    // it never outlives that request.
    const bool allowedNow = TakeAllowed(msg);
    if (allowedNow || configParser_GetConfigInt("AURIShowMsgBoxEnable") == 0) {
        app_log(kSundryModule, 6, "CAccessManager: Allow to Remote Control !\n");
        return true;
    }
    // Requests are not queued: one that arrives during a wait or an existing session is dropped,
    // and m_heldMsg stays as it was.
    if (m_bWaiting || talkLogic_SessionExist(false)) {
        app_log(kSundryModule, 6, "CAccessManager: Ignore Request On Waiting Authorization !\n");
        return false;
    }
    m_bDelayNotify = true;
    m_heldMsg.uMsg = msg.message;
    m_heldMsg.wParam = static_cast<unsigned int>(msg.wParam);
    m_heldMsg.lParam = static_cast<int>(msg.lParam);
    m_heldMsg.strExtraData = ExtraText(msg);
    // CacheAssistData returns without writing for requests that do not use the display name, so
    // the text of an earlier request has to be emptied first.
    m_heldMsg.strAssistData.Clear();
    CacheAssistData(m_heldMsg);
    if (!UIManager_IsInIdle()) {
        UIManager_ReturnToIdle(false);
    } else {
        IdleScreenUI_PopupRemoteControlMessage();
        m_bWaiting = true;
    }
    return false;
}

// Acts on a yes only while a request is waiting; a refusal just forgets the held request. Either
// way the gate is ready for a new one afterwards.
void CAccessManager::SetPermissions(int allow) {
    if (m_bWaiting && allow != 0) {
        // Only this request is let through: the confirmation stays on for
        // the next ones, and the allowed senders stay as configured.
        RestoreAssistData(m_heldMsg);
        // The copy and the pass must be in place before the post, since the gate compares the
        // returning message with them. A copy is needed because Clear empties m_heldMsg below.
        m_allowedMsg = m_heldMsg;
        m_bPassAllowed = true;
        const char* text = m_heldMsg.strExtraData;
        msgThread gui = msgGetThreadByName(ORL_GUI_THREAD_NAME);
        // The length includes the NUL: "abc" is posted as 4 bytes and an empty text as 1, which
        // ExtraText reads back as the same text.
        msgPostMsgToThreadEx(gui, m_heldMsg.uMsg, m_heldMsg.wParam, m_heldMsg.lParam,
                             m_heldMsg.strExtraData.GetLength() + 1, text);
        // Right behind the re-post: a pass its request did not use (no gate
        // asked for it) ends with that request.
        msgPostCallToThread(gui, [] { GetInstance()->m_bPassAllowed = false; });
    }
    // Must follow the post, because text points into m_heldMsg.strExtraData.
    Clear();
    m_bWaiting = false;
}

void CAccessManager::CacheAssistData(ActionURIMsg& held) {
    if (!UsesDisplayName(held)) return;
    held.strAssistData = configParser_GetConfigString("DisplayNameValue").c_str();
}

// Writes the saved value back even when it is empty, so the request runs with the name that was
// set when it was held.
void CAccessManager::RestoreAssistData(const ActionURIMsg& held) {
    if (!UsesDisplayName(held)) return;
    configParser_SetConfigString("DisplayNameValue", static_cast<const char*>(held.strAssistData));
}

bool accessCtr_Process(void* msg) {
    if (msg == nullptr) return false;
    return CAccessManager::GetInstance()->ProcessMsg(
        *static_cast<ORL_MsgQueueHelper::msgObject*>(msg));
}

bool accessCtr_NeedRequest() { return CAccessManager::GetInstance()->IsDelayNotify(); }

void accessCtr_ClearDelayNotifyFlag() { CAccessManager::GetInstance()->ClearDelayNotifyFlag(); }

void accessCtr_SetPermissions(bool allow) {
    CAccessManager::GetInstance()->SetPermissions(allow ? 1 : 0);
}
