// Popups of the idle screen.
#pragma once

void IdleScreenUI_PopupNetWorkMessage();
void IdleScreenUI_PopupMissCall();
void IdleScreenUI_PopupVoiceMailMessageBox();
void IdleScreenUI_PopupNewMessage();
void IdleScreenUI_PopupCallForward();
void IdleScreenUI_PopupRemoteFailedMissionMessage();
// Asks the user whether a remote-control request may be carried out.
void IdleScreenUI_PopupRemoteControlMessage();
