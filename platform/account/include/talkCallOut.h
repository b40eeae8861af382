// Placing calls through the talk logic, and what the stand-in recorded.
#pragma once
#include <string>
#include <vector>

struct CallOut_Param;

// Places a call to number, shown with name, on an account (-1: the default
// one) with the call-out options (null: the defaults); the talk logic's
// result. The stand-in dials nothing: it records the call.
int talkLogic_CallOut(const std::string& number, const std::string& name, int account,
                      CallOut_Param* param);

namespace talktest {
struct CallOutCall {
    std::string number;
    std::string name;
    int account;
    bool hasParam;
};
// The calls placed so far (thread-safe), and the result they get (1 after
// start).
std::vector<CallOutCall> callOuts();
void setCallOutResult(int result);
void clearCallOuts();
}  // namespace talktest
