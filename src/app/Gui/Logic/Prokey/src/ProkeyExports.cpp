/*
 * Offers the rest of the program plain functions over the key manager, the expansion modules, the
 * BLF list and the pickup menu. prokey_Init brings these up and then registers the handlers
 * through which SIP, timer and system messages reach the manager. Clicks and expansion key events
 * pass the keyguard check first. Light and status calls look the key up by its id and log a
 * warning if there is none.
 */
#include "ProkeyExports.h"

#include <cstring>

#include "AutoBLFList.h"
#include "KeyGuardModules.h"
#include "Prokey.h"
#include "ProkeyBindSession.h"
#include "ProkeyClassOps.h"
#include "ProkeyLog.h"
#include "ProkeyManager.h"
#include "ProkeyMessage.h"
#include "ProkeyModule.h"
#include "PickupMenu.h"
#include "ProkeyUI.h"
#include "SCAStatus.h"
#include "AccountManager.h"
#include "exp/ExpDevice.h"
#include "sipMsgDefine.h"
#include "talkLogic.h"

namespace {

// The keyguard's word on key presses.
bool KeysAllowed() { return keyGuard_IsEnableModuld(1, 0); }

const int kTraceModule = 55;

// Both ends belong to the range; an entry with equal ends covers a single message.
struct HandlerRange {
    UINT first;
    UINT last;
    MsgHandleFunc handler;
};

}  // namespace

int prokey_ProcessSIPMSG(ORL_MsgQueueHelper::msgObject& msg) {
    return GetProkeyManagerInstance()->OnSIPMSG(msg) ? 1 : 0;
}

int prokey_ProcessTimer(ORL_MsgQueueHelper::msgObject& msg) {
    // For a timer message wParam carries the timer id, which for key timers is a member's address.
    return GetProkeyManagerInstance()->OnTimer(msg.wParam) ? 1 : 0;
}

int prokey_ManagerMSG(ORL_MsgQueueHelper::msgObject& msg) {
    return GetProkeyManagerInstance()->ProcessMessage(msg) ? 1 : 0;
}

void prokey_Init() {
    GetEXPHelperInstance()->InitEXP();
    prokeyUI_RefreshEXP();
    GetProkeyManagerInstance()->Init();
    CPickupMenu::Init();
    // Registered after the manager's Init, so none of these handlers can run on a manager that is
    // not set up. The inserted and removed messages share one entry, which relies on their numbers
    // being in that order.
    static const HandlerRange kHandlers[] = {
        {PHONE_MSG_SIP_FIRST, PHONE_MSG_SIP_LAST, &prokey_ProcessSIPMSG},
        {ORL_MSG_TIMER, ORL_MSG_TIMER, &prokey_ProcessTimer},
        {BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE, &prokey_ManagerMSG},
        {ACCOUNT_STATE_CHANGED, ACCOUNT_STATE_CHANGED, &prokey_ManagerMSG},
        {PHONE_MSG_BLF_LIST_UPDATE, PHONE_MSG_BLF_LIST_UPDATE, &prokey_ManagerMSG},
        {NETWORK_CABLE_DISCONNECTED, NETWORK_CABLE_DISCONNECTED, &prokey_ManagerMSG},
        {NETWORK_CABLE_CONNECTED, NETWORK_CABLE_CONNECTED, &prokey_ManagerMSG},
        {PROKEY_NOOP_MSG, PROKEY_NOOP_MSG, &prokey_ManagerMSG},
        {PHONE_MSG_EXP_KEY, PHONE_MSG_EXP_KEY, &prokey_ManagerMSG},
        {PHONE_MSG_EXP_INSERTED, PHONE_MSG_EXP_REMOVED, &prokey_ManagerMSG},
        {PHONE_MSG_ENUM_EXTENSION, PHONE_MSG_ENUM_EXTENSION, &prokey_ManagerMSG},
    };
    for (const HandlerRange& h : kHandlers)
        OrlMsgHandler_RegisterMsgHandle(h.first, h.last, h.handler);
}

bool prokey_OnProkeyClick(PROKEYINFO key) {
    // A locked keyguard gives false, the same answer as a press the manager did not take.
    if (!KeysAllowed()) return false;
    return GetProkeyManagerInstance()->OnProkeyClick(key);
}

