/*
 * This is the frame around the import readers, and the helpers they use to add groups. The
 * four-argument Import may check the file first, then notes what to keep, arms the object and
 * calls the reader's own one-argument Import. The reader calls MyStartChanges once its document
 * has proved usable, and only there are the old contacts and groups cleared. If that point was
 * reached, AfterImport marks both lists as changed, whatever the reader returned.
 */
#include "CommonAPI.h"
#include "ContactGeneralModel.h"
#include "XPort.h"
#include "XPortRead.h"

namespace NS_DIRECTORY {

const std::string& GetDefaultXportPath() {
    static const std::string path = std::string("/config/data/") + "contact_xported.xml";
    return path;
}

CXPortBase::CXPortBase()
    : m_bArmed(false), m_bKeepContacts(true), m_bKeepGroups(true), m_bStarted(false) {}

CXPortBase::~CXPortBase() {}

int CXPortBase::Import(const char* path, bool keepContacts, bool keepGroups, bool check) {
    const std::string file = path && *path ? std::string(path) : GetDefaultXportPath();
    if (check) {
        if (!IsXportFileReadable(file)) return XPORT_FAILED;
        CContactGeneralModel* model = CContactGeneralModel::GetInstance();
        int verdict = CommonAPI_CanContactFileImported(
            file, model ? model->GetMaxGroupCount() : 0, model ? model->GetMaxContactCount() : 0,
            model ? model->GetMaxBlackCount() : 0);
        // Any verdict but 0 goes to the caller as it is, before anything in the directory has
        // changed.
        if (verdict != 0) return verdict;
    }
    // The reader clears the directory only once its file proved readable.
    m_bArmed = true;
    m_bKeepContacts = keepContacts;
    m_bKeepGroups = keepGroups;
    m_bStarted = false;
    int result = Import(file.c_str());
    m_bArmed = false;
    // A file refused before MyStartChanges leaves no dirty marks; one that failed midway does,
    // since part of it may be in the directory.
    if (m_bStarted) AfterImport();
    m_bStarted = false;
    return result;
}

bool CXPortBase::MyStartChanges() {
    if (!CContactGeneralModel::GetInstance()) return false;
    // Unarmed, as when a reader's own Import is called directly, nothing is cleared; a second call
    // in one import does not clear again.
    if (!m_bArmed || m_bStarted) return true;
    m_bStarted = true;
    return BeforeImport(m_bKeepContacts, m_bKeepGroups);
}

bool CXPortBase::BeforeImport(bool keepContacts, bool keepGroups) {
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    if (!model) return false;
    if (!keepContacts) model->MyClearContactList();
    if (!keepGroups) {
        model->MyClearGroupList();
        // The default groups are made again before the reader adds those of the file.
        model->MyCreateDefaultGroup();
    }
    return true;
}

bool CXPortBase::AfterImport() {
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    if (!model) return false;
    model->MySetGroupDirty(true);
    model->MySetContactDirty(true);
    return true;
}

int CXPortBase::Export(const char* path) {
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    if (!model) return XPORT_FAILED;
    return model->ExportContactAndGroup(path ? std::string(path) : std::string()) ? XPORT_OK
                                                                                 : XPORT_FAILED;
}

int CXPortBase::MyAddImportedGroup(const std::string& name, const std::string& ring) {
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    if (!model) return -1;
    CContactGeneralModel::GroupData group;
    group.Reset();
    group.m_strDisplayName = name;
    group.m_strRing = ring;
    group.m_bReadOnly = false;
    group.m_iId = model->MyGenGroupId();
    if (group.m_iId < 0) return -1;
    return model->MyInsertGroup(group, false) < 0 ? -1 : group.m_iId;
}

// An unknown name becomes a new group without a ring, so readers add the file's group definitions
// before they resolve contacts. Group 0 is the answer when there is no model or the group cannot
// be added.
int CXPortBase::MyGroupIdByName(const std::string& name) {
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    if (!model) return 0;
    int id = model->MyGName2Id(name);
    if (id >= 0) return id;
    id = MyAddImportedGroup(name, std::string());
    return id < 0 ? 0 : id;
}

}  // namespace NS_DIRECTORY
