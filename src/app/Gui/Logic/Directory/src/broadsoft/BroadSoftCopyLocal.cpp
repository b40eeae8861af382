// Copies of a BroadSoft entry into the local contacts or their blacklist;
// the local model applies its own limits (full lists, a reload running).
#include "ContactBroadSoftModel.h"
#include "ContactGeneralModel.h"

namespace NS_DIRECTORY {

namespace {

const int kAllContactsGroup = 0;

// The local record of a BroadSoft entry; false for a kind that is not copied
// there.
bool toLocal(const ContactBroadSoftItemBase* item, bool black, ContactGeneralItemData& out) {
    out.Reset();
    const BroadSoftPersonFields* person = nullptr;
    if (const ContactBroadSoftGroup* group = Base2Group(item)) {
        person = group;
    } else if (const ContactBroadSoftEnterprise* enterprise = Base2Enterprise(item)) {
        if (black) return false;
        person = enterprise;
    }
    if (person != nullptr) {
        out.m_strDisplayName = person->lastName + "," + person->firstName;
        out.m_strOfficeNumber = person->mobile;
        out.m_strMobileNumber = person->number;
        return true;
    }
    if (const ContactBroadSoftPersonal* personal = Base2Personal(item)) {
        out.m_strDisplayName = personal->name;
        (black ? out.m_strOfficeNumber : out.m_strMobileNumber) = personal->number;
        return true;
    }
    if (const ContactBroadSoftCommon* common = Base2Common(item)) {
        if (black) return false;
        out.m_strDisplayName = common->name;
        out.m_strMobileNumber = common->number;
        return true;
    }
    return false;
}

}  // namespace

int CContactBroadSoftModel::MyCopyToLocal(const std::string& name, bool black) {
    const ContactBroadSoftItemBase* item = GetBroadSoftContactByName(name);
    if (item == nullptr) return -1;
    ContactGeneralItemData record;
    if (!toLocal(item, black, record)) return -1;
    CContactGeneralModel* local = CContactGeneralModel::GetInstance();
    if (local == nullptr) return -1;
    return black ? local->AddBlackContact(record)
                 : local->AddContactById(kAllContactsGroup, record);
}

int CContactBroadSoftModel::BroadSoft2Local(const std::string& name) {
    return MyCopyToLocal(name, false);
}

int CContactBroadSoftModel::BroadSoft2Black(const std::string& name) {
    return MyCopyToLocal(name, true);
}

}  // namespace NS_DIRECTORY
