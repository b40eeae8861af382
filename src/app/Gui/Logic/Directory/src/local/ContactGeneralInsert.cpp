/*
 * Inserts contacts and groups into two lists kept in name order, and returns the position of the
 * new entry or -1. A contact added by a caller goes from AddContactById through MyCGID2ID to
 * MyInsertContactNoCheckGroup; MyInsertContact instead first puts contacts of unknown groups into
 * group 0. The favourite and blacklist counters change together with the list under
 * m_lockContactList, because the limits are tested against them.
 */
#include <new>

#include "ContactGeneralModel.h"
#include "ContactXmlFormat.h"
#include "DirectoryLog.h"
#include "LedgerApi.h"
#include "LedgerNotice.h"
#include "NameOrder.h"
#include "RIdGenerator.h"
#include "SundryServices.h"

namespace NS_DIRECTORY {

int CContactGeneralModel::MyInsertContactNoCheckGroup(const ItemData& item, bool setDirty) {
    // The blacklist and the other contacts have separate limits, so a full blacklist does not stop
    // an ordinary contact, nor the reverse.
    const bool black = item.m_iGroupId == 1;
    if (!black && GetCurrentContactCount() >= m_iMaxContactCount) {
        Sundry_SetErrorId(DIR_ERR_CONTACT_LIST_FULL);
        return -1;
    }
    if (black && m_iBlackCount >= m_iMaxBlackCount) {
        Sundry_SetErrorId(DIR_ERR_BLACKLIST_FULL);
        return -1;
    }

    // The position is that within the contact's group, while group 0 counts everybody. With Ann
    // (5), Bob (0) and Cid (5) in the list, Dan gets 2 in group 5 but 3 in group 0.
    int position = 0;
    ItemList::iterator it = m_listContact.begin();
    for (; it != m_listContact.end(); ++it) {
        int order = CompareNames(it->m_strDisplayName, item.m_strDisplayName);
        if (order == 0) {
            Sundry_SetErrorId(DIR_ERR_CONTACT_EXISTED);
            return -1;
        }
        // The first greater name ends the walk, so an equal name further on would be missed if the
        // list were not sorted.
        if (order > 0) break;
        if (it->m_iGroupId == item.m_iGroupId || item.m_iGroupId == 0) ++position;
    }

    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
        try {
            // A failed list insertion leaves the list unchanged; the counters are raised only
            // after it, so they still match.
            m_listContact.insert(it, item);
        } catch (const std::bad_alloc&) {
            Sundry_SetErrorId(DIR_ERR_NO_MEMORY);
            return -1;
        }
        if (item.m_bFavorite) ++m_iFavoriteCount;
        if (black) ++m_iBlackCount;
        // Cached search results must never miss a contact that entered.
        MyResetSearchKeys();
    }

    TellLedgerName(item);
    // A caller that passes false marks the list dirty itself, as the renaming in UpdateContactData
    // does after success.
    if (setDirty) MySetContactDirty(true);
    return position;
}

int CContactGeneralModel::MyInsertContact(const ItemData& item, bool setDirty) {
    // Copied because the group id may have to change while the caller's item is const.
    ItemData copy = item;
    // Without any group (a group file that could not be read) nothing tells
    // which groups exist: the contact keeps its own, so that saving it later
    // does not undo its membership.
    if (copy.m_iGroupId == -1 || (!m_listGroup.empty() && !MyFindGroupById(copy.m_iGroupId)))
        copy.m_iGroupId = 0;
    return MyInsertContactNoCheckGroup(copy, setDirty);
}

