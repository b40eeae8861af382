// The end of a request: its completion, a cancel, or a network loss.
#include <vector>

#include "Reqpilot.h"
#include "RequestFiles.h"
#include "app_log.h"

// The caller must hold m_lock. Only the pointers are compared, so an action the pilot never
// started is not dereferenced.
CReqpilot::SActionMeta* CReqpilot::MyFindAction(NS_TA::CTaskAction* action) {
    for (SActionMeta* meta : m_listActions) {
        if (meta->m_pAction == action) return meta;
    }
    return nullptr;
}

// Runs without m_lock, on a meta already out of the list, so the command may call back into the
// pilot. The caller deletes the command afterwards.
void CReqpilot::MyDeliver(SActionMeta* meta, NS_TA::CNetworkFileAction* action) {
    CXSIActionCmdBase* cmd = meta->m_pCmd;
    const int error = action->GetTaskActionErrorType();
    if (error != NS_TA::TA_NO_ERROR) {
        cmd->OnActionFailed(error);
        return;
    }
    if (action->GetRequestType() != NS_TA::TA_REQUEST_NETWORK_FILE) return;
    // The answer to an upload comes back in the action's content; the body
    // file, sent by now, carries it to the command.
    if (meta->m_iMethod == XSI_ACTION_POST || meta->m_iMethod == XSI_ACTION_PUT) {
        // Written before the report, because the command is handed a path and not the content. A
        // failed write turns the answer into a failure, so the command never reads its own request
        // body as the reply.
        if (!NS_REQPILOT::WriteRequestFile(action->GetFilePath(), action->GetFileContent())) {
            app_log(REQPILOT_LOG_MODULE, 6, "CReqpilot: answer not saved in %s.\n",
                    action->GetFilePath().c_str());
            cmd->OnActionFailed(NS_TA::TA_FILE_OPERATE_FAILED);
            return;
        }
    }
    cmd->OnActionResponse(action->GetFilePath().c_str());
}

// The lock covers the lookup and removal alone. Delivery and freeing come after it is released,
// since m_lock is not recursive and a report may cancel or start requests.
void CReqpilot::OnTaskActionCallback(NS_TA::CTaskAction* action) {
    if (!action) return;
    SActionMeta* meta = nullptr;
    CXSIActionCmdBase* cmd = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        meta = MyFindAction(action);
        if (meta) {
            // Out of the list before the command runs: a cancel the command
            // makes from inside its report no longer sees it.
            m_listActions.remove(meta);
            // Read under the lock: a cancel on another thread has either cleared the pointer
            // already or no longer finds the meta, so one side alone deletes the command.
            cmd = meta->m_pCmd;
        }
    }
    if (!meta) {
        app_log(REQPILOT_LOG_MODULE, 6,
                "CAnywhereHttpActionHelper::OnTaskActionCallback: taskaction not found.\n");
        return;
    }
    // A null command means the request was cancelled or failed by a network loss; just its meta is
    // left to free.
    if (cmd) {
        MyDeliver(meta, meta->m_pAction);
        meta->m_pCmd = nullptr;
        delete cmd;
    }
    MyFreeMeta(meta);
}

// Detaches the matching commands under the lock and deletes them after it. The metas stay listed,
// because their transfers are still due and OnTaskActionCallback frees them at the end.
template <class Pred>
void CReqpilot::MyCancelWhere(Pred pred) {
    std::vector<CXSIActionCmdBase*> cancelled;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (SActionMeta* meta : m_listActions) {
            if (meta->m_pCmd && pred(*meta)) {
                cancelled.push_back(meta->m_pCmd);
                meta->m_pCmd = nullptr;
            }
        }
    }
    for (CXSIActionCmdBase* cmd : cancelled) delete cmd;
}

// The flag ends the matching after one hit, so a duplicate id would lose a single command.
void CReqpilot::CancelSpecificRequest(int requestId) {
    bool first = true;
    MyCancelWhere([&](const SActionMeta& meta) {
        if (!first || meta.m_iRequestId != requestId) return false;
        first = false;
        return true;
    });
}

void CReqpilot::CancelGroupRequest(const char* group) {
    const String name(group, -1);
    MyCancelWhere([&](const SActionMeta& meta) { return meta.m_strGroup == name; });
}

void CReqpilot::CancelAllRequest() {
    MyCancelWhere([](const SActionMeta&) { return true; });
}

// Clearing m_pCmd under the lock makes this the one report: the later callback finds no command
// and just frees the meta.
void CReqpilot::OnNetworkException() {
    std::vector<CXSIActionCmdBase*> failed;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (SActionMeta* meta : m_listActions) {
            if (meta->m_pCmd) failed.push_back(meta->m_pCmd);
            meta->m_pCmd = nullptr;
        }
    }
    for (CXSIActionCmdBase* cmd : failed) {
        cmd->OnActionFailed(REQPILOT_ERR_NETWORK);
        delete cmd;
    }
}

int CReqpilot::OnProcessNetworkMsg(ORL_MsgQueueHelper::msgObject& msg) {
    app_log(REQPILOT_LOG_MODULE, 6, "[%s]: OnProcessNetworkMsg(msgObject& msg(wParam = %d) \n",
            "Reqpilot", static_cast<int>(msg.wParam));
    // wParam 0 is the loss of the network; other values change nothing.
    if (msg.wParam == 0) {
        CReqpilot* pilot = GetInstance();
        if (pilot) pilot->OnNetworkException();
    }
    return 1;
}
