// The watchdog feeder: a message thread of its own that feeds the hardware
// watchdog at the configured period and follows the [WatchDog] settings.
#pragma once
#include "chRegistryMonitor.h"
#include "orl_thread.h"

class CWatchDog : public ORL_MsgQueueHelper::chThreadLocal,
                  public ORL_RegistryHelper::chRegistryMonitor {
public:
    // Both run on the GUI thread: before the feeder starts, after it stopped.
    static void CreateWatchDogThread();
    static void DestoryWatchDogThread();

    BOOL TryThreadMessage(ORL_MsgQueueHelper::msgObject& msg) override;
    ~CWatchDog() override;
    bool AfterThreadLaunched() override;

    BOOL OnConfigChange(ORL_MsgQueueHelper::msgObject& msg);
    BOOL OnTimerOut(ORL_MsgQueueHelper::msgObject& msg);
    BOOL CloseWatchDog(ORL_MsgQueueHelper::msgObject& msg);
    BOOL OnIdle(ORL_MsgQueueHelper::msgObject& msg);
    void Update();

    static CWatchDog* s_pWatchDog;

private:
    CWatchDog();

    ORL_MsgQueueHelper::chThreadTimer m_timerFeed;
    bool m_bEnabled;
    int m_nInterval;  // feed period in units of 100 ms, 0 when closed
};
