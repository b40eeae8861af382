/*
 * Keeps the server's call-waiting state in step with the phone's switch by sending feature codes.
 * A settings change sends the code for the default account, and a state change of a usable account
 * sends it for that account. Both paths mark what is due in the one shared g_callWaitingCode
 * before they call SendCallWaitingCode.
 */
#include "CallWaiting.h"

#include "AccountManager.h"
#include "FeatureCode.h"
#include "FeatureLog.h"
#include "configParser.h"

namespace {
// Both live for the life of the process.
CCodeInfo g_callWaitingCode;
// The switch value last handled. It starts as false, so a switch that is already on counts as a
// change at the first settings message.
bool g_bCallWaitingOn = false;

bool IsCallWaitingSwitchOn() { return configParser_GetConfigInt("CallWaitingSwitch") != 0; }
}  // namespace

void SendCallWaitingCode(int account) {
    if (IsCallWaitingSwitchOn()) {
        CFeatureCode::GetInstance()->SendOnCode(account, g_callWaitingCode);
    } else {
        CFeatureCode::GetInstance()->SendOffCode(account, g_callWaitingCode);
    }
}

int ProcessCallWaitingConfig(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.wParam != ST_FEATURE) return -1;
    bool changed = false;
    bool on = IsCallWaitingSwitchOn();
    if (on != g_bCallWaitingOn) {
        g_bCallWaitingOn = on;
        g_callWaitingCode.SetSendFlag(on);
        changed = true;
    }
    // Each setter stores its code and raises its own send flag, so both must run even when a
    // change has already been found.
    if (g_callWaitingCode.SetOnCode(configParser_GetConfigString("CallWaitingOnCode").c_str())) {
        changed = true;
    }
    if (g_callWaitingCode.SetOffCode(configParser_GetConfigString("CallWaitingOffCode").c_str())) {
        changed = true;
    }
    app_log(NS_SUNDRY::kSundryModule, 6,
            "CallWaiting: Changed[%d], bEnabled[%d], NeedSendOnCode[%d], NeedSendOffCode[%d]\n",
            changed, g_bCallWaitingOn, g_callWaitingCode.NeedSendOn(),
            g_callWaitingCode.NeedSendOff());
    if (changed) SendCallWaitingCode(acc_GetDefaultAccountID());
    return 1;
}

int ProcessAccountMSG(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message != ACCOUNT_STATE_CHANGED) return 0;
    int id = static_cast<int>(msg.wParam);
    CAccount* account = CAccountManager::GetInstance()->GetAccountByAccountId(id);
    // An unknown or special account ends the handling with 1, and no code is sent.
    if (account == nullptr || account->IsSpecialAccount()) {
        app_log(NS_SUNDRY::kSundryModule, 4, "Forward config sync, but account(%d) is error!\n",
                id);
        return 1;
    }
    app_log(NS_SUNDRY::kSundryModule, 6,
            "Handle Account(%d) Status(%d-->%d). Send CallWaiting Code.\n", id,
            static_cast<int>(msg.lParam), static_cast<int>(account->GetAccountState()));
    if (account->IsAccountUsable()) {
        // Raises the flags again before sending, since an earlier send may have lowered them.
        g_callWaitingCode.SetSendFlag(IsCallWaitingSwitchOn());
        SendCallWaitingCode(id);
    }
    return 1;
}
