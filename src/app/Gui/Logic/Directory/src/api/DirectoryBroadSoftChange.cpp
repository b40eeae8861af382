// Configuration sections of the BroadSoft directory: its directories, the
// XSI server settings and the section that shares its reload.
#include "ContactBroadSoftModel.h"
#include "DirectoryApi.h"
#include "DirectoryChanges.h"
#include "DirectoryMessage.h"
#include "configParser.h"

namespace NS_DIRECTORY {

int MyOnBroadSoftChanged(bool clearCustomList) {
    // The chosen custom list belongs to the server settings that changed.
    if (clearCustomList) configParser_SetConfigString("BsftCustomListUse", "");
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    const int result = model != nullptr ? model->ReloadConfigure(true) : -1;
    MySetPageTitle(DIRECTORY_BROADSOFT_PAGE_ACTION, Directory_GetBroadSoftDisplayName(),
                   "BroadSoft PhoneBook");
    // The settings changed whether or not the model could take them now (no
    // network), so the UI reads the directory again in both cases.
    OrlMsgHandler_NotifyApp(false, BROADSOFT_DIRECTORY_CONFIG_RELOADED, 0, 0);
    return result;
}

}  // namespace NS_DIRECTORY
