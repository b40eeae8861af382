// Whether the stand-ins of the outside libraries keep a record of what they
// are asked (broadcasts, LED masks, backlight levels, injected keys, watchdog
// feeds, UI, account and talk calls). The running program leaves recording
// off, so a phone that runs for weeks does not grow without bound; every test
// executable switches it on before its first test (test/support does that
// centrally), so tests read the records without asking for them. Hooks a test
// sets are called either way.
#pragma once

namespace orl {

void setRecording(bool on);
bool isRecording();

}  // namespace orl
