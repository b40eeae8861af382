// Copying a contact of the current remote page into the local directory or
// its blacklist: the local model's limits and duplicate rule decide, and its
// error id stays for the caller.
#include "ContactGeneralModel.h"
#include "ContactRemoteModel.h"

namespace NS_DIRECTORY {

int CContactRemoteModel::MyCopyToLocal(int index, bool black) {
    ContactRemoteUnit unit;
    if (!GetUnitContactByIndex(&unit, index, std::string())) return -1;
    ContactGeneralItemData contact;
    contact.Reset();
    contact.m_strDisplayName = unit.name;
    std::string* fields[] = {&contact.m_strMobileNumber, &contact.m_strOfficeNumber,
                             &contact.m_strOtherNumber};
    size_t field = 0;
    for (const std::string& number : unit.numbers) {
        if (field == sizeof(fields) / sizeof(fields[0])) break;
        *fields[field++] = number;
    }
    CContactGeneralModel* local = CContactGeneralModel::GetInstance();
    if (local == nullptr) return -1;
    return black ? local->AddBlackContact(contact) : local->AddContactById(0, contact);
}

int CContactRemoteModel::Remote2Local(int index) { return MyCopyToLocal(index, false); }

int CContactRemoteModel::Remote2Black(int index) { return MyCopyToLocal(index, true); }

}  // namespace NS_DIRECTORY
