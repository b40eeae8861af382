// Start-up of the manager and the messages routed to it.
#include <cstring>

#include "AccountManager.h"
#include "AutoBLFList.h"
#include "BLFListProcessor.h"
#include "ProkeyAcd.h"
#include "ProkeyApi.h"
#include "ProkeyManager.h"
#include "ProkeyMessage.h"
#include "ProkeyModule.h"
#include "ProkeyUI.h"
#include "VoiceChannel.h"
#include "configParser.h"
#include "inputHook.h"
#include "src/ProkeyLog.h"

namespace {
// The changed-key bytes of a configuration change, copied so that the other
// handlers of the same message see its data as it was sent; bounded by the
// data's size and its first NUL.
bool changedKeys(const ORL_MsgQueueHelper::msgObject& msg, std::string& keys) {
    const char* data = static_cast<const char*>(msg.GetExtraData());
    // Missing data is reported as false, which keeps it apart from data that is present but starts
    // with a NUL: that gives true and an empty key list.
    if (data == nullptr) return false;
    // With a size of 4 and the bytes 3, 7, 0, 9 the result holds two bytes, 3 and 7. Without a NUL
    // all four are taken and nothing beyond them is read.
    keys.assign(data, strnlen(data, msg.GetExtraSize()));
    return true;
}
}  // namespace

void CProkeyManager::Init() {
    // The modules must be loaded before the rest: ForEachModule has nothing to visit until they
    // exist, and the ini mirror below copies from their records.
    InitModuleKeys();
    QueryBLFStatus();
    RegisterAcdMSGHandler();
    // With index -1 only the line-key module is found.
    ForEachModule(
        [this](int key, CProkeyModule*) { CopyXMLConfigToINI(GetTypeByPrimaryKey(key), -1); });
    AutoBLFList_Init();
    BLFList_RegisterMSGHandler();
    msgBroadpostThreadMsg(BROAD_MSG_CONFIG_CHANGE, ST_PROKEY, 0);
    msgBroadpostThreadMsg(BROAD_MSG_CONFIG_CHANGE, ST_SECTION_10, 0);
    prokeyUI_SwitchPageTip(configParser_GetConfigInt("EnablePageTips") != 0);
}

// The result tells whether the message was taken. For configuration and account changes the called
// handler decides, and a message not listed here gives false.
bool CProkeyManager::ProcessMessage(ORL_MsgQueueHelper::msgObject& msg) {
    switch (msg.message) {
        case BROAD_MSG_CONFIG_CHANGE:
            return OnConfigChange(msg);
        case ACCOUNT_STATE_CHANGED:
            return OnLineStateChange(msg);
        case PROKEY_NOOP_MSG:
            return true;
        case NETWORK_CABLE_CONNECTED:
            m_bNetworkUp = true;
            // Losing the cable has reset the remote statuses, so they are asked for again once the
            // network is back.
            QueryBLFStatus();
            return true;
        case NETWORK_CABLE_DISCONNECTED:
            // The flag goes down before the reset, and OnLineStateChange reads it to hold back its
            // status query while there is no network.
            m_bNetworkUp = false;
            ReSetRemoteStatus(true);
            return true;
        case PHONE_MSG_EXP_INSERTED:
            GetEXPHelperInstance()->OnExpInsert(static_cast<int>(msg.wParam),
                                                static_cast<PROKEY_MODULE_TYPE>(msg.lParam));
            return true;
        case PHONE_MSG_EXP_REMOVED:
            GetEXPHelperInstance()->OnExpRemove(static_cast<int>(msg.wParam),
                                                static_cast<PROKEY_MODULE_TYPE>(msg.lParam));
            return true;
        case PHONE_MSG_ENUM_EXTENSION: {
            PROKEY_INFO("TalkLogic: PHONE_MSG_ENUM_EXTENSION \n");
            // The type and the number of modules share one number: a type value of 3 with 2
            // modules gives 3 * 16 + 2 = 50. The count must stay below 16, or it would run into
            // the type.
            int value =
                CEXPHelper::GetCurrentEXPType() * 16 + GetEXPHelperInstance()->GetEXPModuleNum();
            const int ehs = voice_GetEHSIndex();
            PROKEY_INFO("EXPNum:%d, EHS index:%d\n", value, ehs);
            // An EHS index other than -1 adds 1024 on top, so the 50 above becomes 1074. The index
            // itself is not sent, only that there is one.
            if (ehs != -1) value += 1024;
            // The reply goes out even when the value is 0; the return value then reports the
            // message as not taken.
            msg.ReplyMessage(value);
            return value != 0;
        }
        case PHONE_MSG_EXP_KEY:
            PROKEY_INFO("Desktop: PHONE_MSG_EXP_KEY [0x%x][%d]\n",
                        static_cast<unsigned>(msg.wParam), static_cast<int>(msg.lParam));
            inputHook_SendKey(static_cast<int>(msg.wParam), msg.lParam == 0);
            return true;
        default:
            return false;
    }
}

