// The worker thread, where completions arrive, and reference counting.
#include <atomic>
#include <memory>

#include "TaskActionTestEnv.h"
#include "orl_testing.h"

namespace tatest {
namespace {

class WorkerTest : public TaskActionTest {};

TEST_F(WorkerTest, CompletionArrivesOnTheStartingThreadOnlyWhenItPumps) {
    Recorder receiver;
    // The unique_ptr deletes the action itself at the end of the scope, so the test must have seen
    // the completion by then.
    std::unique_ptr<ProbeAction> action(new ProbeAction());
    action->SetCallback(&receiver);
    ASSERT_NE(0, TaskAction_ExecAction(action.get()));
    // Waiting for the worker without pumping separates the two halves: the work is finished, yet
    // its completion must still be pending.
    ASSERT_TRUE(TaskAction_WaitIdle(10000));
    // Exec() is over, but nothing is delivered until this thread pumps.
    EXPECT_TRUE(receiver.calls.empty());
    // This has to be an ASSERT, because the lines below index calls[0].
    ASSERT_TRUE(orl::pumpUntil([&] { return receiver.calls.size() == 1; }));
    EXPECT_EQ(std::this_thread::get_id(), receiver.calls[0].thread);
    EXPECT_NE(std::this_thread::get_id(), action->execThread);
    EXPECT_EQ(action.get(), receiver.calls[0].action);
    EXPECT_EQ(NS_TA::TA_NO_ERROR, receiver.calls[0].errorType);
}

TEST_F(WorkerTest, ActionStartedFromTheWorkerCompletesOnTheGuiThread) {
    Recorder receiver;
    std::unique_ptr<ProbeAction> parent(new ProbeAction());
    std::unique_ptr<ProbeAction> child(new ProbeAction());
    parent->SetCallback(&receiver);
    child->SetCallback(&receiver);
    child->tag = 2;
    // Only the parent is started from this thread, so the second completion can come only from a
    // child started through this raw pointer. The unique_ptr above keeps the child alive until
    // both calls have arrived.
    parent->child = child.get();
    ASSERT_NE(0, TaskAction_ExecAction(parent.get()));
    ASSERT_TRUE(waitForCalls(receiver, 2));
    EXPECT_NE(0, parent->childStarted);
    // Equal thread ids show that the child was queued on the same worker instead of getting a
    // thread of its own.
    EXPECT_EQ(parent->execThread, child->execThread);
    EXPECT_NE(std::this_thread::get_id(), child->execThread);
    ASSERT_EQ(2u, receiver.calls.size());
    // The parent reports first although the child is started while the parent runs, because the
    // child has to wait its turn.
    EXPECT_EQ(parent.get(), receiver.calls[0].action);
    EXPECT_EQ(child.get(), receiver.calls[1].action);
    for (auto& call : receiver.calls) EXPECT_EQ(std::this_thread::get_id(), call.thread);
}

TEST_F(WorkerTest, SynchronousActionRunsInlineBeforeTheStartReturns) {
    Recorder receiver;
    ProbeAction action;
    action.SetSync(true);
    action.SetCallback(&receiver);
    ASSERT_NE(0, TaskAction_ExecAction(&action));
    // No wait and no pump stand between the start and this check, so the callback must have run
    // inside TaskAction_ExecAction. That also lets the action live on the stack.
    ASSERT_EQ(1u, receiver.calls.size());
    EXPECT_EQ(std::this_thread::get_id(), action.execThread);
    EXPECT_EQ(std::this_thread::get_id(), receiver.calls[0].thread);
}

TEST_F(WorkerTest, ActionsRunAndCompleteInTheOrderStarted) {
    Recorder receiver;
    // Each probe gets a pointer to this one vector. It is declared before the actions, so it
    // outlives them, and it is read only after all six completions have arrived.
    std::vector<int> order;
    std::vector<std::unique_ptr<ProbeAction>> actions;
    for (int i = 0; i < 6; ++i) {
        actions.emplace_back(new ProbeAction());
        actions.back()->tag = i;
        actions.back()->order = &order;
        actions.back()->SetCallback(&receiver);
        ASSERT_NE(0, TaskAction_ExecAction(actions.back().get()));
    }
    ASSERT_TRUE(waitForCalls(receiver, 6));
    ASSERT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), order);
    // The vector above proves the order of execution, and this loop proves the order of delivery.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(actions[i].get(), receiver.calls[i].action);
}

