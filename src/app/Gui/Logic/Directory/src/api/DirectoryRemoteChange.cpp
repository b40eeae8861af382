// Configuration section of the remote phonebook: its list of phonebooks, or
// its refresh interval, changed.
#include "ContactRemoteModel.h"
#include "DirectoryApi.h"
#include "DirectoryApiLog.h"
#include "DirectoryChanges.h"
#include "DirectoryMessage.h"
#include "RemotePhonebookDefine.h"

namespace NS_DIRECTORY {

// Serves two requests. A reload rereads the phonebook list, renames the page and, if the reread
// succeeded, tells the UI and refreshes the shortcuts, giving 1, otherwise 0. An interval change
// is left to the model and gives 0, as does an unknown request.
int MyOnRemotePhonebookChanged(long request) {
    if (request == DIRECTORY_REMOTE_RELOAD) {
        DIR_API_LOG_INFO("Begin to reload romote config file!\n");
        CContactRemoteModel* model = CContactRemoteModel::GetInstance();
        const bool reloaded = model != nullptr && model->ReloadConfigure();
        // Runs after a failed reload too; without a model the name is empty and the fallback title
        // is used.
        MySetPageTitle(DIRECTORY_REMOTE_PAGE_ACTION, Directory_GetRemoteDisplayName(),
                       "Remote DIR");
        if (reloaded) {
            OrlMsgHandler_NotifyApp(false, REMOTE_PHONEBOOK_CONFIG_RELOADED, 0, 0);
            MyReloadShortcuts();
        }
        return reloaded ? 1 : 0;
    }
    if (request == DIRECTORY_REMOTE_AUTO_UPDATE) {
        DIR_API_LOG_INFO("remote update change\n");
        CContactRemoteModel* model = CContactRemoteModel::GetInstance();
        if (model != nullptr) model->ProcessAutoUpdate();
    }
    return 0;
}

}  // namespace NS_DIRECTORY
