// The entry points of the server search and of the Personal directory
// editing that the page query and the task-action callback already call.
// Until those features are built they refuse: no server search can be
// prepared, no entry is uploaded, no further delete is sent.
#include "BroadSoftLog.h"
#include "ContactBroadSoftModel.h"

namespace NS_DIRECTORY {

bool CContactBroadSoftModel::PreSearchProcess(std::string& url,
                                              const ContactBroadSoftItemData& criteria) {
    (void)criteria;
    BSFT_LOG_WARN("BroadSoft: server search of [%s] not available\n", url.c_str());
    return false;
}

bool CContactBroadSoftModel::AddPersonal(const std::string& url,
                                         const ContactBroadSoftPersonal& entry) {
    (void)entry;
    BSFT_LOG_WARN("BroadSoft: adding to [%s] not available\n", url.c_str());
    return false;
}

void CContactBroadSoftModel::MyDeleteNext(const std::string& remoteUrl) {
    BSFT_LOG_WARN("BroadSoft: deletes after [%s] not available\n", remoteUrl.c_str());
}

}  // namespace NS_DIRECTORY
