// Requests of the BroadSoft call log lists, their downloads and completions.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "BSLedgerModel.h"
#include "CommonAPI.h"
#include "LedgerDefine.h"
#include "LedgerLog.h"
#include "LedgerModel.h"
#include "SundryStatus.h"
#include "BackLight.h"
#include "devNetwork.h"
#include "orl_msg.h"
#include "orl_root.h"

namespace NS_LEDGER {

namespace {

// Turns a click action into a page of a BroadSoft list, downloading the list first when the cache
// does not hold it. GetLogListByClickAction finds the URL, MyMakeReadyForDownload gives its cache
// entry a state, and MyExecDownload starts a transfer into a private temporary file.
// OnTaskActionCallback later parses that file, sets the final state and tells the UI, which has to
// ask again to get the rows. The methods share m_mapCache (lists by URL), m_mapInFlight (started
// actions) and m_mapRun (the run each list is waiting for); a completion counts only when all
// three agree.
const char kTempFolder[] = "/tmp/bs_ledger";

// Every download gets a file of its own, made with mkstemps in a folder only
// this user may enter; the phone path, or "" when that cannot be done safely.
std::string createTempFile() {
    // The parent has to exist first, because mkdir below creates one level only.
    if (!phoneMakeDirs("/tmp")) return std::string();
    const std::string folder = phoneRealPath(kTempFolder);
    // A folder left by an earlier download is the normal case, so EEXIST goes on to the checks
    // below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
    struct stat st;
    // lstat does not follow a symbolic link, so a link in place of the folder fails S_ISDIR. The
    // mode test refuses any right for group or others: 0700 & 077 is 0, while 0755 & 077 is 055
    // and is refused.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        return std::string();
    }
    std::string pattern = folder + "/BroadSoftLedger.XXXXXX.xml";
    // mkstemps overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // The 4 is the length of ".xml", the suffix that mkstemps leaves unchanged after the X
    // characters.
    const int fd = ::mkstemps(buffer.data(), 4);
    if (fd < 0) return std::string();
    ::close(fd);
    const std::string made(buffer.data());
    // The file was made under the real path, but callers work with phone paths, so only the last
    // part, slash included, is joined to kTempFolder. removeTempFile and the parser translate it
    // again.
    return std::string(kTempFolder) + made.substr(made.rfind('/'));
}

void removeTempFile(const std::string& phonePath) {
    if (!phonePath.empty()) ::unlink(phoneRealPath(phonePath).c_str());
}

bool schemeAllowed(const std::string& url) {
    return url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0;
}

}  // namespace

// Returns at once in every case: BS_LEDGER_COPIED with a page from the cache,
// BS_LEDGER_DOWNLOADING while a transfer runs, or a code saying why there is neither. Only a list
// in state LOADED is copied.
int CBSLedgerModel::GetLogListByClickAction(LedgerSimpleListData* list,
                                            const std::string& clickAction, const std::string&,
                                            bool refresh) {
    if (list == nullptr || clickAction.empty()) return BS_LEDGER_BAD_REQUEST;
    const int index = CommonAPI_ParseIdByClickAction(clickAction, "broadsoft_ledger_x");
    // A refresh drops the cached lists of all URLs, not just this one, and does so even if the
    // index turns out to have no list.
    if (refresh) MyClearMap();
    const BroadSoftConfigItem* item = GetConfigDataByIndex(index);
    if (item == nullptr || item->url.empty()) return BS_LEDGER_NO_LIST;
    const std::string url = item->url;
    // CancelDownload and GetLogDetailByIndex work on this URL, so it is set before the network
    // test and stays set when that test fails.
    m_strCurrentUrl = url;
    // Tested before the cache is looked at, so without a network even a loaded list is not shown.
    if (!netIsNetworkReady()) return BS_LEDGER_NETWORK_NOT_READY;

    switch (MyMakeReadyForDownload(url)) {
        case LIST_STATE_DOWNLOADING:
            return BS_LEDGER_DOWNLOADING;
        case LIST_STATE_READY:
            return MyExecDownload(url, false) == LIST_STATE_DOWNLOADING ? BS_LEDGER_DOWNLOADING
                                                                         : BS_LEDGER_NOT_STARTED;
        case LIST_STATE_LOADED:
            // Positions 0 and 2 of the configured lists are all calls and missed calls. Showing
            // either one means the user has seen the missed calls, so the local counter, the
            // status entry and the backlight event are cleared.
            if (index == 0 || index == 2) {
                CLedgerModel* local = CLedgerModel::GetInstance();
                if (local != nullptr) local->ResetMissedCall();
                Sundry_RemoveStatus(12);
                backlight_RegisterEvent(BACK_LIGHT_MISSCALL, false);
            }
            return MyCopyList(m_mapCache[url], list) ? BS_LEDGER_COPIED : BS_LEDGER_BAD_REQUEST;
        default:
            return BS_LEDGER_BAD_REQUEST;
    }
}

