/*
 * Keeps the list of active backlight events and sets the screen level from the one with the
 * smallest priority number. Raising or dropping an event leads to DoEvent when it affects the top:
 * that stops the running timer, sets the starting level and arms the time-out, after which
 * OnTimerOut changes to the opposite level. The reset event is put in at construction and
 * EarseEvent refuses to remove it, so there is an entry to fall back on. While the logic is
 * closed, the list and the timer go on working and only MySetBacklightLevel holds the levels back.
 */
#include "BackLightManager.h"

#include "BackLightWarn.h"
#include "ProkeyApi.h"
#include "app_log.h"
#include "configParser.h"
#include "devBacklight.h"
#include "orl_msg.h"

BackLightManager* BackLightManager::m_pOneSelf = nullptr;

namespace {

// Relies on the enum values being contiguous from BACK_LIGHT_RESET to BACK_LIGHT_FORWARDCALL; a
// type added outside that range is refused.
bool IsEventType(BACK_LIGHT_TYPE type) {
    return type >= BACK_LIGHT_RESET && type <= BACK_LIGHT_FORWARDCALL;
}

// "BacklightTime" seconds as a time-out in ms; 0 for none. The rule is the
// resource's: zero or a negative time, and a time above 24 hours, mean the
// screen never dims.
int ConfiguredTimeout() {
    long long seconds = configParser_GetConfigInt("BacklightTime");
    if (seconds <= 0) return 0;
    // Computed in 64 bits because a large setting would overflow an int: 3000000 s is 3000000000
    // ms. A setting of 60 gives 60000, 86400 is still accepted, and 86401 gives 0.
    long long ms = seconds * 1000;
    if (ms > BackLightEventParse::MAX_EVENT_TIME) {
        app_log(BACKLIGHT_LOG_MODULE, 4, "BacklightTime %lld s is above 24 h, no time-out used\n",
                seconds);
        return 0;
    }
    return static_cast<int>(ms);
}

}  // namespace

BackLightManager* BackLightManager::GetInstance() {
    if (!m_pOneSelf) m_pOneSelf = new BackLightManager();
    return m_pOneSelf;
}

void BackLightManager::ReleaseInstance() {
    delete m_pOneSelf;
    m_pOneSelf = nullptr;
}

BackLightManager::BackLightManager() : m_timer(0), m_bOpen(true) {
    m_parser.LoadEventData();
    // Without a usable resource this is the default event: active level, priority 0 and no
    // time-out.
    m_listSaverEvent.push_back(m_parser.GetEventDataByType(BACK_LIGHT_RESET));
    DoEvent(m_listSaverEvent.front());
}

// The timer calls back into this object, so it has to stop before the object goes.
BackLightManager::~BackLightManager() { m_timer.KillTimer(); }

// On equal priorities the event raised first stays on top, since only a strictly smaller number
// replaces it. An empty list gives end(), which must not be dereferenced; GetTopEvent checks for
// that.
std::list<BackLightEvent>::iterator BackLightManager::MyTopEvent() {
    auto top = m_listSaverEvent.begin();
    for (auto it = m_listSaverEvent.begin(); it != m_listSaverEvent.end(); ++it)
        if (it->priority < top->priority) top = it;
    return top;
}

BackLightEvent BackLightManager::GetTopEvent() {
    if (m_listSaverEvent.empty()) {
        BACKLIGHT_WARNING("m_listSaverEvent is Null!");
        return m_parser.GetEventDataByType(BACK_LIGHT_RESET);
    }
    return *MyTopEvent();
}

std::list<BackLightEvent>::iterator BackLightManager::FindItemByType(BACK_LIGHT_TYPE type) {
    for (auto it = m_listSaverEvent.begin(); it != m_listSaverEvent.end(); ++it)
        if (it->type == type) return it;
    return m_listSaverEvent.end();
}

bool BackLightManager::AddEvent(BACK_LIGHT_TYPE type) {
    if (!IsEventType(type)) {
        BACKLIGHT_WARNING("BackLightManager::AddEvent type error!");
        return false;
    }
    auto it = FindItemByType(type);
    if (it == m_listSaverEvent.end()) {
        BackLightEvent event = m_parser.GetEventDataByType(type);
        // An event the resource does not describe still becomes active with the default values. It
        // needs its own type here, or FindItemByType could not find it when it is dropped.
        if (event.type == BACK_LIGHT_UNKNOWN) event.type = type;
        if (event.priority <= GetTopEventPriority()) DoEvent(event);
        m_listSaverEvent.push_back(event);
    } else if (!m_listSaverEvent.empty() && MyTopEvent() == it) {
        // Raising an active event again adds no second entry. If it is on top, its starting level
        // and full time-out begin anew; otherwise nothing changes.
        DoEvent(*it);
    }
    return true;
}

