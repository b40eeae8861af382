// One LED lamp, and the lamps of the library.
#pragma once
#include <vector>

#include "orl_thread.h"

namespace glowbar {

class CGlowbar : public ORL_MsgQueueHelper::chMsgProcesser {
public:
    CGlowbar();
    ~CGlowbar() override;
    CGlowbar(const CGlowbar&) = delete;
    CGlowbar& operator=(const CGlowbar&) = delete;

    int GetLightNum() const { return m_iLightNum; }
    // Also makes bit n (0 to 31) the lamp's own bit; no bit outside.
    void SetLightNum(int n);

    // Changes the shared LED mask and (re)starts the 100 ms write timer.
    static void SetPhoneLedStatus(int bits, bool on);
    // The same change on the lamp's own bits, then on the mask.
    void SetStatus(int bits, bool on);
    void ControlLight(bool on);
    void LightOn();
    void LightOff();
    // Lit now, then each phase, lit and dark, lasts lightTime ms.
    void LightFlash(int lightTime, int darkTime);
    // Expiries of the write timer and of this lamp's flash timer.
    BOOL FlashTimer(ORL_MsgQueueHelper::msgObject& msg);
    bool IsFlahing() const { return m_FlashTimer.IsTimerRuning(); }
    int GetOwnBits() const { return m_iOwnBits; }

    // The shared LED mask: bit set = LED lit.
    static int s_iLedStatus;

    // The write timer of the library and the lamp its expiries go to.
    static ORL_MsgQueueHelper::chThreadTimer& WriteTimer();
    static CGlowbar* WriteTarget();

private:
    int m_iLightNum;
    int m_iFlashTime;
    bool m_bFlashPhase;
    ORL_MsgQueueHelper::chThreadTimer m_FlashTimer;
    int m_iOwnBits;
};

// The lamp objects in creation order; deletes them all at the end.
class tGlowbarMemoryControl : public std::vector<CGlowbar*> {
public:
    tGlowbarMemoryControl() = default;
    ~tGlowbarMemoryControl();
    tGlowbarMemoryControl(const tGlowbarMemoryControl&) = delete;
    tGlowbarMemoryControl& operator=(const tGlowbarMemoryControl&) = delete;

    // Never null: a lamp that is not there yet is created.
    CGlowbar* _GetGlowbar(int n);
    void _RemoveGlowbar(int n);
};

extern tGlowbarMemoryControl g_glowbarMemoryControl;

CGlowbar* _GetGlowbar(int n);
void _RemoveGlowbar(int n);
// Switches lamp 0 off.
void _AllLightOff();

}  // namespace glowbar
