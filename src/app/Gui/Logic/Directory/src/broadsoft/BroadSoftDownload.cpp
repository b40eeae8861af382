// Starting downloads: lists marked for download, the actions with the XSI
// credentials, and the temporary files they write.
#include <cstdio>

#include "BroadSoftLog.h"
#include "ContactBroadSoftModel.h"
#include "RemoteTempFile.h"

namespace NS_DIRECTORY {

namespace {
const int kRotatingTempFiles = 5;
const char kTempStem[] = "BroadSoftDirectory_";
}  // namespace

// The number still rotates 1, 2, 3, 4, 0 as the stem of the name; the file
// itself is made afresh (mkstemps) in the directory's private folder, so that
// no two downloads share one and no other user can plant a link on the name.
std::string CContactBroadSoftModel::MyCreateTempFile() {
    m_nTempFileIndex = (m_nTempFileIndex + 1) % kRotatingTempFiles;
    return RemoteCreateTempFile(kTempStem + std::to_string(m_nTempFileIndex));
}

void CContactBroadSoftModel::MyRemoveTempFile(const std::string& phonePath) {
    const std::string prefix = std::string(kRemoteTempFolder) + "/" + kTempStem;
    if (phonePath.compare(0, prefix.size(), prefix) == 0) RemoteRemoveTempFile(phonePath);
}

NS_TA::CNetworkFileAction* CContactBroadSoftModel::MyCreateRead(const std::string& url, int kind,
                                                                ListItemData* list) {
    const std::string path = MyCreateTempFile();
    if (path.empty()) return nullptr;
    NS_TA::CNetworkFileAction* action = TaskAction_CreateNetworkFileAction(path, url);
    if (action == nullptr) {
        MyRemoveTempFile(path);
        return nullptr;
    }
    action->SetRead(true);
    action->SetUsername(m_strUserId);
    action->SetPassword(m_strPassword);
    action->SetSync(false);
    action->SetCallback(this);
    InFlight flight;
    flight.kind = kind;
    flight.listSerial = list != nullptr ? list->serial : 0;
    flight.epoch = list != nullptr ? list->epoch : 0;
    m_mapInFlight[action] = flight;
    return action;
}

bool CContactBroadSoftModel::MyStart(NS_TA::CNetworkFileAction* action) {
    if (TaskAction_ExecAction(action)) return true;
    BSFT_LOG_WARN("BroadSoft: download of [%s] not started\n", action->GetFilePathRemote().c_str());
    InFlight ignored;
    MyTakeFlight(action, &ignored);
    MyRemoveTempFile(action->GetFilePath());
    TaskAction_DestroyNetworkFileAction(action);
    return false;
}

bool CContactBroadSoftModel::MyTakeFlight(NS_TA::CTaskAction* action, InFlight* flight) {
    std::map<const NS_TA::CTaskAction*, InFlight>::iterator it = m_mapInFlight.find(action);
    if (it == m_mapInFlight.end()) return false;
    *flight = it->second;
    m_mapInFlight.erase(it);
    return true;
}

// A server search's list stays cached under its query URL; only the latest
// ones are kept. The oldest give way, unless one is the current list or is
// being downloaded (its download may still finish it).
void CContactBroadSoftModel::MyKeepSearchList(const std::string& url) {
    m_listSearchUrls.remove(url);
    m_listSearchUrls.push_back(url);
    for (std::list<std::string>::iterator it = m_listSearchUrls.begin();
         it != m_listSearchUrls.end() &&
         static_cast<int>(m_listSearchUrls.size()) > kMaxSearchLists;) {
        const ListItemData* old = MyFindItemData(*it);
        if (old == nullptr) {
            it = m_listSearchUrls.erase(it);
        } else if (*it == url || *it == m_strCurrentUrl || old->status == BSFT_LIST_DOWNLOADING) {
            ++it;
        } else {
            BSFT_LOG_INFO("BroadSoft: search list [%s] dropped from the cache\n", it->c_str());
            MyRemoveListByUrl(*it);
            it = m_listSearchUrls.erase(it);
        }
    }
}

int CContactBroadSoftModel::MyMakeReadyForDownload(const std::string& url) {
    ListItemData* list = MyFindItemData(url);
    if (list == nullptr) {
        BSFT_LOG_INFO("pData == NULL\n");
        list = new ListItemData();
        m_mapUrlList[url] = list;
        BSFT_LOG_INFO("CContactBroadSoftModel::MyMakeReadyForDownload,strUrl = %s\n", url.c_str());
        list->status = BSFT_LIST_WANTED;
        if (url.find('?') != std::string::npos) MyKeepSearchList(url);
    } else if (list->status != BSFT_LIST_DOWNLOADING && list->status != BSFT_LIST_LOADED) {
        list->status = BSFT_LIST_WANTED;
    }
    return list->status;
}

int CContactBroadSoftModel::MyExecDownload(const std::string& url, bool notifyUi, bool sync) {
    std::string key = url;
    FilterParameters(key);
    ListItemData* list = MyFindItemData(key);
    if (list == nullptr || list == m_pAllContactList || list->status != BSFT_LIST_WANTED) {
        return BSFT_LIST_FAILED;
    }
    // A download from the first page starts the list afresh: the records of an
    // earlier, broken-off or cancelled, run would otherwise be listed twice.
    if (url == key) {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_csLock);
        MyForgetRecords(list);
        list->totalAvailableRecords = 0;
        list->numberOfRecords = 0;
    }
    NS_TA::CNetworkFileAction* action = MyCreateRead(url, FLIGHT_PAGE, list);
    if (action == nullptr) return BSFT_LIST_FAILED;
    action->SetSendMess2UI(notifyUi);
    list->status = BSFT_LIST_DOWNLOADING;
    action->SetSync(sync);
    if (MyStart(action)) return BSFT_LIST_DOWNLOADING;
    // Never started: the list is not left "downloading" for ever, so that the
    // next query tries again.
    list->status = BSFT_LIST_FAILED;
    return BSFT_LIST_FAILED;
}

}  // namespace NS_DIRECTORY
