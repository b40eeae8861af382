// Adding entries to a Personal directory: one upload document, POSTed; the
// entry joins the list (in name order) once the server has accepted it.
// Uploads go out one at a time, each written when the one before has ended,
// so that a second add cannot overwrite the document the first is sending.
#include <pugixml.hpp>
#include <sstream>

#include "BroadSoftLog.h"
#include "BroadSoftPersonal.h"
#include "CommonAPI.h"
#include "ContactBroadSoftModel.h"
#include "DirectoryNetwork.h"
#include "SundryError.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace NS_DIRECTORY {

namespace {

const char kXsiNamespace[] = "http://schema.broadsoft.com/xsi";

std::string lowerAscii(const std::string& text) {
    return CommonAPI_StringConvert(text, COMMONAPI_CONVERT_LOWER);
}

void addText(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

}  // namespace

bool CContactBroadSoftModel::AddContact2Personal(const ContactBroadSoftPersonal* entry) {
    if (entry == nullptr || entry->name.empty() || entry->number.empty()) return false;
    for (const BroadSoftConfigItem* item : m_vecConfig) {
        if (!item->url.empty() && IsPersonal(item->url) && !IsV1_0(item->url)) {
            return AddPersonal(item->url, *entry);
        }
    }
    return false;
}

bool CContactBroadSoftModel::AddPersonal(const std::string& url,
                                         const ContactBroadSoftPersonal& entry) {
    BSFT_LOG_INFO("CContactBroadSoftModel::AddPersonal\n");
    ListItemData* list = MyFindItemData(url);
    if (list == nullptr || list == m_pAllContactList) {
        BSFT_LOG_WARN("pList == NULL\n");
        return false;
    }
    if (list->status == BSFT_LIST_LOADED && MyIsNameTaken(url, list, entry.name, std::string())) {
        Sundry_SetErrorId(DIR_ERR_CONTACT_EXISTED);
        return false;
    }
    if (!IsNetworkConnected()) return false;
    PersonalRequest request;
    request.kind = BSFT_PERSONAL_UPLOAD;
    request.url = url;
    request.entry = entry;
    m_listPendingUpload.push_back(request);
    if (MyIsRequestInFlight(BSFT_PERSONAL_UPLOAD)) return true;
    return MyStartNextUpload(false);
}

// Starts the first waiting upload that can be started; those that cannot
// are reported (when asked) and dropped.
bool CContactBroadSoftModel::MyStartNextUpload(bool reportFailures) {
    while (!m_listPendingUpload.empty() && !MyIsRequestInFlight(BSFT_PERSONAL_UPLOAD)) {
        const PersonalRequest request = m_listPendingUpload.front();
        if (request.edit && !IsNetworkConnected()) {
            // Its old entry is deleted already: it waits for the next chance
            // (the refresh, or the next Personal request) instead of being
            // dropped.
            BSFT_LOG_WARN("BroadSoft: the new entry [%s] waits for the network\n",
                          request.entry.name.c_str());
            return false;
        }
        m_listPendingUpload.pop_front();
        if (SaveToFile(request.entry) &&
            MyExecPost(request.url, BSFT_PERSONAL_FILE_NAME, request.entry)) {
            return true;
        }
        BSFT_LOG_WARN("BroadSoft: upload of the Personal entry [%s] to [%s] not started\n",
                      request.entry.name.c_str(), request.url.c_str());
        if (reportFailures) {
            MyNotifyPage(request.url, request.url, BSFT_LIST_FAILED, NS_TA::TA_NOT_STARTED);
        }
    }
    return false;
}

bool CContactBroadSoftModel::SaveToFile(const ContactBroadSoftPersonal& entry) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("Personal");
    root.append_attribute("xmlns") = kXsiNamespace;
    addText(root, "startIndex", "1");
    addText(root, "numberOfRecords", "1");
    addText(root, "totalAvailableRecords", "1");
    pugi::xml_node item = root.append_child("entry");
    addText(item, "name", entry.name);
    addText(item, "number", entry.number);

    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string content = text.str();
    const std::string path = std::string(BSFT_PERSONAL_FILE_DIR) + BSFT_PERSONAL_FILE_NAME + ".xml";
    phoneMakeDirs(BSFT_PERSONAL_FILE_DIR);
    if (!ORL_FileHelper::orlWriteBinFile(path.c_str(), content.data(), content.size())) {
        BSFT_LOG_ERROR("BroadSoft: [%s] could not be written\n", path.c_str());
        return false;
    }
    return true;
}

