/*
 * Keeps feature settings in step with the server over SIP, in both directions. Incoming messages
 * arrive at ProcessFeatureSyncSIPMSG and go to OnSipMessage, which either stores an account's
 * subscription result or hands a notification's XML to the sync process named by each top-level
 * element. Outgoing requests pass through PostSyncMessageToServer to MySyncAccount, which sends
 * only for an account whose subscription succeeded. The setting BroadsoftFeatureKeySync gates both
 * directions, and turning it to 0 resets the state of the accounts.
 */
#include "FeatureSyncManager.h"

#include <cstring>
#include <pugixml.hpp>
#include <string>

#include "AccountManager.h"
#include "DivertApi.h"
#include "FeatureLog.h"
#include "SundryFeatureSync.h"
#include "SundrySingleton.h"
#include "SyncProcess.h"
#include "configParser.h"
#include "sipMsgDefine.h"

namespace NS_SUNDRY {

namespace {
bool IsFeatureSyncOn() { return configParser_GetConfigInt("BroadsoftFeatureKeySync") == 1; }

// The account named by a SIP-side message, when it may take part.
CAccount* ActiveAccountOf(const ORL_MsgQueueHelper::msgObject& msg) {
    // The message carries the account id in wParam; an account that is missing, disabled or not
    // usable gives null, and the callers then drop the message.
    CAccount* account =
        CAccountManager::GetInstance()->GetAccountByAccountId(static_cast<int>(msg.wParam));
    if (account == nullptr || !account->IsAccountEnable() || !account->IsAccountUsable()) {
        return nullptr;
    }
    return account;
}
}  // namespace

CFeatureSyncManager* CFeatureSyncManager::s_pInstance = nullptr;

CFeatureSyncManager* CFeatureSyncManager::GetInstance() {
    return NS_SUNDRY::CSundryInstanceGuard<CFeatureSyncManager>::Get(s_pInstance);
}

void CFeatureSyncManager::ReleaseInstance() {
    NS_SUNDRY::CSundryInstanceGuard<CFeatureSyncManager>::Release(s_pInstance);
}

bool CFeatureSyncManager::MyInit() {
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_FEATURE_SUBSCRIBE_RESULT,
                                    PHONE_MSG_FEATURE_SUBSCRIBE_RESULT, ProcessFeatureSyncSIPMSG);
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_FEATURE_SYNC_NOTIFY, PHONE_MSG_FEATURE_SYNC_NOTIFY,
                                    ProcessFeatureSyncSIPMSG);
    return true;
}

void CFeatureSyncManager::MyFinal() {
    // A message after the release must not bring a new manager to life.
    OrlMsgHandler_UnregisterMsgHandle(PHONE_MSG_FEATURE_SUBSCRIBE_RESULT,
                                      PHONE_MSG_FEATURE_SUBSCRIBE_RESULT, ProcessFeatureSyncSIPMSG);
    OrlMsgHandler_UnregisterMsgHandle(PHONE_MSG_FEATURE_SYNC_NOTIFY, PHONE_MSG_FEATURE_SYNC_NOTIFY,
                                      ProcessFeatureSyncSIPMSG);
}

// Only an lParam of exactly 1 counts as a successful subscription; any other value clears the
// result and so blocks later sends in MySyncAccount. The return value is 0 whether or not the
// message was used.
int CFeatureSyncManager::OnSipMessage(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message == PHONE_MSG_FEATURE_SUBSCRIBE_RESULT) {
        if (!IsFeatureSyncOn()) return 0;
        if (CAccount* account = ActiveAccountOf(msg))
            account->SetSyncSubscribeResult(msg.lParam == 1);
    } else if (msg.message == PHONE_MSG_FEATURE_SYNC_NOTIFY) {
        if (ActiveAccountOf(msg) != nullptr && IsFeatureSyncOn()) MyParseSyncFromXmlData(msg);
    }
    return 0;
}

int CFeatureSyncManager::OnConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.wParam != ST_FEATURE_KEY_SYNC) return 0;
    // Only a switch to 0 needs the reset; otherwise the present subscription results stay as they
    // are.
    if (configParser_GetConfigInt("BroadsoftFeatureKeySync") != 0) return 0;
    CAccountManager* manager = CAccountManager::GetInstance();
    int count = manager->GetAccountNum(true);
    for (int i = 0; i < count; ++i) {
        CAccount* account = manager->GetAccountByAccountId(i);
        if (account == nullptr) continue;
        // Clearing the result makes MySyncAccount refuse this account until a new successful
        // subscription is reported, even if the setting is turned on again before that.
        account->SetSyncSubscribeResult(false);
        dnd_ResetSyncStatus(account->GetAccountId());
        fwd_ResetSyncStatus(account->GetAccountId());
    }
    return 0;
}

