// The periodic refresh of every remote phonebook.
#include <algorithm>

#include "ContactRemoteModel.h"
#include "RemoteDirectoryLog.h"
#include "configParser.h"
#include "talkLogic.h"

namespace NS_DIRECTORY {

namespace {
// Floor of the refresh period: a configured 0 or 30 becomes 120 seconds, so a small or negative
// setting cannot make the timer fire nonstop.
const int kMinRefreshSeconds = 120;
// Keeps the period in milliseconds inside an int.
const int kMaxRefreshSeconds = 2000000;
}  // namespace

void CContactRemoteModel::ProcessAutoUpdate() {
    int seconds = configParser_GetConfigInt("SRemoteNameFlashTime");
    // Both ends are clamped before the multiplication below: 5000000 becomes 2000000, and 2000000
    // * 1000 = 2000000000 still fits a 32-bit int.
    seconds = std::min(std::max(seconds, kMinRefreshSeconds), kMaxRefreshSeconds);
    timerSetThreadTimer(REMOTE_PHONEBOOK_UPDATE_TIMER, seconds * 1000);
}

// Returns 0 on every path, also after a refresh, so the 1 from OnTimeout goes no further.
int CContactRemoteModel::OnMessage(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message != ORL_MSG_TIMER) return 0;
    if (msg.wParam != REMOTE_PHONEBOOK_UPDATE_TIMER) return 0;
    // No refresh while a call is up.
    if (talkLogic_SessionExist(false)) return 0;
    // The model may not exist when the timer fires; the message is then dropped.
    CContactRemoteModel* model = FindInstance();
    if (model != nullptr) model->OnTimeout(msg);
    return 0;
}

int CContactRemoteModel::OnTimeout(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message == ORL_MSG_TIMER && msg.wParam == REMOTE_PHONEBOOK_UPDATE_TIMER) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "CContactRemoteModel::OnTimeout [wParam=%d]\n",
                static_cast<int>(msg.wParam));
        // The root URL stands for the whole tree, so one call covers every phonebook.
        ReDownload(REMOTE_PHONEBOOK_ALL_URL);
    }
    return 1;
}

}  // namespace NS_DIRECTORY
