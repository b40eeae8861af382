// Keys that show a monitored party's state: the remote-status byte, the BLF
// light rules and answering the monitored ringing call with the key.
#pragma once
#include <cstdint>

#include "ProkeyBindSession.h"

// Status codes in bits 4-0 of a remote-status byte.
enum BLF_STATUS_CODE {
    CN_BLF_STATUS_IDLE = 0,
    CN_BLF_STATUS_RINGING = 1,
    CN_BLF_STATUS_TALKING = 2,
    CN_BLF_STATUS_UNKOWN = 3,
    CN_BLF_STATUS_HOLD = 19,
    CN_BLF_STATUS_CALLOUT = 20,
    CN_BLF_STATUS_PARKED = 21,
};
// Bits of a remote-status byte besides the code.
enum {
    BLF_REMOTE_PICKUP_BIT = 0x80,
    BLF_REMOTE_MODE_MASK = 0x60,
    BLF_REMOTE_CODE_MASK = 0x1F,
};

class CProkeyBLFBase : public CProkeyBindSession {
public:
    CProkeyBLFBase();

    void InitProkeyImpl(ProkeyLogicData& record) override;
    void UpdateRemoteStatus(char status) override;
    // Answers the monitored ringing call when the focused call is one.
    bool OnKeyPress() override;
    // Applies the remote-status byte to the light and, when asked, the key UI.
    virtual void ForceUpdate(int changed, int refreshUI);

    int GetRemoteStatus() const { return m_cRemoteStatus & 0x7F; }
    int GetRemoteStatusNoMode() const { return m_cRemoteStatus & BLF_REMOTE_CODE_MASK; }
    int GetModeOfRemoteStatus() const { return m_cRemoteStatus & BLF_REMOTE_MODE_MASK; }
    int GetPickupStatus() const { return m_cRemoteStatus & BLF_REMOTE_PICKUP_BIT; }
    Text GetExtension() const { return m_strExtension; }
    void SetExtension(const char* extension) { m_strExtension = extension; }
    int GetLineID() const { return m_iAccount; }
    static int MapStatusToUI(int status);

protected:
    Text m_strExtension;
    uint8_t m_cRemoteStatus;
};
