/*
 * Turns drawing messages queued to one thread into ioctl requests on the expansion device.
 * TryThreadMessage sorts messages by id, and OnEXPMsgCtrl picks the request from wParam and reads
 * its arguments by byte offset from the message's extra data. The device handle and the module
 * count belong to the helper and are read again for each request, so a message that was queued
 * before a removal or shutdown finds the current state. Request results are ignored here: drawing
 * is fire and forget.
 */
#include "EXPDrawThread.h"

#include <cstring>
#include <string>

#include "ExpDevice.h"
#include "ProkeyApi.h"
#include "../ProkeyLog.h"
#include "TestMode.h"
#include "expDevice.h"

namespace {

// Copied with memcpy because a message payload need not be aligned for an int. The caller must
// already have checked that four bytes exist at this offset.
int32_t IntAt(const unsigned char* data, size_t at) {
    int32_t v;
    std::memcpy(&v, data + at, sizeof(v));
    return v;
}

// Valid indexes run from 0 to count - 1, so with no module attached every index is refused.
bool AttachedModule(int module) {
    return module >= 0 && module < GetEXPHelperInstance()->GetEXPModuleNum();
}

// The coordinates are narrowed to 16 bits, so callers check the module index before they come
// here.
int KeyIcon(int module, int page, int row, int column, int icon) {
    ExpIoctlData data;
    std::memset(&data, 0, sizeof(data));
    data.index = static_cast<uint16_t>(module);
    data.page = static_cast<uint16_t>(page);
    data.row = static_cast<uint16_t>(row);
    data.column = static_cast<uint16_t>(column);
    data.value = static_cast<uint32_t>(icon);
    return ExpBlockIoctl(EXP_IOC_KEY_ICON, data);
}

}  // namespace

CEXPDrawThread::CEXPDrawThread() : chThreadLocal(EXP_DRAW_THREAD_NAME) {}

CEXPDrawThread::~CEXPDrawThread() {}

// A handler that returns false passes the message on to the base class, which is what happens to a
// drawing command whose payload is too short.
BOOL CEXPDrawThread::TryThreadMessage(ORL_MsgQueueHelper::msgObject& msg) {
    bool handled = false;
    switch (msg.message) {
        case ORL_MSG_INIT_INSTANCE: handled = OnInitInstance(msg); break;
        case ORL_MSG_EXIT_INSTANCE: handled = OnExitInstance(msg); break;
        case ORL_MSG_IDLE: handled = OnIdle(msg); break;
        case EXP_DRAW_COMMAND: handled = OnEXPMsgCtrl(msg); break;
        default: break;
    }
    return handled ? TRUE : chThreadLocal::TryThreadMessage(msg);
}

bool CEXPDrawThread::OnInitInstance(ORL_MsgQueueHelper::msgObject&) { return true; }

bool CEXPDrawThread::OnExitInstance(ORL_MsgQueueHelper::msgObject&) { return true; }

bool CEXPDrawThread::OnIdle(ORL_MsgQueueHelper::msgObject& msg) {
    msg.lResult = GetEXPHelperInstance()->GetEXPModuleNum() == 0 ? 1000 : 100;
    return true;
}

bool CEXPDrawThread::OnEXPMsgCtrl(ORL_MsgQueueHelper::msgObject& msg) {
    const unsigned char* data = static_cast<const unsigned char*>(msg.GetExtraData());
    // A null payload counts as size 0, so the size checks below also serve as null checks.
    const size_t size = data == nullptr ? 0 : msg.GetExtraSize();
    switch (static_cast<int>(msg.wParam)) {
        case EXT_LED_CTRL: {
            if (size < sizeof(ExpDrawCommandData)) return false;
            const int module = IntAt(data, 0);
            const int position = IntAt(data, 4);
            if (!AttachedModule(module)) return true;
            ExpIoctlData block;
            std::memset(&block, 0, sizeof(block));
            block.index = static_cast<uint16_t>(module);
            // The position packs the row in bits 8 to 15 and the column in the low byte: 0x0301 is
            // row 3, column 1.
            block.row = static_cast<uint16_t>((position >> 8) & 0xFF);
            block.column = static_cast<uint16_t>(position & 0xFF);
            block.value = static_cast<uint32_t>(msg.lParam);
            PROKEY_INFO("EXT_LED_CTRL: index:%d, row:%d, col:%d", module, block.row, block.column);
            ExpBlockIoctl(EXP_IOC_KEY_LED, block);
            return true;
        }
        case EXT_LCD_DISPLAY:
            if (data == nullptr) return false;
            // lParam is only the size the sender declared; LcdDisplay limits it to the real
            // payload size.
            return LcdDisplay(data, size, static_cast<long>(msg.lParam));
        case EXT_CONTRAST:
        case EXT_BACKLIGHT: {
            if (size < sizeof(ExpDrawCommandData)) return false;
            const int module = IntAt(data, 0);
            const int value = IntAt(data, 4);
            if (msg.wParam == EXT_CONTRAST) PROKEY_INFO("set contrast!! [%d]", value);
            // There is no AttachedModule check here because OnExpInsert posts contrast and
            // backlight before it raises the module count; the check could drop the settings of a
            // module just plugged in.
            ExpIndexIoctl(msg.wParam == EXT_CONTRAST ? EXP_IOC_CONTRAST : EXP_IOC_BACKLIGHT, module,
                          0, static_cast<uint32_t>(value));
            return true;
        }
        case EXT_SCREEN_SWITCH: {
            if (size < 16) return false;
            const int module = IntAt(data, 0), page = IntAt(data, 4);
            const int row = IntAt(data, 8), icon = IntAt(data, 12);
            // True means handled, not drawn: a request for a module that has gone is dropped
            // without reaching the base class.
            if (!AttachedModule(module)) return true;
            const PROKEY_MODULE_TYPE type = CEXPHelper::GetCurrentEXPType();
            PROKEY_INFO("On EXT_SCREEN_SWITCH:eType:%d, iEXPIndex:%d, iPage:%d, iRow:%d, iIcon:%d",
                        type, module, page, row, icon);
            // The two kinds switch pages differently. The first takes a page request followed by
            // an icon in column 1; the second takes one plain integer, so module 2 with page 1
            // sends 9.
            if (type == PMT_EXP_40) {
                ExpIndexIoctl(EXP_IOC_SHOW_PAGE, module, page);
                KeyIcon(module, page, row, 1, icon);
            } else if (type == PMT_EXP_39) {
                // ExpBlockIoctl would pass the address of a block, so this request goes to the
                // device directly and needs its own check of the handle.
                const int fd = GetEXPHelperInstance()->GetEXPHandle();
                if (fd >= 0)
                    expdev_ioctl(fd, EXP_IOC_SWITCH_PAGE,
                                 reinterpret_cast<void*>(static_cast<intptr_t>(module * 4 + page)));
            }
            return true;
        }
        case EXT_STATE_ICON: {
            if (size < 16) return false;
            if (TestMode_IsTestRunning()) return true;
            const int module = IntAt(data, 0), page = IntAt(data, 4);
            const int position = IntAt(data, 8), icon = IntAt(data, 12);
            if (!AttachedModule(module)) return true;
            PROKEY_INFO("[PROKEY] EXT_STATE_ICON iPage=[%d] iEXPIndex=[%d] eIconType=[%d]", page,
                        module, icon);
            KeyIcon(module, page, (position >> 8) & 0xFF, position & 0xFF, icon);
            return true;
        }
        default:
            return true;
    }
}

