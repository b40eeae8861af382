// Placing calls through the talk logic, and what the stand-in recorded.
#pragma once
#include <string>
#include <vector>

struct CallOut_Param;

// Kinds of the dial screen.
enum TALK_CALLOUT_TYPE {
    TCT_NORMAL = 0,
    TCT_PICKUP = 1,
};

// Places a call to number, shown with name, on an account (-1: the default
// one) with the call-out options (null: the defaults); the talk logic's
// result, negative when no call was started. The stand-in dials nothing: it
// records the call.
int talkLogic_CallOut(const std::string& number, const std::string& name, int account,
                      CallOut_Param* param);
// Calls back the last caller.
bool talkLogic_CallReturn();
// Opens the dial screen with text typed in, on an account (-1: the default one).
bool talkLogic_EnterDialUI(const std::string& text, int account, TALK_CALLOUT_TYPE type);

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
