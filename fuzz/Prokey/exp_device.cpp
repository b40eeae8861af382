// Any bytes from the expansion device, and any drawing command. The first
// byte picks the road:
// - even: the rest, cut into 20-byte records, is what the device reads out;
//   the helper's own scan loop reads them until the device goes away (run on
//   this thread, so every record is taken in order);
// - odd: a drawing command (its kind from the next byte, lParam from the
//   four after, the rest as the command's data) handed to the drawing
//   thread's command handler, with one to six modules attached.
// The device stand-in copies every text it is given by the length the
// request names, so a length beyond the data is an overread here.
#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzRoot.h"
#include "ProkeyApi.h"
#include "expDevice.h"
#include "expdev_testing.h"
#include "orl_testing.h"
#include "src/exp/EXPDrawThread.h"
#include "src/exp/ExpDevice.h"

namespace {

const int kCommands[] = {EXT_LED_CTRL,
                         EXT_LCD_DISPLAY,
                         EXT_CONTRAST,
                         EXT_SCREEN_SWITCH,
                         EXT_BACKLIGHT,
                         EXT_STATE_ICON,
                         0};
const int kCodes[] = {EXP_CODE_38, EXP_CODE_39, EXP_CODE_EHS, EXP_CODE_40, 7};

void OpenDevice(CEXPHelper* helper, int modules, int code) {
    expdevtest::reset();
    expdevtest::setCount(modules);
    for (int i = 0; i < modules; ++i) expdevtest::setTypeCode(i, code);
    helper->SetEXPHandle(expdev_open(EXP_DEVICE_PATH, O_RDWR));
    helper->SetEXPModuleNum(modules);
    CEXPHelper::m_eCurrentEXPType = CEXPHelper::Translate(code);
}

void CloseDevice(CEXPHelper* helper) {
    const int fd = helper->GetEXPHandle();
    helper->SetEXPHandle(-1);
    if (fd >= 0) expdev_close(fd);
    helper->SetEXPModuleNum(0);
    CEXPHelper::m_eCurrentEXPType = PMT_NONE;
}

void ScanRecords(CEXPHelper* helper, const uint8_t* data, size_t size, uint8_t pick) {
    OpenDevice(helper, (pick >> 1) % 7, kCodes[(pick >> 4) % 5]);
    for (size_t at = 0; at + sizeof(ExpKeyEvent) <= size; at += sizeof(ExpKeyEvent))
        expdevtest::pushRecord(
            std::vector<unsigned char>(data + at, data + at + sizeof(ExpKeyEvent)));
    expdevtest::removeDeviceWhenDrained();
    CEXPHelper::EXPKeyScan(helper);
    // What the scan posted to the GUI thread is dropped: no handler is
    // registered here.
    orl::pumpUntilIdle();
}

void DrawCommand(CEXPHelper* helper, const uint8_t* data, size_t size, uint8_t pick) {
    if (size < 5) return;
    OpenDevice(helper, 1 + (pick >> 1) % 6, kCodes[(pick >> 4) % 5]);
    const int command = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
    int32_t lParam;
    std::memcpy(&lParam, data + 1, sizeof(lParam));
    // Copied into a block of exactly this size, so reads past it are caught.
    ORL_MsgQueueHelper::msgObject msg(EXP_DRAW_COMMAND, static_cast<WPARAM>(command), lParam,
                                      size > 5 ? data + 5 : nullptr, size - 5);
    GetEXPDrawThreadInstance()->OnEXPMsgCtrl(msg);
    CloseDevice(helper);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prokey_fuzz::makeRoot("prokey-exp-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CEXPHelper* helper = GetEXPHelperInstance();
    const uint8_t pick = data[0];
    if (pick % 2 == 0)
        ScanRecords(helper, data + 1, size - 1, pick);
    else
        DrawCommand(helper, data + 1, size - 1, pick);
    CloseDevice(helper);
    return 0;
}
