// Starting a request: settings, body file, action, pending list.
#include "Reqpilot.h"

#include <atomic>
#include <climits>

#include "RequestFiles.h"
#include "app_log.h"
#include "devNetwork.h"

namespace {
// Kept outside the instance, so it can still be read after the static instance was destroyed; late
// callers at exit then get null.
std::atomic<bool> g_alive(false);
// Takes the place of the body path for DELETE. Clean-up goes by the method, not by this text, so
// no file of this name is removed.
const char kNoBodyFile[] = "null";
}  // namespace

CReqpilot* CReqpilot::GetInstance() {
    static CReqpilot instance;
    return g_alive.load() ? &instance : nullptr;
}

CReqpilot::CReqpilot() : m_uPort(80), m_strTempDir("/tmp/", -1), m_iSlots(0), m_iNextRequestId(1) {
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_NETWORK_CHANGE, BROAD_MSG_NETWORK_CHANGE,
                                    &CReqpilot::OnProcessNetworkMsg);
    g_alive = true;
}

CReqpilot::~CReqpilot() {
    g_alive = false;
    OrlMsgHandler_UnregisterMsgHandle(BROAD_MSG_NETWORK_CHANGE, BROAD_MSG_NETWORK_CHANGE,
                                      &CReqpilot::OnProcessNetworkMsg);
}

// Slots are counted apart from the list, because a request is listed only just before its transfer
// starts. Checking and counting under one lock keeps two threads from both taking the last slot:
// with 64 taken, the next request is refused.
bool CReqpilot::MyReserveSlot() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_iSlots >= REQPILOT_MAX_PENDING) return false;
    ++m_iSlots;
    return true;
}

void CReqpilot::MyReleaseSlot() {
    std::lock_guard<std::mutex> guard(m_lock);
    --m_iSlots;
}

// Counts listed requests only; one that is still being built holds a slot but does not show here.
int CReqpilot::GetPendingCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_listActions.size());
}

// The record must already be off the pending list, or never have been on it. The action goes
// before the file it works on, and the slot is released last, so that the limit covers the file's
// whole life. The path is still empty when the request failed before a file was made.
void CReqpilot::MyFreeMeta(SActionMeta* meta) {
    if (meta->m_pAction) TaskAction_DestroyNetworkFileAction(meta->m_pAction);
    if (meta->m_iMethod != XSI_ACTION_DELETE) {
        NS_REQPILOT::RemoveRequestFile(static_cast<const char*>(meta->m_strTempFile));
    }
    delete meta;
    MyReleaseSlot();
}

// Only for a record that still has its command and is not listed. The slot stays taken during the
// report, so a request started from OnActionFailed counts in addition to this one.
int CReqpilot::MyFail(SActionMeta* meta, int code, int result) {
    CXSIActionCmdBase* cmd = meta->m_pCmd;
    meta->m_pCmd = nullptr;
    cmd->OnActionFailed(code);
    delete cmd;
    MyFreeMeta(meta);
    return result;
}

