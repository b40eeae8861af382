// Exported functions answered by the remote phonebook model, which the first
// of them creates (and so starts its downloads).
#include "ContactRemoteModel.h"
#include "ContactRemoteSearchData.h"
#include "DirectoryApi.h"

using NS_DIRECTORY::CContactRemoteModel;

namespace {

// Forwards questions about the remote phonebooks to their model and answers an empty string or
// false when there is none. The list of configured names is the one result put together here, from
// the model's answers for each index.
CContactRemoteModel* RemoteModel() { return CContactRemoteModel::GetInstance(); }

}  // namespace

std::string Directory_GetRemoteDisplayName() {
    CContactRemoteModel* model = RemoteModel();
    return model != nullptr ? model->GetDisplayName() : std::string();
}

std::string Directory_GetRemoteGroupName(int index) {
    CContactRemoteModel* model = RemoteModel();
    return model != nullptr ? model->GetConfiguredItemName(index) : std::string();
}

bool Directory_GetAllConfiguredItemName(std::list<std::string>* names) {
    if (names == nullptr) return false;
    CContactRemoteModel* model = RemoteModel();
    if (model == nullptr) return false;
    // Cleared only after both checks, so false leaves the caller's list as it was, while true with
    // an empty list means that no item is configured.
    names->clear();
    const int count = model->GetTotalConfigurableItemCount();
    for (int index = 0; index < count; ++index) {
        // Unconfigured items are skipped, so a place in the list is not the model's index: with
        // items 0 and 2 of three configured, the name of item 2 comes second. Such a place must
        // not be passed to Directory_GetRemoteGroupName.
        if (model->IsItemConfigured(index)) names->push_back(model->GetConfiguredItemName(index));
    }
    return true;
}

bool Directory_IsRemoteContactConfigured() {
    CContactRemoteModel* model = RemoteModel();
    return model != nullptr && model->IsRemotePhoneBookConfigured();
}

std::string Directory_GetRemoteContactNameByNumber(const std::string& number) {
    CContactRemoteModel* model = RemoteModel();
    return model != nullptr ? model->GetContactNameByNumber(number) : std::string();
}

bool Directory_SearchRemoteWithOneNumber(RemoteSearchListData* result) {
    // Checked before the model is fetched, so a call without a result object does not create the
    // model.
    if (result == nullptr) return false;
    CContactRemoteModel* model = RemoteModel();
    return model != nullptr && model->SearchWithOneNumber(result);
}

bool Directory_SearchRemoteWithMultNumber(RemoteSearchListData* result) {
    if (result == nullptr) return false;
    CContactRemoteModel* model = RemoteModel();
    return model != nullptr && model->SearchWithMultNumber(result);
}
