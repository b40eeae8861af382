/*
 * A download of one remote phonebook page that hands the fetched file to the model from within the
 * action's Exec. Whether the model accepted the page decides both the return value and the error
 * type. The two free functions create and drop such an action by reference count.
 */
#include "ContactRemoteAction.h"

#include "ContactRemoteModel.h"

namespace NS_DIRECTORY {

CContactRemoteAction::CContactRemoteAction(const std::string& localPath,
                                           const std::string& remoteUrl)
    : NS_TA::CNetworkFileAction(localPath, remoteUrl), m_uTicket(0) {
    m_eRequestType = NS_TA::TA_REQUEST_REMOTE_PHONEBOOK;
}

CContactRemoteAction::~CContactRemoteAction() {}

bool CContactRemoteAction::Exec() {
    // The return value is not used; success is asked for below with IsOperationSucceed.
    NS_TA::CNetworkFileAction::Exec();
    bool result = false;
    // The worker never creates the model: one that is gone wants no page.
    CContactRemoteModel* model = CContactRemoteModel::FindInstance();
    if (IsRead() && IsOperationSucceed() && model != nullptr) {
        // The ticket starts at 0, which selects the plain overload; any other value passes the
        // node key and the ticket along.
        if (m_uTicket != 0) {
            result = model->ParseDownloadedFile(GetFilePath(), GetFilePathRemote(),
                                                GetFileContent(), m_strNodeKey, m_uTicket);
        } else {
            result =
                model->ParseDownloadedFile(GetFilePath(), GetFilePathRemote(), GetFileContent());
        }
    }
    // A failed download, an action that is not a read and a missing model all end in this same
    // error, replacing whatever the base had set.
    SetTaskActionErrorType(result ? NS_TA::TA_NO_ERROR : REMOTE_ACTION_PARSE_FAILED);
    return result;
}

}  // namespace NS_DIRECTORY

NS_DIRECTORY::CContactRemoteAction* Directory_CreateContactRemoteAction(const char* localPath,
                                                                        const char* remoteUrl) {
    if (localPath == nullptr || remoteUrl == nullptr) return nullptr;
    NS_DIRECTORY::CContactRemoteAction* action =
        new NS_DIRECTORY::CContactRemoteAction(localPath, remoteUrl);
    // This reference belongs to the caller, who gives it back through
    // Directory_DestroyContactRemoteAction.
    action->AddRef();
    action->SetCreatFlag(true);
    return action;
}

void Directory_DestroyContactRemoteAction(NS_DIRECTORY::CContactRemoteAction* action) {
    if (action != nullptr) action->Release();
}
