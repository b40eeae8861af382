// The exported functions: each checks the singleton first.
#include "Reqpilot.h"

// Takes over cmd whatever the result, so the caller must not use it after the call. With no pilot,
// requestId stays at the -1 set first.
int Reqpilot_DoAction(CXSIActionCmdBase* cmd, const std::string& group, int& requestId,
                      int lineId) {
    requestId = -1;
    CReqpilot* pilot = CReqpilot::GetInstance();
    if (!pilot) {
        // The command is ours either way.
        if (cmd) {
            // The report is a call on the command, so it has to come before the delete.
            cmd->OnActionFailed(REQPILOT_ERR_NOT_BUILT);
            delete cmd;
        }
        return REQPILOT_REFUSED;
    }
    return pilot->DoAction(cmd, group, requestId, lineId);
}

void Reqpilot_CancelSpecificRequest(int requestId) {
    CReqpilot* pilot = CReqpilot::GetInstance();
    if (pilot) pilot->CancelSpecificRequest(requestId);
}

void Reqpilot_CancelGroupRequest(const char* group) {
    CReqpilot* pilot = CReqpilot::GetInstance();
    if (pilot) pilot->CancelGroupRequest(group);
}

void Reqpilot_CancelAllRequest() {
    CReqpilot* pilot = CReqpilot::GetInstance();
    if (pilot) pilot->CancelAllRequest();
}

// With no pilot the values are dropped, not kept for later. The user id, host and port setters
// each rebuild the URL prefix, so it is complete after SetPort.
void Reqpilot_SetUserInfo(const char* userId, const char* password, const char* host,
                          unsigned int port) {
    CReqpilot* pilot = CReqpilot::GetInstance();
    if (!pilot) return;
    pilot->SetUserId(userId);
    pilot->SetPassword(password);
    pilot->SetHost(host);
    pilot->SetPort(port);
}