bool CProkeyManager::OnConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    PROKEY_INFO("CProkeyManager::OnConfigChange msg.wParam=%d lParam=%d\n",
                static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
    std::string keys;
    switch (msg.wParam) {
        case ST_PROKEY:
            // A change the manager cannot apply is still taken: the
            // configuration services expect the section handled.
            if (msg.lParam == -1) {
                // An lParam of -1 asks for a full reload and needs no key bytes, so it is tested
                // before the data is looked at.
                InitModuleKeys();
            } else if (!changedKeys(msg, keys)) {
                PROKEY_WARN("pKeys == NULL\n");
                return true;
            } else if (msg.lParam != PMT_LINE_KEY && msg.lParam != PMT_MEMORY_KEY) {
                return true;
            } else {
                // Here lParam is the module type. The expansion index is -1 because line and
                // memory keys are not split over numbered modules.
                UpdateKeysInfo(static_cast<int>(msg.lParam), keys, -1);
            }
            // A reloaded key may have become a DND or forward key or stopped being one, so both
            // lights are worked out again after the reload. UpdateFWDLight also drops a current
            // forward key that no longer fits.
            UpdateDNDLight();
            UpdateFWDLight();
            return true;
        case ST_EXP_KEY:
            if (!changedKeys(msg, keys)) {
                PROKEY_WARN("pKeys == NULL\n");
                return true;
            }
            PROKEY_INFO("pKeys == (%s)\n", keys.c_str());
            // For expansion keys lParam is the zero-based module index, and the type is that of
            // the expansion modules now attached.
            UpdateKeysInfo(CEXPHelper::GetCurrentEXPType(), keys, static_cast<int>(msg.lParam));
            UpdateFWDLight();
            UpdateDNDLight();
            return true;
        case ST_ACD:
            SetAutoACDAvailTimer();
            return true;
        case ST_BLACKLIST:
            return true;
        case ST_PAGE_TIPS:
            prokeyUI_SwitchPageTip(configParser_GetConfigInt("EnablePageTips") != 0);
            return true;
        case ST_AUTO_BLF_LIST:
            // Only the status query depends on the feature being on. The unbinding and the update
            // run in both cases, so switching the feature off also clears the keys it had filled;
            // the unbinding comes first so that the placement starts from reset keys.
            if (configParser_GetConfigInt("AutoBlfListEnable") != 0) QueryBLFStatus();
            AutoBLFList_UnboundBLFlist(1);
            AutoBLFList_UpdateBlfListProkey(0);
            return true;
        default:
            return false;
    }
}

void CProkeyManager::UpdateKeysInfo(int type, const std::string& keys, int expIndex) {
    PROKEY_INFO("CProkeyManager: UpdateKeysInfo [%s]\n", keys.c_str());
    CProkeyModule* module = GetProkeyModule(type, expIndex);
    if (module == nullptr) {
        PROKEY_WARN("Not found ProkeyModule: %d\n", type);
        return;
    }
    // Each byte is a key index plus one, since a zero byte would end the list: the bytes 1 and 12
    // reload keys 0 and 11. Reading them as unsigned keeps high values positive, so 0x80 means key
    // 127 and not a negative index. One byte can name no key above 254.
    for (unsigned char byte : keys) module->ReloadProkeyAttrib(static_cast<int>(byte) - 1);
}

bool CProkeyManager::OnLineStateChange(ORL_MsgQueueHelper::msgObject& msg) {
    PROKEY_INFO(" msg.wParam=%d msg.lParam=%d\n", static_cast<int>(msg.wParam),
                static_cast<int>(msg.lParam));
    if (msg.message != ACCOUNT_STATE_CHANGED) return false;
    const int id = static_cast<int>(msg.wParam);
    CAccount* account = CAccountManager::GetInstance()->GetAccountByAccountId(id);
    if (account == nullptr) return false;
    // The present state is read from the account while lParam brings the earlier one. If several
    // changes are queued, each is therefore compared with the state at handling time, not at
    // sending time.
    const int now = account->GetAccountState();
    const int before = static_cast<int>(msg.lParam);
    // Between the two registered states nothing changes for the keys.
    if ((now == LS_REGISTERED_BACKUP && before == LS_REGISTERED) ||
        (now == LS_REGISTERED && before == LS_REGISTERED_BACKUP))
        return false;
    // The statuses of an unusable account are stale, so they are reset before new ones are
    // requested and before the modules hear of the change.
    if (!account->IsAccountUsable()) {
        ResetBlfListByLineId(id);
        ResetRemoteStatusByAccount(id);
    }
    // Without a network the query is left out; the cable message sends it on reconnection.
    if (m_bNetworkUp) QueryBLFStatus();
    ForEachModule([&msg](int, CProkeyModule* module) {
        if (module != nullptr) module->OnLineStateChange(msg);
    });
    return true;
}

// Messages not listed are reported as handled too, unlike in ProcessMessage. Only a BLF list
// update can give another result.
bool CProkeyManager::OnSIPMSG(ORL_MsgQueueHelper::msgObject& msg) {
    switch (msg.message) {
        case PHONE_MSG_REMOTE_STATUS:
            ProcessRemoteStatus(msg);
            return true;
        case PHONE_MSG_A001B:
            msgPostMsgToThread(msgGetThreadByName(SIP_SERVER_THREAD_NAME), SIP_CMD_EXP_COUNT, 0, 0);
            return true;
        case PHONE_MSG_BLF_LIST_UPDATE:
            return OnBLFListUpdate(msg);
        default:
            return true;
    }
}

void CProkeyManager::QueryBLFStatus() {
    // The request is only posted to the SIP server's thread, so no key status has changed when
    // this returns. New tables arrive as messages and go through ProcessRemoteStatus.
    msgPostMsgToThread(msgGetThreadByName(SIP_SERVER_THREAD_NAME), SIP_CMD_QUERY_BLF_STATUS, 0, 0);
}
