/*
 * Loads or saves the group file and the contact file as one task action. Exec picks the direction
 * by IsRead, and m_bGroupDirty and m_bItemDirty say which of the two parts take part. Loading
 * fills m_listGroup and m_listItem, leaving out entries with empty or repeated names and sorting
 * by name, apart from the two fixed groups; saving writes the lists out as they stand. File layout
 * and path conversion are left to ContactXml, so the work here is order, limits and error codes.
 * The paths and flags have to be set before Exec runs.
 */
#include "ContactLocalSaveAction.h"

#include <pugixml.hpp>
#include <string_view>
#include <unordered_set>

#include "ContactXmlFormat.h"
#include "DirectoryLog.h"
#include "HeldAction.h"
#include "NameOrder.h"

namespace NS_DIRECTORY {

namespace {

const NS_TA::TaskActionErrorType kNoRootCreated = 40;
const NS_TA::TaskActionErrorType kReadException = 43;
const NS_TA::TaskActionErrorType kNoRootElement = 45;
// Set while a load or save runs, so that a part not asked for, which sets
// nothing, leaves the action failed.
const NS_TA::TaskActionErrorType kNotDone = NS_TA::TA_FILE_OPERATE_FAILED;
// Does not count the two fixed groups, so a loaded list holds at most 50.
const size_t kMaxUserGroups = 48;

NS_TA::TaskActionErrorType SaveErrorType(ContactXml::SaveResult result) {
    return result == ContactXml::SAVE_NO_ROOT ? kNoRootCreated : NS_TA::TA_FILE_OPERATE_FAILED;
}

}  // namespace

// Equal names compare false both ways, as a sort needs; list::sort is stable, so such entries keep
// their file order.
bool CompareGroup(const CContactGeneralModel::GroupData& a,
                  const CContactGeneralModel::GroupData& b) {
    return CompareNames(a.m_strDisplayName, b.m_strDisplayName) < 0;
}

bool CompareItem(const CContactGeneralModel::ItemData& a, const CContactGeneralModel::ItemData& b) {
    return CompareNames(a.m_strDisplayName, b.m_strDisplayName) < 0;
}

CContactLocalSaveAction::CContactLocalSaveAction() : m_bGroupDirty(false), m_bItemDirty(false) {
    m_eRequestType = NS_TA::TA_REQUEST_LOCAL_CONTACT_RELOAD;
}

CContactLocalSaveAction::~CContactLocalSaveAction() {}

bool CContactLocalSaveAction::Exec() { return IsRead() ? Load() : Save(); }

bool CContactLocalSaveAction::Load() {
    SetTaskActionErrorType(kNotDone);
    // Both parts run even when the first fails, so one list may be filled although the action
    // fails. When both set an error the later one stays: 45 from the groups and 43 from the
    // contacts leaves 43.
    bool groupLoaded = LoadGroup();
    bool itemLoaded = LoadItem();
    if (groupLoaded && itemLoaded) SetTaskActionErrorType(NS_TA::TA_NO_ERROR);
    DIR_LOG_INFO("CContactLocalSaveAction::Load isGroupSucc[%d] isItemSucc[%d]\n", groupLoaded,
                 itemLoaded);
    return groupLoaded && itemLoaded;
}

bool CContactLocalSaveAction::Save() {
    SetTaskActionErrorType(kNotDone);
    bool groupSaved = SaveGroup();
    bool itemSaved = SaveItem();
    if (groupSaved && itemSaved) SetTaskActionErrorType(NS_TA::TA_NO_ERROR);
    return groupSaved && itemSaved;
}

bool CContactLocalSaveAction::LoadGroup() {
    DIR_LOG_INFO("CContactLocalSaveAction::LoadGroup begin\n");
    // Cleared before the flag is checked, so a load that does not ask for groups also drops what
    // the list held.
    m_listGroup.clear();
    if (!m_bGroupDirty) return false;
    DIR_LOG_INFO("CContactLocalSaveAction::LoadGroup GroupFile[%s]\n", m_strGroupFilePath.c_str());
    try {
        pugi::xml_document doc;
        // The result is not needed: a file that could not be read leaves doc empty, so the root
        // test below catches it and reports 45.
        ContactXml::LoadDocument(m_strGroupFilePath, doc);
        pugi::xml_node root = doc.child(ContactXml::kGroupRoot);
        if (!root) {
            SetTaskActionErrorType(kNoRootElement);
            return false;
        }
        // Groups 0 and 1 not in the file are made; a later one of the same id
        // replaces an earlier one.
        std::unordered_set<std::string> names;
        CContactGeneralModel::GroupData all = ContactXml::MakeFixedGroup(0);
        CContactGeneralModel::GroupData black = ContactXml::MakeFixedGroup(1);
        for (pugi::xml_node node : root.children(ContactXml::kGroupNode)) {
            CContactGeneralModel::GroupData group;
            // ReadGroup keeps the record's value where an attribute is absent, so the record must
            // start from its defaults.
            group.Reset();
            ContactXml::ReadGroup(node, group);
            // The name is checked before the id, so an entry repeating an earlier name is dropped
            // even when its id is 0 or 1.
            if (group.m_strDisplayName.empty() || !names.insert(group.m_strDisplayName).second)
                continue;
            if (group.m_iId == 0) {
                all = group;
            } else if (group.m_iId == 1) {
                black = group;
            } else {
                m_listGroup.push_back(group);
            }
        }
        m_listGroup.sort(CompareGroup);
        // Cut after sorting and before the fixed groups join: of 50 user groups the last two by
        // name are lost, while groups 0 and 1 stay, first and last.
        if (m_listGroup.size() > kMaxUserGroups) m_listGroup.resize(kMaxUserGroups);
        m_listGroup.push_front(all);
        m_listGroup.push_back(black);
    } catch (const std::bad_alloc&) {
        DIR_LOG_INFO("CContactLocalSaveAction::LoadGroup Fail to load file[%s]\n",
                     m_strGroupFilePath.c_str());
        m_listGroup.clear();
        SetTaskActionErrorType(kReadException);
        return false;
    }
    DIR_LOG_INFO("CContactLocalSaveAction::LoadGroup end\n");
    return true;
}

bool CContactLocalSaveAction::LoadItem() {
    DIR_LOG_INFO("CContactLocalSaveAction::LoadItem begin\n");
    m_listItem.clear();
    if (!m_bItemDirty) return false;
    DIR_LOG_INFO("CContactLocalSaveAction::LoadItem File[%s]\n", m_strItemFilePath.c_str());
    try {
        pugi::xml_document doc;
        ContactXml::LoadDocument(m_strItemFilePath, doc);
        pugi::xml_node root = doc.child(ContactXml::kContactRoot);
        if (!root) {
            SetTaskActionErrorType(kNoRootElement);
            return false;
        }
        // The views point into the strings held by the list's nodes. This works because a
        // std::list does not move its elements; a vector would leave them dangling as it grows.
        std::unordered_set<std::string_view> names;
        for (pugi::xml_node node : root.children(ContactXml::kContactNode)) {
            m_listItem.emplace_back();
            ContactXml::ReadContact(node, m_listItem.back());
            const std::string& name = m_listItem.back().m_strDisplayName;
            // Only an entry whose name was not inserted is popped, so no view of a removed string
            // stays in the set.
            if (name.empty() || !names.insert(std::string_view(name)).second) m_listItem.pop_back();
        }
        m_listItem.sort(CompareItem);
    } catch (const std::bad_alloc&) {
        DIR_LOG_INFO("CContactLocalSaveAction::LoadItem Fail to load file[%s]\n",
                     m_strItemFilePath.c_str());
        m_listItem.clear();
        SetTaskActionErrorType(kReadException);
        return false;
    }
    DIR_LOG_INFO("CContactLocalSaveAction::LoadItem end\n");
    return true;
}

bool CContactLocalSaveAction::SaveGroup() {
    if (!m_bGroupDirty) return false;
    ContactXml::SaveResult result = ContactXml::SaveGroups(m_strGroupFilePath, m_listGroup);
    if (result != ContactXml::SAVE_OK) {
        DIR_LOG_ERROR("CContactLocalSaveAction::SaveGroup [%s]: %s\n", m_strGroupFilePath.c_str(),
                      ContactXml::SaveResultText(result));
        SetTaskActionErrorType(SaveErrorType(result));
        return false;
    }
    return true;
}

bool CContactLocalSaveAction::SaveItem() {
    DIR_LOG_INFO("CContactLocalSaveAction::SaveItem()\n");
    if (!m_bItemDirty) return false;
    ContactXml::SaveResult result = ContactXml::SaveContacts(m_strItemFilePath, m_listItem);
    if (result != ContactXml::SAVE_OK) {
        DIR_LOG_ERROR("CContactLocalSaveAction::SaveItem [%s]: %s\n", m_strItemFilePath.c_str(),
                      ContactXml::SaveResultText(result));
        SetTaskActionErrorType(SaveErrorType(result));
        return false;
    }
    return true;
}

}  // namespace NS_DIRECTORY

NS_DIRECTORY::CContactLocalSaveAction* Directory_CreateLocalSaveAction() {
    return NS_DIRECTORY::CreateHeldAction<NS_DIRECTORY::CContactLocalSaveAction>();
}

// Drops the reference taken at creation instead of deleting; null is accepted.
void Directory_DestroyLocalSaveAction(NS_DIRECTORY::CContactLocalSaveAction* action) {
    NS_DIRECTORY::ReleaseHeldAction(action);
}
