/*
 * Keeps one LED mask for all lamps and brings it to the device. Switching a lamp changes its own
 * bits in the mask and starts a shared write timer, whose expiry writes the whole mask; a flash
 * expiry writes it directly. Both kinds of expiry arrive in FlashTimer. The lamps are created on
 * first request by number and are owned by the memory control.
 */
#include "GlowbarLamp.h"

#include "GlowbarEvents.h"
#include "app_log.h"
#include "devLed.h"

namespace glowbar {

namespace {

CGlowbar*& WriteTargetSlot() {
    static CGlowbar* s_pTarget = nullptr;
    return s_pTarget;
}

}  // namespace

ORL_MsgQueueHelper::chThreadTimer& CGlowbar::WriteTimer() {
    // Never destroyed: lamps may still touch it while the process ends.
    static ORL_MsgQueueHelper::chThreadTimer* s_pTimer = new ORL_MsgQueueHelper::chThreadTimer(0);
    return *s_pTimer;
}

CGlowbar* CGlowbar::WriteTarget() { return WriteTargetSlot(); }

CGlowbar::CGlowbar()
    : m_iLightNum(-1), m_iFlashTime(0), m_bFlashPhase(true), m_FlashTimer(0), m_iOwnBits(0) {
    // The first lamp built receives the expiries of the write timer.
    if (!WriteTargetSlot()) WriteTargetSlot() = this;
}

CGlowbar::~CGlowbar() {
    // The flash timer delivers to this object, so it has to stop before the object goes.
    m_FlashTimer.KillTimer();
    if (WriteTargetSlot() == this && WriteTimer().IsTimerRuning()) {
        // The pending write would reach this lamp after it is gone: write
        // the mask now and stop the timer.
        dev_set_led_status(s_iLedStatus);
        WriteTimer().KillTimer();
    }
    WriteTargetSlot() = nullptr;
}

// Replaces the own bits entirely, including those added through SetStatus.
void CGlowbar::SetLightNum(int n) {
    m_iLightNum = n;
    m_iOwnBits = _LampBit(n);
}

void CGlowbar::SetPhoneLedStatus(int bits, bool on) {
    if (on)
        s_iLedStatus |= bits;
    else
        s_iLedStatus &= ~bits;
    if (!WriteTargetSlot()) {
        // The lamp that received the write timer is gone: write at once
        // rather than let the mask wait for a receiver that never comes.
        dev_set_led_status(s_iLedStatus);
        return;
    }
    // Changes less than 100 ms apart end in one device write that carries the final mask.
    WriteTimer().SetTimer(100, 0, WriteTargetSlot(), ORL_MSG_PROC(&CGlowbar::FlashTimer));
}

// Bits switched off here also leave the lamp's own set, so a later LightOn no longer lights them.
void CGlowbar::SetStatus(int bits, bool on) {
    if (on)
        m_iOwnBits |= bits;
    else
        m_iOwnBits &= ~bits;
    SetPhoneLedStatus(bits, on);
}

void CGlowbar::ControlLight(bool on) { SetPhoneLedStatus(m_iOwnBits, on); }

void CGlowbar::LightOn() {
    m_FlashTimer.KillTimer();
    ControlLight(true);
}

void CGlowbar::LightOff() {
    m_FlashTimer.KillTimer();
    ControlLight(false);
}

void CGlowbar::LightFlash(int lightTime, int darkTime) {
    (void)darkTime;
    m_bFlashPhase = true;
    ControlLight(true);
    m_iFlashTime = lightTime;
    m_FlashTimer.SetTimer(lightTime, 0, this, ORL_MSG_PROC(&CGlowbar::FlashTimer));
}

BOOL CGlowbar::FlashTimer(ORL_MsgQueueHelper::msgObject& msg) {
    // The message carries the address of the expired timer, which tells the two apart.
    if (msg.wParam == reinterpret_cast<WPARAM>(&WriteTimer())) {
        dev_set_led_status(s_iLedStatus);
        WriteTimer().KillTimer();
    } else if (msg.wParam == reinterpret_cast<WPARAM>(&m_FlashTimer)) {
        m_bFlashPhase = !m_bFlashPhase;
        ControlLight(m_bFlashPhase);
        // ControlLight has just started the 100 ms delay; writing now and stopping that timer
        // keeps the flash phases on time.
        dev_set_led_status(s_iLedStatus);
        WriteTimer().KillTimer();
    }
    msg.lResult = 0;
    return TRUE;
}

tGlowbarMemoryControl::~tGlowbarMemoryControl() {
    for (CGlowbar* lamp : *this) delete lamp;
    clear();
}

CGlowbar* tGlowbarMemoryControl::_GetGlowbar(int n) {
    for (CGlowbar* lamp : *this)
        if (lamp->GetLightNum() == n) return lamp;
    CGlowbar* lamp = new CGlowbar();
    lamp->SetLightNum(n);
    push_back(lamp);
    return lamp;
}

void tGlowbarMemoryControl::_RemoveGlowbar(int n) {
    for (auto it = begin(); it != end(); ++it) {
        if ((*it)->GetLightNum() != n) continue;
        CGlowbar* lamp = *it;
        // The mask outlives the lamp, so its bits must be cleared before the object is deleted.
        lamp->LightOff();
        erase(it);
        delete lamp;
        return;
    }
}

CGlowbar* _GetGlowbar(int n) { return g_glowbarMemoryControl._GetGlowbar(n); }

void _RemoveGlowbar(int n) { g_glowbarMemoryControl._RemoveGlowbar(n); }

void _AllLightOff() {
    app_log(GLOWBAR_LOG_MODULE, 6, "Glowbar:All light off!\n");
    _GetGlowbar(0)->LightOff();
}

}  // namespace glowbar
