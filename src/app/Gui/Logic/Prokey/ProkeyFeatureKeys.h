// The feature keys: keys that switch a phone feature or open a page instead
// of placing a call of their own.
#pragma once
#include <pugixml.hpp>
#include <string>

#include "Prokey.h"
#include "TaskAction.h"

class CProkeyDND : public CProkey {
public:
    CProkeyDND();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyForward : public CProkey {
public:
    CProkeyForward();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyACD : public CProkey {
public:
    CProkeyACD();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    void InitProkeyImpl(ProkeyLogicData& record) override;
    bool OnTimer(UINT_PTR timerId) override;
    void ProcessACDStatus(int status, const std::string& reason);
    void SetAvailTimer();
    int GetACDStatus() const { return m_eACDStatus; }

private:
    int m_iAccount;
    // Its address is the id of the auto-available timer.
    int m_eACDStatus;
};

class CProkeyHoteling : public CProkey {
public:
    CProkeyHoteling();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    void ProcessHotelingStatus(bool loggedIn);
};

// Trace, disposition code and emergency escalation act on the focused call.
class CProkeyACDTrace : public CProkey {
public:
    CProkeyACDTrace();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyDispositionCode : public CProkey {
public:
    CProkeyDispositionCode();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyEmergencyEscalation : public CProkey {
public:
    CProkeyEmergencyEscalation();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyKeyGuard : public CProkey {
public:
    CProkeyKeyGuard();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    // The label of a key element; an empty element changes nothing.
    void LoadFromFile(const pugi::xml_node& element);
};

class CProkeyURL : public CProkey, public NS_TA::CTaskActionCallbackBase {
public:
    CProkeyURL();
    ~CProkeyURL() override;
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    bool OnTimer(UINT_PTR timerId) override;
    void OnTaskActionCallback(NS_TA::CTaskAction* action) override;
    void SetURLState(const char* text);
    bool IsStateShown() const { return m_bStateShown; }
    // The URL a value is fetched from: a value without a scheme gets
    // "http://"; "" when its scheme is neither http nor https.
    static std::string RequestUrl(const std::string& value);

private:
    void ShowRecord(const char* label);
    void Light(int colour);

    int m_iStateTime;
    bool m_bLightTimer;
    bool m_bLightPhase;
    bool m_bStateShown;
    std::string m_strDownload;
};

class CProkeyXMLBrowser : public CProkey {
public:
    CProkeyXMLBrowser();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

// The directory-group keys open one remote phonebook, local group or
// BroadSoft directory.
class CProkeyGroupKey : public CProkey {
public:
    void InitProkeyImpl(ProkeyLogicData& record) override;
    int GetSelectedIndex() const { return m_iSelectedIndex; }

protected:
    int m_iSelectedIndex = -1;
};

class CProkeyXMLGroup : public CProkeyGroupKey {
public:
    CProkeyXMLGroup();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyLocalGroup : public CProkeyGroupKey {
public:
    CProkeyLocalGroup();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
    bool IsGroupIndexValid() const;
};

class CProkeyBSGroup : public CProkeyGroupKey {
public:
    CProkeyBSGroup();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyLDAP : public CProkey {
public:
    CProkeyLDAP();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyFavorites : public CProkey {
public:
    CProkeyFavorites();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyZero : public CProkey {
public:
    CProkeyZero();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeyHotDesking : public CProkey {
public:
    CProkeyHotDesking();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};

class CProkeySMS : public CProkey {
public:
    CProkeySMS();
    bool OnKeyPress() override;
    void GetDataForUI(ProkeyLogicData* record) override;
};
