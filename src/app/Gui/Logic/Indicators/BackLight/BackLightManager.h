// The backlight manager: the active backlight events and the level they set.
#pragma once
#include <list>

#include "BackLightEventParse.h"
#include "orl_thread.h"

class BackLightManager : public ORL_MsgQueueHelper::chMsgProcesser {
public:
    static BackLightManager* GetInstance();
    static void ReleaseInstance();

    bool AddEvent(BACK_LIGHT_TYPE type);
    bool EarseEvent(BACK_LIGHT_TYPE type);
    void Reset() { AddEvent(BACK_LIGHT_RESET); }
    void RefreshEvent() { DoEvent(GetTopEvent()); }
    void OpenBackLightEvent(bool open);
    bool IsOpenBackLight() const { return m_bOpen; }
    // Percent to the screen, and the mirror to the expansion modules.
    void SetBacklightLevel(int level);
    // SetBacklightLevel only while the event logic is open.
    void MySetBacklightLevel(int level);
    BackLightEvent GetTopEvent();
    int GetTopEventPriority() { return GetTopEvent().priority; }
    std::list<BackLightEvent>::iterator FindItemByType(BACK_LIGHT_TYPE type);
    void ClearData();
    void DoEvent(const BackLightEvent& event);
    BOOL OnTimerOut(ORL_MsgQueueHelper::msgObject& msg);
    // Expansion-module backlight value of a level 0 to 10; false for others.
    static bool GetExpLightValueByLevel(int& value, int level);
    void PrintfBackLightInfo() {}

    const std::list<BackLightEvent>& GetActiveEvents() const { return m_listSaverEvent; }
    bool IsTimerRunning() const { return m_timer.IsTimerRuning(); }

    static BackLightManager* m_pOneSelf;

private:
    BackLightManager();
    ~BackLightManager() override;
    BackLightManager(const BackLightManager&) = delete;
    BackLightManager& operator=(const BackLightManager&) = delete;

    std::list<BackLightEvent>::iterator MyTopEvent();

    BackLightEventParse m_parser;
    std::list<BackLightEvent> m_listSaverEvent;
    ORL_MsgQueueHelper::chThreadTimer m_timer;
    bool m_bOpen;
};
