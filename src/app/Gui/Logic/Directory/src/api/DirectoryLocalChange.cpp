// Configuration sections of the local directory: its files changed, an
// import or export of the exchange file, and the blacklist display switch.
#include "ContactGeneralModel.h"
#include "DirectoryApiLog.h"
#include "DirectoryChanges.h"
#include "DirectoryDefine.h"
#include "DirectoryMessage.h"
#include "XPort.h"

namespace NS_DIRECTORY {

namespace {

// Both contact files, as the bits of the update mark.
const int kBothFilesMark = 3;
// The answer to an export or import request the directory does not know:
// nothing ran, so nothing changed and the UI is not told of a change.
const int kUnknownXportRequest = -1;

void MyNotifyLocalChanged() { OrlMsgHandler_NotifyApp(false, LOCAL_CONTACT_CHANGED, 0, 0); }

// The imports by request. Every one that replaces the directory by the file
// asks first whether the file fits the directory's limits, so that a file
// that does not fit leaves the directory as it was.
struct ImportRequest {
    long request;
    bool keep;         // add to the directory instead of replacing it
    const char* what;  // for the log line of the result
};
const ImportRequest kImports[] = {
    {DIRECTORY_XPORT_IMPORT, false, "imported"},
    {DIRECTORY_XPORT_APPEND, true, "append csv"},
    {DIRECTORY_XPORT_INSERT, false, "insert csv"},
    {DIRECTORY_XPORT_CHECKED_IMPORT, false, "imported"},
};

int MyRun(long request) {
    if (request == DIRECTORY_XPORT_EXPORT) {
        const int result = XPortFactory::ExportToPath(nullptr);
        DIR_API_LOG_INFO("Local contact: exported result (%d)\n", result);
        return result;
    }
    for (const ImportRequest& import : kImports) {
        if (import.request != request) continue;
        const int result =
            XPortFactory::ImportByPath(nullptr, import.keep, import.keep, !import.keep);
        DIR_API_LOG_INFO("Local contact: %s result (%d)\n", import.what, result);
        return result;
    }
    DIR_API_LOG_WARN("Local contact: unknown xport request (%ld), nothing done\n", request);
    return kUnknownXportRequest;
}

}  // namespace

int MyOnLocalContactChanged() {
    DIR_API_LOG_INFO("Local contact: begin to reload contact and group.\n");
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    const bool started = model != nullptr && model->ReloadGroupAndItemByHttp();
    if (model != nullptr) model->SetContactUpdateMark(kBothFilesMark);
    if (!started) DIR_API_LOG_WARN("Local contact: the reload did not start\n");
    return started ? 1 : 0;
}

int MyOnContactXport(long request) {
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    if (model != nullptr && model->IsReloadGroupAndItemByHttp()) return DIRECTORY_XPORT_BUSY;
    DIR_API_LOG_INFO("Local contact: begin to xport contact. (%d)\n", static_cast<int>(request));
    const int result = MyRun(request);
    if (result == XPORT_OK) MyNotifyLocalChanged();
    return result;
}

int MyOnBlacklistChanged() {
    DIR_API_LOG_INFO("Contact, Black list show changed, begin to post message.\n");
    MyNotifyLocalChanged();
    return 0;
}

}  // namespace NS_DIRECTORY
