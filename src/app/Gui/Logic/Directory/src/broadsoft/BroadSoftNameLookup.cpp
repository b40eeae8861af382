// The caller name of a number over every downloaded directory, and the
// record behind a row name of the list the UI shows.
#include <new>

#include "BroadSoftLog.h"
#include "ContactBroadSoftModel.h"

namespace NS_DIRECTORY {

namespace {

// first + "," + last == name, without building the text.
bool isRowName(const std::string& name, const std::string& first, const std::string& last) {
    // The length test comes first and makes the later index and offset valid. For "ab" and "cd"
    // the name must have 5 characters, with the comma at index 2 and the last name from index 3.
    return name.size() == first.size() + 1 + last.size() &&
           name.compare(0, first.size(), first) == 0 && name[first.size()] == ',' &&
           name.compare(first.size() + 1, std::string::npos, last) == 0;
}

// Builds the same name that MyItemToRow puts into a row, so a caller name and a list row read
// alike. A record of no known kind gives an empty text.
std::string rowName(const ContactBroadSoftItemBase* item) {
    if (const ContactBroadSoftPersonal* personal = Base2Personal(item)) return personal->name;
    if (const ContactBroadSoftCommon* common = Base2Common(item)) return common->name;
    if (const ContactBroadSoftGroup* group = Base2Group(item))
        return group->firstName + "," + group->lastName;
    if (const ContactBroadSoftEnterprise* enterprise = Base2Enterprise(item))
        return enterprise->firstName + "," + enterprise->lastName;
    if (const ContactBroadSoftCustom* custom = Base2Custom(item))
        return custom->firstName + "," + custom->lastName;
    return std::string();
}

}  // namespace

// One walk of the merged list gives every number its caller name under the
// lookup's own rules: a Personal entry is the user's own name for the number
// (the first one in merged order), otherwise the last match in merged order.
void CContactBroadSoftModel::MyIndexNumbersLocked() {
    // The caller must hold m_csLock. The index is marked invalid before the rebuild, so an early
    // exit cannot leave a half-filled map in use.
    m_mapNumberOwners.clear();
    m_bOwnersValid = false;
    const auto own = [this](const std::string& number, const ContactBroadSoftItemBase* item,
                            bool personal) {
        if (number.empty()) return;
        // The key is a view of the record's own text, not a copy. It holds only while that record
        // lives unchanged, which is why the index must be rebuilt whenever the merged list
        // changes.
        NumberOwners& owners = m_mapNumberOwners[std::string_view(number)];
        // Non-personal matches overwrite each other, so the last one stays, while the first
        // personal one is kept. If number 200 occurs in group A, personal B, personal C and group
        // D, personal is B and last is D.
        if (!personal) {
            owners.last = item;
        } else if (owners.personal == nullptr) {
            owners.personal = item;
        }
    };
    try {
        // Reserves two keys per record to spare most rehashing. It is an estimate, as a group or
        // enterprise record can bring three.
        m_mapNumberOwners.reserve(m_pAllContactList->items.size() * 2);
        for (const ContactBroadSoftItemBase* item : m_pAllContactList->items) {
            if (item == nullptr) continue;
            if (const ContactBroadSoftPersonal* personal = Base2Personal(item)) {
                own(personal->number, item, true);
            } else if (const ContactBroadSoftGroup* group = Base2Group(item)) {
                own(group->extension, item, false);
                own(group->number, item, false);
                own(group->mobile, item, false);
            } else if (const ContactBroadSoftEnterprise* enterprise = Base2Enterprise(item)) {
                own(enterprise->extension, item, false);
                own(enterprise->number, item, false);
                own(enterprise->mobile, item, false);
            } else if (const ContactBroadSoftCommon* common = Base2Common(item)) {
                own(common->number, item, false);
            } else if (const ContactBroadSoftCustom* custom = Base2Custom(item)) {
                // A custom contact is found by its number alone; its extension and mobile are not
                // indexed.
                own(custom->number, item, false);
            }
        }
    } catch (const std::bad_alloc&) {
        // Out of memory is not passed on. The map is emptied and stays invalid, so this lookup
        // finds no name and the next one tries the rebuild again.
        m_mapNumberOwners.clear();
        return;
    }
    // Serial and version record which state of the merged list was indexed; GetContactNameByNumber
    // compares them before it uses the map.
    m_nOwnersSerial = m_pAllContactList->serial;
    m_nOwnersVersion = m_pAllContactList->version;
    m_bOwnersValid = true;
}

// Brings the merged list up to date, then the index if the list has changed, and looks the number
// up. The match is exact, so another spelling of the same number is not found.
std::string CContactBroadSoftModel::GetContactNameByNumber(const std::string& number) {
    BSFT_LOG_INFO("CContactBroadSoftModel::GetContactNameByNumber\n");
    if (number.empty()) return std::string();
    std::list<std::string> urls;
    GetConfigureUrlList(&urls);
    // Held until the name has been built, because the map's keys and owners point into records
    // that a reload could remove.
    ORL_BaseHelper::chCriticalSectionGuard guard(m_csLock);
    ReCreatAllContactList(urls);
    if (!m_bOwnersValid || m_nOwnersSerial != m_pAllContactList->serial ||
        m_nOwnersVersion != m_pAllContactList->version) {
        MyIndexNumbersLocked();
    }
    if (!m_bOwnersValid) return std::string();
    std::unordered_map<std::string_view, NumberOwners>::const_iterator it =
        m_mapNumberOwners.find(std::string_view(number));
    if (it == m_mapNumberOwners.end()) return std::string();
    // An entry is created only together with an owner, so last is set whenever personal is null.
    // The name is returned as a copy and stays valid after the lock is released.
    return rowName(it->second.personal != nullptr ? it->second.personal : it->second.last);
}

// Searches the list of the latest page query and returns its first match in list order. Names
// compare exactly, including case and the comma. The record still belongs to its list, so the
// caller must not delete it or keep it past a reload.
ContactBroadSoftItemBase* CContactBroadSoftModel::GetBroadSoftContactByName(
    const std::string& name) {
    if (name.empty()) return nullptr;
    ListItemData* list = MyFindItemData(m_strCurrentUrl);
    if (list == nullptr) return nullptr;
    for (ContactBroadSoftItemBase* item : list->items) {
        if (const ContactBroadSoftPersonal* personal = Base2Personal(item)) {
            if (personal->name == name) return item;
        } else if (const ContactBroadSoftCommon* common = Base2Common(item)) {
            if (common->name == name) return item;
        } else if (const ContactBroadSoftGroup* group = Base2Group(item)) {
            if (isRowName(name, group->firstName, group->lastName)) return item;
        } else if (const ContactBroadSoftEnterprise* enterprise = Base2Enterprise(item)) {
            if (isRowName(name, enterprise->firstName, enterprise->lastName)) return item;
        } else if (const ContactBroadSoftCustom* custom = Base2Custom(item)) {
            if (isRowName(name, custom->firstName, custom->lastName)) return item;
        }
    }
    return nullptr;
}

}  // namespace NS_DIRECTORY