bool BackLightManager::EarseEvent(BACK_LIGHT_TYPE type) {
    if (type == BACK_LIGHT_RESET) {
        BACKLIGHT_WARNING("BackLightManager::EarseEvent can not earse default type!");
        return false;
    }
    if (!IsEventType(type)) {
        BACKLIGHT_WARNING("BackLightManager::EarseEvent type error!");
        return false;
    }
    app_log(BACKLIGHT_LOG_MODULE, 6, "BackLight Earse Event(%d)\n", static_cast<int>(type));
    auto it = FindItemByType(type);
    if (it == m_listSaverEvent.end()) return true;
    // Must be settled before the erase, which invalidates the iterator.
    bool wasTop = MyTopEvent() == it;
    m_listSaverEvent.erase(it);
    // The next event starts from its beginning, with its starting level and whole time-out,
    // however long it had been waiting.
    if (wasTop) DoEvent(GetTopEvent());
    return true;
}

// Changes the list only; the level and a running timer stay as they are until the next DoEvent.
void BackLightManager::ClearData() {
    m_listSaverEvent.clear();
    m_listSaverEvent.push_back(m_parser.GetEventDataByType(BACK_LIGHT_RESET));
}

// Applies an event without touching the list. For example, initlight 1 and time 0 with
// "BacklightTime" 60 sets "ActiveLevel" and arms a timer of 60000 ms.
void BackLightManager::DoEvent(const BackLightEvent& event) {
    // Otherwise the time-out of the previous event could change the level in the middle of this
    // one.
    if (m_timer.IsTimerRuning()) m_timer.KillTimer();
    int level = configParser_GetConfigInt(event.initlight == 1 ? "ActiveLevel" : "InactiveLevel");
    app_log(BACKLIGHT_LOG_MODULE, 6, "DoEvent ActiveLevel[%d]\n", level);
    MySetBacklightLevel(level);
    int time = event.time;
    if (time == -1) return;
    if (time == 0) time = ConfiguredTimeout();
    if (time <= 0) return;
    m_timer.SetTimer(time, 0, this, ORL_MSG_PROC(&BackLightManager::OnTimerOut));
}

BOOL BackLightManager::OnTimerOut(ORL_MsgQueueHelper::msgObject& msg) {
    (void)msg;
    // Makes the time-out fire once per DoEvent.
    m_timer.KillTimer();
    BackLightEvent top = GetTopEvent();
    // The reverse of the choice in DoEvent: an event that started at the active level now goes to
    // the inactive one, and the other way round.
    int level = configParser_GetConfigInt(top.initlight == 1 ? "InactiveLevel" : "ActiveLevel");
    app_log(BACKLIGHT_LOG_MODULE, 6, "OnTimerOut InactiveLevel[%d]\n", level);
    MySetBacklightLevel(level);
    return TRUE;
}

void BackLightManager::OpenBackLightEvent(bool open) {
    // Opening twice must not restart the top event's time-out.
    if (open == m_bOpen) return;
    m_bOpen = open;
    if (open) RefreshEvent();
}

void BackLightManager::MySetBacklightLevel(int level) {
    if (m_bOpen) SetBacklightLevel(level);
}

void BackLightManager::SetBacklightLevel(int level) {
    // Level 8 becomes 80 percent. The wider type keeps an extreme level from overflowing before it
    // is limited to 0 to 100.
    long long percent = static_cast<long long>(level) * 10;
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    app_log(BACKLIGHT_LOG_MODULE, 6, "BackLight Set light(%d)\n", static_cast<int>(percent));
    dev_set_backlight_level(static_cast<int>(percent));

    GetEXPHelperInstance();
    PROKEY_MODULE_TYPE kind = CEXPHelper::GetCurrentEXPType();
    if (kind != PMT_EXP_39 && kind != PMT_EXP_40) return;
    int modules = prokey_GetEXPNum();
    msgThread drawer = msgGetThreadByName(EXP_DRAW_THREAD_NAME);
    for (int i = 0; i < modules; ++i) {
        int value = 0;
        // Gets the level as passed in, not the limited percentage, so a level outside 0 to 10
        // changes the screen but not the modules.
        if (!GetExpLightValueByLevel(value, level)) continue;
        ExpDrawCommandData data{i, value};
        msgPostMsgToThreadEx(drawer, EXP_DRAW_COMMAND, EXT_BACKLIGHT, 0, sizeof data, &data);
    }
}

bool BackLightManager::GetExpLightValueByLevel(int& value, int level) {
    if (level == 0) {
        value = 0;
        return true;
    }
    if (level < 1 || level > 10) return false;
    // The integer division makes four steps: levels 1 and 2 give 20, 3 to 5 give 40, 6 to 8 give
    // 60, and 9 and 10 give 80.
    value = (level / 3) * 20 + 20;
    return true;
}
