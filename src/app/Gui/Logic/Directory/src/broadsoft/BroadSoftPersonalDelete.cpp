// Deleting and editing Personal directory entries. Deletes go out one at a
// time from the pending-delete queue, the next when the one before has ended
// (accepted or not); an edit deletes the old entry and adds the new one once
// the server has accepted the delete. An entry leaves the list when the
// server has accepted its delete.
#include "BroadSoftLog.h"
#include "BroadSoftPersonal.h"
#include "ContactBroadSoftModel.h"
#include "DirectoryNetwork.h"
#include "SundryError.h"

namespace NS_DIRECTORY {

namespace {

// Merges names into queue by byte-wise order (each run keeps its own order
// where it is not sorted); names already in the queue go before equal ones.
void mergeNames(std::list<std::string>& queue, std::list<std::string>& names) {
    std::list<std::string>::iterator at = queue.begin();
    while (!names.empty()) {
        while (at != queue.end() && !(names.front() < *at)) ++at;
        queue.splice(at, names, names.begin());
    }
}

}  // namespace

bool CContactBroadSoftModel::DeleteContactsInPersonal(const std::list<std::string>& names,
                                                      const std::string& clickAction) {
    const std::string url = GetCofigUrl(clickAction);
    if (url.empty() || !IsPersonal(url) || IsV1_0(url)) return false;
    if (!BeforeDeleteList(url, names)) return false;
    // A delete on its way takes the queue on when it ends.
    if (MyIsRequestInFlight(BSFT_PERSONAL_DELETE)) return true;
    return DeletePersonal(url);
}

bool CContactBroadSoftModel::BeforeDeleteList(const std::string& url,
                                              const std::list<std::string>& names) {
    if (!IsNetworkConnected() || names.empty()) return false;
    const ListItemData* list = MyFindItemData(url);
    if (list == nullptr || list == m_pAllContactList) {
        BSFT_LOG_WARN("pList == NULL\n");
        return false;
    }
    if (!m_listPendingDelete.empty() && m_strPendingDeleteUrl != url) {
        BSFT_LOG_WARN("BroadSoft: deletes of [%s] still queued, [%s] refused\n",
                      m_strPendingDeleteUrl.c_str(), url.c_str());
        return false;
    }
    std::list<std::string> fresh;
    bool any = false;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        any = true;
        if (MyIsDeletePending(name)) continue;
        bool twice = false;
        for (const std::string& other : fresh) twice = twice || other == name;
        if (!twice) fresh.push_back(name);
    }
    if (!any) return false;
    m_strPendingDeleteUrl = url;
    mergeNames(m_listPendingDelete, fresh);
    return true;
}

bool CContactBroadSoftModel::MyIsDeletePending(const std::string& name) const {
    for (const std::string& queued : m_listPendingDelete) {
        if (queued == name) return true;
    }
    for (const auto& flight : m_mapPersonalInFlight) {
        if (flight.second.kind != BSFT_PERSONAL_UPLOAD && flight.second.name == name) return true;
    }
    return false;
}

// Starts the DELETE of the first queued name that can be started; names
// that cannot are reported and dropped, so that one never holds up the rest.
bool CContactBroadSoftModel::DeletePersonal(const std::string& url) {
    BSFT_LOG_INFO("CContactBroadSoftModel::DeletePersonal\n");
    while (!m_listPendingDelete.empty()) {
        const std::string name = m_listPendingDelete.front();
        m_listPendingDelete.pop_front();
        if (name.empty()) continue;
        if (MyExecDelete(url, name)) return true;
        BSFT_LOG_WARN("BroadSoft: DELETE of [%s] in [%s] not started\n", name.c_str(), url.c_str());
        MyNotifyPage(url, url, BSFT_LIST_FAILED, NS_TA::TA_NOT_STARTED);
    }
    return false;
}

void CContactBroadSoftModel::MyDeleteNext(const std::string& remoteUrl) {
    const size_t slash = remoteUrl.rfind('/');
    const std::string url = slash == std::string::npos ? remoteUrl : remoteUrl.substr(0, slash);
    const std::string name =
        slash == std::string::npos ? std::string() : remoteUrl.substr(slash + 1);
    BSFT_LOG_INFO("CContactBroadSoftModel::RetryMyExecDelete,strUrl = %s,strName = %s\n",
                  url.c_str(), name.c_str());
    DeletePersonal(m_strPendingDeleteUrl.empty() ? url : m_strPendingDeleteUrl);
}

bool CContactBroadSoftModel::MyExecDelete(const std::string& url, const std::string& name,
                                          bool forEdit) {
    if (!IsNetworkConnected() || name.empty()) return false;
    PersonalRequest request;
    request.kind = forEdit ? BSFT_PERSONAL_EDIT_DELETE : BSFT_PERSONAL_DELETE;
    request.url = url;
    request.name = name;
    return MyStartPersonalRequest("xxx", MyPersonalEntryUrl(url, name), request);
}