TEST_F(WorkerTest, OwnerMayReleaseTheActionInsideItsCallback) {
    // The counter lives outside the action, so it can still be read once the action has been
    // deleted.
    std::atomic<int> destroyed(0);
    Recorder receiver;
    receiver.releaseInCallback = true;
    // A raw pointer, because ownership ends inside the callback; a unique_ptr would delete the
    // action a second time.
    ProbeAction* action = newProbe(&destroyed);
    action->SetCallback(&receiver);
    ASSERT_NE(0, TaskAction_ExecAction(action));
    // From here on the action may be freed memory, so the check reads the counter and not the
    // object.
    ASSERT_TRUE(waitForCalls(receiver, 1));
    // The library dropped its own reference after the callback: now gone.
    EXPECT_EQ(1, destroyed.load());
}

TEST_F(WorkerTest, NetworkActionDestroyedInsideItsCallback) {
    Recorder receiver;
    receiver.releaseInCallback = true;
    // The text is no valid URL, so the request ends with TA_URL_INVALID and the test needs no
    // server.
    NS_TA::CNetworkFileAction* action = TaskAction_CreateNetworkFileAction("/tmp/x", "not a url");
    ASSERT_NE(nullptr, action);
    EXPECT_EQ(NS_TA::TA_REQUEST_NETWORK_FILE, action->GetRequestType());
    // Release() deletes only objects that carry this flag, so the release inside the callback
    // depends on it.
    EXPECT_TRUE(action->GetCreatFlag());
    action->SetSync(false);
    action->SetRead(true);
    action->SetCallback(&receiver);
    ASSERT_NE(0, TaskAction_ExecAction(action));
    ASSERT_TRUE(waitForCalls(receiver, 1));
    // The error type comes from the recorded call, since the action itself may no longer be
    // touched.
    EXPECT_EQ(NS_TA::TA_URL_INVALID, receiver.calls[0].errorType);
}

TEST_F(WorkerTest, CancelledReceiverGetsNothingAndTheActionIsStillReleased) {
    std::atomic<int> destroyed(0);
    Recorder receiver;
    ProbeAction* action = newProbe(&destroyed);
    action->SetCallback(&receiver);
    ASSERT_NE(0, TaskAction_ExecAction(action));
    action->Release();  // the owner lets go at once: the library still holds it
    EXPECT_EQ(0, destroyed.load());
    // The cancel comes before any pump. Even if the worker has already finished, the completion
    // cannot have reached the receiver yet, so the outcome does not depend on timing.
    TaskAction_CancelCallbacks(&receiver);
    ASSERT_TRUE(TaskAction_WaitIdle(10000));
    // The result is not tested here because the count is checked below.
    orl::pumpUntil([&] { return destroyed.load() == 1; }, 3000);
    EXPECT_TRUE(receiver.calls.empty());
    EXPECT_EQ(1, destroyed.load());
}

TEST_F(WorkerTest, DestroyedReceiverIsNotCalled) {
    std::atomic<int> destroyed(0);
    // On the heap, so that the receiver can be destroyed in the middle of the test.
    std::unique_ptr<Recorder> receiver(new Recorder());
    ProbeAction* action = newProbe(&destroyed);
    action->SetCallback(receiver.get());
    ASSERT_NE(0, TaskAction_ExecAction(action));
    action->Release();
    receiver.reset();  // its base destructor drops what is due to it
    ASSERT_TRUE(TaskAction_WaitIdle(10000));
    // With the receiver gone, the deleted action is the only result left to observe.
    EXPECT_TRUE(orl::pumpUntil([&] { return destroyed.load() == 1; }, 3000));
}

