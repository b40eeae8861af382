/*
 * Start writes a request into the slot of its receiver and queues an action that shares that slot.
 * When the action's turn comes in the worker, Exec copies whatever the slot holds by then, so a
 * later Start changes what the earlier waiting actions search for. Slots are owned jointly by the
 * map and the actions, so an action can still read its slot after the map has dropped it. The
 * slot's mutex guards only its contents; the map has no lock, so Start, Cancel and IsBusy must be
 * called from one thread.
 */
#include "LocalSearchQueue.h"

#include <atomic>
#include <mutex>
#include <new>

#include "DirectoryLog.h"
#include "HeldAction.h"
#include "LocalContactSearchAction.h"

namespace NS_DIRECTORY {

// The latest request of one receiver, read by its actions in the worker.
struct LocalSearchSlot {
    std::mutex m_mutex;
    CLocalSearchQueue::Request m_latest;
    bool m_bCancelled = false;
    // Actions made for this receiver and not yet destroyed.
    std::atomic<int> m_iActions{0};
};

namespace {

const NS_TA::TaskActionErrorType kSearchCancelled = 70;

class CQueuedSearchAction : public CLocalContactSearchAction {
public:
    CQueuedSearchAction(CContactGeneralSearchHelper* helper, std::shared_ptr<LocalSearchSlot> slot)
        : CLocalContactSearchAction(NoOwnHelper()), m_pShared(helper), m_slot(std::move(slot)) {
        // Raised here and lowered in the destructor, so the count covers an action while it waits,
        // runs and is still held for its completion.
        ++m_slot->m_iActions;
    }
    ~CQueuedSearchAction() override { --m_slot->m_iActions; }

    bool Exec() override {
        CLocalSearchQueue::Request request;
        bool cancelled = false;
        {
            // Copied out so that the lock is not held during the search and Start never waits for
            // one to end.
            std::lock_guard<std::mutex> lock(m_slot->m_mutex);
            request = m_slot->m_latest;
            cancelled = m_slot->m_bCancelled;
        }
        SetSearchString(request.m_strKey);
        SetShowMutlNumber(request.m_bShowMultiNumber);
        SetSearchGroupId(request.m_iGroupId);
        SetSearchBeginIndex(request.m_iBeginIndex);
        SetSearchCount(request.m_iCount);
        if (cancelled) {
            SetTaskActionErrorType(kSearchCancelled);
            return false;
        }
        return MyReadWith(m_pShared);
    }

private:
    // Not owned: it is the helper of the model's action and must outlive the last queued action.
    CContactGeneralSearchHelper* m_pShared;
    std::shared_ptr<LocalSearchSlot> m_slot;
};

}  // namespace

CLocalSearchQueue::CLocalSearchQueue(CLocalContactSearchAction* action) : m_pAction(action) {}

CLocalSearchQueue::~CLocalSearchQueue() {}

void CLocalSearchQueue::MyForgetIdleSlots() {
    for (auto it = m_mapSlots.begin(); it != m_mapSlots.end();) {
        // Zero cannot rise again during this loop, because new actions are made only by Start,
        // which calls this first.
        if (it->second->m_iActions.load() == 0) {
            it = m_mapSlots.erase(it);
        } else {
            ++it;
        }
    }
}

bool CLocalSearchQueue::Start(const Request& request, NS_TA::CTaskActionCallbackBase* receiver) {
    if (!m_pAction || !m_pAction->GetSearchHelper()) return false;
    MyForgetIdleSlots();
    std::shared_ptr<LocalSearchSlot>& slot = m_mapSlots[receiver];
    if (!slot) {
        slot.reset(new (std::nothrow) LocalSearchSlot());
        if (!slot) {
            // The lookup above has already put an empty pointer into the map, and the other
            // methods dereference entries without a test.
            m_mapSlots.erase(receiver);
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> lock(slot->m_mutex);
        slot->m_latest = request;
        // A new request lifts an earlier Cancel, so actions still waiting from before it will
        // search for this request too.
        slot->m_bCancelled = false;
    }
    CQueuedSearchAction* action =
        new (std::nothrow) CQueuedSearchAction(m_pAction->GetSearchHelper(), slot);
    if (!action) return false;
    action->AddRef();
    action->SetCreatFlag(true);
    action->SetRead(true);
    if (!SendHeldActionTo(action, receiver)) {
        DIR_LOG_ERROR("Local contact: the search could not be started\n");
        return false;
    }
    return true;
}

void CLocalSearchQueue::Cancel(NS_TA::CTaskActionCallbackBase* receiver) {
    if (!receiver) return;
    auto it = m_mapSlots.find(receiver);
    if (it != m_mapSlots.end()) {
        std::lock_guard<std::mutex> lock(it->second->m_mutex);
        it->second->m_bCancelled = true;
    }
    TaskAction_CancelCallbacks(receiver);
}

bool CLocalSearchQueue::IsBusy() const {
    for (const auto& entry : m_mapSlots)
        if (entry.second->m_iActions.load() > 0) return true;
    return false;
}

}  // namespace NS_DIRECTORY
