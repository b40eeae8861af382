/*
 * Passes group queries and edits on to the contact model and keeps no group data of its own; its
 * only state is the pointer to the single instance. GetInstance makes that instance on first use
 * and ReleaseInstance deletes it. The forwarding methods fetch the model anew on each call and
 * return its answer unchanged, or false or -1 when there is no model. GetGroupDataByClickAction
 * does more: it first turns a click action into a group id, then asks the model for that group.
 */
#include "ContactGroupController.h"

#include "ContactGeneralModel.h"
#include "LocalClickAction.h"

namespace NS_DIRECTORY {

namespace {

CContactGeneralModel* Model() { return CContactGeneralModel::GetInstance(); }

}  // namespace

CContactGroupController* CContactGroupController::m_pInst = nullptr;

CContactGroupController* CContactGroupController::GetInstance() {
    if (!m_pInst) m_pInst = new CContactGroupController();
    return m_pInst;
}

void CContactGroupController::ReleaseInstance() {
    // Deleting null does nothing, so a second release has no effect; the reset lets a later
    // GetInstance make a new object. Pointers obtained before the release must no longer be used.
    delete m_pInst;
    m_pInst = nullptr;
}

bool CContactGroupController::IsBlacklistIndex(int index) {
    CContactGeneralModel* model = Model();
    return model ? model->IsBlacklistIndex(index) : false;
}

int CContactGroupController::GetGIdByGName(const std::string& name) const {
    CContactGeneralModel* model = Model();
    // Failure is -1 because 0 is a valid id, that of the all-contacts group.
    return model ? model->GetGIdByGName(name) : -1;
}

int CContactGroupController::GetGroupIdByGroupName(const std::string& name) const {
    CContactGeneralModel* model = Model();
    return model ? model->GetGroupIdByGroupName(name) : -1;
}

bool CContactGroupController::OnTimeoutSaveGroup(unsigned int id) {
    CContactGeneralModel* model = Model();
    return model ? model->OnTimeoutSaveGroup(id) : false;
}

bool CContactGroupController::SaveGroupToXml() {
    CContactGeneralModel* model = Model();
    return model ? model->SaveGroupToXml() : false;
}

bool CContactGroupController::ReloadGroupXml() {
    CContactGeneralModel* model = Model();
    return model ? model->ReloadGroupXml() : false;
}

int CContactGroupController::UpdateGroupData(const std::string& oldName,
                                             const ContactGroupData& group) {
    CContactGeneralModel* model = Model();
    return model ? model->UpdateGroupData(oldName, group) : -1;
}

bool CContactGroupController::RemoveGroup(const std::string& name) {
    CContactGeneralModel* model = Model();
    return model ? model->RemoveGroup(name) : false;
}

int CContactGroupController::AddGroup(const ContactGroupData& group) {
    CContactGeneralModel* model = Model();
    return model ? model->AddGroup(group) : -1;
}

int CContactGroupController::GetCurrentGroupCount() const {
    CContactGeneralModel* model = Model();
    // -1 tells a missing model apart from a count of 0.
    return model ? model->GetCurrentGroupCount() : -1;
}

int CContactGroupController::SetMaxGroupCount(int count) {
    CContactGeneralModel* model = Model();
    return model ? model->SetMaxGroupCount(count) : -1;
}

int CContactGroupController::GetMaxGroupCount() const {
    CContactGeneralModel* model = Model();
    return model ? model->GetMaxGroupCount() : -1;
}

bool CContactGroupController::GetGroupSimpleList(ContactGroupSimpleListData* page) const {
    if (!page) return false;
    CContactGeneralModel* model = Model();
    return model ? model->GetGroupSimpleList(page) : false;
}

bool CContactGroupController::GetGroupList(ContactGroupListData* page, bool withBlacklist) const {
    if (!page) return false;
    CContactGeneralModel* model = Model();
    return model ? model->GetGroupList(page, withBlacklist) : false;
}

bool CContactGroupController::GetGroupDataByClickAction(ContactGroupData* out,
                                                        const std::string& clickAction) const {
    if (!out || clickAction.empty()) return false;
    int id = LocalGroupIdOfClickAction(clickAction);
    // A negative id means the action names no local group page. For local_contact_1 the id is 0,
    // so the fixed all-contacts group is fetched.
    if (id < 0) return false;
    CContactGeneralModel* model = Model();
    return model ? model->GetGroupDataById(out, id) : false;
}

}  // namespace NS_DIRECTORY
