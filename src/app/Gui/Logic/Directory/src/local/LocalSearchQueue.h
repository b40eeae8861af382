// Serves asynchronous local searches. Each request is an action of its own
// whose completion goes straight to the receiver through the task-action
// library, so that the library's cancel on the receiver's destruction covers
// it: a receiver destroyed at any point is never called. The actions search
// with one shared helper (its cache narrows the next key) in the library's
// one worker, so they run one at a time.
//
// Latest-wins per receiver: every action of a receiver runs the latest
// request that receiver has made when the action's turn comes, so each
// receiver's answers carry its own latest request, never another
// receiver's, and a search that fails answers its receiver with the failure.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "TaskAction.h"

namespace NS_DIRECTORY {

class CLocalContactSearchAction;
struct LocalSearchSlot;

class CLocalSearchQueue {
public:
    struct Request {
        std::string m_strKey;
        int m_iGroupId = -1;
        int m_iBeginIndex = 0;
        int m_iCount = 0;
        bool m_bShowMultiNumber = false;
    };

    // The model's action: its helper is the one the searches share.
    explicit CLocalSearchQueue(CLocalContactSearchAction* action);
    ~CLocalSearchQueue();

    // True when the search was started.
    bool Start(const Request& request, NS_TA::CTaskActionCallbackBase* receiver);
    // The receiver gets no answer any more: its searches still waiting are
    // emptied, and every completion still due to it is dropped (the
    // library's cancel, as at its destruction).
    void Cancel(NS_TA::CTaskActionCallbackBase* receiver);
    // A search has not been answered yet.
    bool IsBusy() const;

private:
    void MyForgetIdleSlots();

    CLocalContactSearchAction* m_pAction;
    std::map<NS_TA::CTaskActionCallbackBase*, std::shared_ptr<LocalSearchSlot>> m_mapSlots;
};

}  // namespace NS_DIRECTORY
