// Stand-in key classes that tests register with the factory in place of the
// key classes built elsewhere: a BLF-type key, a plain session-bound key and
// a line key with its line operations.
#pragma once
#include <string>
#include <vector>

#include "ProkeyBLFBase.h"
#include "ProkeyClassOps.h"
#include "ProkeyFactory.h"

// A BLF-type key of any type given at registration.
class CTestBLFKey : public CProkeyBLFBase {
public:
    explicit CTestBLFKey(Prokey_Type type = PT_BLF) { m_eType = type; }
    bool OnKeyPress() override {
        ++m_iPresses;
        return m_bPressResult;
    }
    void GetDataForUI(ProkeyLogicData* record) override {
        if (record == nullptr) return;
        record->eType = m_eType;
        record->iKeyIndex = GetProkeyID();
        record->strLabel = m_strLabel.IsEmpty() ? m_strValue : m_strLabel;
        record->iLabelType = 0;
        record->strValue = m_strValue;
    }
    Text GetCallOutNumber() override { return m_strValue; }
    bool OnTimer(UINT_PTR timerId) override {
        return IsKeyTimer(timerId) && KillKeyTimer(&m_iPresses);
    }

    int m_iPresses = 0;
    bool m_bPressResult = true;
};

template <Prokey_Type T>
class CTypedBLFKey : public CTestBLFKey {
public:
    CTypedBLFKey() : CTestBLFKey(T) {}
};

// A line key: bound to the account of its line, with the line operations
// recorded.
class CTestLineKey : public CProkeyBindSession {
public:
    CTestLineKey() { m_eType = PT_LINE; }
    bool OnKeyPress() override { return CallOutByProkey(); }
    void GetDataForUI(ProkeyLogicData* record) override {
        if (record == nullptr) return;
        record->eType = m_eType;
        record->iKeyIndex = GetProkeyID();
        record->iLabelType = 0;
    }
    Text GetCallOutNumber() override { return Text(); }

    std::vector<std::string> m_vecOps;
    bool m_bBLA = false;

    static const ProkeyLineOps s_ops;
};

// A BLF-list key: its reset recorded.
class CTestBLFListKey : public CTestBLFKey {
public:
    CTestBLFListKey() : CTestBLFKey(PT_BLF_LIST) {}
    int m_iResets = 0;
    std::string m_strRemoteName;
    static const ProkeyBLFListOps s_ops;
};

// Registers the stand-ins for their types while it lives, then puts back
// what was registered before.
class CTestKeyRegistration {
public:
    CTestKeyRegistration();
    ~CTestKeyRegistration();

private:
    std::vector<std::pair<int, ProkeyCreateFunc>> m_vecOld;
};
