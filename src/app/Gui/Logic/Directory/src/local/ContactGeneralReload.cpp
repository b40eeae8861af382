#include <vector>

#include "ContactGeneralModel.h"
#include "ContactLocalSaveAction.h"
#include "ContactXmlFormat.h"
#include "DirectoryDefine.h"
#include "DirectoryLog.h"
#include "LedgerModel.h"
#include "SundryServices.h"
#include "orl_msg.h"

namespace NS_DIRECTORY {

namespace {

void BroadcastReloadState(int state) {
    OrlMsgHandler_NotifyApp(false, LOCAL_CONTACT_RELOAD_STATE, 0, state);
}

// The keypad map and the path hider are made on first use and only read
// afterwards; making them here, on the GUI thread, keeps the worker to reads.
void PrepareSundryForWorker() {
    Sundry_ToKeyString(std::string());
    std::string path;
    Sundry_Hide2Real(path, static_cast<PHFileType>(1));
}

}  // namespace

bool CContactGeneralModel::ReloadGroupAndItemByHttp() {
    if (m_bSyncing) {
        // One reader at a time: the next one starts when this one completes,
        // so what was written meanwhile is read as well.
        DIR_LOG_INFO("Local contact: reload queued behind the running one\n");
        m_bReloadPending = true;
        return true;
    }
    if (!MyStartReload()) return false;
    m_bSyncing = true;
    BroadcastReloadState(LOCAL_CONTACT_RELOAD_BEGIN);
    return true;
}

bool CContactGeneralModel::MyStartReload() {
    PrepareSundryForWorker();
    CContactLocalSaveAction* action = Directory_CreateLocalSaveAction();
    if (!action) return false;
    action->SetSync(false);
    action->SetRead(true);
    action->SetCallback(this);
    action->SetGroupDirty(true);
    action->SetGroupFilePath(ContactXml::kGroupFilePath);
    action->SetItemDirty(true);
    action->SetItemFilePath(ContactXml::kContactFilePath);
    if (!TaskAction_ExecAction(action)) {
        DIR_LOG_ERROR("Local contact: the reload could not be started\n");
        Directory_DestroyLocalSaveAction(action);
        return false;
    }
    m_pReloadAction = action;
    return true;
}

void CContactGeneralModel::OnTaskActionCallback(NS_TA::CTaskAction* action) {
    DIR_LOG_INFO("CContactGeneralModel::OnTaskActionCallback begin\n");
    if (!action || action->GetRequestType() != NS_TA::TA_REQUEST_LOCAL_CONTACT_RELOAD) return;
    CContactLocalSaveAction* reload = static_cast<CContactLocalSaveAction*>(action);
    if (reload->IsOperationSucceed() && reload->IsRead()) MyTakeOverReload(reload);
    if (reload == m_pReloadAction) m_pReloadAction = nullptr;
    Directory_DestroyLocalSaveAction(reload);

    if (m_bReloadPending) {
        m_bReloadPending = false;
        if (MyStartReload()) return;
    }
    m_bSyncing = false;
    BroadcastReloadState(LOCAL_CONTACT_RELOAD_END);
}

// The reloaded lists go through the same rules as a load from the files:
// limits, duplicate names, fixed groups, contacts of missing groups.
void CContactGeneralModel::MyTakeOverReload(CContactLocalSaveAction* action) {
    if (action->IsGroupDirty()) {
        MyDropUnsavedGroups();
        MyClearGroupList();
        bool renamed = false;
        MyAcceptGroups(std::move(action->GetGroupList()), &renamed);
        m_bGroupDirty = false;
    }
    if (action->IsItemDirty()) {
        MyDropUnsavedContacts();
        MyClearContactList();
        std::list<SuperSearchItemData> names;
        MyAcceptContacts(std::move(action->GetItemList()), &names);
        m_bContactDirty = false;
        NS_LEDGER::CLedgerModel::GetInstance()->UpdateDispName(names);
    }
    if (!m_bGroupDirty && !m_bContactDirty) timerKillThreadTimer(LOCAL_CONTACT_SAVE_TIMER);
    OrlMsgHandler_NotifyApp(false, LOCAL_CONTACT_CHANGED, 0, 0);
}

}  // namespace NS_DIRECTORY
