// The search actions allocate without throwing: whichever of their
// allocations fails, the action is not made, or it answers with error 40,
// or the search is refused, and nothing crashes or leaks.
#include "AllocationFailure.h"
#include "ContactRemoteSearchAction.h"
#include "LocalContactSearchAction.h"
#include "LocalDirectoryFixture.h"

namespace {

using NS_DIRECTORY::CContactRemoteSearchAction;
using NS_DIRECTORY::CLocalContactSearchAction;

const NS_TA::TaskActionErrorType kMissing = 40;

struct Receiver : NS_TA::CTaskActionCallbackBase {
    int answers = 0;
    void OnTaskActionCallback(NS_TA::CTaskAction*) override { ++answers; }
};

class SearchAllocationFailureTest : public LocalDirectoryTest {
protected:
    void SetUp() override {
        LocalDirectoryTest::SetUp();
        writeGroups(DefaultGroups());
        writeContacts(Contact("Alice", 0) + Contact("Albert", 2) + Contact("Bob", 0));
        model();
    }
    // Nothrow allocations made by one call of make.
    template <class Make>
    static long CountAllocations(Make make) {
        const long before = allocfail::NothrowCalls();
        make();
        return allocfail::NothrowCalls() - before;
    }
};

TEST(AllocationFailureHook, FailsTheAskedAllocationsOnly) {
    allocfail::Failing failing(1, 1);
    int* first = new (std::nothrow) int(1);
    int* second = new (std::nothrow) int(2);
    int* third = new (std::nothrow) int[3];
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    delete first;
    delete[] third;
}

TEST_F(SearchAllocationFailureTest, LocalSearchActionIsNotMadeOrAnswersMissing) {
    const long allocations = CountAllocations([] {
        TaskAction_DestroyLocalContactSearchAction(TaskAction_CreateLocalContactSearchAction());
    });
    ASSERT_GE(allocations, 3);  // the action, its page and its helper
    int notMade = 0;
    int missing = 0;
    for (int failed = 0; failed <= allocations; ++failed) {
        SCOPED_TRACE("allocation " + std::to_string(failed) + " fails");
        CLocalContactSearchAction* action = nullptr;
        {
            allocfail::Failing failing(failed, 1);
            action = TaskAction_CreateLocalContactSearchAction();
        }
        if (action == nullptr) {
            ++notMade;
            continue;
        }
        action->SetRead(true);
        action->SetSearchString("al");
        action->SetSearchGroupId(0);
        action->SetSearchCount(10);
        const bool found = action->Exec();
        if (action->GetTaskActionErrorType() == kMissing) {
            ++missing;
            EXPECT_FALSE(found);
            action->ResetKey();
        } else {
            // Only once every allocation was granted.
            EXPECT_EQ(failed, allocations);
            EXPECT_TRUE(found);
            ASSERT_NE(action->GetResultPage(), nullptr);
            EXPECT_EQ(action->GetResultPage()->m_iTotal, 2);
        }
        TaskAction_DestroyLocalContactSearchAction(action);
    }
    EXPECT_EQ(notMade, 1);
    EXPECT_EQ(missing, allocations - 1);
}

// A remote search action without its result record is not handed out.
TEST_F(SearchAllocationFailureTest, RemoteSearchActionIsNotMadeWithoutItsResult) {
    const long allocations = CountAllocations([] {
        TaskAction_DestroyRemoteContactSearchAction(TaskAction_CreateRemoteContactSearchAction());
    });
    ASSERT_GE(allocations, 2);  // the action and its result
    for (int failed = 0; failed <= allocations; ++failed) {
        SCOPED_TRACE("allocation " + std::to_string(failed) + " fails");
        CContactRemoteSearchAction* action = nullptr;
        {
            allocfail::Failing failing(failed, 1);
            action = TaskAction_CreateRemoteContactSearchAction();
        }
        if (failed < allocations) {
            EXPECT_EQ(action, nullptr);
            continue;
        }
        ASSERT_NE(action, nullptr);
        action->SetKey("ann");
        action->SetFromIndex(2);
        EXPECT_EQ(action->GetKey(), "ann");
        EXPECT_EQ(action->GetFromIndex(), 2);
        TaskAction_DestroyRemoteContactSearchAction(action);
    }
}

// The model's asynchronous search refuses when it cannot make what the
// search needs, and its receiver is then never called.
TEST_F(SearchAllocationFailureTest, AsynchronousSearchThatCannotBeMadeIsRefused) {
    const char* const all = "OpenSubPage(local_contact_1)";
    const long allocations = CountAllocations([&] {
        Receiver probe;
        ASSERT_TRUE(model()->SearchAsync(all, "al", 0, 10, &probe));
        ASSERT_TRUE(orl::pumpUntil([&] { return probe.answers == 1; }));
    });
    ASSERT_GE(allocations, 1);
    int refused = 0;
    for (int failed = 0; failed < allocations; ++failed) {
        SCOPED_TRACE("allocation " + std::to_string(failed) + " fails");
        Receiver receiver;
        bool started = false;
        {
            allocfail::Failing failing(failed, 1);
            started = model()->SearchAsync(all, "al", 0, 10, &receiver);
        }
        if (started) {
            // An allocation the search could do without: it is answered.
            EXPECT_TRUE(orl::pumpUntil([&] { return receiver.answers == 1; }));
        } else {
            ++refused;
            orl::pumpUntilIdle();
            EXPECT_EQ(receiver.answers, 0);
        }
    }
    EXPECT_GE(refused, 1);
    Receiver last;
    ASSERT_TRUE(model()->SearchAsync(all, "al", 0, 10, &last));
    EXPECT_TRUE(orl::pumpUntil([&] { return last.answers == 1; }));
}

}  // namespace
