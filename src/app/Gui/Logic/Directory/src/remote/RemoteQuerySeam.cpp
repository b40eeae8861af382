// Where the remote model meets its search helper and its page loader. The
// search helper, the search action and the page loader are built with the
// queries; until then the model has no helper and no query action reaches it.
#include "ContactRemoteModel.h"

namespace NS_DIRECTORY {

void CContactRemoteModel::MyResetSearchKey() {
    // m_pSearchHelper stays null until the search helper exists: nothing cached.
}

bool CContactRemoteModel::MyHandleQueryCallBack(NS_TA::CTaskAction* action) {
    (void)action;
    return false;
}

}  // namespace NS_DIRECTORY
