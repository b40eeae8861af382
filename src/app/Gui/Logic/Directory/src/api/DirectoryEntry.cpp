// The handlers' registration, the shut-down save and the reread of the
// local files.
#include "ContactGeneralModel.h"
#include "ContactGroupController.h"
#include "DirectoryApi.h"
#include "DirectoryApiLog.h"
#include "DirectoryMessage.h"
#include "orl_msg.h"

using NS_DIRECTORY::CContactGeneralModel;
using NS_DIRECTORY::CContactGroupController;

// Ties the directory to the program's run: its handlers are registered for configuration changes
// and timer messages, its groups and contacts are saved at shut-down, and both can be read again
// on request. Saving and rereading take the groups first and the contacts second, and report
// success only when both halves succeeded.
bool Directory_RegisterMessage() {
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                    NS_DIRECTORY::OnDirectoryMessage);
    OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, NS_DIRECTORY::OnTimerOut);
    return true;
}

bool Directory_UnInit() {
    // Both saves run, whatever the first one answered.
    CContactGroupController* groups = CContactGroupController::GetInstance();
    // A missing controller counts as a failed save, so it is logged and makes the result false.
    const bool groupsSaved = groups != nullptr && groups->SaveGroupToXml();
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    const bool contactsSaved = model != nullptr && model->SaveContactToXml();
    if (!groupsSaved) DIR_API_LOG_ERROR("Directory: the groups could not be saved at shut-down\n");
    if (!contactsSaved)
        DIR_API_LOG_ERROR("Directory: the contacts could not be saved at shut-down\n");
    return groupsSaved && contactsSaved;
}

bool Directory_ReloadConfigureFile() {
    CContactGroupController* groups = CContactGroupController::GetInstance();
    // Kept in a variable instead of being joined into the return, so that a failed group reload
    // does not stop the contacts from being reread.
    const bool groupsLoaded = groups != nullptr && groups->ReloadGroupXml();
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    const bool contactsLoaded = model != nullptr && model->ReloadContactXml();
    return groupsLoaded && contactsLoaded;
}
