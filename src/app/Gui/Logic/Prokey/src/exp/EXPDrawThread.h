// The drawing thread of the expansion modules: every drawing request posted
// as EXP_DRAW_COMMAND becomes requests on the device.
#pragma once
#include "orl_thread.h"

class CEXPDrawThread : public ORL_MsgQueueHelper::chThreadLocal {
public:
    CEXPDrawThread();
    BOOL TryThreadMessage(ORL_MsgQueueHelper::msgObject& msg) override;
    ~CEXPDrawThread() override;

    bool OnInitInstance(ORL_MsgQueueHelper::msgObject& msg);
    bool OnExitInstance(ORL_MsgQueueHelper::msgObject& msg);
    bool OnIdle(ORL_MsgQueueHelper::msgObject& msg);
    bool OnEXPMsgCtrl(ORL_MsgQueueHelper::msgObject& msg);

private:
    bool LcdDisplay(const unsigned char* data, size_t size, long declared);
};

CEXPDrawThread* GetEXPDrawThreadInstance();
