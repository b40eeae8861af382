// The key library's expansion helper run on the expansion-device stand-in,
// for the libraries that draw on the modules: the drawing thread and the
// scan thread run for real, the modules a test pretends are attached are set
// on the helper, and what reached the device is read back from the stand-in
// (expdev_testing.h). The test executable links the key library and expdev.
#pragma once
#include "ProkeyApi.h"
#include "expdev_testing.h"
#include "orl_testing.h"

namespace exptest {

// The device with no module, the helper started on it (the test thread is
// the GUI thread already).
inline void start() {
    expdevtest::reset();
    GetEXPHelperInstance()->InitEXP();
}

// The kind and number of modules the helper takes as attached.
inline void setModules(PROKEY_MODULE_TYPE type, int count) {
    CEXPHelper::m_eCurrentEXPType = type;
    GetEXPHelperInstance()->SetEXPModuleNum(count);
}

// Threads ended and no module left, before the next test.
inline void stop() {
    GetEXPHelperInstance()->ShutdownEXP();
    setModules(PMT_NONE, 0);
}

// Waits (bounded, real time) until the drawing thread has done everything
// posted to it so far.
inline bool drawn() { return orl::waitQueueIdle(msgGetThreadByName(EXP_DRAW_THREAD_NAME)); }

}  // namespace exptest
