// The not-available key: a place without a function. The factory also
// builds it for every type whose class is not registered.
#pragma once
#include "Prokey.h"

class CProkeyNA : public CProkey {
public:
    CProkeyNA();
    // True when no call session exists, so the press is taken; nothing else.
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};
