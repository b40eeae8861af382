// Serves asynchronous local searches with the model's one search action: a
// search asked for while the action runs waits, and when the action is free
// again the latest waiting request runs and answers every receiver that
// asked meanwhile. The action's completion passes through here, so that the
// rows' media checks run on the GUI thread before the receivers read them.
#pragma once
#include <string>
#include <vector>

#include "TaskAction.h"

namespace NS_DIRECTORY {

class CLocalContactSearchAction;

class CLocalSearchQueue : public NS_TA::CTaskActionCallbackBase {
public:
    struct Request {
        std::string m_strKey;
        int m_iGroupId = -1;
        int m_iBeginIndex = 0;
        int m_iCount = 0;
        bool m_bShowMultiNumber = false;
    };

    explicit CLocalSearchQueue(CLocalContactSearchAction* action);
    ~CLocalSearchQueue() override;

    // True when the search was started or queued.
    bool Start(const Request& request, NS_TA::CTaskActionCallbackBase* receiver);
    // The receiver gets no answer any more.
    void Cancel(NS_TA::CTaskActionCallbackBase* receiver);
    // A search is running, or its answer is being handed out.
    bool IsBusy() const { return m_bRunning || m_bDelivering; }

    void OnTaskActionCallback(NS_TA::CTaskAction* action) override;

private:
    bool MyRun(const Request& request);
    static void MyAddReceiver(std::vector<NS_TA::CTaskActionCallbackBase*>& receivers,
                              NS_TA::CTaskActionCallbackBase* receiver);

    CLocalContactSearchAction* m_pAction;
    bool m_bRunning;
    bool m_bDelivering;
    std::vector<NS_TA::CTaskActionCallbackBase*> m_vecReceivers;
    bool m_bHasPending;
    Request m_pending;
    std::vector<NS_TA::CTaskActionCallbackBase*> m_vecPendingReceivers;
};

}  // namespace NS_DIRECTORY
