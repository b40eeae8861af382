/*
 * Keeps track of the chain of expansion modules, how many are attached and of which kind, and
 * passes their events to the GUI thread. InitEXP starts the drawing thread, opens the device,
 * starts the scan thread and counts the chain. From then on the scan thread turns device records
 * into messages, while OnExpInsert and OnExpRemove update the count. Handle, count, kind and stop
 * flag are atomics because several threads read them. ShutdownEXP takes everything down again in a
 * fixed order.
 */
#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "BackLightManager.h"
#include "EXPDrawThread.h"
#include "ExpDevice.h"
#include "ProkeyApi.h"
#include "ProkeyInfo.h"
#include "../ProkeyLog.h"
#include "ProkeyManager.h"
#include "ProkeyMessage.h"
#include "ProkeyModule.h"
#include "ProkeyUI.h"
#include "SettingLevels.h"
#include "TestMode.h"
#include "VoiceChannel.h"
#include "VoiceEHS.h"
#include "expDevice.h"
#include "orl_thread.h"
#include "sipMsgDefine.h"

std::atomic<PROKEY_MODULE_TYPE> CEXPHelper::m_eCurrentEXPType{PMT_NONE};

namespace {

const int kSettleMs = 1500;
const int kLongPressMs = 3000;
// Limits the stored count as well as the indexes accepted for insertions and key codes.
const int kMaxModules = 6;
// A failing device is read again after a pause that doubles up to a second.
const int kFirstBackoffMs = 10;
// Repeated failures wait 10, 20, 40 and so on up to 640 ms, then 1000 ms each time.
const int kMaxBackoffMs = 1000;

void PostToGui(UINT msg, WPARAM w, LPARAM l) {
    msgPostMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME), msg, w, l);
}

void PostDraw(int command, int module, int value) {
    // The drawing thread reads this payload by offset, module at byte 0 and value at byte 4, so
    // the field order matters.
    ExpDrawCommandData data{module, value};
    msgPostMsgToThreadEx(msgGetThreadByName(EXP_DRAW_THREAD_NAME), EXP_DRAW_COMMAND, command, 0,
                         sizeof(data), &data);
}

void AnnounceCount(int count) {
    msgPostMsgToThread(msgGetThreadByName(SIP_SERVER_THREAD_NAME), SIP_CMD_EXP_COUNT, count, 0);
}

}  // namespace

// A negative handle means the device is not open. The insert timer member is used through its
// address, which is the timer's id.
CEXPHelper::CEXPHelper()
    : m_iEXPModuleNum(0),
      m_iEXPHandle(-1),
      m_iInsertTimer(kSettleMs),
      m_scanThread(0),
      m_bStopScan(false) {}

// The device stays open until the process ends.
CEXPHelper::~CEXPHelper() {}

CEXPHelper* GetEXPHelperInstance() {
    static CEXPHelper helper;
    return &helper;
}

int CEXPHelper::GetEXPModuleNum() { return m_iEXPModuleNum.load(); }

void CEXPHelper::SetEXPModuleNum(int count) { m_iEXPModuleNum.store(count); }

// The fixed limit is tested as well because SetEXPModuleNum stores a count without checking it.
bool CEXPHelper::IsFlankOnLine(int index) {
    return index >= 0 && index < kMaxModules && index < m_iEXPModuleNum.load();
}

PROKEY_MODULE_TYPE CEXPHelper::Translate(int code) {
    switch (code) {
        case EXP_CODE_38: return PMT_EXP_38;
        case EXP_CODE_39: return PMT_EXP_39;
        case EXP_CODE_EHS: return PMT_EHS;
        case EXP_CODE_40: return PMT_EXP_40;
        default: return PMT_NONE;
    }
}

PROKEY_MODULE_TYPE CEXPHelper::GetEXPTypeFromDriver(int index) {
    const int code = ExpQuery(EXP_IOC_GET_TYPE, index);
    const PROKEY_MODULE_TYPE type = Translate(code);
    PROKEY_INFO("GetEXPTypeFromDriver: TYPE [%d]->%d", code, type);
    return type;
}