// An account of -1 means the default account. The setting is tested here and not in MySyncAccount,
// so a direct caller of the latter has to test it first.
bool CFeatureSyncManager::PostSyncMessageToServer(int kind, int account, void* data) {
    if (!IsFeatureSyncOn()) {
        app_log(kSundryModule, 6, "Not allow to feature sync.\n");
        return false;
    }
    CAccountManager* manager = CAccountManager::GetInstance();
    CAccount* pAccount =
        account == -1 ? manager->GetDefaultAccount() : manager->GetAccountByAccountId(account);
    return MySyncAccount(pAccount, kind, data);
}

bool CFeatureSyncManager::MySyncAccount(CAccount* account, int kind, void* data) {
    if (account == nullptr || !account->GetSyncSubscribeResult()) {
        app_log(kSundryModule, 6, "Account not exist or not receive subscribe result.\n");
        return false;
    }
    // The factory's object must go back through Destruct on every path. It is released as soon as
    // the body is built, so the early return for an empty body leaks nothing.
    CSyncProcessBase* process = CSyncProcessFactory::ConstructByEume(kind, data);
    if (process == nullptr) {
        app_log(kSundryModule, 4, "Construct process object failed.\n");
        return false;
    }
    std::string body = process->GetXmlSyncData(account->GetAccountId());
    CSyncProcessFactory::Destruct(process);
    if (body.empty()) {
        app_log(kSundryModule, 4, "FeatureSync: no request body for kind %d, nothing sent\n", kind);
        return false;
    }
    // The body is posted without a closing NUL, and its size goes along both as lParam and as the
    // data length, so the receiver has to rely on the length.
    return account->PostSIPClientThreadMsgEx(
        SIP_CMD_FEATURE_SYNC, static_cast<WPARAM>(account->GetAccountId()),
        static_cast<LPARAM>(body.size()), static_cast<int>(body.size()), body.data());
}

void CFeatureSyncManager::MyParseSyncFromXmlData(ORL_MsgQueueHelper::msgObject& msg) {
    // Tested again because this method is public and can be reached without OnSipMessage.
    if (!IsFeatureSyncOn()) return;
    const char* data = static_cast<const char*>(msg.GetExtraData());
    // The text ends at its NUL, or at the end of the block when it has none.
    size_t length = data == nullptr ? 0 : strnlen(data, msg.GetExtraSize());
    if (length == 0) {
        app_log(kSundryModule, 4, "[ForwardSync] Ignore empty sync data.\n");
        return;
    }
    std::string text(data, length);
    app_log(kSundryModule, 6, "[ForwardSync] Parse Sync XML Data: [%s]\n",
            BoundedForLog(text).c_str());

    pugi::xml_document doc;
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        // Half a document could switch one feature and not the other.
        app_log(kSundryModule, 4, "[ForwardSync] Refused sync data: %s at offset %td\n",
                result.description(), result.offset);
        return;
    }
    int accountId = static_cast<int>(msg.wParam);
    // Every top-level element is handled by itself: the factory picks the process by element name,
    // and an unknown name is skipped without stopping those after it. The elements take effect in
    // document order, all for the account in wParam.
    for (pugi::xml_node element = doc.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element) continue;
        CSyncProcessBase* process = CSyncProcessFactory::ConstructByString(element.name());
        if (process == nullptr) continue;
        process->ProcessXmlInfo(element, accountId);
        CSyncProcessFactory::Destruct(process);
    }
}

int ProcessFeatureSyncSIPMSG(ORL_MsgQueueHelper::msgObject& msg) {
    return CFeatureSyncManager::GetInstance()->OnSipMessage(msg);
}

}  // namespace NS_SUNDRY

bool Sundry_SyncToServer(int kind, int account, void* data) {
    return NS_SUNDRY::CFeatureSyncManager::GetInstance()->PostSyncMessageToServer(kind, account,
                                                                                  data);
}

// Shorthand for the default account with no extra data.
bool Sundry_SyncToServer(int kind) { return Sundry_SyncToServer(kind, -1, nullptr); }

void Sundry_ForbidServerDndFwd() {}
