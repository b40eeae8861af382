// The caller name of a number over every downloaded directory, and the
// record behind a row name of the list the UI shows.
#include "BroadSoftLog.h"
#include "ContactBroadSoftModel.h"

namespace NS_DIRECTORY {

namespace {

// first + "," + last == name, without building the text.
bool isRowName(const std::string& name, const std::string& first, const std::string& last) {
    return name.size() == first.size() + 1 + last.size() &&
           name.compare(0, first.size(), first) == 0 && name[first.size()] == ',' &&
           name.compare(first.size() + 1, std::string::npos, last) == 0;
}

template <class Person>
bool personHas(const Person& person, const std::string& number) {
    return person.extension == number || person.number == number || person.mobile == number;
}

}  // namespace

std::string CContactBroadSoftModel::GetContactNameByNumber(const std::string& number) {
    BSFT_LOG_INFO("CContactBroadSoftModel::GetContactNameByNumber\n");
    std::string name;
    if (number.empty()) return name;
    std::list<std::string> urls;
    GetConfigureUrlList(&urls);
    ORL_BaseHelper::chCriticalSectionGuard guard(m_csLock);
    ReCreatAllContactList(urls);
    // A Personal entry is the user's own name for the number and ends the
    // walk; otherwise the last match in merged order names the caller.
    for (const ContactBroadSoftItemBase* item : m_pAllContactList->items) {
        if (item == nullptr) continue;
        if (const ContactBroadSoftPersonal* personal = Base2Personal(item)) {
            if (personal->number == number) return personal->name;
        } else if (const ContactBroadSoftGroup* group = Base2Group(item)) {
            if (personHas(*group, number)) name = group->firstName + "," + group->lastName;
        } else if (const ContactBroadSoftEnterprise* enterprise = Base2Enterprise(item)) {
            if (personHas(*enterprise, number)) {
                name = enterprise->firstName + "," + enterprise->lastName;
            }
        } else if (const ContactBroadSoftCommon* common = Base2Common(item)) {
            if (common->number == number) name = common->name;
        } else if (const ContactBroadSoftCustom* custom = Base2Custom(item)) {
            if (custom->number == number) name = custom->firstName + "," + custom->lastName;
        }
    }
    return name;
}

ContactBroadSoftItemBase* CContactBroadSoftModel::GetBroadSoftContactByName(
    const std::string& name) {
    if (name.empty()) return nullptr;
    ListItemData* list = MyFindItemData(m_strCurrentUrl);
    if (list == nullptr) return nullptr;
    for (ContactBroadSoftItemBase* item : list->items) {
        if (const ContactBroadSoftPersonal* personal = Base2Personal(item)) {
            if (personal->name == name) return item;
        } else if (const ContactBroadSoftCommon* common = Base2Common(item)) {
            if (common->name == name) return item;
        } else if (const ContactBroadSoftGroup* group = Base2Group(item)) {
            if (isRowName(name, group->firstName, group->lastName)) return item;
        } else if (const ContactBroadSoftEnterprise* enterprise = Base2Enterprise(item)) {
            if (isRowName(name, enterprise->firstName, enterprise->lastName)) return item;
        } else if (const ContactBroadSoftCustom* custom = Base2Custom(item)) {
            if (isRowName(name, custom->firstName, custom->lastName)) return item;
        }
    }
    return nullptr;
}

}  // namespace NS_DIRECTORY
