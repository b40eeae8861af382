/*
 * Chooses the idle-screen popup for a status id. Both network states open the same popup, and an
 * id without a case opens none. CStatusManager calls this after checking that the idle window is
 * on top.
 */
#include "StatusManagerHelper.h"

#include "IdleScreenUI.h"
#include "SundryStatus.h"

namespace NS_SUNDRY {

void CStatusManagerHelper::PopupStatus(int id) {
    switch (id) {
        case PHONE_STATE_NETWORK_ERROR:
        case PHONE_STATE_NETWORK_OK:
            IdleScreenUI_PopupNetWorkMessage();
            break;
        case PHONE_STATE_MISSED_CALL:
            IdleScreenUI_PopupMissCall();
            break;
        case PHONE_STATE_VOICE_MAIL:
            IdleScreenUI_PopupVoiceMailMessageBox();
            break;
        case PHONE_STATE_TEXT_MESSAGE:
            IdleScreenUI_PopupNewMessage();
            break;
        case PHONE_STATE_FORWARDED_CALL:
            IdleScreenUI_PopupCallForward();
            break;
        case PHONE_STATE_REMOTE_DIR_FAILED:
            IdleScreenUI_PopupRemoteFailedMissionMessage();
            break;
        // CStatusManager has already marked the status as shown by now, even though no popup opens
        // for it.
        default:
            break;
    }
}

}  // namespace NS_SUNDRY
