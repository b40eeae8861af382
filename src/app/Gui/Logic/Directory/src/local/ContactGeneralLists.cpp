// Paged lists of groups and contacts for the UI and the menus.
#include "CommonAPI.h"
#include "ContactGeneralModel.h"
#include "DirectoryDefaultIcon.h"
#include "LocalClickAction.h"

namespace NS_DIRECTORY {

namespace {

// Walks the eligible entries of source in order, numbered from 0, and hands
// those inside the window [from, to) to append; false when the window is
// refused.
template <class List, class Eligible, class Append>
bool WalkWindow(const List& source, int begin, int count, int windowTotal, Eligible eligible,
                Append append) {
    int from = 0;
    int to = 0;
    // Nothing has been appended yet when the window is refused, so the caller's rows stay as they
    // were.
    if (!CommonAPI_GetFromAndToIndex(&from, &to, begin, count, windowTotal)) return false;
    int number = 0;
    for (const auto& entry : source) {
        // The numbering counts eligible entries only. For a window [2, 4) over A, B, C, D, E, F
        // with B not eligible, A is 0, C is 1, D is 2 and E is 3: D and E are appended and the
        // walk ends at F.
        if (number >= to) break;
        // Skipping before the number is raised keeps hidden entries from taking up places on a
        // page.
        if (!eligible(entry)) continue;
        if (number >= from) append(entry);
        ++number;
    }
    return true;
}

}  // namespace

// Rows are added behind whatever m_listItems already holds, so a caller that reuses a page has to
// empty it first. The total is written only when the window was accepted.
bool CContactGeneralModel::GetGroupList(ContactGroupListData* page, bool withBlacklist) const {
    if (!page) return false;
    const int count = GetCurrentGroupCount();
    bool shown = WalkWindow(
        m_listGroup, page->m_iBeginIndex, page->m_iCount, count,
        [withBlacklist](const GroupData& group) { return withBlacklist || group.m_iId != 1; },
        [this, page](const GroupData& group) {
            ContactGroupData row;
            if (MyGD2CGD(&row, group)) page->m_listItems.push_back(row);
        });
    if (!shown) return false;
    // Subtracting one relies on there being exactly one group 1, which loading provides by
    // refusing a second and adding a missing one. With five groups the total is 4 when the
    // blacklist is hidden.
    page->m_iTotal = withBlacklist ? count : count - 1;
    return true;
}

// Always leaves the blacklist out, and fills only name and id directly, so no row can be lost to a
// failed conversion as in GetGroupList.
bool CContactGeneralModel::GetGroupSimpleList(ContactGroupSimpleListData* page) const {
    if (!page) return false;
    const int count = GetCurrentGroupCount();
    bool shown = WalkWindow(
        m_listGroup, page->m_iBeginIndex, page->m_iCount, count,
        [](const GroupData& group) { return group.m_iId != 1; },
        [page](const GroupData& group) {
            ContactGroupSimpleData row;
            row.m_strDisplayName = group.m_strDisplayName;
            row.m_iGroupId = group.m_iId;
            page->m_listItems.push_back(row);
        });
    if (!shown) return false;
    page->m_iTotal = count - 1;
    return true;
}

// Group 0 lists everybody outside the blacklist, any other id just its own members. For contacts
// in groups 0, 1, 2 and 2, id 0 gives three, id 2 gives two and id 1 gives one.
bool CContactGeneralModel::GetContactListById(ContactGeneralItemListData* page, int groupId) const {
    if (!page || groupId < 0 || !MyFindGroupById(groupId)) return false;
    const std::string icon = Directory_GetDefaultIcon(DIRECTORY_ICON_CONTACT);
    // The total needs its own pass over all contacts, because WalkWindow stops at the end of the
    // window and cannot tell how many would follow.
    int eligibleCount = 0;
    const auto eligible = [groupId](const ItemData& item) {
        return groupId == 0 ? item.m_iGroupId != 1 : item.m_iGroupId == groupId;
    };
    for (const ItemData& item : m_listContact)
        if (eligible(item)) ++eligibleCount;
    bool shown = WalkWindow(m_listContact, page->m_iBeginIndex, page->m_iCount,
                            static_cast<int>(m_listContact.size()), eligible,
                            [this, page, &icon](const ItemData& item) {
                                ContactGeneralItemData row;
                                if (!MyID2CGID(&row, item)) return;
                                // Set after the conversion, so every row of this list shows the
                                // default contact icon in place of any photo path the conversion
                                // filled in.
                                row.m_strPhoto = icon;
                                page->m_listItems.push_back(row);
                            });
    if (!shown) return false;
    page->m_iTotal = eligibleCount;
    return true;
}

bool CContactGeneralModel::GetContactList(ContactGeneralItemListData* page,
                                          const std::string& groupName) const {
    if (!page || groupName.empty()) return false;
    int groupId = MyGName2Id(groupName);
    // MyGName2Id gives -1 for a name that no group has.
    if (groupId < 0) return false;
    return GetContactListById(page, groupId);
}

bool CContactGeneralModel::GetContactListByClickAction(ContactGeneralItemListData* page,
                                                       const std::string& clickAction) const {
    if (!page || clickAction.empty()) return false;
    int groupId = LocalGroupIdOfClickAction(clickAction);
    // A negative id means the action names no local group. Here that is a failure, whereas
    // RemoveAllContactsByClickAction treats it as nothing to do.
    if (groupId < 0) return false;
    return GetContactListById(page, groupId);
}

bool CContactGeneralModel::GetFavorateList(ContactGeneralItemListData* page) const {
    if (!page) return false;
    bool shown = WalkWindow(
        m_listContact, page->m_iBeginIndex, page->m_iCount, static_cast<int>(m_listContact.size()),
        [](const ItemData& item) { return item.m_bFavorite; },
        [this, page](const ItemData& item) {
            ContactGeneralItemData row;
            if (MyID2CGID(&row, item)) page->m_listItems.push_back(row);
        });
    if (!shown) return false;
    // The running count spares a second pass. It is right only while every change of m_bFavorite
    // adjusts m_iFavoriteCount too.
    page->m_iTotal = m_iFavoriteCount;
    return true;
}

}  // namespace NS_DIRECTORY
