#include <algorithm>
#include <new>
#include <pugixml.hpp>
#include <unordered_set>

#include "ContactGeneralModel.h"
#include "ContactXmlFormat.h"
#include "DirectoryLog.h"
#include "LedgerNotice.h"
#include "NameOrder.h"
#include "RIdGenerator.h"
#include "SundryServices.h"
#include "orl_misc.h"

namespace NS_DIRECTORY {

namespace {

// Highest group id taken from a file: far above what a phone makes (one id
// per group added), and far from the int limit, so that new groups always
// get an id.
const int kMaxGroupId = 1000000;

bool HasGroupId(const CContactGeneralModel::GroupList& groups, int id) {
    for (const CContactGeneralModel::GroupData& group : groups)
        if (group.m_iId == id) return true;
    return false;
}

void AppendNames(const CContactGeneralModel::ItemData& item, std::list<SuperSearchItemData>* out) {
    const std::string* numbers[] = {&item.m_strMobileNumber, &item.m_strOfficeNumber,
                                    &item.m_strOtherNumber};
    for (const std::string* number : numbers)
        if (!number->empty()) out->push_back(SuperSearchItemData(item.m_strDisplayName, *number));
}

}  // namespace

bool CContactGeneralModel::CreateContactGroupList(const std::string& path) {
    GroupList groups;
    groups.push_back(MyMakeFixedGroup(0));
    groups.push_back(MyMakeFixedGroup(1));
    const char* const userGroups[] = {"Company", "Family", "Friend"};
    int id = 2;
    for (const char* name : userGroups) {
        GroupData group;
        group.m_iId = id++;
        group.m_strDisplayName = name;
        group.m_strRing.clear();
        group.m_bReadOnly = false;
        groups.push_back(group);
    }
    ContactXml::SaveResult result = ContactXml::SaveGroups(path, groups);
    if (result != ContactXml::SAVE_OK) {
        DIR_LOG_ERROR("Local contact: fail to create [%s]: %s\n", path.c_str(),
                      ContactXml::SaveResultText(result));
        return false;
    }
    return true;
}

bool CContactGeneralModel::MyLoadGroupFromXmlFile(const std::string& fileName) {
    const std::string path = std::string(ContactXml::kDataFolder) + fileName;
    if (!ORL_MiscHelper::pathFileExist(path.c_str()) && !CreateContactGroupList(path)) return false;

    pugi::xml_document doc;
    ContactXml::LoadDocument(path, doc);
    pugi::xml_node root = doc.child(ContactXml::kGroupRoot);
    if (!root) {
        DIR_LOG_WARN("Local contact: no %s in [%s]\n", ContactXml::kGroupRoot, path.c_str());
        return false;
    }
    GroupList groups;
    for (pugi::xml_node node : root.children(ContactXml::kGroupNode)) {
        GroupData group;
        group.Reset();
        ContactXml::ReadGroup(node, group);
        groups.push_back(group);
    }
    bool changed = false;
    bool loaded = MyAcceptGroups(std::move(groups), &changed);
    // Corrected fixed groups are written back at once.
    if (changed) MySetGroupDirty(true);
    return loaded;
}

bool CContactGeneralModel::MyAcceptGroups(GroupList&& groups, bool* changed) {
    bool loaded = true;
    int highest = -1;
    for (GroupData& group : groups) {
        // An id past the bound would leave no id for the next new group; a
        // second group 0 or 1 would make two fixed groups.
        if (group.m_iId < 0 || group.m_iId > kMaxGroupId ||
            ((group.m_iId == 0 || group.m_iId == 1) && HasGroupId(m_listGroup, group.m_iId))) {
            DIR_LOG_WARN("Local contact: group [%s] with id %d refused\n",
                         group.m_strDisplayName.c_str(), group.m_iId);
            loaded = false;
            continue;
        }
        highest = std::max(highest, group.m_iId);
        if ((group.m_iId == 0 || group.m_iId == 1) &&
            group.m_strDisplayName != MyMakeFixedGroup(group.m_iId).m_strDisplayName) {
            group.m_strDisplayName = MyMakeFixedGroup(group.m_iId).m_strDisplayName;
            *changed = true;
        }
        if (MyInsertGroup(group, false) < 0) loaded = false;
    }
    for (int id = 0; id <= 1; ++id) {
        if (!HasGroupId(m_listGroup, id)) {
            MyInsertGroup(MyMakeFixedGroup(id), false);
            *changed = true;
        }
    }
    if (m_pIdGenerator) m_pIdGenerator->SetBegin(std::max(highest, 1));
    return loaded;
}

bool CContactGeneralModel::MyLoadContactFromXmlFile(const std::string& fileName) {
    const std::string path = std::string(ContactXml::kDataFolder) + fileName;
    pugi::xml_document doc;
    ContactXml::LoadDocument(path, doc);
    pugi::xml_node root = doc.child(ContactXml::kContactRoot);
    if (!root) {
        DIR_LOG_WARN("Local contact: no %s in [%s]\n", ContactXml::kContactRoot, path.c_str());
        return false;
    }
    ItemList items;
    try {
        for (pugi::xml_node node : root.children(ContactXml::kContactNode)) {
            items.emplace_back();
            ContactXml::ReadContact(node, items.back());
        }
    } catch (const std::bad_alloc&) {
        Sundry_SetErrorId(DIR_ERR_NO_MEMORY);
        return false;
    }
    return MyAcceptContacts(std::move(items), nullptr);
}

// Takes contacts in the order given, as one insertion after another would:
// a contact of a missing group goes to group 0; the limits, then duplicate
// names (ignoring case) refuse. Names are told to the call log one contact
// at a time, or collected for one notice when collectNames is given.
bool CContactGeneralModel::MyAcceptContacts(ItemList&& items,
                                            std::list<SuperSearchItemData>* collectNames) {
    if (!m_listContact.empty()) {
        bool loaded = true;
        for (const ItemData& item : items) {
            if (MyInsertContact(item, false) < 0) {
                loaded = false;
            } else if (collectNames) {
                AppendNames(item, collectNames);
            }
        }
        return loaded;
    }

    // Into an empty list the sorted list is built at once: without two names
    // equal ignoring case, name order alone fixes every position.
    bool loaded = true;
    std::vector<const ItemData*> arrival;
    int blackCount = 0;
    int favoriteCount = 0;
    int acceptedCount = 0;
    const auto before = [](const ItemData& a, const ItemData& b) {
        return CompareNames(a.m_strDisplayName, b.m_strDisplayName) < 0;
    };
    try {
        std::unordered_set<int> groupIds;
        for (const GroupData& group : m_listGroup) groupIds.insert(group.m_iId);
        std::unordered_set<std::string_view, FoldedNameHash, FoldedNameEqual> names;
        names.reserve(items.size());
        arrival.reserve(items.size());
        for (ItemList::iterator it = items.begin(); it != items.end();) {
            ItemData& item = *it;
            // No groups at all: see MyInsertContact.
            if (item.m_iGroupId == -1 || (!groupIds.empty() && !groupIds.count(item.m_iGroupId)))
                item.m_iGroupId = 0;
            const bool black = item.m_iGroupId == 1;
            int refusal = 0;
            if (!black && acceptedCount - blackCount >= m_iMaxContactCount) {
                refusal = DIR_ERR_CONTACT_LIST_FULL;
            } else if (black && blackCount >= m_iMaxBlackCount) {
                refusal = DIR_ERR_BLACKLIST_FULL;
            } else if (!names.insert(NameView(item.m_strDisplayName)).second) {
                refusal = DIR_ERR_CONTACT_EXISTED;
            }
            if (refusal) {
                Sundry_SetErrorId(refusal);
                loaded = false;
                it = items.erase(it);
                continue;
            }
            ++acceptedCount;
            if (black) ++blackCount;
            if (item.m_bFavorite) ++favoriteCount;
            arrival.push_back(&item);
            ++it;
        }
        // Files this model wrote are in order already.
        if (!std::is_sorted(items.begin(), items.end(), before)) items.sort(before);
    } catch (const std::bad_alloc&) {
        Sundry_SetErrorId(DIR_ERR_NO_MEMORY);
        return false;
    }

    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lockContactList);
        m_listContact.splice(m_listContact.end(), items);
        m_iBlackCount = blackCount;
        m_iFavoriteCount = favoriteCount;
        MyResetSearchKeys();
    }
    for (const ItemData* item : arrival) {
        if (collectNames) {
            AppendNames(*item, collectNames);
        } else {
            TellLedgerName(*item);
        }
    }
    return loaded;
}

// A list whose last save failed holds a change that is only in memory; the
// reload replaces it with the file, and says so.
void CContactGeneralModel::MyDropUnsavedGroups() {
    if (!m_bGroupDirty) return;
    DIR_LOG_WARN("Local contact: the reload replaces the groups; their unsaved change is dropped\n");
    m_bGroupDirty = false;
}

void CContactGeneralModel::MyDropUnsavedContacts() {
    if (!m_bContactDirty) return;
    DIR_LOG_WARN(
        "Local contact: the reload replaces the contacts; their unsaved change is dropped\n");
    m_bContactDirty = false;
}

bool CContactGeneralModel::ReloadGroupXml() {
    MyDropUnsavedGroups();
    bool cleared = MyClearGroupList();
    bool loaded = MyLoadGroupFromXmlFile(ContactXml::kGroupFileName);
    return cleared && loaded;
}

bool CContactGeneralModel::ReloadContactXml() {
    MyDropUnsavedContacts();
    bool cleared = MyClearContactList();
    bool loaded = MyLoadContactFromXmlFile(ContactXml::kContactFileName);
    MyResetSearchKeys();
    return cleared && loaded;
}

}  // namespace NS_DIRECTORY
