// The Reqpilot library's exported functions. Each works on the singleton
// CReqpilot; on the GUI main thread like the rest of the library.
#pragma once
#include <string>

#include "XSIActionCmdBase.h"

// Starts the command's request with the settings of line lineId. The library
// owns the command from here on, whatever the result: REQPILOT_STARTED (the
// request id is set), REQPILOT_REFUSED or REQPILOT_FAILED (the command got
// its failure and is deleted; the id is -1).
int Reqpilot_DoAction(CXSIActionCmdBase* cmd, const std::string& group, int& requestId, int lineId);
// Cancelling deletes the commands without a report.
void Reqpilot_CancelSpecificRequest(int requestId);
void Reqpilot_CancelGroupRequest(const char* group);
void Reqpilot_CancelAllRequest();
// Sets the user id, password, scheme and host ("https://xsi.example.com") and
// port; they hold until the next request reads the line's settings.
void Reqpilot_SetUserInfo(const char* userId, const char* password, const char* host,
                          unsigned int port);
