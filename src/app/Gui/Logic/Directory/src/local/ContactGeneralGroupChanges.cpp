// Adding, renaming and removing groups.
#include <iterator>

#include "ContactGeneralModel.h"
#include "RIdGenerator.h"
#include "SundryServices.h"

namespace NS_DIRECTORY {

// Without a generator the result is -1, which MyAddGroup reports as DIR_ERR_INVALID_GROUP_ID.
int CContactGeneralModel::MyGenGroupId() { return m_pIdGenerator ? m_pIdGenerator->GenId() : -1; }

int CContactGeneralModel::AddGroup(const ContactGroupData& group) {
    if (MyIsSyncingRefused()) return -1;
    return MyAddGroup(group, -1);
}

// An id of -1 asks for a generated one; any other id must still be free. The tests run from name
// over room to id, so a duplicate name in a full list is reported as DIR_ERR_GROUP_EXISTED.
int CContactGeneralModel::MyAddGroup(const ContactGroupData& row, int id) {
    if (MyFindGroupByDisplayName(row.m_strDisplayName)) {
        Sundry_SetErrorId(DIR_ERR_GROUP_EXISTED);
        return -1;
    }
    if (GetCurrentGroupCount() >= m_iMaxGroupCount) {
        Sundry_SetErrorId(DIR_ERR_GROUP_LIST_FULL);
        return -1;
    }
    if (id == -1) {
        id = MyGenGroupId();
        if (id < 0) {
            Sundry_SetErrorId(DIR_ERR_INVALID_GROUP_ID);
            return -1;
        }
    } else if (MyFindGroupById(id)) {
        Sundry_SetErrorId(DIR_ERR_GROUP_EXISTED);
        return -1;
    }
    GroupData group;
    if (!MyCGD2GD(&group, id, row)) return -1;
    return MyInsertGroup(group, true);
}

int CContactGeneralModel::UpdateGroupData(const std::string& oldName, const ContactGroupData& row) {
    if (MyIsSyncingRefused()) return -1;
    if (oldName.empty()) return -1;
    int position = 0;
    GroupList::iterator it = m_listGroup.begin();
    // The position counts all groups in the list, the fixed ones included.
    for (; it != m_listGroup.end(); ++it, ++position)
        if (it->m_strDisplayName == oldName) break;
    if (it == m_listGroup.end()) return -1;

    if (row.m_strDisplayName == oldName) {
        // Nothing differs, so the group list is not marked dirty.
        if (it->m_strRing == row.m_strRing) return position;
        {
            ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
            it->m_strRing = row.m_strRing;
        }
        MySetGroupDirty(true);
        return position;
    }
    if (MyFindGroupByDisplayName(row.m_strDisplayName)) {
        Sundry_SetErrorId(DIR_ERR_GROUP_EXISTED);
        return -1;
    }

    // Renamed in place of the old record, with its id, so its contacts stay
    // in it; the old record comes back when the new name is refused.
    GroupData renamed;
    if (!MyCGD2GD(&renamed, it->m_iId, row)) return -1;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
        // The splice leaves next valid, so it marks where the old record has to return.
        GroupList::iterator next = std::next(it);
        GroupList held;
        // The old record is out of the list while MyInsertGroup runs, so the new name is not
        // compared with the one it replaces.
        held.splice(held.begin(), m_listGroup, it);
        position = MyInsertGroup(renamed, false);
        if (position < 0) {
            m_listGroup.splice(next, held);
            return -1;
        }
    }
    MySetGroupDirty(true);
    return position;
}

bool CContactGeneralModel::MyUpdateAllContactGroupId(int fromId, int toId) {
    bool moved = false;
    for (ItemData& item : m_listContact) {
        // Contacts change their group in place, so the walk stays valid. MyMoveContact keeps the
        // blacklist count right, and the dirty mark is set once at the end instead of per contact.
        if (item.m_iGroupId != fromId) continue;
        MyMoveContact(item, toId);
        moved = true;
    }
    if (moved) MySetContactDirty(true);
    return moved;
}

bool CContactGeneralModel::MyRemoveGroup(GroupList::iterator it) {
    // The contacts are saved in group 0 before the group file loses their
    // group.
    MyUpdateAllContactGroupId(it->m_iId, 0);
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
    // Comes last, as the id of the record was still needed to find its contacts. The caller sets
    // the group dirty mark, so removing many groups marks it once.
    m_listGroup.erase(it);
    return true;
}

bool CContactGeneralModel::RemoveGroup(const std::string& name) {
    if (MyIsSyncingRefused()) return false;
    GroupList::iterator it = m_listGroup.begin();
    while (it != m_listGroup.end() && it->m_strDisplayName != name) ++it;
    if (it == m_listGroup.end()) {
        Sundry_SetErrorId(DIR_ERR_GROUP_NOT_EXISTED);
        return false;
    }
    // Tested before any contact is moved, so a refused removal changes nothing.
    if (MyIsGroupReadOnly(it->m_iId)) {
        Sundry_SetErrorId(DIR_ERR_GROUP_READ_ONLY);
        return false;
    }
    MyRemoveGroup(it);
    MySetGroupDirty(true);
    return true;
}

bool CContactGeneralModel::RemoveAllGroup() {
    if (MyIsSyncingRefused()) return false;
    bool removed = false;
    for (GroupList::iterator it = m_listGroup.begin(); it != m_listGroup.end();) {
        // Taken before the removal, which invalidates it.
        GroupList::iterator next = std::next(it);
        // MyRemoveGroup stands left of the ||, so it also runs when an earlier group was already
        // removed.
        if (!MyIsGroupReadOnly(it->m_iId)) removed = MyRemoveGroup(it) || removed;
        it = next;
    }
    // With read-only groups alone nothing is removed, and that counts as a failure.
    if (!removed) {
        Sundry_SetErrorId(DIR_ERR_GROUP_NOT_EXISTED);
        return false;
    }
    MySetGroupDirty(true);
    return true;
}

}  // namespace NS_DIRECTORY
