// The directory's timer handler: the retried saves of the local groups and
// contacts.
#include <climits>

#include "ContactGeneralModel.h"
#include "ContactGroupController.h"
#include "DirectoryMessage.h"

namespace NS_DIRECTORY {

int OnTimerOut(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message != ORL_MSG_TIMER) return -1;
    // Ids wider than the savers' parameter are member addresses of other
    // libraries; cut down they could pass for the save timer, so they are
    // handed on as 0, which no saver owns.
    const unsigned int id = msg.wParam <= UINT_MAX ? static_cast<unsigned int>(msg.wParam) : 0u;
    CContactGroupController* groups = CContactGroupController::GetInstance();
    const bool groupsSaved = groups != nullptr && groups->OnTimeoutSaveGroup(id);
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    const bool contactsSaved = model != nullptr && model->OnTimeoutSaveContact(id);
    return groupsSaved && contactsSaved ? 0 : -1;
}

}  // namespace NS_DIRECTORY