// Builds the request step by step; until the record is listed, each failure goes through MyFail,
// which reports, deletes the command and frees whatever exists so far. After listing, other
// threads can reach the record, so a failed start is handled separately at the end.
int CReqpilot::DoAction(CXSIActionCmdBase* cmd, const std::string& group, int& requestId,
                        int lineId) {
    requestId = -1;
    if (!cmd) return REQPILOT_REFUSED;
    if (!MyReserveSlot()) {
        app_log(REQPILOT_LOG_MODULE, 6,
                "CReqpilot::DoAction: %d requests pending, the request is refused.\n",
                REQPILOT_MAX_PENDING);
        cmd->OnActionFailed(REQPILOT_ERR_NOT_BUILT);
        delete cmd;
        return REQPILOT_REFUSED;
    }
    SActionMeta* meta = new SActionMeta;
    meta->m_pCmd = cmd;
    meta->m_strGroup = group.c_str();
    // Set before the first possible failure, since MyFreeMeta decides by it whether there is a
    // file to remove.
    meta->m_iMethod = cmd->GetActionMethod();
    // Must come before GetFullURL, which needs the URL prefix rebuilt from this line's settings.
    if (!GetUserInfo(lineId)) return MyFail(meta, REQPILOT_ERR_NOT_BUILT, REQPILOT_FAILED);
    const String url = GetFullURL(cmd);
    app_log(REQPILOT_LOG_MODULE, 6, "CReqpilot::DoAction: uri(%s), method(%d)\n",
            static_cast<const char*>(url), meta->m_iMethod);

    switch (meta->m_iMethod) {
        case XSI_ACTION_POST:
        case XSI_ACTION_GET:
        case XSI_ACTION_PUT: {
            const std::string path =
                NS_REQPILOT::CreateRequestFile(static_cast<const char*>(m_strTempDir));
            meta->m_strTempFile = path.c_str();
            if (path.empty() || !cmd->WriteRequestBody(path.c_str())) {
                app_log(REQPILOT_LOG_MODULE, 6, "CReqpilot(SaveRequestCmdToFile) failed(%s).\n",
                        path.c_str());
                return MyFail(meta, REQPILOT_ERR_NOT_BUILT, REQPILOT_FAILED);
            }
            break;
        }
        case XSI_ACTION_DELETE:
            meta->m_strTempFile = kNoBodyFile;
            break;
        default:
            return MyFail(meta, REQPILOT_ERR_NOT_BUILT, REQPILOT_REFUSED);
    }

    NS_TA::CNetworkFileAction* action = TaskAction_CreateNetworkFileAction(
        static_cast<const char*>(meta->m_strTempFile), static_cast<const char*>(url));
    if (!action) return MyFail(meta, REQPILOT_ERR_NOT_BUILT, REQPILOT_FAILED);
    meta->m_pAction = action;
    action->SetSync(false);
    action->SetUsername(static_cast<const char*>(m_strUserId));
    action->SetPassword(static_cast<const char*>(m_strPassword));
    action->SetCharset(cmd->GetCharset());
    action->SetCallback(this);
    const int method = meta->m_iMethod;
    // At most one of the three flags is true; for POST all are false. PUT, for example, gives read
    // false, put true, delete false.
    action->SetRead(method == XSI_ACTION_GET);
    action->SetPut(method == XSI_ACTION_PUT);
    action->SetDelete(method == XSI_ACTION_DELETE);

    if (!netIsNetworkReady()) return MyFail(meta, REQPILOT_ERR_NETWORK, REQPILOT_FAILED);

    // Listed before the start, so that its completion always finds it.
    {
        std::lock_guard<std::mutex> guard(m_lock);
        meta->m_iRequestId = m_iNextRequestId;
        // Restarts at 1 after INT_MAX, so an id is never 0 or the -1 that means no request.
        m_iNextRequestId = m_iNextRequestId == INT_MAX ? 1 : m_iNextRequestId + 1;
        m_listActions.push_back(meta);
    }
    // Copied because the completion may free the record before TaskAction_ExecAction returns;
    // after a successful start meta must not be touched.
    const int id = meta->m_iRequestId;
    if (TaskAction_ExecAction(action)) {
        app_log(REQPILOT_LOG_MODULE, 6, "Reqpilot:TaskAction_ExecAction\n");
        requestId = id;
        return REQPILOT_STARTED;
    }
    app_log(REQPILOT_LOG_MODULE, 6, "Reqpilot:TaskAction_ExecAction failed.\n");
    // A cancel from another thread may have taken the command meanwhile.
    CXSIActionCmdBase* left = nullptr;
    {
        // Unlisting the record and taking its command in one locked step means that either this
        // path or a cancel gets the command, not both.
        std::lock_guard<std::mutex> guard(m_lock);
        m_listActions.remove(meta);
        left = meta->m_pCmd;
        meta->m_pCmd = nullptr;
    }
    // Reported outside the lock, which is not recursive: a command that cancels or starts a
    // request from its report would otherwise deadlock. The error type is read while the action
    // still exists.
    if (left) {
        left->OnActionFailed(action->GetTaskActionErrorType());
        delete left;
    }
    // MyFail does not fit here, as it needs a command and a cancel may have left none.
    MyFreeMeta(meta);
    return REQPILOT_FAILED;
}
