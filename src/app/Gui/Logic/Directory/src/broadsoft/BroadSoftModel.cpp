// The BroadSoft directory model: its life, the start-up probe, reloads and
// refreshes.
#include <climits>

#include "BroadSoftLog.h"
#include "BroadSoftPersonal.h"
#include "ContactBSTSearchHelper.h"
#include "ContactBroadSoftModel.h"
#include "DirectoryNetwork.h"
#include "SundryError.h"
#include "configParser.h"
#include "talkCallOut.h"
#include "talkLogic.h"

namespace NS_DIRECTORY {

// Takes the directory through a repeating cycle: load the fixed entries, probe the server with one
// read, and on success set up the configuration and request the directories. The timer restarts
// the cycle through ReloadConfigure, which clears the old state and goes back to PreLoad.
// m_bServerReady and m_pProbe tell the timer how far the cycle has come. A probe that fails or
// cannot start arms the timer again, so a later tick can retry.
CContactBroadSoftModel* CContactBroadSoftModel::m_pInst = nullptr;

CContactBroadSoftModel* CContactBroadSoftModel::GetInstance() {
    if (m_pInst == nullptr) m_pInst = new CContactBroadSoftModel();
    return m_pInst;
}

CContactBroadSoftModel::CContactBroadSoftModel()
    : m_pSearcher(nullptr),
      m_pAllContactList(nullptr),
      m_nTempFileIndex(0),
      m_bEnterpriseConfigured(false),
      m_bServerReady(false),
      m_pProbe(nullptr),
      m_pCatalogue(nullptr),
      m_bCatalogueStarted(false),
      m_bMergedValid(false) {
    // Runs while m_pAllContactList is still null, so nothing reached from PreLoad may rely on the
    // merged list.
    PreLoad(true);
    m_pAllContactList = new ListItemData();
    m_mapUrlList[BSFT_ALL_CONTACT] = m_pAllContactList;
}

CContactBroadSoftModel::~CContactBroadSoftModel() {
    MyFinal();
    // The loop runs over a copy, so a change to the member list during OnModelGone cannot break
    // the iteration.
    const std::vector<CContactBSTSearchHelper*> helpers = m_vecAttachedSearchers;
    for (CContactBSTSearchHelper* helper : helpers) helper->OnModelGone();
    m_vecAttachedSearchers.clear();
    // The map entry goes before the object, so the map never holds a deleted list.
    m_mapUrlList.erase(BSFT_ALL_CONTACT);
    delete m_pAllContactList;
    m_pAllContactList = nullptr;
    // Actions still in flight report to no one once the base has gone.
    m_mapInFlight.clear();
    if (m_pInst == this) m_pInst = nullptr;
}

void CContactBroadSoftModel::MyArmUpdateTimer() {
    const int minutes = configParser_GetConfigInt("BstDirUpdateInterVal");
    if (minutes <= 0) {
        BSFT_LOG_INFO("BroadSoft: refresh interval %d, no periodic refresh\n", minutes);
        m_timerUpdate.KillTimer();
        return;
    }
    // Minutes become milliseconds without overflow. 30 gives 1800000, 35791 is the largest value
    // that is multiplied, and anything above it is held at INT_MAX.
    const int ms = minutes > INT_MAX / 60000 ? INT_MAX : minutes * 60000;
    m_timerUpdate.SetTimer(ms, 0, this, ORL_MSG_PROC(&CContactBroadSoftModel::OnTimeoutMessage));
}

bool CContactBroadSoftModel::MyInit() {
    MyArmUpdateTimer();
    m_strCurrentUrl.clear();
    if (m_pSearcher == nullptr) m_pSearcher = new CContactBSTSearchHelper();
    MyLoadDataFromConfig();
    if (!m_bCatalogueStarted) Update();
    return true;
}

// Both clearing steps run before their results are combined, so a failure of the first does not
// skip the second. The destructor and ReloadConfigure share this path.
bool CContactBroadSoftModel::MyFinal() {
    if (m_timerUpdate.IsTimerRuning()) m_timerUpdate.KillTimer();
    delete m_pSearcher;
    m_pSearcher = nullptr;
    const bool table = MyClearConfigVector();
    const bool lists = m_pAllContactList == nullptr || MyClearMap(false);
    return table && lists;
}

int CContactBroadSoftModel::ReloadConfigure(bool probe) {
    // Checked before anything is cleared, so without a network the present lists stay usable.
    if (!IsNetworkConnected()) return -14;
    ClearCustomList(false);
    MyFinal();
    PreLoad(probe);
    return 0;
}

void CContactBroadSoftModel::PreLoad(bool probe) {
    BSFT_LOG_INFO("CContactBroadSoftManager::PreLoad()\n");
    MyClearConfigVector();
    if (MyLoadFixedConfig() != 2) return;
    if (!IsNetworkConnected()) {
        // Without a probe the periodic refresh is what tries again.
        MyArmUpdateTimer();
        return;
    }
    if (probe) MyStartProbe();
}

void CContactBroadSoftModel::MyStartProbe() {
    const std::string url = m_strBaseUrl + "Personal";
    NS_TA::CNetworkFileAction* action = MyCreateRead(url, FLIGHT_PROBE, nullptr);
    if (action != nullptr) {
        action->SetExtraParam(BSFT_PROBE_EXTRA_PARAM);
        // Recorded before the start, so a completion that arrives during MyStart already finds the
        // probe registered.
        m_pProbe = action;
        if (MyStart(action)) return;
    }
    // A probe that could not be created or started must not stay registered, because
    // OnTimeoutMessage reloads only when m_pProbe is null while the server is not ready.
    m_pProbe = nullptr;
    MyArmUpdateTimer();
}

void CContactBroadSoftModel::MyOnProbeDone(NS_TA::CNetworkFileAction* action, bool current) {
    // m_pProbe is left alone here, since it may already belong to the newer probe.
    if (!current) {
        BSFT_LOG_INFO("BroadSoft: probe replaced since, dropped\n");
        return;
    }
    m_pProbe = nullptr;
    if (action->GetTaskActionErrorType() == NS_TA::TA_NO_ERROR) {
        m_bServerReady = true;
        // The fixed entries served only the probe phase; MyInit loads the configuration afresh and
        // arms the timer.
        MyClearConfigVector();
        MyInit();
        return;
    }
    m_bServerReady = false;
    const std::string& url = action->GetFilePathRemote();
    const LPARAM reason = action->GetTaskActionErrorType() == NS_TA::TA_HTTP_AUTH_FAILED ? 401 : 0;
    // The reason is 401 for refused credentials and 0 for other errors. The length includes the
    // closing zero of the URL text.
    OrlMsgHandler_NotifyAppEx(false, BROADSOFT_DIRECTORY_DOWNLOAD_RESULT, BSFT_PROBE_EXTRA_PARAM,
                              reason, static_cast<int>(url.size() + 1), url.c_str());
    // The periodic refresh probes again; a server that was away comes back.
    MyArmUpdateTimer();
}

bool CContactBroadSoftModel::Update() {
    if (!IsNetworkConnected()) {
        Sundry_SetErrorId(DIR_ERR_NETWORK_NOT_READY);
        return false;
    }
    MyClearMap(false);
    for (size_t i = 0; i < m_vecConfig.size(); ++i) {
        const std::string url = m_vecConfig[i]->url;
        // The merged entry has nothing to download, as it is built from the other lists.
        if (url.empty() || m_vecConfig[i]->displayName == BSFT_ALL_CONTACT) continue;
        MyMakeReadyForDownload(url);
        MyExecDownload(url, true, false);
    }
    // An edit's new entry that waited for the network goes out now.
    if (!MyIsRequestInFlight(BSFT_PERSONAL_UPLOAD)) MyStartNextUpload(true);
    return true;
}

bool CContactBroadSoftModel::CancelDownload() {
    ListItemData* list = MyFindItemData(m_strCurrentUrl);
    if (list == nullptr) return false;
    // Only the list's state changes here; the request itself is not stopped. MyCopyList gives no
    // rows of this list until it is loaded again.
    list->status = BSFT_LIST_CANCELLED;
    ++list->epoch;
    return true;
}

BOOL CContactBroadSoftModel::OnTimeoutMessage(ORL_MsgQueueHelper::msgObject& msg) {
    (void)msg;
    // A tick during a session is skipped, so the reload waits for a later one.
    if (talkLogic_SessionExist(false)) return 1;
    if (!m_bServerReady) {
        BSFT_LOG_INFO("CContactBroadSoftManager::OnTimeoutMessage not to Update!\n");
        if (m_pProbe == nullptr) ReloadConfigure(true);
        return 0;
    }
    ReloadConfigure(true);
    return 1;
}

int CContactBroadSoftModel::CallOut(const std::string& first, const std::string& second) {
    return talkLogic_CallOut(first, second, -1, nullptr);
}

bool CContactBroadSoftModel::IsGroupCoveredByEnterprise(const std::string& url) {
    // The text "/directories/Group" also begins "/directories/GroupCommon", so the second test is
    // needed to keep the common list from being treated as covered.
    if (url.find("/directories/Group") == std::string::npos ||
        url.find("/directories/GroupCommon") != std::string::npos) {
        return false;
    }
    if (!m_bEnterpriseConfigured) return false;
    const ListItemData* enterprise = MyFindItemData(m_strBaseUrl + "Enterprise");
    // Until the enterprise list is loaded the group list still counts, so its records are not
    // missing from the merge in the meantime.
    return enterprise != nullptr && enterprise->status == BSFT_LIST_LOADED;
}

}  // namespace NS_DIRECTORY