void CContactBroadSoftModel::MyOnDeleteDone(const PersonalRequest& request, bool accepted,
                                            int error, const std::string& remoteUrl) {
    BSFT_LOG_INFO("Url = %s\n", remoteUrl.c_str());
    if (accepted) {
        MyErasePersonal(request.url, request.name, false);
    } else {
        BSFT_LOG_WARN("BroadSoft: [%s] refused to delete [%s] (error %d)\n", request.url.c_str(),
                      request.name.c_str(), error);
    }
    MyNotifyPage(request.url, request.url, accepted ? BSFT_LIST_LOADED : BSFT_LIST_FAILED, error);
    if (!m_listPendingDelete.empty()) MyDeleteNext(remoteUrl);
}

bool CContactBroadSoftModel::MyErasePersonal(const std::string& url, const std::string& name,
                                             bool last) {
    ListItemData* list = MyFindItemData(url);
    if (list == nullptr || list == m_pAllContactList) return false;
    ContactBroadSoftItemBase* found = nullptr;
    for (ContactBroadSoftItemBase* item : list->items) {
        const ContactBroadSoftPersonal* personal = Base2Personal(item);
        if (personal == nullptr || personal->name != name) continue;
        found = item;
        if (!last) break;
    }
    return found != nullptr && MyEraseRecord(url, found);
}

bool CContactBroadSoftModel::EditPersonalContact(const std::string& clickAction,
                                                 const std::string& oldName,
                                                 const ContactBroadSoftPersonal& entry) {
    const std::string url = GetCofigUrl(clickAction);
    if (url.empty() || !IsPersonal(url) || IsV1_0(url)) return false;
    return EditPersonal(url, oldName, entry);
}

bool CContactBroadSoftModel::EditPersonal(const std::string& url, const std::string& oldName,
                                          const ContactBroadSoftPersonal& entry) {
    BSFT_LOG_INFO("CContactBroadSoftModel::EditPersonal\n");
    if (!IsNetworkConnected()) {
        Sundry_SetErrorId(DIR_ERR_NETWORK_NOT_READY);
        return false;
    }
    const ListItemData* list = MyFindItemData(url);
    if (list == nullptr || list == m_pAllContactList) {
        BSFT_LOG_WARN("pList == NULL\n");
        return false;
    }
    // The add that ends the edit would refuse these after the old entry was
    // already gone.
    if (oldName.empty() || entry.name.empty() || entry.number.empty()) return false;
    if (MyIsNameTaken(url, list, entry.name, oldName)) {
        Sundry_SetErrorId(DIR_ERR_CONTACT_EXISTED);
        BSFT_LOG_INFO("CContactBroadSoftModel::EditPersonal Found ReName Contact!\n");
        return false;
    }
    bool found = false;
    for (const ContactBroadSoftItemBase* item : list->items) {
        const ContactBroadSoftPersonal* personal = Base2Personal(item);
        found = found || (personal != nullptr && personal->name == oldName);
    }
    if (!found) return false;
    const std::string key = MyPersonalEntryUrl(url, oldName);
    if (m_mapPendingEdit.count(key) != 0 || MyIsDeletePending(oldName)) {
        BSFT_LOG_WARN("BroadSoft: [%s] is being changed already\n", oldName.c_str());
        return false;
    }
    if (!MyExecDelete(url, oldName, true)) return false;
    m_mapPendingEdit[key] = entry;
    return true;
}

void CContactBroadSoftModel::MyOnEditDeleteDone(const PersonalRequest& request, bool accepted,
                                                int error, const std::string& remoteUrl) {
    BSFT_LOG_INFO("Url = %s\n", remoteUrl.c_str());
    std::map<std::string, ContactBroadSoftPersonal>::iterator it =
        m_mapPendingEdit.find(MyPersonalEntryUrl(request.url, request.name));
    if (it == m_mapPendingEdit.end()) return;
    const ContactBroadSoftPersonal entry = it->second;
    m_mapPendingEdit.erase(it);
    if (!accepted) {
        // The old entry stays on the server: adding the new one too would
        // leave both there.
        BSFT_LOG_WARN("BroadSoft: [%s] refused to delete [%s] (error %d), edit not made\n",
                      request.url.c_str(), request.name.c_str(), error);
        MyNotifyPage(request.url, request.url, BSFT_LIST_FAILED, error);
        return;
    }
    MyErasePersonal(request.url, request.name, true);
    // The old entry is gone from the server: the new one is queued whatever
    // became of the list or the network meanwhile, and goes out as soon as
    // an upload can (MyStartNextUpload keeps it while the network is down).
    PersonalRequest upload;
    upload.kind = BSFT_PERSONAL_UPLOAD;
    upload.url = request.url;
    upload.entry = entry;
    upload.edit = true;
    m_listPendingUpload.push_back(upload);
    if (!MyIsRequestInFlight(BSFT_PERSONAL_UPLOAD)) MyStartNextUpload(true);
    MyNotifyPage(request.url, request.url, BSFT_LIST_LOADED, 0);
}

}  // namespace NS_DIRECTORY