// Leaves a running or loaded list as it is, so a second request neither starts a second transfer
// nor fetches a loaded list again. A failed or cancelled one goes back to READY and is tried anew.
int CBSLedgerModel::MyMakeReadyForDownload(const std::string& url) {
    // A reference to the map slot, so the new list is stored in the cache by the assignment below.
    // The slot is null for a new URL and after MyRemoveListByUrl.
    ListItemData*& list = m_mapCache[url];
    if (list == nullptr) {
        list = new ListItemData();
        list->m_iState = LIST_STATE_READY;
    } else if (list->m_iState != LIST_STATE_DOWNLOADING && list->m_iState != LIST_STATE_LOADED) {
        list->m_iState = LIST_STATE_READY;
    }
    return list->m_iState;
}

// Needs a list that MyMakeReadyForDownload has put in state READY; for any other state it returns
// FAILED and leaves the list untouched. Each later failure marks the list FAILED and removes what
// was made so far.
int CBSLedgerModel::MyExecDownload(const std::string& url, bool sync) {
    std::map<std::string, ListItemData*>::iterator it = m_mapCache.find(url);
    if (it == m_mapCache.end() || it->second == nullptr ||
        it->second->m_iState != LIST_STATE_READY) {
        return LIST_STATE_FAILED;
    }
    ListItemData* list = it->second;
    // Only plain and TLS HTTP are spoken; anything else in the server type
    // fails the request here.
    if (!schemeAllowed(url)) {
        LEDGER_LOG_WARN("Ledger: scheme of [%s] not supported\n", url.c_str());
        list->m_iState = LIST_STATE_FAILED;
        return LIST_STATE_FAILED;
    }
    const std::string localPath = createTempFile();
    if (localPath.empty()) {
        LEDGER_LOG_ERROR("Ledger: no private download file under [%s]\n", kTempFolder);
        list->m_iState = LIST_STATE_FAILED;
        return LIST_STATE_FAILED;
    }
    LEDGER_LOG_INFO("Ledger: ExecDownload localPath[%s], remoteUrl[%s]\n", localPath.c_str(),
                    url.c_str());
    NS_TA::CNetworkFileAction* action = TaskAction_CreateNetworkFileAction(localPath, url);
    if (action == nullptr) {
        removeTempFile(localPath);
        list->m_iState = LIST_STATE_FAILED;
        return LIST_STATE_FAILED;
    }
    list->m_iState = LIST_STATE_DOWNLOADING;
    action->SetRead(true);
    action->SetSync(sync);
    action->SetUsername(m_strUserId);
    action->SetPassword(m_strPassword);
    action->SetCallback(this);
    InFlight flight;
    flight.url = url;
    flight.list = list;
    // The run number tells apart transfers that the list pointer cannot. If a refresh deletes a
    // list during run 5 and a new list gets the same address for run 6, the completion of run 5
    // still does not match.
    flight.run = ++m_nRun;
    m_mapRun[list] = flight.run;
    // Both maps are filled before the action starts, so its completion finds them however soon it
    // comes.
    m_mapInFlight[action] = flight;
    if (TaskAction_ExecAction(action)) return LIST_STATE_DOWNLOADING;
    // Never started: the list is marked failed so that the next request
    // tries again rather than waiting for a completion that never comes.
    m_mapInFlight.erase(action);
    m_mapRun.erase(list);
    removeTempFile(localPath);
    TaskAction_DestroyNetworkFileAction(action);
    list->m_iState = LIST_STATE_FAILED;
    return LIST_STATE_FAILED;
}