// The code has the row in its high byte and the column in its low byte. Rows 0 to 10 with column 0
// or 1 become 2 * row + column, so 0x0301 is key 7 and the highest is 21. Three special codes pass
// through as they are, and anything else gives -1. A good key is packed with its type and module
// into one int, which On_EXPKeyPress unpacks.
int CEXPHelper::MapEXPKeyCode(PROKEY_MODULE_TYPE type, int module, int code) {
    if (!PROKEYINFO::IsEXPModule(type)) return -1;
    int key = -1;
    const int row = code >> 8, column = code & 0xFF;
    if (code >= 0 && row <= 10 && (column == 0 || column == 1)) {
        key = 2 * row + column;
    } else if (code == 0x30 || code == 0x31 || code == 0x3F) {
        key = code;
    }
    if (key < 0 || module < 0 || module >= kMaxModules) return -1;
    return static_cast<int>(PROKEYINFO(type, key, module));
}

void CEXPHelper::InitEXP() {
    ORL_MsgQueueHelper::chProcessLocal::GetInstance().LaunchLocalThread(GetEXPDrawThreadInstance());
    // A handle that is already open is kept, so no second descriptor is opened over it.
    if (m_iEXPHandle.load() < 0) {
        const int fd = expdev_open(EXP_DEVICE_PATH, O_RDWR);
        PROKEY_INFO("[PROKEY] open /dev/exp0 [%d]", fd);
        if (fd < 0) {
            PROKEY_WARN("[PROKEY] open /dev/exp0 err");
            return;
        }
        m_iEXPHandle.store(fd);
    }
    // ShutdownEXP leaves this flag set, so it must be cleared before the thread starts or the scan
    // would end at once.
    m_bStopScan.store(false);
    m_scanThread = ORL_MsgQueueHelper::chCreateThread(EXPKeyScan, this, -1);
    PROKEY_INFO("[PROKEY][InitEXP]");

    // The chain is homogeneous: modules after the first one of another kind
    // are not counted, and a headset adapter ends the chain without being
    // counted as a key module.
    int count = ExpQuery(EXP_IOC_GET_COUNT, 0);
    // The kind at position 0 decides the chain: codes 1, 1, 5 count as two modules. An adapter at
    // position 0 leaves the count at 0 and the kind at PMT_NONE.
    int first = -1;
    for (int i = 0; i < count; ++i) {
        // This runs before the type is known, so the position that ends the chain, adapter or
        // other kind, has been initialised too.
        ExpIndexIoctl(EXP_IOC_MODULE_INIT, i);
        ExpIndexIoctl(EXP_IOC_SHOW_PAGE, i, 0);
        const int code = ExpQuery(EXP_IOC_GET_TYPE, i);
        if (code == EXP_CODE_EHS) {
            PostToGui(PHONE_MSG_EHS_INSERTED, i, 0);
            count = i;
            break;
        }
        if (i == 0) first = code;
        if (code != first) {
            count = i;
            break;
        }
    }
    // Limiting the count after the loop lets an adapter behind more than six modules still be
    // found and announced.
    if (count > kMaxModules) count = kMaxModules;
    const PROKEY_MODULE_TYPE type = count > 0 ? Translate(first) : PMT_NONE;
    // The kind is stored before the count, so a thread that sees the new count also finds the kind
    // that belongs to it.
    m_eCurrentEXPType.store(type);
    m_iEXPModuleNum.store(count);
    AnnounceCount(count);
    // An empty chain is not broadcast at start-up, though the SIP thread is told the count of 0
    // above.
    if (count > 0) msgBroadpostThreadMsg(BROAD_MSG_EXP_CHANGE, type, count);
}

