// The exported functions: each finds the model and hands the call on, or
// answers the fixed value when no model can be had.
#include "LedgerApi.h"

#include "BSLedgerModel.h"
#include "LedgerModel.h"

using NS_LEDGER::CBSLedgerModel;
using NS_LEDGER::CLedgerModel;

// Passes calls from the rest of the phone to two singletons, CLedgerModel for the local history
// and CBSLedgerModel for the BroadSoft lists. The functions keep no state of their own. The first
// one to need the local model creates it, and its file is read then. This function touches neither
// model: it registers OnLedgerMessage for a range holding just the configuration change message.
bool Ledger_RegisterMessage() {
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                    NS_LEDGER::OnLedgerMessage);
    return true;
}

// -1 stands for null data as well as for a call the model itself refused, so the caller cannot
// tell them apart.
int Ledger_AddLog(const LedgerAddItemData* data) {
    CLedgerModel* model = CLedgerModel::GetInstance();
    if (!model || !data) return -1;
    return model->AddLog(*data);
}

bool Ledger_UpdateLog(const LedgerUpdateData* data) {
    CLedgerModel* model = CLedgerModel::GetInstance();
    if (!model || !data) return false;
    return model->UpdateLog(*data);
}

bool Ledger_ResetLogContactName() {
    CLedgerModel* model = CLedgerModel::GetInstance();
    return model ? model->ResetLogContactName() : false;
}

int Ledger_Search(LedgerSearchListData* list, const std::string& key) {
    CLedgerModel* model = CLedgerModel::GetInstance();
    return model ? model->Search(list, key) : 0;
}

int Ledger_SearchRecentOutCall(LedgerSearchListData* list) {
    CLedgerModel* model = CLedgerModel::GetInstance();
    return model ? model->SearchRecentOutCall(list) : 0;
}

// The list type picks the model's other overload, which gives at most the ten most-dialled
// numbers.
int Ledger_SuperSearchRecentOutCall(SuperSearchListData* list) {
    CLedgerModel* model = CLedgerModel::GetInstance();
    return model ? model->SearchRecentOutCall(list) : 0;
}

std::string Ledger_GetLastOutCall() {
    CLedgerModel* model = CLedgerModel::GetInstance();
    return model ? model->GetLastOutCall() : std::string();
}

std::string Ledger_GetLastNewInCall() {
    CLedgerModel* model = CLedgerModel::GetInstance();
    return model ? model->GetLastNewInCall() : std::string();
}

// 0 is also what a caller gets when there is no model.
int Ledger_GetLastOutCallAccountID() {
    CLedgerModel* model = CLedgerModel::GetInstance();
    return model ? model->GetLastOutCallAccounId() : 0;
}

// A null number is ignored here, because the model takes a std::string, which must not be built
// from a null pointer.
void RemoveMissedDirtyByNumber(const char* number) {
    CLedgerModel* model = CLedgerModel::GetInstance();
    if (model && number) model->RemoveMissedDirtyByNumber(number);
}

void RemoveForwardDirtyByNumber(const char* number) {
    CLedgerModel* model = CLedgerModel::GetInstance();
    if (model && number) model->RemoveForwardDirtyByNumber(number);
}

std::string Ledger_GetBSLedgerDisplayName() {
    CBSLedgerModel* model = CBSLedgerModel::GetInstance();
    return model ? model->GetBSLedgerDisplayName() : std::string();
}

bool Ledger_IsBroadSoftLedgerConfigured() {
    CBSLedgerModel* model = CBSLedgerModel::GetInstance();
    return model ? model->IsBroadSoftLedgerConfigured() : false;
}

// The BroadSoft lists are the only ones counted, so both questions have the same answer.
bool Ledger_IsOtherLocalLedgerConfigured() { return Ledger_IsBroadSoftLedgerConfigured(); }
