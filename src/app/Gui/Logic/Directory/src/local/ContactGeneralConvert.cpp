/*
 * Converts between the stored records, which hold a group id, and the rows exchanged with callers,
 * which hold a group name. Towards a row, the id is looked up and missing media are replaced;
 * towards a record, the fields are copied as given and the caller supplies the id. The lookups by
 * id and by number that other methods build on are here too.
 */
#include "ContactGeneralModel.h"
#include "ContactRowConvert.h"
#include "SundryServices.h"

namespace NS_DIRECTORY {

void CopyItemToRow(ContactGeneralItemData* row, const CContactGeneralModel::ItemData& item,
                   const std::string& groupName) {
    row->m_strDisplayName = item.m_strDisplayName;
    row->m_strGroupName = groupName;
    row->m_strOfficeNumber = item.m_strOfficeNumber;
    row->m_strMobileNumber = item.m_strMobileNumber;
    row->m_strOtherNumber = item.m_strOtherNumber;
    row->m_strRing = item.m_strRing;
    row->m_strPhoto = item.m_strPhoto;
    row->m_iLine = item.m_iLine;
    row->m_iSelectedPhoto = item.m_iSelectedPhoto;
}

// Changes the row only: the stored record keeps its ring and photo, so they show again once the
// media exist.
void CompleteRowMedia(ContactGeneralItemData* row) {
    if (!Sundry_IsRingExist(row->m_strRing)) row->m_strRing.clear();
    if (!Sundry_IsContactImageExist(row->m_strPhoto))
        row->m_strPhoto = Sundry_GetDefaultContactImage();
}

// An empty name stands for an unknown group, and MyID2CGID relies on that.
std::string CContactGeneralModel::MyGId2Name(int id) const {
    const GroupData* group = MyFindGroupById(id);
    return group ? group->m_strDisplayName : std::string();
}

bool CContactGeneralModel::MyCGID2ID(ItemData* out, int groupId, const ContactGeneralItemData& in,
                                     bool favorite) const {
    // Only -1 is refused. Whether the group exists is not tested, so callers look it up first.
    // They also set m_strNameKey themselves, as it is not derived here.
    if (!out || groupId == -1) {
        Sundry_SetErrorId(DIR_ERR_ARGS);
        return false;
    }
    out->m_strDisplayName = in.m_strDisplayName;
    out->m_strOfficeNumber = in.m_strOfficeNumber;
    out->m_strMobileNumber = in.m_strMobileNumber;
    out->m_strOtherNumber = in.m_strOtherNumber;
    out->m_strRing = in.m_strRing;
    out->m_strPhoto = in.m_strPhoto;
    out->m_iLine = in.m_iLine;
    out->m_iSelectedPhoto = in.m_iSelectedPhoto;
    out->m_iGroupId = groupId;
    out->m_bFavorite = favorite;
    return true;
}

bool CContactGeneralModel::MyID2CGID(ContactGeneralItemData* out, const ItemData& in) const {
    if (!out) return false;
    std::string groupName = MyGId2Name(in.m_iGroupId);
    // A contact whose group is not in the list cannot be shown as a row; out is then left
    // untouched.
    if (groupName.empty()) return false;
    CopyItemToRow(out, in, groupName);
    CompleteRowMedia(out);
    return true;
}

bool CContactGeneralModel::MyCGD2GD(GroupData* out, int id, const ContactGroupData& in) const {
    if (!out) {
        Sundry_SetErrorId(DIR_ERR_ARGS);
        return false;
    }
    // Stricter than for contacts: every negative id is refused, not just -1.
    if (id < 0) {
        Sundry_SetErrorId(DIR_ERR_INVALID_GROUP_ID);
        return false;
    }
    out->m_iId = id;
    out->m_strDisplayName = in.m_strDisplayName;
    out->m_strRing = in.m_strRing;
    // The flag follows from the id alone, so a row cannot make a group read-only or writable.
    out->m_bReadOnly = MyIsGroupReadOnly(id);
    return true;
}

bool CContactGeneralModel::MyGD2CGD(ContactGroupData* out, const GroupData& in) const {
    if (!out) return false;
    out->m_strDisplayName = in.m_strDisplayName;
    // A ring that no longer exists reads as empty in the row, while the record keeps it.
    out->m_strRing = Sundry_IsRingExist(in.m_strRing) ? in.m_strRing : std::string();
    return true;
}

const CContactGeneralModel::GroupData* CContactGeneralModel::MyFindGroupById(int id) const {
    // -1 means "no id", so it must not match a record that happens to hold it.
    if (id == -1) return nullptr;
    for (const GroupData& group : m_listGroup)
        if (group.m_iId == id) return &group;
    return nullptr;
}

const CContactGeneralModel::ItemData* CContactGeneralModel::MyFindContactByNumber(
    const std::string& number, const std::string& name) const {
    (void)name;
    // Without this test an empty number would match the first contact that has an unused number
    // field.
    if (number.empty()) return nullptr;
    // The first contact in list order wins when several share the number. The texts must be equal:
    // "0123" does not find "123".
    for (const ItemData& item : m_listContact) {
        if (item.m_strMobileNumber == number || item.m_strOfficeNumber == number ||
            item.m_strOtherNumber == number)
            return &item;
    }
    return nullptr;
}

std::string CContactGeneralModel::GetContactNameByPhoneNumber(const char* number) const {
    // A std::string must not be built from a null pointer.
    if (!number) return std::string();
    const ItemData* item = MyFindContactByNumber(number, std::string());
    return item ? item->m_strDisplayName : std::string();
}

}  // namespace NS_DIRECTORY