TEST_F(WorkerTest, ErrorTypeAfterExec) {
    // A row gives the answer of Exec(), the type it sets (-1 for none), whether it throws, and the
    // type the callback must report. For example, false with 45 reports 45, while false with -1
    // reports TA_EXEC_FAILED.
    struct Case {
        bool answer;
        int setType;
        bool throwIt;
        int expected;
    } cases[] = {
        {true, -1, false, NS_TA::TA_NO_ERROR},      // success without naming a type
        {false, -1, false, NS_TA::TA_EXEC_FAILED},  // failure without naming a type
        {false, 45, false, 45},                     // the action's own type stays
        {true, 0, false, NS_TA::TA_NO_ERROR},
        {true, -1, true, NS_TA::TA_EXEC_FAILED},  // a throwing Exec() does not end the worker
    };
    Recorder receiver;
    std::vector<std::unique_ptr<ProbeAction>> actions;
    for (auto& c : cases) {
        actions.emplace_back(new ProbeAction());
        actions.back()->answer = c.answer;
        actions.back()->setType = c.setType;
        actions.back()->throwIt = c.throwIt;
        actions.back()->SetCallback(&receiver);
        ASSERT_NE(0, TaskAction_ExecAction(actions.back().get()));
    }
    // The count must match the rows of the table. The throwing row is included, so its completion
    // has to arrive as well.
    ASSERT_TRUE(waitForCalls(receiver, 5));
    // One receiver collects all results, so calls[i] belongs to cases[i] only because completions
    // keep the order of the starts.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(cases[i].expected, receiver.calls[i].errorType) << i;
}

TEST_F(WorkerTest, ActionWithoutReceiverRunsAndIsReleased) {
    std::atomic<int> destroyed(0);
    ProbeAction* action = newProbe(&destroyed);
    ASSERT_NE(0, TaskAction_ExecAction(action));
    action->Release();
    ASSERT_TRUE(TaskAction_WaitIdle(10000));
    // No callback reports the end here; the destruction counter is the only sign that the library
    // let go.
    EXPECT_TRUE(orl::pumpUntil([&] { return destroyed.load() == 1; }, 3000));
}

TEST_F(WorkerTest, NullActionIsRefused) { EXPECT_EQ(0, TaskAction_ExecAction(nullptr)); }

TEST_F(WorkerTest, ReleaseDeletesOnlyObjectsWithTheCreationFlag) {
    std::atomic<int> destroyed(0);
    {
        ProbeAction onStack(&destroyed);
        // The stack probe starts without a reference, so its count goes 0, 1, 0.
        onStack.AddRef();
        onStack.Release();  // count 0, but not made by a create function
        EXPECT_EQ(0, destroyed.load());
        onStack.Release();  // no reference left: reported, nothing happens
        EXPECT_EQ(0, destroyed.load());
    }
    EXPECT_EQ(1, destroyed.load());  // the scope's own destruction
    ProbeAction* heap = newProbe(&destroyed);
    // A probe from newProbe starts with its owner's reference, so the count goes 1, 2, 1 and
    // reaches 0 only at the second Release().
    heap->AddRef();
    heap->Release();
    EXPECT_EQ(1, destroyed.load());
    heap->Release();
    EXPECT_EQ(2, destroyed.load());
    // Null must be accepted; the test passes if the call simply returns.
    TaskAction_DestroyNetworkFileAction(nullptr);
}

// An action whose Exec() asks to wait for the worker it runs on.
class WaitingAction : public NS_TA::CTaskAction {
public:
    // It must not be synchronous, or Exec() would run on the test's thread and the wait would not
    // come from the worker.
    WaitingAction() { SetSync(false); }
    bool Exec() override {
        // The worker is busy with this very Exec(), so it could never become idle while waiting
        // here.
        waitAnswer = TaskAction_WaitIdle(100) ? 1 : 0;
        return true;
    }
    // -1 means that Exec() never ran, which keeps that case apart from a refused wait (0) and a
    // successful one (1).
    int waitAnswer = -1;
};

TEST_F(WorkerTest, WaitIdleFromTheWorkerRefusesAtOnce) {
    WaitingAction action;
    Recorder receiver;
    action.SetCallback(&receiver);
    ASSERT_NE(0, TaskAction_ExecAction(&action));
    ASSERT_TRUE(waitForCalls(receiver, 1));
    EXPECT_EQ(0, action.waitAnswer);
}

}  // namespace
}  // namespace tatest
