// Changes of single contacts: adding by group name, updating, moving between
// groups and into or out of the blacklist.
#include <iterator>
#include <vector>

#include "ContactGeneralModel.h"
#include "DirectoryLog.h"
#include "LedgerNotice.h"
#include "NameOrder.h"
#include "SundryServices.h"

namespace NS_DIRECTORY {

namespace {

// The call log forgets the name of the old number and names the new one.
void TellNumberChanged(const std::string& oldNumber, const std::string& newNumber,
                       const std::string& name) {
    // From "100" to "200", the log drops the name of 100 and then names 200. An empty side is
    // skipped, so clearing a number only forgets and filling an empty one only names.
    if (!oldNumber.empty()) {
        LedgerUpdateData forget(oldNumber, std::string(), std::string(), std::string());
        Ledger_UpdateLog(&forget);
    }
    if (!newNumber.empty()) {
        LedgerUpdateData named(newNumber, std::string(), std::string(), name);
        Ledger_UpdateLog(&named);
    }
}

}  // namespace

// Returns end() when no name compares equal. The iterator lets the callers erase or splice the
// record, which the pointer from MyFindContact does not.
CContactGeneralModel::ItemList::iterator CContactGeneralModel::MyFindContactIt(
    const std::string& name) {
    ItemList::iterator it = m_listContact.begin();
    for (; it != m_listContact.end(); ++it)
        if (CompareNames(it->m_strDisplayName, name) == 0) break;
    return it;
}

const CContactGeneralModel::ItemData* CContactGeneralModel::MyFindContact(
    const std::string& name) const {
    for (const ItemData& item : m_listContact)
        if (CompareNames(item.m_strDisplayName, name) == 0) return &item;
    return nullptr;
}

// Returns the error id that stands against count more contacts in the group, or 0 when they fit.
// The blacklist (group 1) has its own limit: with 98 of 100 used, 2 more fit and 3 are refused.
int CContactGeneralModel::MyRoomRefusal(int groupId, int count) const {
    if (count <= 0) return 0;
    if (groupId == 1) return m_iBlackCount + count > m_iMaxBlackCount ? DIR_ERR_BLACKLIST_FULL : 0;
    return GetCurrentContactCount() + count > m_iMaxContactCount ? DIR_ERR_CONTACT_LIST_FULL : 0;
}

void CContactGeneralModel::MyMoveContact(ItemData& item, int groupId) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
    // Only crossing the border of group 1 changes the count: 3 to 1 raises it, 1 to 0 lowers it, 3
    // to 4 leaves it. It thus stays the number of contacts in group 1. Limits are not tested here,
    // so callers do that first.
    if (item.m_iGroupId == 1 && groupId != 1) --m_iBlackCount;
    if (item.m_iGroupId != 1 && groupId == 1) ++m_iBlackCount;
    item.m_iGroupId = groupId;
    // A cached search result of the old group must not keep the contact.
    MyResetSearchKeys();
}

void CContactGeneralModel::MyEraseContact(ItemList::iterator it, bool tellLedger) {
    // The numbers are copied before the erase destroys the record, as the ledger is told only
    // after the lock is released.
    LedgerUpdateData forget(it->m_strOfficeNumber, it->m_strMobileNumber, it->m_strOtherNumber,
                            std::string());
    {
        // Cached search results point at the records: they go with them.
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
        if (it->m_iGroupId == 1) --m_iBlackCount;
        if (it->m_bFavorite) --m_iFavoriteCount;
        m_listContact.erase(it);
        MyResetSearchKeys();
    }
    if (tellLedger) Ledger_UpdateLog(&forget);
}

int CContactGeneralModel::AddContact(const ContactGeneralItemData& contact) {
    if (MyIsSyncingRefused()) return -1;
    // A negative id means that no group has this name; AddContactById does the remaining checks
    // and the insertion.
    int groupId = MyGName2Id(contact.m_strGroupName);
    if (groupId < 0) {
        Sundry_SetErrorId(DIR_ERR_GROUP_NOT_EXISTED);
        return -1;
    }
    return AddContactById(groupId, contact);
}