// Body of the scan thread. It ends at once when there is no GUI thread, since its events would
// have no receiver.
void* CEXPHelper::EXPKeyScan(void* param) {
    CEXPHelper* self = param != nullptr ? static_cast<CEXPHelper*>(param) : GetEXPHelperInstance();
    if (msgGetThreadByName(ORL_GUI_THREAD_NAME) == nullptr) return nullptr;
    int backoff = 0;
    while (!self->m_bStopScan.load()) {
        ExpKeyEvent record;
        const long n = expdev_read(self->m_iEXPHandle.load(), &record, sizeof(record));
        // A record counts only when it arrives whole. A short or empty read is treated like a
        // failure and its bytes are dropped.
        if (n != static_cast<long>(sizeof(record))) {
            // These errors do not pass with waiting, so the thread ends. errno is looked at only
            // after a negative result, because otherwise it may be left over from another call.
            if (n < 0 && (errno == ENODEV || errno == EBADF)) {
                PROKEY_WARN("[EXPHelper] device gone, scan ends");
                break;
            }
            // Not at once: a device that keeps failing would hold a core.
            backoff = backoff == 0 ? kFirstBackoffMs : std::min(backoff * 2, kMaxBackoffMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(backoff));
            continue;
        }
        // One good record ends the run of failures, so the next pause starts at 10 ms again.
        backoff = 0;
        self->OnDeviceEvent(record.module, record.event, record.row, record.column);
    }
    return nullptr;
}

// Runs on the scan thread, which is why insertions, removals and keys are posted to the GUI thread
// instead of being handled here.
void CEXPHelper::OnDeviceEvent(int module, int event, int row, int column) {
    const PROKEY_MODULE_TYPE current = m_eCurrentEXPType.load();
    switch (event) {
        case EXP_EVENT_UNPLUGGED:
            PROKEY_INFO("[EXPHelper]exp %d plug out...", module);
            // The adapter is tested first because it is not in the count: behind two key modules
            // it sits at index 2, and the count test would ignore it.
            if (module == voice_GetEHSIndex()) {
                PostToGui(PHONE_MSG_EHS_REMOVED, module, 0);
            } else if (module < m_iEXPModuleNum.load()) {
                PostToGui(PHONE_MSG_EXP_REMOVED, module, current);
                // Clearing the kind lets the next module that reports ready set a new one. The
                // message above still carries the old kind, read on entry.
                if (module == 0) m_eCurrentEXPType.store(PMT_NONE);
            }
            break;
        case EXP_EVENT_PLUGGED:
            PROKEY_INFO("[EXPHelper]exp %d plug in...", module);
            break;
        case EXP_EVENT_KEY_DOWN:
        case EXP_EVENT_KEY_UP: {
            PROKEY_INFO("[EXPHelper]exp %d key press...[%d]", module, m_iEXPModuleNum.load());
            if (module >= m_iEXPModuleNum.load()) break;
            // Builds the packed form that MapEXPKeyCode takes: row 3, column 1 gives 769, which is
            // 0x0301.
            const int code = row * 256 + column;
            const int id = MapEXPKeyCode(current, module, code);
            const bool up = event == EXP_EVENT_KEY_UP;
            PROKEY_INFO("[PROKEY] [eType:%d][hop:%d][row:%d][col:%d][index:%d] [%s]", current,
                        module, row, column, id, up ? "UP" : "Down");
            // A key without a mapping is posted too, as -1; the step through LPARAM keeps its sign
            // in the wider parameter. The last argument is 1 for a release and 0 for a press.
            PostToGui(PHONE_MSG_EXP_KEY, static_cast<WPARAM>(static_cast<LPARAM>(id)), up ? 1 : 0);
            break;
        }
        case EXP_EVENT_READY: {
            PROKEY_INFO("[EXPHelper]exp %d ready...", module);
            ExpIndexIoctl(EXP_IOC_MODULE_INIT, module);
            if (!TestMode_IsTestRunning()) ExpIndexIoctl(EXP_IOC_SHOW_PAGE, module, 0);
            const PROKEY_MODULE_TYPE type = GetEXPTypeFromDriver(module);
            if (type == PMT_EHS) {
                PostToGui(PHONE_MSG_EHS_INSERTED, module, 0);
                break;
            }
            PROKEY_MODULE_TYPE expected = PMT_NONE;
            // The new kind is taken only if none is set. If another is already set, a module of a
            // different kind further down the chain is just logged, while module 0 is reported
            // whatever its kind.
            m_eCurrentEXPType.compare_exchange_strong(expected, type);
            if (module == 0 || type == m_eCurrentEXPType.load()) {
                PostToGui(PHONE_MSG_EXP_INSERTED, module, type);
            } else {
                PROKEY_INFO("Current EXPType:%d, New EXPType:%d", m_eCurrentEXPType.load(), type);
            }
            break;
        }
        case EXP_EVENT_EHS_KEY:
            voice_EHSOnKeyPressed();
            break;
        default:
            break;
    }
}