// Does not stop the transfer; it only makes the list stop waiting for it. The entry in
// m_mapInFlight stays, so the late completion still removes its temporary file and destroys the
// action.
bool CBSLedgerModel::CancelDownload() {
    std::map<std::string, ListItemData*>::iterator it = m_mapCache.find(m_strCurrentUrl);
    if (it == m_mapCache.end() || it->second == nullptr) return false;
    it->second->m_iState = LIST_STATE_CANCELLED;
    m_mapRun.erase(it->second);
    return true;
}

void CBSLedgerModel::OnTaskActionCallback(NS_TA::CTaskAction* action) {
    if (action == nullptr || action->GetRequestType() != NS_TA::TA_REQUEST_NETWORK_FILE) return;
    NS_TA::CNetworkFileAction* net = static_cast<NS_TA::CNetworkFileAction*>(action);
    InFlight flight;
    std::map<const NS_TA::CTaskAction*, InFlight>::iterator f = m_mapInFlight.find(action);
    const bool tracked = f != m_mapInFlight.end();
    if (tracked) {
        flight = f->second;
        // Erased whatever the outcome: the action is destroyed below, and a later one could get
        // the same address.
        m_mapInFlight.erase(f);
    }
    const std::string url = net->GetFilePathRemote();
    const std::string localPath = net->GetFilePath();

    std::map<std::string, ListItemData*>::iterator it = m_mapCache.find(url);
    ListItemData* list = it != m_mapCache.end() ? it->second : nullptr;
    std::map<const ListItemData*, unsigned>::iterator run = m_mapRun.find(list);
    // The list must still be the cached one for this URL, be waiting for exactly this run and be
    // in state DOWNLOADING. The pointer in the flight record is only compared, never followed,
    // since that list may be deleted by now.
    const bool current = tracked && list != nullptr && list == flight.list &&
                         run != m_mapRun.end() && run->second == flight.run &&
                         list->m_iState == LIST_STATE_DOWNLOADING;
    if (!current) {
        LEDGER_LOG_INFO("Ledger: download of [%s] for a list replaced or cancelled, dropped\n",
                        url.c_str());
    } else {
        m_mapRun.erase(run);
        // The result sent to the UI: 1 for a loaded list, 401 for a refused login, 0 for any other
        // failure, including a reply that does not parse.
        long result = 0;
        if (!net->IsOperationSucceed()) {
            list->m_iState = LIST_STATE_FAILED;
            LEDGER_LOG_INFO("Error Type:%d\n", static_cast<int>(net->GetTaskActionErrorType()));
            if (net->GetTaskActionErrorType() == NS_TA::TA_HTTP_AUTH_FAILED) result = 401;
        } else if (MyLoadDataFromFile(list, localPath)) {
            list->m_iState = LIST_STATE_LOADED;
            result = 1;
        } else {
            LEDGER_LOG_WARN("MyLoadDataFromFile Fail!\n");
            list->m_iState = LIST_STATE_FAILED;
        }
        // The length counts the terminating null, so the receiver gets the URL as a complete C
        // string.
        OrlMsgHandler_NotifyAppEx(false, BROADSOFT_CALL_LOG_DOWNLOAD_RESULT, 0,
                                  static_cast<LPARAM>(result), static_cast<int>(url.size() + 1),
                                  url.c_str());
    }
    // The path is deleted only for an action started by MyExecDownload, which made the file
    // itself.
    if (tracked) removeTempFile(localPath);
    TaskAction_DestroyNetworkFileAction(net);
}

}  // namespace NS_LEDGER