bool CContactGeneralModel::SetContactGroupId(const std::string& name, int groupId) {
    if (MyIsSyncingRefused()) return false;
    ItemList::iterator it = MyFindContactIt(name);
    if (it == m_listContact.end()) {
        Sundry_SetErrorId(DIR_ERR_CONTACT_NOT_EXISTED);
        return false;
    }
    if (!MyFindGroupById(groupId)) {
        Sundry_SetErrorId(DIR_ERR_GROUP_NOT_EXISTED);
        return false;
    }
    // Staying in the same group returns false without setting an error id.
    if (it->m_iGroupId == groupId) return false;
    // Moving into or out of the blacklist needs room on the other side, so
    // that neither limit is ever passed.
    const bool entersLimitedSet = (groupId == 1) != (it->m_iGroupId == 1);
    // From group 0 to 5 the contact stays under the same limit, so no room is needed. From 0 to 1
    // the blacklist is tested, from 1 to 0 the ordinary list.
    int refusal = entersLimitedSet ? MyRoomRefusal(groupId, 1) : 0;
    if (refusal) {
        Sundry_SetErrorId(refusal);
        return false;
    }
    MyMoveContact(*it, groupId);
    MySetContactDirty(true);
    return true;
}

bool CContactGeneralModel::Local2Black(const std::string& name) {
    if (MyIsSyncingRefused()) return false;
    const ItemData* item = MyFindContact(name);
    // An unknown name passes this test and is reported by SetContactGroupId as
    // DIR_ERR_CONTACT_NOT_EXISTED.
    if (item && item->m_iGroupId == 1) {
        Sundry_SetErrorId(DIR_ERR_NOT_LOCAL);
        return false;
    }
    return SetContactGroupId(name, 1);
}

bool CContactGeneralModel::Black2Local(const std::string& name) {
    if (MyIsSyncingRefused()) return false;
    const ItemData* item = MyFindContact(name);
    // Here an unknown name counts as not blacklisted, so it is reported as DIR_ERR_NOT_BLACK. A
    // contact that leaves the blacklist goes to group 0, whatever group it had before.
    if (!item || item->m_iGroupId != 1) {
        Sundry_SetErrorId(DIR_ERR_NOT_BLACK);
        return false;
    }
    return SetContactGroupId(name, 0);
}

