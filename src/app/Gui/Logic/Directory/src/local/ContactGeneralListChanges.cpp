// Changes of contacts named in a list, of favourites, and removals.
#include <unordered_set>
#include <vector>

#include "ContactGeneralModel.h"
#include "DirectoryLog.h"
#include "LocalClickAction.h"
#include "SundryServices.h"

namespace NS_DIRECTORY {

namespace {

// Holds iterators rather than copies, so callers change or erase the contact itself. In a
// std::list, erasing one element leaves iterators to the others valid, which RemoveContactList
// relies on.
typedef std::vector<CContactGeneralModel::ItemList::iterator> Matches;

// The contacts named exactly in the list, in list order; a name takes at most
// one contact and names that match none are ignored.
Matches MatchNames(CContactGeneralModel::ItemList& contacts, const std::list<std::string>& names) {
    // The set folds repeated names into one and keeps each contact's lookup to a single hash
    // probe.
    std::unordered_set<std::string> remaining(names.begin(), names.end());
    Matches matches;
    for (auto it = contacts.begin(); it != contacts.end() && !remaining.empty(); ++it) {
        // Erasing the name on its first hit both answers the match and uses the name up. It also
        // lets the loop stop early: once the set is empty, the rest of the contacts are not
        // visited.
        if (remaining.erase(it->m_strDisplayName)) matches.push_back(it);
    }
    return matches;
}

}  // namespace

// Trial run for MoveListToGroup that moves nothing. It answers -1 while syncing refuses changes,
// an error code for an unknown group, and otherwise what MyRoomRefusal says; the caller takes 0 as
// permission.
int CContactGeneralModel::IsListCanMove(const std::list<std::string>& names,
                                        const std::string& groupName) {
    if (MyIsSyncingRefused()) return -1;
    const GroupData* target = MyFindGroupByDisplayName(groupName);
    if (!target) return DIR_ERR_GROUP_NOT_EXISTED;
    const bool toBlack = target->m_iId == 1;
    // Only contacts crossing between the blacklist (group 1) and the other groups need new room,
    // because the two sides have separate limits. For contacts in groups 2, 3 and 1, a move to
    // group 2 gives 1 entering, and a move to group 1 gives 2.
    int entering = 0;
    for (const ItemList::iterator& it : MatchNames(m_listContact, names))
        if ((it->m_iGroupId == 1) != toBlack) ++entering;
    return MyRoomRefusal(target->m_iId, entering);
}

int CContactGeneralModel::MoveListToGroup(const std::list<std::string>& names,
                                          const std::string& groupName) {
    if (MyIsSyncingRefused()) return -1;
    // The whole list is checked before the first move, so a refusal leaves every contact where it
    // was instead of moving some of them.
    int refusal = IsListCanMove(names, groupName);
    if (refusal) {
        Sundry_SetErrorId(refusal);
        return refusal;
    }
    // IsListCanMove has just found this group by the same name, so the lookup does not yield -1
    // here.
    const int targetId = MyGName2Id(groupName);
    DIR_LOG_INFO("Local contact: change contact group from memory!\n");
    bool moved = false;
    for (const ItemList::iterator& it : MatchNames(m_listContact, names)) {
        // A contact already in the target group is no change. If that holds for all matches, moved
        // stays false and the list is not marked for saving.
        if (it->m_iGroupId == targetId) continue;
        MyMoveContact(*it, targetId);
        moved = true;
    }
    DIR_LOG_INFO("Local contact: save XML begin!\n");
    if (moved) MySetContactDirty(true);
    DIR_LOG_INFO("Local contact: save XML end!\n");
    return 0;
}

// Returns how many flags really flipped, so that callers mark the list dirty only for a real
// change. The syncing check is left to the callers.
int CContactGeneralModel::MySetFavorite(const std::list<std::string>& names, bool favorite) {
    int changed = 0;
    // Held over both the search and the flips, so that the flags and m_iFavoriteCount change
    // together for others who take this lock.
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
    for (const ItemList::iterator& it : MatchNames(m_listContact, names)) {
        // Without this skip the count would drift from the flags. With 4 favourites, adding three
        // names of which one is a favourite already must give 6, not 7.
        if (it->m_bFavorite == favorite) continue;
        it->m_bFavorite = favorite;
        m_iFavoriteCount += favorite ? 1 : -1;
        ++changed;
    }
    return changed;
}

// False means only that syncing refused the call. Names that match nothing, or are favourites
// already, still give true.
bool CContactGeneralModel::ToFavorateList(const std::list<std::string>& names) {
    if (MyIsSyncingRefused()) return false;
    DIR_LOG_INFO("Local contact: change contact favorate from memory!\n");
    // The lock is taken and released inside MySetFavorite, so it is no longer held by this call
    // when MySetContactDirty runs.
    bool changed = MySetFavorite(names, true) > 0;
    DIR_LOG_INFO("Local contact: save XML begin!\n");
    if (changed) MySetContactDirty(true);
    DIR_LOG_INFO("Local contact: save XML end!\n");
    return true;
}

bool CContactGeneralModel::RemoveFavorateList(const std::list<std::string>& names) {
    if (MyIsSyncingRefused()) return false;
    DIR_LOG_INFO("Local contact: remove favorate list from memory!\n");
    bool changed = MySetFavorite(names, false) > 0;
    DIR_LOG_INFO("Local contact: save XML begin!\n");
    if (changed) MySetContactDirty(true);
    DIR_LOG_INFO("Local contact: save XML end!\n");
    return true;
}

bool CContactGeneralModel::RemoveAllFavorates() {
    if (MyIsSyncingRefused()) return false;
    bool changed = false;
    {
        // The enclosing block ends the guard before MySetContactDirty is called, as in the other
        // favourite changes.
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
        for (ItemData& item : m_listContact) {
            if (!item.m_bFavorite) continue;
            item.m_bFavorite = false;
            changed = true;
        }
        // Zero is exact here, since the loop has just cleared every flag under the same lock.
        m_iFavoriteCount = 0;
    }
    if (changed) MySetContactDirty(true);
    return true;
}

// Removes the one contact with exactly this name, case included. Unlike in RemoveContactList, a
// name that is not found is an error here.
bool CContactGeneralModel::RemoveContact(const std::string& name) {
    if (MyIsSyncingRefused()) return false;
    ItemList::iterator it = m_listContact.begin();
    while (it != m_listContact.end() && it->m_strDisplayName != name) ++it;
    if (it == m_listContact.end()) {
        Sundry_SetErrorId(DIR_ERR_CONTACT_NOT_EXISTED);
        return false;
    }
    MyEraseContact(it, true);
    MySetContactDirty(true);
    return true;
}

bool CContactGeneralModel::RemoveContactList(const std::list<std::string>& names) {
    if (MyIsSyncingRefused()) return false;
    DIR_LOG_INFO("Local contact: remove from memory!\n");
    Matches matches = MatchNames(m_listContact, names);
    for (const ItemList::iterator& it : matches) MyEraseContact(it, true);
    DIR_LOG_INFO("Local contact: save to XML begin!\n");
    // The vector still holds its iterators after the erasures, but they must not be followed any
    // more; only its size is asked for.
    if (!matches.empty()) MySetContactDirty(true);
    DIR_LOG_INFO("Local contact: save to XML end!\n");
    return true;
}

bool CContactGeneralModel::RemoveAllContactsByClickAction(const std::string& clickAction) {
    if (MyIsSyncingRefused()) return false;
    // Only the page of a local group names contacts to remove.
    const int groupId = LocalGroupIdOfClickAction(clickAction);
    if (groupId < 0) {
        DIR_LOG_WARN("Local contact: no local group in [%s], nothing removed\n",
                     clickAction.c_str());
        return true;
    }
    bool removed = false;
    for (ItemList::iterator it = m_listContact.begin(); it != m_listContact.end();) {
        // The successor is taken first because erasing the contact invalidates its own iterator.
        ItemList::iterator next = std::next(it);
        if (groupId == 0 || it->m_iGroupId == groupId) {
            MyEraseContact(it, true);
            removed = true;
        }
        it = next;
    }
    if (removed) MySetContactDirty(true);
    return true;
}

}  // namespace NS_DIRECTORY
