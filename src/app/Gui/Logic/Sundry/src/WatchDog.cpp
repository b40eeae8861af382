/*
 * Feeds the hardware watchdog from a timer on a thread of its own, and closes it when the
 * configuration turns it off. The settings are applied once the thread has started and again on
 * each change of the monitored section. Both paths end in Update, which either closes the watchdog
 * or sets the timer again. The timer, close and idle handlers work from the two fields that Update
 * fills.
 */
#include "WatchDog.h"

#include "SundryLog.h"
#include "SundryWatchDog.h"
#include "app_log.h"
#include "configParser.h"
#include "devWatchdog.h"

namespace {
using NS_SUNDRY::kSundryModule;
const int kMaxInterval = 15;
const char* const kSystemIni = "/config/system/system.ini";
}  // namespace

CWatchDog* CWatchDog::s_pWatchDog = nullptr;

CWatchDog::CWatchDog()
    : chThreadLocal(WATCHDOG_THREAD_NAME), m_timerFeed(0), m_bEnabled(false), m_nInterval(3) {}

CWatchDog::~CWatchDog() {
    if (m_timerFeed.IsTimerRuning()) m_timerFeed.KillTimer();
}

void CWatchDog::CreateWatchDogThread() {
    if (s_pWatchDog != nullptr) return;
    s_pWatchDog = new CWatchDog();
    if (!ORL_MsgQueueHelper::chProcessLocal::GetInstance().LaunchLocalThread(s_pWatchDog)) {
        app_log(kSundryModule, 3, "WatchDog: thread not started\n");
    }
}

void CWatchDog::DestoryWatchDogThread() {
    if (s_pWatchDog == nullptr) return;
    // The thread is shut down before the object is deleted, since it runs this object's handlers.
    ORL_MsgQueueHelper::chProcessLocal::GetInstance().ShutdownLocalThread(s_pWatchDog);
    delete s_pWatchDog;
    s_pWatchDog = nullptr;
}

bool CWatchDog::AfterThreadLaunched() {
    MonitorSection(kSystemIni, "WatchDog", this, ORL_MSG_PROC(&CWatchDog::OnConfigChange));
    // Applies the current settings at once instead of waiting for a first change.
    Update();
    return true;
}

BOOL CWatchDog::TryThreadMessage(ORL_MsgQueueHelper::msgObject& msg) {
    switch (msg.message) {
        case WATCHDOG_MSG_CLOSE:
            return CloseWatchDog(msg);
        case ORL_MSG_IDLE:
            return OnIdle(msg);
        default:
            return chThreadLocal::TryThreadMessage(msg);
    }
}

BOOL CWatchDog::OnConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    (void)msg;
    Update();
    return TRUE;
}

BOOL CWatchDog::OnTimerOut(ORL_MsgQueueHelper::msgObject& msg) {
    (void)msg;
    if (m_bEnabled) feed_watch_dog(m_nInterval);
    return TRUE;
}

BOOL CWatchDog::CloseWatchDog(ORL_MsgQueueHelper::msgObject& msg) {
    (void)msg;
    m_bEnabled = false;
    close_watch_dog();
    m_timerFeed.KillTimer();
    return TRUE;
}

BOOL CWatchDog::OnIdle(ORL_MsgQueueHelper::msgObject& msg) {
    // With the default interval of 3 this answers 750; an interval of 0 answers 1000.
    msg.lResult = m_nInterval > 0 ? m_nInterval * 250 : 1000;
    return TRUE;
}

void CWatchDog::Update() {
    m_bEnabled = configParser_GetConfigInt("EnableWatchDog") != 0;
    int interval = 0;
    if (m_bEnabled) {
        interval = configParser_GetConfigInt("WatchDogTime");
        // Clamped to 0..15: 40 becomes 15, and -2 becomes 0, which closes the watchdog below just
        // as the disabled switch does.
        if (interval < 0) interval = 0;
        if (interval > kMaxInterval) interval = kMaxInterval;
    }
    m_nInterval = interval;
    app_log(kSundryModule, 6, "Update WatchDog Interval(%d).\n", m_nInterval);
    if (m_nInterval < 1) {
        ORL_MsgQueueHelper::msgObject close;
        CloseWatchDog(close);
        return;
    }
    // An interval of 3 gives a timer period of 300 ms.
    m_timerFeed.SetTimer(m_nInterval * 100, 0, this, ORL_MSG_PROC(&CWatchDog::OnTimerOut));
}
