// The call-centre state reaches the keys: the ACD agent status and the
// hoteling login go to every ACD and hoteling key, then the line keys refresh.
#include "../ProkeyLog.h"
#include "ProkeyAcd.h"
#include "ProkeyApi.h"
#include "ProkeyFeatureKeys.h"
#include "ProkeyManager.h"

namespace {

// The call-centre messages enter through two adapters that turn a handler's bool into the 1 or 0
// the message table takes. The handlers unpack the message and pass a status to FlashACDStatus or
// FlashHotelingStatus, which walk the manager's absolute key places and reach only keys of the
// matching type. Nothing is stored on the way. RegisterAcdMSGHandler has to run first, which
// CProkeyManager::Init does after loading the keys.
int AcdHandler(ORL_MsgQueueHelper::msgObject& msg) { return OnACDMessage(msg) ? 1 : 0; }
int HotelingHandler(ORL_MsgQueueHelper::msgObject& msg) { return OnHotelingMessage(msg) ? 1 : 0; }

// An empty place or a key of another type is passed over silently, so callers may walk every place
// without testing it. The cast is checked as well as the type, since ProcessACDStatus exists on
// the ACD class and not on CProkey.
void FlashACDKey(CProkeyManager* manager, int place, int status, const std::string& text) {
    CProkey* key = manager->GetProkeyInfoByKeyIndex(place);
    if (key == nullptr || key->GetProkeyType() != PT_ACD) return;
    if (CProkeyACD* acd = dynamic_cast<CProkeyACD*>(key)) acd->ProcessACDStatus(status, text);
}

}  // namespace

void RegisterAcdMSGHandler() {
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_ACD_STATUS, PHONE_MSG_ACD_STATUS, AcdHandler);
    OrlMsgHandler_RegisterMsgHandle(ACD_STATUS_CHANGED, ACD_STATUS_CHANGED, AcdHandler);
    OrlMsgHandler_RegisterMsgHandle(HOTELING_STATUS_CHANGED, HOTELING_STATUS_CHANGED,
                                    HotelingHandler);
}

void SetAutoACDAvailTimer() {}

bool OnACDMessage(ORL_MsgQueueHelper::msgObject& msg) {
    const int wParam = static_cast<int>(msg.wParam);
    const int lParam = static_cast<int>(msg.lParam);
    // The two messages use wParam differently. PHONE_MSG_ACD_STATUS carries a key place there, so
    // one key can be addressed; ACD_STATUS_CHANGED carries an account, so the place is given as -1
    // and all ACD keys get the status.
    if (msg.message == PHONE_MSG_ACD_STATUS) {
        PROKEY_INFO("TalkLogic: ACD_STATUS %d\n", lParam);
        FlashACDStatus(wParam, lParam, -1, "");
    } else if (msg.message == ACD_STATUS_CHANGED) {
        PROKEY_INFO("TalkLogic: ACD_STATUS %d\n", lParam);
        FlashACDStatus(-1, lParam, wParam, "");
        if (CProkeyManager* manager = GetProkeyManagerInstance())
            manager->UpdateLinekeyLable(wParam);
    }
    return true;
}

void FlashACDStatus(int keyIndex, int status, int account, std::string text) {
    (void)account;
    // The range test stands before the key walk, so a status such as 4 or -1 changes no key at
    // all.
    if (status < 0 || status > 3) return;
    CProkeyManager* manager = GetProkeyManagerInstance();
    if (manager == nullptr) return;
    // Only -1 means all keys. Another negative place, such as -2, goes to the single-key path and
    // ends there, because GetProkeyInfoByKeyIndex returns null for it.
    if (keyIndex != -1) {
        FlashACDKey(manager, keyIndex, status, text);
        return;
    }
    const int count = manager->GetAllProkeyNum();
    for (int k = 0; k < count; ++k) FlashACDKey(manager, k, status, text);
}

void FlashHotelingStatus(bool loggedIn) {
    CProkeyManager* manager = GetProkeyManagerInstance();
    if (manager == nullptr) return;
    const int count = manager->GetAllProkeyNum();
    for (int k = 0; k < count; ++k) {
        CProkey* key = manager->GetProkeyInfoByKeyIndex(k);
        if (key == nullptr || key->GetProkeyType() != PT_HOTELING) continue;
        if (CProkeyHoteling* hoteling = dynamic_cast<CProkeyHoteling*>(key))
            hoteling->ProcessHotelingStatus(loggedIn);
    }
}

bool OnHotelingMessage(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message != HOTELING_STATUS_CHANGED) return true;
    PROKEY_INFO("TalkLogic: Hoteling_Status %d\n", static_cast<int>(msg.lParam));
    // Only an lParam of exactly 1 counts as logged in. The hoteling keys get the new state before
    // the line keys are refreshed.
    FlashHotelingStatus(msg.lParam == 1);
    if (CProkeyManager* manager = GetProkeyManagerInstance())
        manager->UpdateLinekey(static_cast<int>(msg.wParam));
    return true;
}

CKeySystemManager* CKeySystemManager::GetInstance() {
    static CKeySystemManager instance;
    return &instance;
}
int CKeySystemManager::AddBinder(CBaseSession*, CProkeyLine*, int) { return 0; }
int CKeySystemManager::DeleteBindBySession(CBaseSession*) { return 0; }
CProkeyLine* CKeySystemManager::GetProkeyBySession(CBaseSession*) { return nullptr; }
int CKeySystemManager::GetSCAIndexBySession(CBaseSession*) { return 0; }
bool CKeySystemManager::FindItemBySession(BindMap::iterator&, CBaseSession*) { return false; }
void CKeySystemManager::PrintBindRelation() {}