bool CContactBroadSoftModel::MyExecPost(const std::string& url, const std::string& fileName,
                                        const ContactBroadSoftPersonal& entry) {
    if (!IsNetworkConnected()) return false;
    PersonalRequest request;
    request.kind = BSFT_PERSONAL_UPLOAD;
    request.url = url;
    request.entry = entry;
    return MyStartPersonalRequest(BSFT_PERSONAL_FILE_DIR + fileName + ".xml", url, request);
}

void CContactBroadSoftModel::MyOnUploadDone(const PersonalRequest& request, bool accepted,
                                            int error) {
    if (accepted) {
        MyInsertPersonal(request.url, request.entry);
    } else {
        BSFT_LOG_WARN("BroadSoft: [%s] refused the Personal entry [%s] (error %d)\n",
                      request.url.c_str(), request.entry.name.c_str(), error);
    }
    MyNotifyPage(request.url, request.url, accepted ? BSFT_LIST_LOADED : BSFT_LIST_FAILED, error);
    MyStartNextUpload(true);
}

// Into a loaded list, before the first entry whose lower-cased name sorts
// after the new one's; a list that is not loaded brings the entry itself
// with its download.
void CContactBroadSoftModel::MyInsertPersonal(const std::string& url,
                                              const ContactBroadSoftPersonal& entry) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_csLock);
    ListItemData* list = MyFindItemData(url);
    if (list == nullptr || list == m_pAllContactList || list->status != BSFT_LIST_LOADED) return;
    const std::string lowered = lowerAscii(entry.name);
    std::list<ContactBroadSoftItemBase*>::iterator at = list->items.end();
    for (std::list<ContactBroadSoftItemBase*>::iterator it = list->items.begin();
         it != list->items.end(); ++it) {
        const ContactBroadSoftPersonal* personal = Base2Personal(*it);
        if (personal == nullptr) continue;
        if (personal->name == entry.name && personal->number == entry.number) return;
        if (at == list->items.end() && lowerAscii(personal->name) > lowered) at = it;
    }
    const bool inserted = at != list->items.end();
    BSFT_LOG_INFO("AddPersonal:isSuc = %d\n", inserted ? 1 : 0);
    ContactBroadSoftPersonal* copy = new ContactBroadSoftPersonal();
    *copy = entry;
    list->items.insert(at, copy);
    list->Touch();
}

// Taken: a Personal entry of the list, or an entry on its way to the same
// directory, with the same lower-cased name; entries named exactly except
// (the one being renamed) do not count.
bool CContactBroadSoftModel::MyIsNameTaken(const std::string& url, const ListItemData* list,
                                           const std::string& name,
                                           const std::string& except) const {
    const std::string lowered = lowerAscii(name);
    const auto same = [&](const std::string& other) {
        return (except.empty() || other != except) && lowerAscii(other) == lowered;
    };
    if (list != nullptr) {
        for (const ContactBroadSoftItemBase* item : list->items) {
            const ContactBroadSoftPersonal* personal = Base2Personal(item);
            if (personal != nullptr && same(personal->name)) return true;
        }
    }
    for (const PersonalRequest& request : m_listPendingUpload) {
        if (request.url == url && same(request.entry.name)) return true;
    }
    for (const auto& flight : m_mapPersonalInFlight) {
        const PersonalRequest& request = flight.second;
        if (request.kind == BSFT_PERSONAL_UPLOAD && request.url == url &&
            same(request.entry.name)) {
            return true;
        }
    }
    for (const auto& edit : m_mapPendingEdit) {
        if (edit.first.compare(0, url.size() + 1, url + "/") == 0 && same(edit.second.name)) {
            return true;
        }
    }
    return false;
}

}  // namespace NS_DIRECTORY
