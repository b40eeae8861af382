// The expansion port's device interface: the request numbers, the argument
// block of the requests and the event record the device reads out, and the
// messages the helper posts about the modules.
#pragma once
#include <cstddef>
#include <cstdint>

#define EXP_DEVICE_PATH "/dev/exp0"

#define PHONE_MSG_EHS_INSERTED 0x40004
#define PHONE_MSG_EHS_REMOVED 0x40005
#define BROAD_MSG_EXP_CHANGE 0x10012
#define SIP_SERVER_THREAD_NAME "app_sipServer"

// Write requests of type 'Z' declaring a 4-byte argument: 0x40045A00 + nr.
enum ExpIoctlRequest : unsigned long {
    EXP_IOC_MODULE_INIT = 0x40045A12,
    EXP_IOC_KEY_LED = 0x40045A16,
    EXP_IOC_LCD_TEXT = 0x40045A18,
    EXP_IOC_KEY_ICON = 0x40045A20,
    EXP_IOC_BACKLIGHT = 0x40045A22,
    EXP_IOC_CONTRAST = 0x40045A24,
    EXP_IOC_SHOW_PAGE = 0x40045A26,
    EXP_IOC_GET_COUNT = 0x40045A31,
    EXP_IOC_GET_TYPE = 0x40045A32,
    EXP_IOC_EHS_CTRL = 0x40045A33,
    // The one request that takes a plain integer (module * 4 + page).
    EXP_IOC_SWITCH_PAGE = 46,
};

// Returned by the block requests while the device is not open.
const int EXP_NOT_OPEN = -14;
// The longest LCD text a key takes, in bytes.
const int EXP_LCD_TEXT_MAX = 46;

// Zeroed before every request; fields a request does not set stay 0. The
// text address is pointer-wide so that it holds on 64-bit machines (36 bytes
// on 32-bit ones).
struct ExpIoctlData {
    uint16_t index;
    uint16_t reserved0;
    uint32_t flags;
    uint16_t page;
    uint16_t row;
    uint16_t column;
    uint16_t length;
    uint32_t value;
    uint32_t reserved1[3];
    uintptr_t text;
};
static_assert(offsetof(ExpIoctlData, value) == 16, "value at byte 16");
static_assert(offsetof(ExpIoctlData, text) == 32, "text address at byte 32");
static_assert(sizeof(ExpIoctlData) == 32 + sizeof(uintptr_t), "argument block size");

// One 20-byte record read from the device, little-endian.
struct ExpKeyEvent {
    uint8_t reserved0[8];
    uint16_t module;
    uint16_t event;
    uint16_t row;
    uint16_t column;
    uint8_t reserved1[4];
};
static_assert(sizeof(ExpKeyEvent) == 20, "event record is 20 bytes");

enum ExpEventKind {
    EXP_EVENT_UNPLUGGED = 0,
    EXP_EVENT_PLUGGED = 1,
    EXP_EVENT_KEY_DOWN = 2,
    EXP_EVENT_KEY_UP = 3,
    EXP_EVENT_READY = 4,
    EXP_EVENT_EHS_KEY = 5,
};

// Device type codes of a chain position.
enum ExpDeviceCode { EXP_CODE_38 = 0, EXP_CODE_39 = 1, EXP_CODE_EHS = 2, EXP_CODE_40 = 5 };

// A block request on the open device, EXP_NOT_OPEN while none is open.
int ExpBlockIoctl(unsigned long request, ExpIoctlData& data);
// The count and type queries: the answer, 0 when the query fails.
int ExpQuery(unsigned long request, int index);
// A block request setting only the index (and the page or value).
int ExpIndexIoctl(unsigned long request, int index, int page = 0, uint32_t value = 0);

// LCD flags of a gradient mode and a display position.
int MapGradMode(int mode);
int MapDisplayPosition(int position);
