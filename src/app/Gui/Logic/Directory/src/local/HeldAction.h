// The directory's own task actions are made on the heap holding one
// reference, and destroyed by releasing it.
#pragma once
#include <new>

#include "TaskAction.h"

namespace NS_DIRECTORY {

template <class Action>
Action* CreateHeldAction() {
    Action* action = new (std::nothrow) Action();
    if (!action) return nullptr;
    action->AddRef();
    action->SetCreatFlag(true);
    return action;
}

inline void ReleaseHeldAction(NS_TA::chObject* action) {
    if (action) action->Release();
}

// Starts a held action whose completion goes straight to the receiver: the
// task-action library drops it when the receiver is destroyed (or cancels)
// first, which a call made by the directory itself could not. Releases the
// caller's reference; false when the library refused the action.
inline bool SendHeldActionTo(NS_TA::CTaskAction* action, NS_TA::CTaskActionCallbackBase* receiver) {
    action->SetSync(false);
    action->SetCallback(receiver);
    const bool sent = TaskAction_ExecAction(action) != 0;
    ReleaseHeldAction(action);
    return sent;
}

}  // namespace NS_DIRECTORY
