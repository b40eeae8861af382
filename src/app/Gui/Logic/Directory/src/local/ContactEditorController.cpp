/*
 * Holds one instance, created on first use, whose add and update ignore their data and return -1.
 * After ReleaseInstance earlier pointers are invalid, and the next GetInstance creates a new
 * object.
 */
#include "ContactEditorController.h"

namespace NS_DIRECTORY {

CContactEditorController* CContactEditorController::m_pInst = nullptr;

CContactEditorController* CContactEditorController::GetInstance() {
    if (!m_pInst) m_pInst = new CContactEditorController();
    return m_pInst;
}

void CContactEditorController::ReleaseInstance() {
    delete m_pInst;
    m_pInst = nullptr;
}

int CContactEditorController::AddContact(const ContactGeneralItemData&) { return -1; }

int CContactEditorController::UpdateContactData(const std::string&,
                                                const ContactGeneralItemData&) {
    return -1;
}

}  // namespace NS_DIRECTORY
