// The call keys: keys that place calls or take them over. The line key of an
// account (with its shared-line lights), the BLF, intercom and BLF-list keys
// that watch another party, and the speed-dial, voice-mail, pickup,
// group-pickup, paging, call-park and meet-me keys.
#pragma once
#include <string>

#include "ProkeyBLFBase.h"

// Only pointers to these two classes appear here, so the names are enough; a source file that uses
// their members must include the full definitions.
class CAccount;
class CSingleSession;

// One account id, m_iRealLineId, lies behind both account getters. The key manager and modules
// reach the line operations that are not virtual in the base classes through the ProkeyLineOps
// table.
class CProkeyLine : public CProkeyBindSession {
public:
    CProkeyLine();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    void LightCtrl(int light, bool pageFlash) override;
    void InitProkeyImpl(ProkeyLogicData& record) override;
    int GetRealAccount() override { return m_iRealLineId; }
    Text GetCallOutNumber() override;
    void ProcessUnbindProkey() override;

    int GetLockType() const { return m_iLockType; }
    // Gives the same id as GetRealAccount, which serves callers holding a base-class pointer;
    // change both together or the two routes will disagree.
    int GetRealBindAccount() const { return m_iRealLineId; }
    // The display status of an account state.
    int MapLineState(int state);
    int GetStatus();
    void UpdateLineStatus(int state);
    void UpdateLineProkeyStatus();
    void UpdateLineInfo();
    void CorrectRealBindAccount();
    Text GetLabelFromAccount(CAccount* account);
    Text GetLabelOfRealAccount();
    void SetLightStatus(BLF_STATUS_CODE status, int on);
    void ProcessSCALight();
    void UpdateScaLight();
    bool ProcessBSBlaKeyPress();
    BLF_STATUS_CODE GetSCAStatus() const { return m_eSCAStatus; }

private:
    CAccount* boundAccount();

    int m_iLockType;
    int m_iRealLineId;
    int m_bSCALightOn;
    BLF_STATUS_CODE m_eSCAStatus;
};

// Adds no state to the base: what it knows of the watched party is held there, and only the press,
// the UI record and the number to call differ.
class CProkeyBLF : public CProkeyBLFBase {
public:
    CProkeyBLF();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    Text GetCallOutNumber() override;
};

class CProkeyIntercom : public CProkeyBLFBase {
public:
    CProkeyIntercom();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    Text GetCallOutNumber() override;
};

// Unlike the BLF and intercom keys, its member can be replaced at run time: SetExt, SetRemoteName
// and ResetProkeyInfo change what the key stands for while the object stays in place.
class CProkeyBLFList : public CProkeyBLFBase {
public:
    CProkeyBLFList();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    Text GetCallOutNumber() override;

    // Writes the inherited extension only; it neither redraws the key nor touches its status, so
    // the caller must see to both.
    void SetExt(const char* extension) { m_strExtension = extension; }
    void SetRemoteName(const Text& name) { m_strRemoteName = name; }
    // The pointer comes from m_strRemoteName, so copy the text if it is needed after the next
    // SetRemoteName or beyond the key's life.
    const char* GetRemoteName() const { return m_strRemoteName; }
    void ResetProkeyInfo();

private:
    Text m_strRemoteName;
};

// Keys that dial their value.
class CProkeySpeedDial : public CProkeyBindSession {
public:
    CProkeySpeedDial();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    // The stored value is returned unaltered, with no default, so an empty value gives an empty
    // number.
    Text GetCallOutNumber() override { return m_strValue; }
};

class CProkeyVoiceMail : public CProkeyBindSession {
public:
    CProkeyVoiceMail();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    Text GetCallOutNumber() override;
};

class CProkeyPickUp : public CProkeyBindSession {
public:
    CProkeyPickUp();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    Text GetCallOutNumber() override;
};

class CProkeyGroupPickUp : public CProkeyBindSession {
public:
    CProkeyGroupPickUp();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    Text GetCallOutNumber() override;
};

class CProkeyPaging : public CProkeyBindSession {
public:
    CProkeyPaging();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    Text GetCallOutNumber() override { return m_strValue; }
};

class CProkeyMeetMeConference : public CProkeyBindSession {
public:
    CProkeyMeetMeConference();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    Text GetCallOutNumber() override { return m_strValue; }
    void InitProkeyImpl(ProkeyLogicData& record) override;
    // This is a reference to the key's own member; it must not be kept after the key is destroyed.
    const Text& GetAutoDTMF() const { return m_strAutoDTMF; }

private:
    Text m_strAutoDTMF;
};

class CProkeyCallPark : public CProkeyBindSession {
public:
    CProkeyCallPark();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    Text GetCallOutNumber() override { return m_strValue; }
    void UpdateRemoteStatus(char status) override;

    bool HavingParkCall() const;
    bool IsCallParkUsable();
    bool CanFetchPark();
    bool ParkInTalking();
    void SetCallPark();
    void BlindTransferForCallpark(CSingleSession* session, const std::string& number);
    // Drops the top bit and leaves a status from 0 to 127: a stored 0x83 gives 3.
    int GetRemoteStatus() const { return m_cRemoteStatus & 0x7F; }
    // Returns the bit in its own position, not 0 or 1, so test it against zero.
    int GetPickupStatus() const { return m_cRemoteStatus & BLF_REMOTE_PICKUP_BIT; }
    void ForceUpdate(int changed, int refreshUI);

private:
    // Unsigned, while UpdateRemoteStatus takes a plain char: where char is signed, 0x83 arrives as
    // -125 but reads 131 here, so cast before comparing the two.
    uint8_t m_cRemoteStatus;
};

// SIP client command of a blind transfer; its data is the target URI with
// its terminating NUL.
#define SIP_CMD_BLIND_TRANSFER 0x4000A
