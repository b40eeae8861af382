// Exported functions answered by the BroadSoft directory model.
#include "ContactBroadSoftModel.h"
#include "DirectoryApi.h"

using NS_DIRECTORY::CContactBroadSoftModel;

namespace {

// Each function here fetches the model's single instance anew and forwards one question to it,
// keeping no state of its own. A null instance is answered with an empty string or false, so a
// caller cannot tell a missing model from an empty name or an unconfigured directory.
CContactBroadSoftModel* BroadSoftModel() { return CContactBroadSoftModel::GetInstance(); }

}  // namespace

std::string Directory_GetBroadSoftDisplayName() {
    CContactBroadSoftModel* model = BroadSoftModel();
    return model != nullptr ? model->GetDisplayName() : std::string();
}

std::string Directory_GetBroadSoftGroupName(int index) {
    CContactBroadSoftModel* model = BroadSoftModel();
    return model != nullptr ? model->GetConfiguredItemName(index) : std::string();
}

std::string Directory_GetBroadSoftConfiguredItemNameInConfigured(int index) {
    CContactBroadSoftModel* model = BroadSoftModel();
    return model != nullptr ? model->GetConfiguredItemNameInConfigured(index) : std::string();
}

// Directory_IsOtherLocalContactConfigured asks this between the remote phonebook and LDAP, so it
// is reached from there only when no remote phonebook is configured.
bool Directory_IsBroadSoftContactConfigured() {
    CContactBroadSoftModel* model = BroadSoftModel();
    return model != nullptr && model->IsBroadSoftPhoneBookConfigured();
}

bool Directory_IsBroadSoftPersonal(const std::string& clickAction) {
    CContactBroadSoftModel* model = BroadSoftModel();
    return model != nullptr && model->IsPersonalV2(clickAction);
}

std::string Directory_GetBstContactNameByNumber(const std::string& number) {
    CContactBroadSoftModel* model = BroadSoftModel();
    return model != nullptr ? model->GetContactNameByNumber(number) : std::string();
}
