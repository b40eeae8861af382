// The contact editor's controller: the editor works on the local contacts
// model directly, so this one keeps nothing and does nothing.
#pragma once
#include <string>

#include "ContactGeneralData.h"

namespace NS_DIRECTORY {

class CContactEditorController {
public:
    static CContactEditorController* GetInstance();
    static void ReleaseInstance();

    // Both answer -1.
    int AddContact(const ContactGeneralItemData& contact);
    int UpdateContactData(const std::string& name, const ContactGeneralItemData& contact);

private:
    CContactEditorController() = default;
    CContactEditorController(const CContactEditorController&) = delete;
    CContactEditorController& operator=(const CContactEditorController&) = delete;

    static CContactEditorController* m_pInst;
};

}  // namespace NS_DIRECTORY