// Tries the SCA status of a line key's account first. If nothing is shown, the press opens the
// key's configuration page, unless a call session exists; then it returns false.
bool prokey_OnProkeyLongClick(PROKEYINFO key) {
    app_log(kTraceModule, 6, "prokey_OnProkeyLongClick: prokeyId=%d\n", key.KeyIndex());
    CProkey* prokey = GetProkeyManagerInstance()->GetProkeyAction(key);
    if (prokey != nullptr && prokey->GetProkeyType() == PT_LINE) {
        const ProkeyLineOps* ops = Prokey_LineOpsOf(prokey);
        // Both the table and its entry may be null, for instance when no line key class has
        // registered, and the press then goes on to the configuration page.
        if (ops != nullptr && ops->GetRealBindAccount != nullptr &&
            bsSCA_ShowSCAStatus(ops->GetRealBindAccount(prokey)) != 0)
            return true;
    }
    if (talkLogic_SessionExist(false)) return false;
    prokeyUI_EnterProkeyConfigPage(key.ModuleType(), key.KeyIndex(), -1);
    return true;
}

void prokey_OnEXPKeyPress(int keyId) {
    if (KeysAllowed()) GetEXPHelperInstance()->On_EXPKeyPress(keyId);
}

bool prokey_OnEXPKeyRelease(PROKEYINFO key) {
    if (!KeysAllowed()) return false;
    return GetEXPHelperInstance()->On_EXPKeyRelease(key);
}

bool prokey_IsEXPKey(int keyId) {
    // Builds a PROKEYINFO from the packed number to get at its module type, then compares that
    // with the type of expansion currently in use.
    return PROKEYINFO(keyId).ModuleType() == CEXPHelper::GetCurrentEXPType();
}

int prokey_GetEXPType() { return CEXPHelper::GetCurrentEXPType(); }

int prokey_GetEXPNum() { return GetEXPHelperInstance()->GetEXPModuleNum(); }

int prokey_EHSCtrl(int index, int value) {
    // The value travels as 32 unsigned bits, so -1 is passed as 0xFFFFFFFF.
    return ExpIndexIoctl(EXP_IOC_EHS_CTRL, index, 0, static_cast<uint32_t>(value));
}

namespace {
// Goes through LightCtrl and not BaseLightCtrl, so a key class with its own light rules can apply
// them. Page flash is not requested here.
void LightOf(const PROKEYINFO& id, int light) {
    CProkey* key = GetProkeyManagerInstance()->GetProkeyAction(id);
    if (key == nullptr) {
        PROKEY_WARN("[Prokey] Null prokey pointer.\n");
        return;
    }
    key->LightCtrl(light, false);
}
}  // namespace

// Expansion index -1 stands for the phone's own keys.
void prokey_LightCtrl(int keyIndex, int light) { LightOf(PROKEYINFO(PMT_LINE_KEY, keyIndex, -1), light); }

void prokey_EXPLightCtrl(int exp, int keyIndex, int light) {
    // An expansion module has keys 0 to 39.
    if (exp < 0 || exp > 5 || keyIndex < 0 || keyIndex >= PROKEY_EXP_KEY_PLACES) {
        PROKEY_WARN("[Prokey] Invalid exp index[%d] or key index[%d]\n", exp, keyIndex);
        return;
    }
    LightOf(PROKEYINFO(CEXPHelper::GetCurrentEXPType(), keyIndex, exp), light);
}

void prokey_UpdateStatus(PROKEYINFO id, int status) {
    CProkey* key = GetProkeyManagerInstance()->GetProkeyAction(id);
    if (key == nullptr) {
        PROKEY_WARN("Update exp [%d] key [%d] failed\n", id.ExpIndex(), id.KeyIndex());
        return;
    }
    key->UpdateStatus(status);
}

CProkey* prokey_GetProkeyAction(int keyId) {
    return GetProkeyManagerInstance()->GetProkeyAction(PROKEYINFO(keyId));
}

