// The base of every programmable key object: identity, label and value, the
// owning module, the light table and the refresh of the key UI.
#pragma once
#include <vector>

#include "ProkeyInfo.h"
#include "orl_types.h"

class CProkeyModule;

class CProkey {
public:
    typedef ORL_StringHelper::chReferenceStringT<char> Text;

    CProkey();
    // Turns the key's LED off and kills the timers the key started.
    virtual ~CProkey();
    CProkey(const CProkey&) = delete;
    CProkey& operator=(const CProkey&) = delete;

    // The slot order of these virtual functions is part of the interface to
    // the talk logic: derived classes append theirs behind.
    virtual bool OnKeyPress() = 0;
    virtual void GetDataForUI(ProkeyLogicData* record) = 0;
    virtual void UpdateRemoteStatus(char status);
    virtual bool OnTimer(UINT_PTR timerId);
    // Light 0 and anything above 15 (negative values too) turn the LED off;
    // 1..15 pick a colour and flash mode from the light table.
    virtual void LightCtrl(int light, bool pageFlash);
    virtual void InitProkeyImpl(ProkeyLogicData& record);

    // Takes the key's place in the module and its stored record; false (with
    // an assertion report) when no module is given.
    bool InitProkey(int keyIndex, CProkeyModule* module);

    Prokey_Type GetProkeyType() const { return m_eType; }
    int GetProkeyID() const { return m_keyInfo.KeyIndex(); }
    int GetKeyInfo() const { return m_keyInfo; }
    PROKEY_MODULE_TYPE GetMouleType() const { return m_keyInfo.ModuleType(); }
    Text GetLabel() const { return m_strLabel; }
    Text GetValue() const { return m_strValue; }
    void SetLabel(const char* label) { m_strLabel = label; }
    void SetValue(const char* value) { m_strValue = value; }
    int GetEXPModuleIndex() const;
    CProkeyModule* GetModule() const { return m_pModule; }

    // Redraws the key on the key UI with a new display status.
    void UpdateStatus(int status);
    // Whether the key's light follows the monitored party's remote status.
    bool IsStatusCtrlByRemote();

    // Timer ids are pointer-sized: they are member addresses.
    // Thread timers of a key: the id is the address of the member that holds
    // the timer. A timer still running when the key goes is killed then.
    bool SetKeyTimer(const void* member, int ms);
    bool KillKeyTimer(const void* member);
    bool IsKeyTimer(UINT_PTR timerId) const;

protected:
    // The base light table, also used by the destructor whatever the class.
    void BaseLightCtrl(int light);

    PROKEYINFO m_keyInfo;
    Prokey_Type m_eType;
    Text m_strLabel;
    Text m_strValue;
    CProkeyModule* m_pModule;

private:
    std::vector<const void*> m_vecTimers;
};

// Colour and flash mode of each light 1..15, as the key UI takes them.
struct ProkeyLight {
    int colour;
    int flash;
};
// Light 1..15; false for the lights that only turn the LED off.
bool Prokey_GetLight(int light, ProkeyLight* out);
