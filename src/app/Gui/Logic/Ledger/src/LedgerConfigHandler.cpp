// Reloading the call log's settings when the configuration changes.
#include "BSLedgerModel.h"
#include "LedgerApi.h"
#include "LedgerLog.h"
#include "LedgerModel.h"
#include "MenuTitleManager.h"
#include "configParser.h"

namespace NS_LEDGER {

namespace {

const char* const kBroadSoftLedgerPage = "OpenLedgerPage(broadsoft_ledger_list.xml)";
// Names list 0, every call.
const char* const kWholeHistory = "OpenLedgerPage(local_contact_1)";

// Serves ST_BS_XSI in every case and ST_BS_LEDGER while the switch is on. Either singleton may
// come back null; its step is then skipped, but the application is still notified and the sender
// still gets its reply of 1.
void ReloadBroadSoft(ORL_MsgQueueHelper::msgObject& msg) {
    LEDGER_LOG_INFO("Ledger: Receive MSG [ST_BS_LEDGER]\n");
    CBSLedgerModel* model = CBSLedgerModel::GetInstance();
    if (model) model->ReloadBSLedgerConfig();
    NS_MENU::CMenuTitleManager* titles = NS_MENU::CMenuTitleManager::GetInstance();
    if (titles) {
        std::string name = Ledger_GetBSLedgerDisplayName();
        // With no display name available the menu entry falls back to a fixed title, so it is
        // never set to an empty one.
        titles->SetTitle(kBroadSoftLedgerPage, name.empty() ? "Broadsoft Ledger" : name);
    }
    OrlMsgHandler_NotifyApp(false, BROADSOFT_CALL_LOG_CONFIG_CHANGED, 0, 0);
    msg.ReplyMessage(1);
}

}  // namespace

// The result is 0 for every message, handled or not. An answer to the sender goes through
// ReplyMessage, in the two BroadSoft cases.
int OnLedgerMessage(ORL_MsgQueueHelper::msgObject& msg) {
    LEDGER_LOG_INFO("Ledger: Receive MSG wParam[%d]\n", static_cast<int>(msg.wParam));
    switch (msg.wParam) {
        case ST_LEDGER_CLEAR: {
            LEDGER_LOG_INFO("CLedgerController::OnMessage [BROAD_MSG_CONFIG_CHANGE] wParam[0x%x]\n",
                            static_cast<unsigned>(msg.wParam));
            // The history is cleared even before anyone looked at it: the
            // model is made (and its file read) to be emptied.
            CLedgerModel* model = CLedgerModel::GetInstance();
            if (model) model->RemoveAllLogsByClickAction(kWholeHistory);
            break;
        }
        case ST_BS_LEDGER:
            // Switched off, the model's configuration is emptied instead of reloaded and the menu
            // title stays as it was. The notification and the reply match those of
            // ReloadBroadSoft.
            if (configParser_GetConfigInt("NetworkLedgerSwitch") == 0) {
                CBSLedgerModel* model = CBSLedgerModel::GetInstance();
                if (model) model->MyClearConfigVector();
                OrlMsgHandler_NotifyApp(false, BROADSOFT_CALL_LOG_CONFIG_CHANGED, 0, 0);
                msg.ReplyMessage(1);
                break;
            }
            ReloadBroadSoft(msg);
            break;
        case ST_BS_XSI:
            ReloadBroadSoft(msg);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace NS_LEDGER
