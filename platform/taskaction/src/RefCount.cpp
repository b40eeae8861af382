// Reference counting of the task actions.
#include "TaskAction.h"
#include "app_log.h"

namespace NS_TA {

void chObject::AddRef() { __atomic_add_fetch(&m_iRefCount, 1, __ATOMIC_ACQ_REL); }

void chObject::Release() {
    int left = __atomic_load_n(&m_iRefCount, __ATOMIC_ACQUIRE);
    do {
        if (left <= 0) {
            // A release without a reference: a caller's bookkeeping fault;
            // deleting now could free an object someone still uses.
            app_log(0, 3, "TaskAction: Release of %p without a reference\n",
                    static_cast<void*>(this));
            return;
        }
    } while (!__atomic_compare_exchange_n(&m_iRefCount, &left, left - 1, false, __ATOMIC_ACQ_REL,
                                          __ATOMIC_ACQUIRE));
    if (left == 1 && m_bCreatFlag) delete this;
}

}  // namespace NS_TA
