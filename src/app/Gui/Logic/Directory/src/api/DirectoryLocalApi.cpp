// Exported functions answered by the local contacts model and its group
// controller.
#include "ContactGeneralData.h"
#include "ContactGeneralListData.h"
#include "ContactGeneralModel.h"
#include "ContactGroupController.h"
#include "DirectoryApi.h"

using NS_DIRECTORY::CContactGeneralModel;
using NS_DIRECTORY::CContactGroupController;

namespace {

// Answers questions about local contacts and groups by forwarding them to the contacts model or
// the group controller, both fetched anew on each call. The lookups by number or contact name turn
// a null key away before the model is fetched, with the same empty or false answer a missing model
// gives.
CContactGeneralModel* LocalModel() { return CContactGeneralModel::GetInstance(); }
CContactGroupController* Groups() { return CContactGroupController::GetInstance(); }

}  // namespace

// -1 stands for a missing model and so differs from a count of 0; a loop from 0 up to the result
// runs no step in either case.
int Directory_GetLocalGroupCount() {
    CContactGeneralModel* model = LocalModel();
    return model != nullptr ? model->GetCurrentGroupCount() : -1;
}

std::string Directory_GetGroupNameByIndex(int index) {
    CContactGeneralModel* model = LocalModel();
    return model != nullptr ? model->GetGroupNameByIndex(index) : std::string();
}

bool Directory_GetGroupList(ContactGroupListData* page) {
    CContactGroupController* groups = Groups();
    return groups != nullptr && groups->GetGroupList(page, false);
}

// -1 here means that there is no controller; what the controller answers for a name it does not
// know is passed on unchanged.
int Directory_GetGIdByGName(const std::string& name) {
    CContactGroupController* groups = Groups();
    return groups != nullptr ? groups->GetGIdByGName(name) : -1;
}

bool Directory_IsBlacklistIndex(int index) {
    CContactGroupController* groups = Groups();
    return groups != nullptr && groups->IsBlacklistIndex(index);
}

std::string Directory_GetContactNameByNumber(const char* number) {
    if (number == nullptr) return std::string();
    CContactGeneralModel* model = LocalModel();
    return model != nullptr ? model->GetContactNameByPhoneNumber(number) : std::string();
}

// When a null argument or a missing model makes this false, out has not been touched, so it still
// holds whatever the caller put there.
bool Directory_GetContactDataByNumber(ContactGeneralItemData* out, const char* number) {
    if (out == nullptr || number == nullptr) return false;
    CContactGeneralModel* model = LocalModel();
    return model != nullptr && model->GetContactDataByNumber(out, number);
}

bool Directory_GetContactDataByName(ContactGeneralItemData* out, const char* name) {
    if (out == nullptr || name == nullptr) return false;
    CContactGeneralModel* model = LocalModel();
    return model != nullptr && model->GetContactData(out, name);
}

// Without a number or a model the answer is false, so the number then counts as not blacklisted.
bool Directory_IsBlackContact(const char* number) {
    if (number == nullptr) return false;
    CContactGeneralModel* model = LocalModel();
    return model != nullptr && model->IsBlackContactNumber(number);
}

// Only the number is required; a null name goes on to the model as it is.
std::string Directory_GetContactRingByNumber(const char* number, const char* name) {
    if (number == nullptr) return std::string();
    CContactGeneralModel* model = LocalModel();
    return model != nullptr ? model->GetContactRingByNumber(number, name) : std::string();
}

bool Directory_SearchWithMutlNumberAsync(ContactGeneralSearchItemListData* page,
                                         const char* groupName, const char* key,
                                         NS_TA::CTaskActionCallbackBase* callback) {
    // All four pointers are required. When one is null, false comes back before any search is
    // handed to the model, so no callback follows from that call.
    if (page == nullptr || groupName == nullptr || key == nullptr || callback == nullptr) {
        return false;
    }
    CContactGeneralModel* model = LocalModel();
    return model != nullptr && model->SearchWithMutlNumberAsync(page, groupName, key, callback);
}
