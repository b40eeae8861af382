// The pickup menu of the talk UI and the voice library's tones, recorded.
#include <string>

#include "TalkUIPickup.h"
#include "ui_record.h"

void talkUI_EnterPickupMenu() { uiinternal::record("talkUI_EnterPickupMenu"); }
void talkUI_ExitPickupMenu() { uiinternal::record("talkUI_ExitPickupMenu"); }
void talkUI_UpdatePickupMenu() { uiinternal::record("talkUI_UpdatePickupMenu"); }
void voice_PlayTone(int tone, int duration, int channelMode, int count) {
    uiinternal::record("voice_PlayTone(" + std::to_string(tone) + "," + std::to_string(duration) +
                       "," + std::to_string(channelMode) + "," + std::to_string(count) + ")");
}
