// The call action keys: they act on the call in focus, or open the dial
// screen, without a session of their own.
#pragma once
#include "Prokey.h"

class CProkeyTransfer : public CProkey {
public:
    CProkeyTransfer();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyConf : public CProkey {
public:
    CProkeyConf();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

// Hold, private hold, public hold and group listening: one talk action each.
class CProkeyHoldFamily : public CProkey {
public:
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;

protected:
    CProkeyHoldFamily(Prokey_Type type, int action, const char* defaultLabel);

private:
    int m_iAction;
    const char* m_pDefaultLabel;
};

class CProkeyHold : public CProkeyHoldFamily {
public:
    CProkeyHold();
};
class CProkeyPrivateHold : public CProkeyHoldFamily {
public:
    CProkeyPrivateHold();
};
// Not built by the factory: type 19 is the not-available key.
class CProkeyPublicHold : public CProkeyHoldFamily {
public:
    CProkeyPublicHold();
};
class CProkeyGroupListen : public CProkeyHoldFamily {
public:
    CProkeyGroupListen();
};

class CProkeyRecord : public CProkey {
public:
    CProkeyRecord();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyURLRecord : public CProkey {
public:
    CProkeyURLRecord();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyCallReturn : public CProkey {
public:
    CProkeyCallReturn();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyPrefix : public CProkey {
public:
    CProkeyPrefix();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

// The DTMF key plays its digits into the call, one every 180 ms.
class CProkeyCustom : public CProkey {
public:
    CProkeyCustom();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    bool OnTimer(UINT_PTR timerId) override;
    static int GetCustomStatus();
    int GetDTMFIndex() const { return m_iDTMFIndex; }

private:
    int m_eDTMFStatus;
    // Its address is the id of the digit timer.
    int m_iDTMFInterval;
    int m_iDTMFIndex;
};

class CProkeyRetrievePark : public CProkey {
public:
    CProkeyRetrievePark();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    void InitProkeyImpl(ProkeyLogicData& record) override;
    void OnLangChange();

private:
    int m_iLine;
};
