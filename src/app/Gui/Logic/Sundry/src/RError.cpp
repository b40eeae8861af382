/*
 * Keeps one shared table of error texts together with the id of the last error, and exposes both
 * through three free functions. The table is filled once by MyInit; after that the look-ups only
 * read it. Setting an error stores nothing but the id, and its text is looked up when somebody
 * asks for it. An id without a text is therefore accepted, and the two look-ups answer it
 * differently.
 */
#include "RError.h"

#include "SundryError.h"

namespace NS_SUNDRY {

CRError::CRError() : m_iLastErrorId(0) {}

bool CRError::MyInit() {
    // -6, -11 and -14 have no text on purpose: the UI shows nothing for them.
    static const struct {
        int id;
        const char* text;
    } kTexts[] = {
        {DIR_ERR_GROUP_EXISTED, "Group name already existed!"},
        {DIR_ERR_CONTACT_EXISTED, "Contact name already existed!"},
        {DIR_ERR_INVALID_GROUP_ID, "Invalid group id!"},
        {DIR_ERR_GROUP_NOT_EXISTED, "Group not existed!"},
        {DIR_ERR_CONTACT_NOT_EXISTED, "Contact not existed!"},
        {DIR_ERR_CONTACT_LIST_FULL, "Contact list is full!"},
        {DIR_ERR_BLACKLIST_FULL, "Sorry,Only 30 Blacklists are allowed!"},
        {DIR_ERR_GROUP_LIST_FULL, "Group list is full!"},
        {DIR_ERR_NOT_LOCAL, "Contact is not local!"},
        {DIR_ERR_NOT_BLACK, "Contact is not black!"},
        {DIR_ERR_SYNCING, "Contact is syncing!"},
        {DIR_ERR_NO_MEMORY, "Fail to alloc memory!"},
        {DIR_ERR_ARGS, "Args Error!"},
    };
    // Assigning by key means that if two constants had the same value, the later text would
    // replace the earlier one.
    for (const auto& entry : kTexts) {
        m_mapErrorText[entry.id] = entry.text;
    }
    return true;
}

// Swaps the ids, so a caller can put the previous one back afterwards. The id is not checked
// against the table.
int CRError::SetErrorId(int id) {
    const int previous = m_iLastErrorId;
    m_iLastErrorId = id;
    return previous;
}

// An id without a text gives "Undefined Error!", so the result does not tell whether the id was
// left out on purpose.
std::string CRError::RGetStringByErrorId(int id) const {
    const auto it = m_mapErrorText.find(id);
    return it == m_mapErrorText.end() ? std::string("Undefined Error!") : it->second;
}

// Unlike RGetStringByErrorId, an id without a text gives an empty string here, so the caller has
// nothing to show.
std::string CRError::RGetErrorInfo() const {
    const auto it = m_mapErrorText.find(m_iLastErrorId);
    return it == m_mapErrorText.end() ? std::string() : it->second;
}

}  // namespace NS_SUNDRY

// A result of 0 can mean that there is no registry or that the previous id was 0.
int Sundry_SetErrorId(int id) {
    NS_SUNDRY::CRError* registry = NS_SUNDRY::CRError::GetInstance();
    return registry != nullptr ? registry->SetErrorId(id) : 0;
}

// An empty result comes from a missing registry; an unknown id gives a text.
std::string Sundry_RGetStringByErrorId(int id) {
    const NS_SUNDRY::CRError* registry = NS_SUNDRY::CRError::GetInstance();
    return registry != nullptr ? registry->RGetStringByErrorId(id) : std::string();
}

std::string Sundry_GetErrorInfo() {
    const NS_SUNDRY::CRError* registry = NS_SUNDRY::CRError::GetInstance();
    return registry != nullptr ? registry->RGetErrorInfo() : std::string();
}
