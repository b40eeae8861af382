// The assignments of the fixed programmable keys and their actions.
#pragma once
#include <string>

#include "ProkeyApi.h"
#include "SundrySingleton.h"

namespace pugi {
class xml_document;
}

namespace NS_SUNDRY {

struct ProgrammableKey {
    int m_nProkeyType;  // -1: not configured
    int m_nLine;        // account, or a position for some types
    std::string m_strLabel;
    std::string m_strValue;   // number, code, URL or prefix
    std::string m_strAction;  // the type's action name
    std::string m_strExtension;

    ProgrammableKey() { Reset(); }
    void Reset() {
        m_nProkeyType = -1;
        m_nLine = -1;
        m_strLabel.clear();
        m_strValue.clear();
        m_strAction.clear();
        m_strExtension.clear();
    }
};

class CProgrammableKeyManager : public CSundrySingleton<CProgrammableKeyManager> {
public:
    enum { KEY_COUNT = 15 };

    bool LoadProgramablekeysInfo();
    ProgrammableKey* GetProgramableKeyInfo(int keyCode);
    static bool GetTypeAction(Prokey_Type type, std::string& action);
    bool GetSoftkeyInfo(int keyCode, std::string& label, std::string& action, bool& defaultLabel);
    bool ProcessProgramableKey(int keyCode);

    // The records, in file order (tests and the file check read them).
    const ProgrammableKey& GetRecord(int index) const { return m_aKeys[index]; }

    // Fills records from a loaded document; false, with the records
    // untouched, when it has no "programkey" element.
    static bool ParseDocument(const pugi::xml_document& doc, ProgrammableKey (&records)[KEY_COUNT]);

private:
    friend class CSundrySingleton<CProgrammableKeyManager>;
    friend class CSundryInstanceGuard<CProgrammableKeyManager>;
    CProgrammableKeyManager() = default;
    ~CProgrammableKeyManager() = default;
    bool MyInit() { return LoadProgramablekeysInfo(); }
    bool MyFinal() { return true; }

    ProgrammableKey m_aKeys[KEY_COUNT];
};

// The label name the UI shows for a type; null for a type without one.
const char* ProgramKeyLabelName(int type);
// The action name of a type; null for a type without one.
const char* ProgramKeyActionName(int type);

}  // namespace NS_SUNDRY