// Works in two ways. A new name replaces the record, because the list is ordered by name and the
// record may have to stand elsewhere. An equal name changes the record in place. Both return the
// contact's position within the target group, or -1 with the contact left as it was.
int CContactGeneralModel::UpdateContactData(const std::string& oldName,
                                            const ContactGeneralItemData& contact) {
    if (MyIsSyncingRefused()) return -1;
    if (oldName.empty()) {
        Sundry_SetErrorId(DIR_ERR_ARGS);
        return -1;
    }
    ItemList::iterator it = MyFindContactIt(oldName);
    if (it == m_listContact.end()) {
        Sundry_SetErrorId(DIR_ERR_CONTACT_NOT_EXISTED);
        return -1;
    }
    const GroupData* target = MyFindGroupByDisplayName(contact.m_strGroupName);
    if (!target) {
        Sundry_SetErrorId(DIR_ERR_GROUP_NOT_EXISTED);
        return -1;
    }
    const int targetId = target->m_iId;
    const bool sameName = CompareNames(oldName, contact.m_strDisplayName) == 0;
    // The search runs only for a new name; with an equal one it would find the contact itself and
    // refuse the update.
    if (!sameName && MyFindContact(contact.m_strDisplayName)) {
        Sundry_SetErrorId(DIR_ERR_CONTACT_EXISTED);
        return -1;
    }

    ItemData& item = *it;
    if (!sameName) {
        // Replaced: the old contact makes room for the new one (the limits are
        // counted without it), and comes back when the new one cannot go in.
        const bool wasBlack = item.m_iGroupId == 1;
        ItemData fresh;
        // Built before the list is touched, so a failure here needs no undoing. The row carries no
        // favourite flag, so it is taken from the old record.
        if (!MyCGID2ID(&fresh, targetId, contact, item.m_bFavorite)) return -1;
        // MyCGID2ID does not fill the key.
        fresh.m_strNameKey = Sundry_ToKeyString(fresh.m_strDisplayName);

        int position;
        {
            ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
            // List iterators survive a splice, so next still marks the old place if the record has
            // to come back.
            ItemList::iterator next = std::next(it);
            ItemList held;
            // The splice moves the node without copying it, so putting it back cannot fail for
            // lack of memory.
            held.splice(held.begin(), m_listContact, it);
            // The counters must follow the record out of the list, as the insertion tests the
            // limits against them and raises them again for the new record.
            if (wasBlack) --m_iBlackCount;
            if (held.front().m_bFavorite) --m_iFavoriteCount;
            MyResetSearchKeys();
            // The insertion takes m_lockContactList again, so the lock has to allow re-entry by
            // its owner. The dirty mark is left to the code below, after success.
            position = MyInsertContactNoCheckGroup(fresh, false);
            if (position < 0) {
                // Refused: both counters and the record return to their state before the splice,
                // all within one hold of the lock.
                if (wasBlack) ++m_iBlackCount;
                if (held.front().m_bFavorite) ++m_iFavoriteCount;
                m_listContact.splice(next, held);
                return -1;
            }
        }
        MySetContactDirty(true);
        return position;
    }

    // Counts the contacts of the target group in front of this one; group 0 counts all contacts.
    // The name does not change on this way, so the place in the list stays the same and the
    // position also holds after a move.
    int position = 0;
    for (ItemList::const_iterator walk = m_listContact.begin(); walk != it; ++walk)
        if (targetId == 0 || walk->m_iGroupId == targetId) ++position;

    // Every refusal must come before the first field is written, so that a failed update leaves no
    // half-changed contact.
    if (targetId != item.m_iGroupId) {
        if (targetId == 1 && m_iBlackCount >= m_iMaxBlackCount) {
            Sundry_SetErrorId(DIR_ERR_BLACKLIST_FULL);
            return -1;
        }
        // Only a contact leaving the blacklist adds to the ordinary count; a move between two
        // ordinary groups needs no room.
        if (item.m_iGroupId == 1 && GetCurrentContactCount() >= m_iMaxContactCount) {
            Sundry_SetErrorId(DIR_ERR_CONTACT_LIST_FULL);
            return -1;
        }
    }

    // The stored name keeps its letters: a change of case alone is not taken.
    struct NumberChange {
        std::string before;
        std::string after;
    };
    std::vector<NumberChange> numbers;
    bool changed = false;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
        const std::string* wanted[] = {&contact.m_strOfficeNumber, &contact.m_strMobileNumber,
                                       &contact.m_strOtherNumber};
        std::string* stored[] = {&item.m_strOfficeNumber, &item.m_strMobileNumber,
                                 &item.m_strOtherNumber};
        for (int i = 0; i < 3; ++i) {
            if (*stored[i] == *wanted[i]) continue;
            // The old number is kept before it is overwritten, as the call log needs both.
            numbers.push_back(NumberChange{*stored[i], *wanted[i]});
            *stored[i] = *wanted[i];
            changed = true;
        }
        if (item.m_strRing != contact.m_strRing) {
            item.m_strRing = contact.m_strRing;
            changed = true;
        }
        if (item.m_strPhoto != contact.m_strPhoto) {
            item.m_strPhoto = contact.m_strPhoto;
            changed = true;
        }
        if (item.m_iSelectedPhoto != contact.m_iSelectedPhoto) {
            item.m_iSelectedPhoto = contact.m_iSelectedPhoto;
            changed = true;
        }
        if (item.m_iLine != contact.m_iLine) {
            item.m_iLine = contact.m_iLine;
            changed = true;
        }
        if (item.m_iGroupId != targetId) {
            MyMoveContact(item, targetId);
            changed = true;
        }
        // A changed number can alter which searches match, so cached results are dropped even if
        // the group stayed.
        if (changed) MyResetSearchKeys();
    }
    // The ledger is told after the lock is released, once per changed number.
    for (const NumberChange& number : numbers)
        TellNumberChanged(number.before, number.after, item.m_strDisplayName);
    // An update with equal data marks nothing dirty but still returns the position.
    if (changed) MySetContactDirty(true);
    return position;
}

}  // namespace NS_DIRECTORY