// The pointer must have been a CProkey pointer when it became void: the cast back neither checks
// nor adjusts it. On false, value keeps its old content.
bool prokey_GetProkeyValue(void* key, std::string& value) {
    if (key == nullptr) return false;
    CProkey* prokey = static_cast<CProkey*>(key);
    switch (prokey->GetProkeyType()) {
        case PT_BLF:
        case PT_TRANSFER:
        case PT_SPEED_DIAL:
        case PT_BLF_LIST:
            value = static_cast<const char*>(prokey->GetValue());
            return true;
        case PT_MEET_ME:
            // The type alone does not prove the class, since the factory can supply an N/A key,
            // which is no CProkeyBindSession. The checked cast turns that case into false.
            if (CProkeyBindSession* session = dynamic_cast<CProkeyBindSession*>(prokey)) {
                value = static_cast<const char*>(session->GetCallOutNumber());
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool prokey_GetDataForUI(int type, int start, int count, std::vector<ProkeyLogicData>& list,
                         int expIndex) {
    return GetProkeyManagerInstance()->GetDataForUI(type, start, count, list, expIndex);
}

bool prokey_GetDataForUI(int type, int keyIndex, ProkeyLogicData& record, int expIndex) {
    return GetProkeyManagerInstance()->GetDataForUI(type, keyIndex, record, expIndex);
}

int prokey_QueryProkeyLocalPage(int keyIndex, int* lockType) {
    return GetProkeyManagerInstance()->QueryProkeyLocalPage(PMT_LINE_KEY, keyIndex, lockType);
}

int prokey_QueryIsFloatProkey(int keyIndex, int* lockType) {
    return GetProkeyManagerInstance()->QueryIsFloatProkey(PMT_LINE_KEY, keyIndex, lockType);
}

int prokey_QueryLockProkey(int keyIndex, int* lockType) {
    return GetProkeyManagerInstance()->QueryLockProkey(PMT_LINE_KEY, keyIndex, lockType);
}

int prokey_GetMaxVaildProkeyIndex() {
    CProkeyManager* manager = GetProkeyManagerInstance();
    // The module may not exist yet, and then the answer is 0 without asking the manager for a
    // maximum.
    return manager->GetProkeyModule(PMT_LINE_KEY, -1) == nullptr
               ? 0
               : manager->GetMaxVaildProkeyIndex(PMT_LINE_KEY);
}

int prokey_GetPerPageCount() {
    CProkeyManager* manager = GetProkeyManagerInstance();
    // The same guard as above: 0 keys per page while there is no line key module.
    return manager->GetProkeyModule(PMT_LINE_KEY, -1) == nullptr
               ? 0
               : manager->GetPerPageCount(PMT_LINE_KEY);
}

void prokey_SetPerPageCount(PROKEY_MODULE_TYPE type, int count) {
    GetProkeyManagerInstance()->SetPerPageCount(type, count);
}

void prokey_UpdateDNDLight() { GetProkeyManagerInstance()->UpdateDNDLight(); }
void prokey_UpdateFWDLight() { GetProkeyManagerInstance()->UpdateFWDLight(); }
void prokey_UpDataCustomFWDLight() { prokey_UpdateFWDLight(); }

bool prokey_UpdateStatusByDNDOrFWDChanged(int account) {
    GetProkeyManagerInstance()->UpdateLinekeyLable(account);
    // The result is fixed and says nothing about whether a label changed.
    return true;
}

void prokey_ProcessCallParkNotif(int account, bool on) {
    GetProkeyManagerInstance()->ProcessCallParkNotif(account, on);
}

bool prokey_QueryBlfList() {
    CAutoBLFList* list = CAutoBLFList::GetInstance();
    // A postponed unbind is carried out before its flag is cleared and the keys are updated. In
    // the reverse order the unbind would act on keys that had just been updated.
    if (list->IsNeedUnbound()) list->UnboundBLFlist(0);
    list->SetUnboundLaterFlag(0);
    list->UpdateBlfListProkey(0);
    return true;
}

bool prokey_IsNeedUpdateBlfList() { return AutoBLFList_IsNeedUpdate() != 0; }

bool prokey_GetPickupMenuItem(key_status& item, int index) {
    return CPickupMenu::GetInstance()->GetKeyStatusByIndex(item, index);
}

bool prokey_GetPickupMenuList(ZQList<std::string>& lines) {
    return CPickupMenu::GetInstance()->GetMenuList(lines);
}

bool prokey_BeNeedShowPickupMenu() { return CPickupMenu::GetInstance()->BeNeedShowPickupMenu(); }

// Only a result of exactly 1 counts as success; the argument is ignored.
bool prokey_CancelPickupMenuShow(int) { return CPickupMenu::GetInstance()->CancelPickupMenuShow() == 1; }

// Fixed numbers, not taken from the loaded modules, so they do not follow the key file.
int GetLineKeyNum() { return 4; }
int GetMemKeyNum() { return 18; }
