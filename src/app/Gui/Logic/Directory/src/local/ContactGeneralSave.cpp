/*
 * Writes the contact and group lists to their XML files as soon as a change marks them dirty, and
 * keeps a list's dirty flag set until its write succeeds. A write that fails, or that meets a
 * running reload, arms one timer shared by both lists, and the timeout handlers then try again. A
 * successful write clears its flag, records a bit in the update mark file and stops the timer once
 * the other list is clean too.
 */
#include "ContactGeneralModel.h"
#include "ContactGeneralSearchHelper.h"
#include "ContactXmlFormat.h"
#include "DirectoryDefine.h"
#include "DirectoryLog.h"
#include "LocalContactSearchAction.h"
#include "orl_msg.h"
#include "orl_registry.h"

namespace NS_DIRECTORY {

namespace {

const char* const kUpdateMarkFile = "/tmp/contact_update_mark.ini";

void BroadcastChanged() { OrlMsgHandler_NotifyApp(false, LOCAL_CONTACT_CHANGED, 0, 0); }

// A file that could not be written is tried again by the save timer.
void ArmSaveRetry() { timerSetThreadTimer(LOCAL_CONTACT_SAVE_TIMER, LOCAL_CONTACT_SAVE_RETRY_MS); }

bool Saved(ContactXml::SaveResult result, const char* path) {
    if (result == ContactXml::SAVE_OK) return true;
    DIR_LOG_ERROR("Local contact: fail to save [%s]: %s\n", path,
                  ContactXml::SaveResultText(result));
    ArmSaveRetry();
    return false;
}

}  // namespace

void CContactGeneralModel::MyResetSearchKeys() {
    // The search helper's cached results point at contacts in the list, so they are dropped under
    // the list's lock.
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
    if (m_pSearchHelper) m_pSearchHelper->ResetKey();
    if (m_pSearchAction) m_pSearchAction->ResetKey();
}

// Marking a list dirty saves it at once; when an earlier save failed, the
// flag is still set and this change writes it again.
void CContactGeneralModel::MySetContactDirty(bool dirty) {
    if (dirty) {
        MyResetSearchKeys();
        m_bContactDirty = true;
        SaveContactToXml();
        BroadcastChanged();
        return;
    }
    // SaveContactToXml comes here after a good write; lowering the flag alone keeps it from
    // starting another save or broadcast.
    m_bContactDirty = false;
}

void CContactGeneralModel::MySetGroupDirty(bool dirty) {
    if (dirty) {
        m_bGroupDirty = true;
        SaveGroupToXml();
        BroadcastChanged();
        return;
    }
    m_bGroupDirty = false;
}

bool CContactGeneralModel::SaveContactToXml() {
    if (!m_bContactDirty) return true;
    if (m_bSyncing) {
        // The running reload takes the file over; writing now would replace
        // what was just written there.
        ArmSaveRetry();
        return false;
    }
    if (!Saved(ContactXml::SaveContacts(ContactXml::kContactFilePath, m_listContact),
               ContactXml::kContactFilePath))
        return false;
    MySetContactDirty(false);
    SetContactUpdateMark(1);
    // The timer also serves the group list, so it is left running while a group save is still
    // outstanding.
    if (!m_bGroupDirty) timerKillThreadTimer(LOCAL_CONTACT_SAVE_TIMER);
    return true;
}

bool CContactGeneralModel::SaveGroupToXml() {
    if (!m_bGroupDirty) return true;
    if (m_bSyncing) {
        ArmSaveRetry();
        return false;
    }
    if (!Saved(ContactXml::SaveGroups(ContactXml::kGroupFilePath, m_listGroup),
               ContactXml::kGroupFilePath))
        return false;
    MySetGroupDirty(false);
    SetContactUpdateMark(2);
    if (!m_bContactDirty) timerKillThreadTimer(LOCAL_CONTACT_SAVE_TIMER);
    return true;
}

bool CContactGeneralModel::OnTimeoutSaveContact(unsigned int id) {
    if (id != LOCAL_CONTACT_SAVE_TIMER) return false;
    return SaveContactToXml();
}

bool CContactGeneralModel::OnTimeoutSaveGroup(unsigned int id) {
    if (id != LOCAL_CONTACT_SAVE_TIMER) return false;
    return SaveGroupToXml();
}

void CContactGeneralModel::SetContactUpdateMark(int bits) {
    HREGISTRY handle = registryOpen(kUpdateMarkFile, "update");
    // A mark that cannot be opened is skipped, and the save that asked for it still reports
    // success.
    if (!handle) return;
    int previous = registryGetInt(handle, "type", 0);
    // The OR keeps the other list's bit: a contact save (1) followed by a group save (2) leaves 3.
    registrySetInt(handle, "type", previous | bits);
    registryFlush(handle);
    registryClose(handle);
}

}  // namespace NS_DIRECTORY
