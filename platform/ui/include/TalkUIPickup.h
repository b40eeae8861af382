// The talk UI's pickup menu and the voice library's short tones. The stand-in
// records each call in uitest::calls() ("talkUI_EnterPickupMenu",
// "voice_PlayTone(10,300,0,1)", ...).
#pragma once

void talkUI_EnterPickupMenu();
void talkUI_ExitPickupMenu();
void talkUI_UpdatePickupMenu();
void voice_PlayTone(int tone, int duration, int channelMode, int count);
