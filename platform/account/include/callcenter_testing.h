// Scripts the call-centre stand-in and reads its requests.
#pragma once
#include <string>
#include <vector>

namespace callcentertest {

enum Feature { ACD, HOTELING, TRACE, DISP_CODE, EMERGENCY };
void setFeatureOn(Feature feature, bool on);
void setHotelingStatus(int status);
void setAcdStatus(int status);
void setAcdType(int type);
void setAcdAccount(int account);
// The answer of the requests (Logout, traces, codes, ACD requests).
void setRequestResult(bool result);
// "CallCenter_SendDispCode(42,7)", "ACD_ReqChangeACDStatus(1)", ...
std::vector<std::string> requests();
void reset();

}  // namespace callcentertest