// Keeps group 0 first, group 1 last and the rest sorted between them.
int CContactGeneralModel::MyInsertGroup(const GroupData& group, bool setDirty) {
    if (group.m_strDisplayName.empty()) return -1;
    if (GetCurrentGroupCount() >= m_iMaxGroupCount) return -1;
    // The walk below compares no names with groups 0 and 1, so a second group with one of their
    // names has to be caught here and in the next test.
    if (!m_listGroup.empty() &&
        m_listGroup.front().m_strDisplayName == ContactXml::kAllContactsName &&
        group.m_strDisplayName == ContactXml::kAllContactsName) {
        Sundry_SetErrorId(DIR_ERR_GROUP_EXISTED);
        return -1;
    }
    if (m_listGroup.size() >= 2 &&
        m_listGroup.back().m_strDisplayName == ContactXml::kBlacklistName &&
        group.m_strDisplayName == ContactXml::kBlacklistName) {
        Sundry_SetErrorId(DIR_ERR_GROUP_EXISTED);
        return -1;
    }

    int position = 0;
    GroupList::iterator it = m_listGroup.begin();
    for (; it != m_listGroup.end(); ++it) {
        // Stops in front of the blacklist, so an ordinary group never lands behind it. With groups
        // 0, Family, Work and 1 in the list, Office stops at Work and gets position 2.
        if (it->m_iId == 1) break;
        if (it->m_iId != 0) {
            int order = CompareNames(it->m_strDisplayName, group.m_strDisplayName);
            if (order == 0) {
                Sundry_SetErrorId(DIR_ERR_GROUP_EXISTED);
                return -1;
            }
            if (order > 0) break;
        }
        ++position;
    }
    // The fixed groups take their places by id, whatever the walk found.
    if (group.m_iId == 0) {
        it = m_listGroup.begin();
        position = 0;
    } else if (group.m_iId == 1) {
        it = m_listGroup.end();
        // Taken before the insertion, so it is the index the new last entry will have.
        position = GetCurrentGroupCount();
    }

    {
        // Searches in the worker read group names while converting rows.
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
        try {
            m_listGroup.insert(it, group);
        } catch (const std::bad_alloc&) {
            Sundry_SetErrorId(DIR_ERR_NO_MEMORY);
            return -1;
        }
    }
    if (setDirty) MySetGroupDirty(true);
    return position;
}

CContactGeneralModel::GroupData CContactGeneralModel::MyMakeFixedGroup(int id) const {
    return ContactXml::MakeFixedGroup(id);
}

bool CContactGeneralModel::MyCreateDefaultGroup() {
    // Inserted without a dirty mark, so creating the defaults alone does not mark the groups as
    // changed.
    MyInsertGroup(MyMakeFixedGroup(0), false);
    MyInsertGroup(MyMakeFixedGroup(1), false);
    if (m_pIdGenerator) m_pIdGenerator->SetBegin(1);
    return true;
}

bool CContactGeneralModel::MyClearContactList() {
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
        m_listContact.clear();
        // Cached results point at the cleared records, so they are dropped and both counters reset
        // within the same hold of the lock.
        MyResetSearchKeys();
        m_iBlackCount = 0;
        m_iFavoriteCount = 0;
    }
    Ledger_ResetLogContactName();
    return m_listContact.empty();
}

bool CContactGeneralModel::MyClearGroupList() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
    // The contacts keep their group ids. While the list is empty, MyInsertContact accepts any id
    // but -1 as it stands.
    m_listGroup.clear();
    return true;
}

int CContactGeneralModel::AddContactById(int groupId, const ContactGeneralItemData& contact) {
    if (MyIsSyncingRefused()) return -1;
    // An unknown group is refused here, not replaced by group 0 as in MyInsertContact.
    if (!MyFindGroupById(groupId)) {
        Sundry_SetErrorId(DIR_ERR_INVALID_GROUP_ID);
        return -1;
    }
    if (groupId != 1) {
        DIR_LOG_INFO("Local contact: current contact count: %d\n", GetCurrentContactCount());
        // The insertion tests the limits again; testing here refuses the contact before any
        // conversion work.
        if (GetCurrentContactCount() >= m_iMaxContactCount) {
            Sundry_SetErrorId(DIR_ERR_CONTACT_LIST_FULL);
            return -1;
        }
    } else if (m_iBlackCount >= m_iMaxBlackCount) {
        Sundry_SetErrorId(DIR_ERR_BLACKLIST_FULL);
        return -1;
    }
    ItemData item;
    // A contact added this way never starts as a favourite.
    if (!MyCGID2ID(&item, groupId, contact, false)) return -1;
    item.m_strNameKey = Sundry_ToKeyString(item.m_strDisplayName);
    return MyInsertContactNoCheckGroup(item, true);
}

int CContactGeneralModel::AddBlackContact(const ContactGeneralItemData& contact) {
    return AddContactById(1, contact);
}

// Sets the error id itself, so the changing methods that call it first only have to return their
// own failure value.
bool CContactGeneralModel::MyIsSyncingRefused() const {
    if (!m_bSyncing) return false;
    Sundry_SetErrorId(DIR_ERR_SYNCING);
    return true;
}

}  // namespace NS_DIRECTORY
