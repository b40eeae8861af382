// Compiled into every test executable (not into the support library, whose
// unreferenced objects the linker would drop): the stand-ins record what
// they are asked from the first test on, so no test has to switch it on.
#include "orl_recording.h"

namespace {

struct RecordingOn {
    RecordingOn() { orl::setRecording(true); }
};

const RecordingOn s_recordingOn;

}  // namespace
