/*
 * Shows the state of a monitored extension on a key's LED, its page button and the UI.
 * UpdateRemoteStatus filters and stores the incoming byte, then ForceUpdate picks the lights from
 * the status code and mode and passes a mapped display number to UpdateStatus. Configuration is
 * read at each update, so a changed setting takes effect with the next one. A press is offered to
 * the ringing call in focus, if there is one.
 */
#include "ProkeyBLFBase.h"

#include "ProkeyUI.h"
#include "UIManager.h"
#include "configParser.h"
#include "src/ProkeyLog.h"
#include "talkSession.h"

CProkeyBLFBase::CProkeyBLFBase() : m_cRemoteStatus(CN_BLF_STATUS_UNKOWN) {}

void CProkeyBLFBase::InitProkeyImpl(ProkeyLogicData& record) {
    CProkeyBindSession::InitProkeyImpl(record);
    m_strExtension = record.strExtension;
}

// Talking and calling out share display 2; unknown and unlisted codes both become 3.
int CProkeyBLFBase::MapStatusToUI(int status) {
    switch (status) {
        case CN_BLF_STATUS_IDLE:
            return 0;
        case CN_BLF_STATUS_RINGING:
            return 1;
        case CN_BLF_STATUS_TALKING:
        case CN_BLF_STATUS_CALLOUT:
            return 2;
        case CN_BLF_STATUS_HOLD:
            return 4;
        case CN_BLF_STATUS_PARKED:
            return 5;
        default:
            return 3;
    }
}

void CProkeyBLFBase::UpdateRemoteStatus(char status) {
    // Where char is signed, 0xC1 would be -63; the cast makes it 193, so comparison and log use
    // the unsigned value.
    const uint8_t byte = static_cast<uint8_t>(status);
    PROKEY_INFO("old STATUS = %d, new status = %d\n", m_cRemoteStatus, byte);
    // A BLF list sends its members again after every change of the list, so
    // its keys apply even an unchanged byte.
    if (byte == m_cRemoteStatus && m_eType != PT_BLF_LIST) return;
    // A key that monitors nobody keeps no status and stays dark.
    if (m_strValue.IsEmpty()) return;
    // Taken before the store, since afterwards old and new are equal. A BLF list key that receives
    // the same byte again passes 0: most LED steps are skipped, but the UI is still refreshed.
    const bool changed = byte != m_cRemoteStatus;
    m_cRemoteStatus = byte;
    ForceUpdate(changed ? 1 : 0, 1);
}

void CProkeyBLFBase::ForceUpdate(int changed, int refreshUI) {
    const bool notify = configParser_GetConfigInt("BLfNotifyType") != 0;
    const int expIndex = GetEXPModuleIndex();
    const int key = GetProkeyID();
    // The old light goes out before the new one is chosen, so an idle key that should be dark
    // needs no further LED call.
    if (changed) prokeyUI_TurnOffLight(key, expIndex);
    const int code = GetRemoteStatusNoMode();
    const int mode = GetModeOfRemoteStatus();
    switch (code) {
        case CN_BLF_STATUS_IDLE:
            if (changed) {
                PROKEY_INFO("light-CN_BLF_STATUS_IDLE\n");
                // Idle lights the LED steadily in colour 1 only if the mode is neither 0x40 nor
                // 0x20 and both settings are 0. With BLFLedOffInIdle at 1, for example, the key
                // stays dark.
                const bool dark = mode == 0x40 || mode == 0x20 || notify ||
                                  configParser_GetConfigInt("BLFLedOffInIdle") != 0;
                if (!dark) prokeyUI_TurnOnLight(key, 1, 0, 0, expIndex);
            }
            // Outside the changed check, so a repeated idle also clears the page button.
            prokeyUI_TurnOffPageBtnLight(m_keyInfo);
            break;
        case CN_BLF_STATUS_RINGING:
            if (changed) {
                // Mode 0x40 rings in colour 1 with flash 2, other modes in colour 0 with flash 4;
                // the page button gets the same light in either case.
                if (mode == 0x40)
                    prokeyUI_TurnOnLight(key, 1, 2, 0, expIndex);
                else
                    prokeyUI_TurnOnLight(key, 0, 4, 0, expIndex);
                prokeyUI_TurnOnPageBtnLight(m_keyInfo, 0, 3, 2);
            }
            break;
        case CN_BLF_STATUS_TALKING:
        case CN_BLF_STATUS_CALLOUT:
            if (changed) {
                PROKEY_INFO("light-CN_BLF_STATUS_TALKING\n");
                prokeyUI_TurnOnLight(key, mode == 0x40 ? 1 : 0, 0, 0, expIndex);
                prokeyUI_TurnOffPageBtnLight(m_keyInfo);
            }
            break;
        case CN_BLF_STATUS_UNKOWN:
            if (changed) {
                PROKEY_INFO("light-CN_BLF_STATUS_UNKOWN\n");
                prokeyUI_TurnOffLight(key, expIndex);
                prokeyUI_TurnOffPageBtnLight(m_keyInfo);
            }
            break;
        case CN_BLF_STATUS_HOLD:
            if (changed) prokeyUI_TurnOnLight(key, 0, 1, 0, expIndex);
            prokeyUI_TurnOffPageBtnLight(m_keyInfo);
            break;
        case CN_BLF_STATUS_PARKED:
            // Applied on repeats too, unlike the hold case, which uses the same colour and flash.
            prokeyUI_TurnOnLight(key, 0, 1, 0, expIndex);
            break;
        default:
            // A code the key does not show changes nothing on the key UI.
            return;
    }
    if (refreshUI) {
        const int display = MapStatusToUI(code);
        PROKEY_INFO("[PROKEY]CProkeyBLFBase: Key[%d] RemoteStatus: %d\n", key, display);
        UpdateStatus(display);
    }
}

bool CProkeyBLFBase::OnKeyPress() {
    // The cast yields null both for no focused session and for a session of another kind, so one
    // test covers both.
    CSingleSession* single =
        dynamic_cast<CSingleSession*>(CSessionManager::GetInstance()->GetFocusedSession());
    if (single == nullptr) return false;
    CRingingRoutine* ringing = dynamic_cast<CRingingRoutine*>(single->GetRoutine());
    // Only a press the ringing routine accepts returns the screen to idle; otherwise false tells
    // the caller that nothing was done here.
    if (ringing == nullptr || !ringing->ProcessBLF(this)) return false;
    UIManager_ReturnToIdle(false);
    CTalklogicManager::GetInstance()->UpdateWnd(0);
    return true;
}