bool CEXPDrawThread::LcdDisplay(const unsigned char* data, size_t size, long declared) {
    // The text header is 4 bytes. Leaving early on a shorter message also keeps size - 4 below
    // from wrapping around.
    if (TestMode_IsTestRunning() || GetEXPHelperInstance()->GetEXPHandle() < 0 || size < 4)
        return true;
    const int module = data[0];
    if (!AttachedModule(module)) return true;
    // Byte 2 holds the page in bits 7-6, the key number in bits 5-1 and the display position in
    // bit 0. For 0x4B that gives page 1, key 5 and position 1; key 5 then becomes row 2, column 1.
    const int page = (data[2] >> 6) & 0x3;
    const int k = (data[2] >> 1) & 0x1F;
    const int position = data[2] & 0x1;
    // Byte 3 holds the gradient in its top two bits and the attribute in the other six: 0x85 is
    // gradient 2, attribute 5.
    const int grad = (data[3] >> 6) & 0x3;
    const int attribute = data[3] & 0x3F;
    // Position is a single bit, so MapDisplayPosition cannot return its -1 here, which would set
    // every flag. Gradient 2 with position 1 gives 0x1200.
    const int flags = MapGradMode(grad) | MapDisplayPosition(position);
    // The declared size may be anything: the text never runs past the data
    // that came with the message, nor past what a key shows.
    long length = declared - 4;
    // With 60 bytes declared and 30 received, the length goes from 56 to 46 and then to 26. A
    // declared size below 4 leaves it negative.
    if (length > EXP_LCD_TEXT_MAX) length = EXP_LCD_TEXT_MAX;
    if (length > static_cast<long>(size - 4)) length = static_cast<long>(size - 4);
    const std::string text(length > 0 ? reinterpret_cast<const char*>(data + 4) : "",
                           length > 0 ? static_cast<size_t>(length) : 0);
    PROKEY_INFO("EXT_LCD_DISPLAY:%d, %d, %d, %d, %d, %d, %d, %d", k, module, page, k / 2, k % 2,
                attribute, flags, static_cast<int>(length));
    PROKEY_INFO("[PROKEY] %d, %d, %d, %d, 0x%x, %s", k / 2, k % 2, grad, position, flags,
                text.c_str());
    // An empty text is still sent with length 0; only a negative length skips the request.
    if (length >= 0) {
        ExpIoctlData block;
        std::memset(&block, 0, sizeof(block));
        block.index = static_cast<uint16_t>(module);
        block.flags = static_cast<uint32_t>(flags);
        block.page = static_cast<uint16_t>(page);
        block.row = static_cast<uint16_t>(k / 2);
        block.column = static_cast<uint16_t>(k % 2);
        block.length = static_cast<uint16_t>(length);
        block.value = static_cast<uint32_t>(attribute);
        // The block carries just the address, so the string must stay alive and unchanged until
        // the request returns.
        block.text = reinterpret_cast<uintptr_t>(text.data());
        ExpBlockIoctl(EXP_IOC_LCD_TEXT, block);
    }
    // This icon depends on the page alone and is sent even when the text request was skipped.
    KeyIcon(module, page, 9, 1, page == 0 ? 15 : 16);
    return true;
}

// InitEXP launches this one object and ShutdownEXP stops it, so both must get it from here.
CEXPDrawThread* GetEXPDrawThreadInstance() {
    static CEXPDrawThread thread;
    return &thread;
}
