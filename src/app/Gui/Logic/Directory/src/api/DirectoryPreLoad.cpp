// The directory's first step at start-up.
#include "ContactBroadSoftModel.h"
#include "ContactGeneralModel.h"
#include "DirectoryApi.h"

bool Directory_PreLoadConfigureFile() {
    // The BroadSoft model must exist before the first configuration change
    // reaches it; the local model loads both contact files.
    NS_DIRECTORY::CContactBroadSoftModel::GetInstance();
    return NS_DIRECTORY::CContactGeneralModel::GetInstance() != nullptr;
}
