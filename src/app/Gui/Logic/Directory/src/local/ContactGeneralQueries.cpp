// Lookups of contacts by name and by number, and of groups.
#include "ContactGeneralModel.h"
#include "DirectoryLog.h"
#include "SundryServices.h"
#include "orl_misc.h"

namespace NS_DIRECTORY {

bool CContactGeneralModel::IsContactExist(const std::string& name) const {
    return MyFindContact(name) != nullptr;
}

bool CContactGeneralModel::GetContactData(ContactGeneralItemData* out,
                                          const std::string& name) const {
    const ItemData* item = MyFindContact(name);
    return item && MyID2CGID(out, *item);
}

// -1 means there is no such contact; 0 cannot serve for that because it is a real group.
int CContactGeneralModel::GetContactGroupId(const std::string& name) const {
    const ItemData* item = MyFindContact(name);
    return item ? item->m_iGroupId : -1;
}

std::string CContactGeneralModel::GetGroupRingByContact(const std::string& name) const {
    const ItemData* item = MyFindContact(name);
    return item ? MyGId2Name(item->m_iGroupId) : std::string();
}

bool CContactGeneralModel::GetContactDataByNumber(ContactGeneralItemData* out,
                                                  const char* number) const {
    if (!out || !number) return false;
    // This caller has no name to give, so the search goes by number alone.
    const ItemData* item = MyFindContactByNumber(number, std::string());
    return item && MyID2CGID(out, *item);
}

std::string CContactGeneralModel::GetContactImageByNumber(const char* number,
                                                          const char* name) const {
    if (!number) return std::string();
    // A null name is turned into an empty one, since building a std::string from a null pointer is
    // undefined.
    const ItemData* item = MyFindContactByNumber(number, name ? name : "");
    return item ? item->m_strPhoto : std::string();
}

// The contact's own ring wins over that of its group. An empty result means that the number is
// null or matches no contact, or that neither level supplies a ring.
std::string CContactGeneralModel::GetContactRingByNumber(const char* number,
                                                         const char* name) const {
    if (!number) return std::string();
    const ItemData* item = MyFindContactByNumber(number, name ? name : "");
    if (!item) return std::string();
    DIR_LOG_INFO("pItemData->m_strRing = %s\n", item->m_strRing.c_str());
    std::string ring;
    // A ring path whose file has gone counts as no ring, so the call falls back to the group.
    if (!item->m_strRing.empty() && ORL_MiscHelper::pathFileExist(item->m_strRing.c_str())) {
        ring = item->m_strRing;
        DIR_LOG_INFO("The ring path in contact is: %s\n", ring.c_str());
    } else if (const GroupData* group = MyFindGroupById(item->m_iGroupId)) {
        // The group's path is handed on as stored, without the file check made for the contact's
        // own ring; it may be empty.
        ring = group->m_strRing;
        DIR_LOG_INFO("The ring path in group is: %s\n", ring.c_str());
    }
    DIR_LOG_INFO("After locate ring, the path is: %s\n", ring.c_str());
    return ring;
}

bool CContactGeneralModel::IsBlackContactNumber(const char* number) const {
    // An empty number has to be turned away here: a blacklisted contact with an unused number
    // field would otherwise equal it and count as a match.
    if (!number || !*number) return false;
    for (const ItemData& item : m_listContact) {
        if (item.m_iGroupId != 1) continue;
        // Compares the text exactly, so the same number written with other spacing or prefix does
        // not match.
        if (item.m_strMobileNumber == number || item.m_strOfficeNumber == number ||
            item.m_strOtherNumber == number)
            return true;
    }
    return false;
}

// The comparison is exact, case included. The result points into m_listGroup and is good only
// while that group stays in the list.
const CContactGeneralModel::GroupData* CContactGeneralModel::MyFindGroupByDisplayName(
    const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const GroupData& group : m_listGroup)
        if (group.m_strDisplayName == name) return &group;
    return nullptr;
}

// Callers test for a negative result, as 0 is the id of a fixed group.
int CContactGeneralModel::MyGName2Id(const std::string& name) const {
    const GroupData* group = MyFindGroupByDisplayName(name);
    return group ? group->m_iId : -1;
}

bool CContactGeneralModel::IsGroupExist(const std::string& name) const {
    return MyFindGroupByDisplayName(name) != nullptr;
}

bool CContactGeneralModel::GetGroupDataById(ContactGroupData* out, int id) const {
    if (!out || id < 0) return false;
    const GroupData* group = MyFindGroupById(id);
    return group && MyGD2CGD(out, *group);
}

// The index is a position in m_listGroup, not a group id, and the two can differ.
const CContactGeneralModel::GroupData* CContactGeneralModel::MyFindGDataByIndex(int index) const {
    // The check comes before std::advance because stepping past the end of a list is undefined.
    if (index < 0 || index >= GetCurrentGroupCount()) return nullptr;
    GroupList::const_iterator it = m_listGroup.begin();
    std::advance(it, index);
    return &*it;
}

std::string CContactGeneralModel::GetGroupNameByIndex(int index) const {
    const GroupData* group = MyFindGDataByIndex(index);
    return group ? group->m_strDisplayName : std::string();
}

bool CContactGeneralModel::IsBlacklistIndex(int index) const {
    // Goes by position alone and does not look at the id: with five groups, index 4 is the
    // blacklist. Any change to the group order has to keep group 1 last.
    return index == GetCurrentGroupCount() - 1;
}

int CContactGeneralModel::MyGetContactCountByGroupId(int id) const {
    // Group 0 stands for the whole list here, so blacklisted contacts are counted too.
    if (id == 0) return static_cast<int>(m_listContact.size());
    int count = 0;
    for (const ItemData& item : m_listContact)
        if (item.m_iGroupId == id) ++count;
    return count;
}

}  // namespace NS_DIRECTORY
