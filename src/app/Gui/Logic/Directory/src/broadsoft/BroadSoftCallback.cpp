// The end of every download, upload and delete of the model, on the GUI
// thread.
#include "BroadSoftLog.h"
#include "ContactBroadSoftModel.h"

namespace NS_DIRECTORY {

// Runs once a network action has ended. The flight record taken from the map tells a probe, the
// catalogue and a list page apart; deletes and uploads are told by the action's own flags. Past
// the type check, each way out destroys the action, so the handlers called here must not keep the
// pointer.
void CContactBroadSoftModel::OnTaskActionCallback(NS_TA::CTaskAction* action) {
    if (action == nullptr || action->GetRequestType() != NS_TA::TA_REQUEST_NETWORK_FILE) return;
    NS_TA::CNetworkFileAction* net = static_cast<NS_TA::CNetworkFileAction*>(action);
    InFlight flight;
    const bool tracked = MyTakeFlight(action, &flight);
    // The download file is read below, on every way, and is not needed after.
    struct TempFileRemover {
        // A copy of the path, because this destructor runs when the callback returns, after the
        // action has been destroyed. For uploads and deletes the path is empty, which
        // MyRemoveTempFile ignores.
        std::string path;
        ~TempFileRemover() { MyRemoveTempFile(path); }
    } remover{net->IsRead() && !net->IsDelete() ? net->GetFilePath() : std::string()};

    if (tracked && flight.kind == FLIGHT_PROBE) {
        MyOnProbeDone(net, action == m_pProbe);
        TaskAction_DestroyNetworkFileAction(net);
        return;
    }

    std::string key = net->GetFilePathRemote();
    FilterParameters(key);
    if (net->IsDelete() || !net->IsRead()) {
        MyOnPersonalDone(net);
        TaskAction_DestroyNetworkFileAction(net);
        return;
    }

    BSFT_LOG_INFO("pNetworkAction->GetFilePathRemote() = %s\n", key.c_str());
    if (tracked && flight.kind == FLIGHT_CATALOGUE) {
        if (action == m_pCatalogue) {
            // Cleared before the handler runs, so that whatever its Update() sets off does not
            // take this finished download for one still in flight.
            m_pCatalogue = nullptr;
            MyOnCatalogueDone(net);
        } else {
            BSFT_LOG_INFO("BroadSoft: catalogue [%s] replaced since, dropped\n", key.c_str());
        }
        TaskAction_DestroyNetworkFileAction(net);
        return;
    }
    MyOnPageDone(net, key, tracked, flight);
    TaskAction_DestroyNetworkFileAction(net);
}

void CContactBroadSoftModel::MyOnPageDone(NS_TA::CNetworkFileAction* action, const std::string& key,
                                          bool tracked, const InFlight& flight) {
    ListItemData* list = MyFindItemData(key);
    if (list == nullptr || list == m_pAllContactList) return;
    // Only the list, and the run of that list, that asked for the page takes
    // it: a reload, refresh or cancel since then makes it a stranger's page.
    if (!tracked || flight.listSerial != list->serial || flight.epoch != list->epoch ||
        list->status == BSFT_LIST_CANCELLED) {
        BSFT_LOG_INFO("BroadSoft: page of [%s] for a list replaced or cancelled since, dropped\n",
                      key.c_str());
        return;
    }
    // A list that is not downloading and already holds its full count takes no more: with a total
    // of 50 and 50 records the page is dropped, with 40 records it is still read.
    if (list->status != BSFT_LIST_DOWNLOADING &&
        static_cast<long long>(list->items.size()) >= list->totalAvailableRecords) {
        return;
    }
    // Failure is the starting value, so a failed transfer and an unreadable file both leave the
    // list in a state that MyMakeReadyForDownload marks for another try.
    int status = BSFT_LIST_FAILED;
    if (action->IsOperationSucceed() && MyLoadDataFromFile(key, action->GetFilePath())) {
        BSFT_LOG_INFO("FILE_DOWNLOADED_OK[%s]\n", action->GetFilePathRemote().c_str());
        status = BSFT_LIST_LOADED;
    }
    list->status = status;
    if (action->IsSendMess2UI()) {
        MyNotifyPage(key, action->GetFilePathRemote(), status, action->GetTaskActionErrorType());
    }
}

void CContactBroadSoftModel::MyNotifyPage(const std::string& key, const std::string& fullUrl,
                                          int status, int error) {
    // One-based position in the table, or -1 for a URL that is not configured; the cast through
    // LPARAM below keeps that sign.
    const int index = GetCofigIndexByFullUrl(key);
    // The broadcast carries 1 for a loaded page and 0 for a failed one; a refused login replaces
    // either with 401. The length sent with the URL counts its closing zero.
    LPARAM result = status == BSFT_LIST_LOADED ? 1 : 0;
    if (error == NS_TA::TA_HTTP_AUTH_FAILED) result = 401;
    OrlMsgHandler_NotifyAppEx(false, BROADSOFT_DIRECTORY_DOWNLOAD_RESULT,
                              static_cast<WPARAM>(static_cast<LPARAM>(index)), result,
                              static_cast<int>(fullUrl.size() + 1), fullUrl.c_str());
}

}  // namespace NS_DIRECTORY
