// What the other libraries use of the programmable-key library: the
// expansion-module helper, the drawing commands of the expansion modules and
// the key-light refreshes.
#pragma once
#include <cstdint>

// Module kinds of programmable keys, stored in 32 bits.
enum PROKEY_MODULE_TYPE {
    PMT_LINE_KEY = 0,
    PMT_MEMORY_KEY = 1,
    PMT_EXP_38 = 38,
    PMT_EXP_39 = 39,
    PMT_EXP_40 = 40,
    PMT_EHS = 41,
    PMT_NONE = 255,
};
static_assert(sizeof(PROKEY_MODULE_TYPE) == 4, "module type is a 32-bit word");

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

// The expansion-module helper, one per process.
class CEXPHelper {
public:
    CEXPHelper();
    ~CEXPHelper();
    CEXPHelper(const CEXPHelper&) = delete;
    CEXPHelper& operator=(const CEXPHelper&) = delete;

    // Kind of the attached modules (38, 39 or 40; 255 when none).
    static PROKEY_MODULE_TYPE GetCurrentEXPType() { return m_eCurrentEXPType; }
    int GetEXPModuleNum();
    // The expansion device's descriptor, -1 while it is not open.
    int GetEXPHandle() const { return m_iEXPHandle; }
    void SetEXPHandle(int handle) { m_iEXPHandle = handle; }

    static PROKEY_MODULE_TYPE m_eCurrentEXPType;

private:
    int m_iEXPModuleNum;
    int m_iEXPHandle;
    // Interval of the settle timer after a module is plugged in, in ms.
    [[maybe_unused]] int m_iInsertTimer;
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
