// The Personal directory requests in flight: started with the XSI
// credentials, each remembered until its completion says what the server did.
#include "BroadSoftLog.h"
#include "BroadSoftPersonal.h"
#include "BroadSoftUrl.h"
#include "CommonAPI.h"
#include "ContactBroadSoftModel.h"

namespace NS_DIRECTORY {

// EditPersonal files the new entry in m_mapPendingEdit under this URL and MyOnEditDeleteDone looks
// it up again, so both must build it here. Percent encoding leaves dots alone, hence the extra
// step: a name of ".." would otherwise be a path segment pointing above the directory.
std::string CContactBroadSoftModel::MyPersonalEntryUrl(const std::string& url,
                                                       const std::string& name) {
    return url + "/" + BsftEscapeDotSegment(CommonAPI_PercentEncode(name));
}

bool CContactBroadSoftModel::MyStartPersonalRequest(const std::string& localPath,
                                                    const std::string& remoteUrl,
                                                    const PersonalRequest& request) {
    NS_TA::CNetworkFileAction* action = TaskAction_CreateNetworkFileAction(localPath, remoteUrl);
    if (action == nullptr) return false;
    action->SetRead(false);
    if (request.kind != BSFT_PERSONAL_UPLOAD) action->SetDelete(true);
    action->SetSync(false);
    action->SetCallback(this);
    action->SetUsername(m_strUserId);
    action->SetPassword(m_strPassword);
    // Entered before the start, so that a completion arriving while TaskAction_ExecAction still
    // runs finds its request. After a failed start the entry goes before the action is destroyed,
    // because the map is keyed by the action's address.
    m_mapPersonalInFlight[action] = request;
    if (TaskAction_ExecAction(action)) return true;
    m_mapPersonalInFlight.erase(action);
    TaskAction_DestroyNetworkFileAction(action);
    return false;
}

// Looks at the kind alone, so an upload to one directory also holds back uploads to another, while
// a delete that opens an edit does not count as a queued delete.
bool CContactBroadSoftModel::MyIsRequestInFlight(int kind) const {
    for (const auto& flight : m_mapPersonalInFlight) {
        if (flight.second.kind == kind) return true;
    }
    return false;
}

void CContactBroadSoftModel::MyOnPersonalDone(NS_TA::CNetworkFileAction* action) {
    const std::string& remoteUrl = action->GetFilePathRemote();
    std::map<const NS_TA::CTaskAction*, PersonalRequest>::iterator it =
        m_mapPersonalInFlight.find(action);
    if (it == m_mapPersonalInFlight.end()) {
        BSFT_LOG_INFO("Url = %s\n", remoteUrl.c_str());
        return;
    }
    // Copied and erased before the handlers run: they start the next request, and
    // MyStartNextUpload would send nothing while the finished upload still counted as in flight.
    const PersonalRequest request = it->second;
    m_mapPersonalInFlight.erase(it);
    const bool accepted = action->IsOperationSucceed();
    const int error = action->GetTaskActionErrorType();
    switch (request.kind) {
        case BSFT_PERSONAL_UPLOAD:
            MyOnUploadDone(request, accepted, error);
            break;
        case BSFT_PERSONAL_DELETE:
            MyOnDeleteDone(request, accepted, error, remoteUrl);
            break;
        case BSFT_PERSONAL_EDIT_DELETE:
            MyOnEditDeleteDone(request, accepted, error, remoteUrl);
            break;
        default:
            break;
    }
}

}  // namespace NS_DIRECTORY