// Treats the index as the new end of the chain: an insertion at 2 makes the count 3. A module
// already counted is ignored, so a repeated message does not restart the settling.
void CEXPHelper::OnExpInsert(int index, PROKEY_MODULE_TYPE type) {
    if (!PROKEYINFO::IsEXPModule(type) || index < 0 || index >= kMaxModules) return;
    PROKEY_INFO("[PROKEY][OnExpInsert] EXP[%d] INSERT!", index);
    if (IsFlankOnLine(index)) {
        PROKEY_INFO("TalkLogic: Flank[%d] is inserted!", index);
        return;
    }
    PostDraw(EXT_CONTRAST, index, Setting_GetCurrentContrastLevel() * 10);
    int light = 0;
    BackLightManager::GetExpLightValueByLevel(light, Setting_GetCurrentBacklightLevel());
    PostDraw(EXT_BACKLIGHT, index, light);
    m_iEXPModuleNum.store(index + 1);
    // One timer id serves all modules. OnTimer walks the whole chain, so it does not matter which
    // insertion armed it.
    timerSetThreadTimer(reinterpret_cast<UINT_PTR>(&m_iInsertTimer), kSettleMs);
}

// Finishes an insertion once the chain has settled. It returns false for a foreign timer id, so
// that the caller can offer it elsewhere.
bool CEXPHelper::OnTimer(UINT_PTR id) {
    if (id != reinterpret_cast<UINT_PTR>(&m_iInsertTimer)) return false;
    // Stopped first, so that one arming gives one pass.
    timerKillThreadTimer(id);
    const bool testMode = TestMode_IsTestRunning();
    // Kind and count are read once, so that the refreshed keys, the SIP count and the broadcast
    // agree even if the scan thread changes the kind meanwhile.
    const PROKEY_MODULE_TYPE type = m_eCurrentEXPType.load();
    const int count = m_iEXPModuleNum.load();
    for (int i = 0; i < count; ++i) {
        ExpIndexIoctl(EXP_IOC_MODULE_INIT, i);
        if (testMode)
            PROKEY_INFO("In TestMode skip");
        else
            ExpIndexIoctl(EXP_IOC_SHOW_PAGE, i, 0);
        GetProkeyManagerInstance()->RefeshProkeyCache(type, i);
    }
    if (testMode)
        PROKEY_INFO("In TestMode skip prokeyUI_RefreshEXP");
    else
        prokeyUI_RefreshEXP();
    PROKEY_INFO("m_iEXPModuleNum [%d][%d]", type, count);
    AnnounceCount(count);
    msgBroadpostThreadMsg(BROAD_MSG_EXP_CHANGE, type, count);
    return true;
}

