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

}  // namespace NS_DIRECTORY
