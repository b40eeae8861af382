// What the other libraries use of the programmable-key library: the
// expansion-module helper, the drawing commands of the expansion modules and
// the key-light refreshes.
#pragma once
#include <atomic>
#include <cstdint>

#include "orl_types.h"

// Module kinds of programmable keys, stored in 32 bits.
enum PROKEY_MODULE_TYPE : int32_t {
    PMT_LINE_KEY = 0,
    PMT_MEMORY_KEY = 1,
    PMT_EXP_38 = 38,
    PMT_EXP_39 = 39,
    PMT_EXP_40 = 40,
    PMT_EHS = 41,
    PMT_NONE = 255,
};
static_assert(sizeof(PROKEY_MODULE_TYPE) == 4, "module type is a 32-bit word");

// Key types as the key files number them, stored in 32 bits; -1 is no type.
// Any 32-bit value may arrive from a key file, so the type is fixed to int32_t.
enum Prokey_Type : int32_t {
    PT_NONE = -1,
    PT_NA = 0,
    PT_CONFERENCE = 1,
    PT_FORWARD = 2,
    PT_TRANSFER = 3,
    PT_HOLD = 4,
    PT_DND = 5,
    PT_REDIAL = 6,
    PT_CALL_RETURN = 7,
    PT_SMS = 8,
    PT_PICKUP = 9,
    PT_CALL_PARK = 10,
    PT_DTMF = 11,
    PT_VOICE_MAIL = 12,
    PT_SPEED_DIAL = 13,
    PT_INTERCOM = 14,
    PT_LINE = 15,
    PT_BLF = 16,
    PT_URL = 17,
    PT_GROUP_LISTEN = 18,
    PT_PUBLIC_HOLD = 19,
    PT_PRIVATE_HOLD = 20,
    PT_SHARE_LINE = 21,
    PT_XML_GROUP = 22,
    PT_GROUP_PICKUP = 23,
    PT_PAGING = 24,
    PT_RECORD = 25,
    PT_XML_BROWSER = 27,
    PT_HOT_DESKING = 34,
    PT_URL_RECORD = 35,
    PT_LDAP = 38,
    PT_BLF_LIST = 39,
    PT_PREFIX = 40,
    PT_ZERO_SP_TOUCH = 41,
    PT_ACD = 42,
    PT_LOCAL_GROUP = 45,
    PT_BROADSOFT_GROUP = 46,
    PT_KEY_GUARD = 50,
    PT_MEET_ME = 55,
    PT_RETRIEVE_PARK = 56,
    PT_HOTELING = 57,
    PT_TRACE = 58,
    PT_DISP_CODE = 59,
    PT_EMERGENCY = 60,
    PT_DIRECTORIES = 61,
};
static_assert(sizeof(Prokey_Type) == 4, "key type is a 32-bit word");

// Drawing requests for the expansion modules, posted (never sent) to the
// drawing thread with the command in wParam.
#define EXP_DRAW_COMMAND 0x6001
#define EXP_DRAW_THREAD_NAME "exp_draw_thead"

enum EXP_DRAW_COMMAND_TYPE {
    EXT_LED_CTRL = 26,       // lParam: LED value; data: ExpDrawCommandData {module, position}
    EXT_LCD_DISPLAY = 41,    // lParam: data size; data: packed LCD text
    EXT_CONTRAST = 43,       // data: ExpDrawCommandData {module, contrast}
    EXT_SCREEN_SWITCH = 46,  // data: four ints {module, page, row, icon}
    EXT_BACKLIGHT = 47,      // lParam 0; data: ExpDrawCommandData {module, backlight value}
    EXT_STATE_ICON = 48,     // data: four ints {module, page, position, icon}
};

// Copied with the message, so its layout is fixed: two little-endian 32-bit
// integers, module index first. A key position is (row << 8) | column.
struct ExpDrawCommandData {
    int32_t iEXPIndex;
    int32_t iData;
};
static_assert(sizeof(ExpDrawCommandData) == 8, "drawing command record is 8 bytes");

struct PROKEYINFO;

// The expansion-module helper, one per process. The module count and kind
// are read by the scan, drawing and GUI threads, so they are atomic.
class CEXPHelper {
public:
    CEXPHelper();
    ~CEXPHelper();
    CEXPHelper(const CEXPHelper&) = delete;
    CEXPHelper& operator=(const CEXPHelper&) = delete;

    // Start-up: the drawing thread, the device, the scan thread and the
    // modules attached now.
    void InitEXP();
    // Kind of the attached modules (38, 39 or 40; 255 when none).
    static PROKEY_MODULE_TYPE GetCurrentEXPType() { return m_eCurrentEXPType.load(); }
    int GetEXPModuleNum();
    // Sets the count of attached modules (start-up, insert, removal; tests).
    void SetEXPModuleNum(int count);
    // 0 <= index <= 5 and the module at that position is attached.
    bool IsFlankOnLine(int index);
    // A module plugged in or pulled out (the key manager passes the
    // message's wParam and lParam).
    void OnExpInsert(int index, PROKEY_MODULE_TYPE type);
    void OnExpRemove(int index, PROKEY_MODULE_TYPE type);
    // Offered every thread-timer expiry first; true for the helper's own.
    bool OnTimer(UINT_PTR id);
    // An expansion key pressed and released on the UI (long press at 3000 ms).
    void On_EXPKeyPress(int keyId);
    bool On_EXPKeyRelease(const PROKEYINFO& key);
    // The expansion device's descriptor, -1 while it is not open (0 is a
    // valid open descriptor).
    int GetEXPHandle() const { return m_iEXPHandle.load(); }
    void SetEXPHandle(int handle) { m_iEXPHandle.store(handle); }

    static PROKEY_MODULE_TYPE Translate(int code);
    PROKEY_MODULE_TYPE GetEXPTypeFromDriver(int index);
    // Packed key id of a device key code (row * 256 + column), -1 when none.
    static int MapEXPKeyCode(PROKEY_MODULE_TYPE type, int module, int code);
    // The scan thread's body.
    static void* EXPKeyScan(void* param);
    // The stop at shut-down, on the GUI thread before the services the
    // threads use go: the settle timer is killed, the device closed (a
    // blocked read returns), the scan thread joined and the drawing thread
    // shut down. Safe when never started and when called again; InitEXP may
    // start the helper afresh afterwards.
    void ShutdownEXP();
    // One record read from the device (scan thread).
    void OnDeviceEvent(int module, int event, int row, int column);

    static std::atomic<PROKEY_MODULE_TYPE> m_eCurrentEXPType;

private:
    std::atomic<int> m_iEXPModuleNum;
    std::atomic<int> m_iEXPHandle;
    // Interval of the settle timer after a module is plugged in, in ms; its
    // address is the timer's id.
    [[maybe_unused]] int m_iInsertTimer;
    [[maybe_unused]] unsigned long m_scanThread;
    [[maybe_unused]] std::atomic<bool> m_bStopScan;
};

// The helper, built on the first call.
CEXPHelper* GetEXPHelperInstance();
// Number of expansion modules attached now, 0 when none.
int prokey_GetEXPNum();

// Refresh the DND and forward key lights from the current state.
void prokey_UpdateDNDLight();
void prokey_UpdateFWDLight();
void prokey_UpDataCustomFWDLight();
// Relabels the line keys of an account (-1: every line key); true.
bool prokey_UpdateStatusByDNDOrFWDChanged(int account);