// The new count comes from asking the device again, not from the index, which is only logged.
// Unlike start-up, the modules that remain are not initialised again.
void CEXPHelper::OnExpRemove(int index, PROKEY_MODULE_TYPE type) {
    if (!PROKEYINFO::IsEXPModule(type)) return;
    // Counted as at start-up: the key modules of one kind from position 0,
    // a headset adapter left out.
    int count = ExpQuery(EXP_IOC_GET_COUNT, 0);
    if (count > kMaxModules) count = kMaxModules;
    int first = -1;
    for (int i = 0; i < count; ++i) {
        const int code = ExpQuery(EXP_IOC_GET_TYPE, i);
        if (i == 0) first = code;
        if (code == EXP_CODE_EHS || code != first) {
            count = i;
            break;
        }
    }
    m_iEXPModuleNum.store(count);
    PROKEY_INFO("[PROKEY][OnExpRemove][%d] REMOVE,exp num = %d", index, count);
    PROKEY_INFO("[PROKEY]: Flank[%d] has been pulled out!", count);
    // Also sent when the count is 0, so that listeners learn that the last module has gone.
    msgBroadpostThreadMsg(BROAD_MSG_EXP_CHANGE, m_eCurrentEXPType.load(), count);
}

// A press only remembers the key and starts the long-press timer. The short-press action waits for
// On_EXPKeyRelease, which looks for the status set here.
void CEXPHelper::On_EXPKeyPress(int keyId) {
    const PROKEYINFO key(keyId);
    PROKEY_INFO("[PROKEY] EXP[%d] Press!", key.ExpIndex());
    CProkeyModule* module =
        GetProkeyManagerInstance()->GetProkeyModule(m_eCurrentEXPType.load(), key.ExpIndex());
    if (module == nullptr) return;
    module->SetLongPressKey(key);
    timerSetThreadTimer(module->GetLongPressTimerId(), kLongPressMs);
    module->SetEXPLPTimerStatus(true);
}

bool CEXPHelper::On_EXPKeyRelease(const PROKEYINFO& key) {
    const int exp = key.ExpIndex();
    // The module may have been pulled out between press and release; such a release is refused.
    if (exp < 0 || exp >= m_iEXPModuleNum.load()) return false;
    CProkeyModule* module = GetProkeyManagerInstance()->GetProkeyModule(m_eCurrentEXPType.load(), exp);
    // A release without an armed press does nothing, so a stray or repeated release cannot trigger
    // the key.
    if (module == nullptr || !module->GetEXPLPTimerStatus()) return false;
    if (module->GetLongPressKey().valid()) {
        timerKillThreadTimer(module->GetLongPressTimerId());
        module->SetEXPLPTimerStatus(false);
    }
    // An empty key marks that nothing is held any more, before the key's own action runs.
    module->SetLongPressKey(PROKEYINFO());
    return module->OnKeyPress(key.KeyIndex());
}

void CEXPHelper::ShutdownEXP() {
    // A settle pass after the stop would ask a closed device and reload keys
    // while the libraries go down.
    timerKillThreadTimer(reinterpret_cast<UINT_PTR>(&m_iInsertTimer));
    // Set before the device is closed, so that the scan loop sees it when its read fails.
    m_bStopScan.store(true);
    // The exchange hands the descriptor to one caller only and makes later block requests return
    // EXP_NOT_OPEN. A second shutdown therefore closes nothing.
    const int fd = m_iEXPHandle.exchange(-1);
    if (fd >= 0) expdev_close(fd);
    const unsigned long scan = m_scanThread;
    // Cleared so that a repeated call does not join the same thread twice.
    m_scanThread = 0;
    // The scan thread may be in its pause after a failed read, so this can wait for up to a
    // second.
    if (scan != 0) ORL_MsgQueueHelper::chJoinThread(scan);
    CEXPDrawThread* drawer = GetEXPDrawThreadInstance();
    if (drawer->IsThreadRunning())
        ORL_MsgQueueHelper::chProcessLocal::GetInstance().ShutdownLocalThread(drawer);
    if (fd >= 0 || scan != 0) PROKEY_INFO("[PROKEY] expansion device stopped");
}
