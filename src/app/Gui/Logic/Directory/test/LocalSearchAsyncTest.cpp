// Searches in the task-action worker: answered on the GUI thread, one at a
// time, the latest request after the running one, while the GUI thread keeps
// changing the contacts.
#include <new>
#include <thread>

#include "CallLogView.h"
#include "ContactGeneralSearchHelper.h"
#include "DirectoryApi.h"
#include "LocalContactSearchAction.h"
#include "LocalDirectoryFixture.h"
#include "SundryError.h"
#include "SundryMedia.h"

namespace {

using NS_DIRECTORY::CLocalContactSearchAction;

// Follows SearchAsync from the request to the callback and checks who is answered, with which key,
// and who must not be called any more. A Receiver copies each answer as it arrives; tests send
// their requests, pump the GUI thread until the expected answers are in, and often pump on until
// idle to catch surplus ones. Callbacks come only while the test pumps, so requests made back to
// back find the first one unanswered and have to wait. ClosedScreen destroys receivers in that
// window, and the last test releases the model in it.
const char* const kAll = "OpenSubPage(local_contact_1)";

// Takes copies of everything during the callback and keeps no pointer to the action. Destroying a
// receiver has to be enough to end its searches, with no cancel before it; the ClosedScreen tests
// rely on that.
struct Receiver : NS_TA::CTaskActionCallbackBase {
    // The entries of names and photos belong together by index, while total counts the matches
    // beyond the requested window as well.
    struct Answer {
        std::string key;
        bool ok;
        std::vector<std::string> names;
        std::vector<std::string> photos;
        int total;
    };
    std::vector<Answer> answers;
    std::thread::id thread;
    // Optional; it runs last in the callback, after the answer is stored, so it can count answers
    // and start another search from inside the callback.
    std::function<void()> then;

    void OnTaskActionCallback(NS_TA::CTaskAction* action) override {
        // The static_cast below checks nothing at run time, so the request type has to be
        // confirmed first.
        ASSERT_EQ(action->GetRequestType(), NS_TA::TA_REQUEST_LOCAL_CONTACT_SEARCH);
        CLocalContactSearchAction* search = static_cast<CLocalContactSearchAction*>(action);
        Answer answer;
        answer.key = search->GetSearchString();
        answer.ok = search->IsOperationSucceed();
        for (const ContactGeneralItemData& row : search->GetResultPage()->m_listItems) {
            answer.names.push_back(row.m_strDisplayName);
            answer.photos.push_back(row.m_strPhoto);
        }
        answer.total = search->GetResultPage()->m_iTotal;
        answers.push_back(answer);
        // Holds the thread of the latest callback only.
        thread = std::this_thread::get_id();
        if (then) then();
    }
};

class LocalSearchAsyncTest : public LocalDirectoryTest {
protected:
    void SetUp() override {
        LocalDirectoryTest::SetUp();
        writeGroups(DefaultGroups());
        // Bob is in the blacklist group 1 and is left out of searches over group 0, which is why
        // "b" finds only Albert in the tests below.
        writeContacts(Contact("Alice", 0) + Contact("Albert", 2) + Contact("Alina", 3) +
                      Contact("Bob", 1) + Contact("Carol", 0));
        model();
    }
    // Waits by pumping: the answers are delivered by the GUI thread itself, so blocking it here
    // would hold them back.
    static void WaitFor(const std::function<bool()>& done) { ASSERT_TRUE(orl::pumpUntil(done)); }
    typedef std::vector<std::string> Names;
};

TEST_F(LocalSearchAsyncTest, AnswerArrivesOnTheGuiThreadWithCheckedMedia) {
    Receiver receiver;
    ASSERT_TRUE(model()->SearchAsync(kAll, "al", 0, 10, &receiver));
    WaitFor([&] { return receiver.answers.size() == 1; });
    EXPECT_EQ(receiver.thread, std::this_thread::get_id());
    EXPECT_TRUE(receiver.answers[0].ok);
    EXPECT_EQ(receiver.answers[0].names, (Names{"Albert", "Alice", "Alina"}));
    EXPECT_EQ(receiver.answers[0].total, 3);
    // None of the three contacts has a photo, so each row carries the default image in its place.
    EXPECT_EQ(receiver.answers[0].photos, Names(3, Sundry_GetDefaultContactImage()));
    // The click action in kAll resolves to group 0; the 0 in the call is the index of the first
    // row wanted.
    EXPECT_EQ(CountLog("Local contact: search group id 0"), 1);
}

TEST_F(LocalSearchAsyncTest, BadClickActionIsRefused) {
    Receiver receiver;
    EXPECT_FALSE(model()->SearchAsync("OpenMenu(x.xml)", "a", 0, 10, &receiver));
    // Pumps before looking, so that an answer arriving late despite the false would be seen.
    orl::pumpUntilIdle();
    EXPECT_TRUE(receiver.answers.empty());
}

TEST_F(LocalSearchAsyncTest, SearchesAskedForMeanwhileAreAnsweredAfterWithTheLatestKey) {
    Receiver first;
    Receiver second;
    Receiver third;
    ASSERT_TRUE(model()->SearchAsync(kAll, "a", 0, 10, &first));
    ASSERT_TRUE(model()->SearchAsync(kAll, "al", 0, 10, &second));
    ASSERT_TRUE(model()->SearchAsync(kAll, "ali", 0, 10, &third));
    // The second receiver asks again: if its "al" is still waiting, "alic" replaces it, while the
    // "ali" of the third stays in line.
    ASSERT_TRUE(model()->SearchAsync(kAll, "alic", 0, 10, &second));
    WaitFor([&] {
        return !second.answers.empty() && second.answers.back().key == "alic" &&
               !third.answers.empty();
    });
    // The condition above can hold while more answers are on their way; the exact counts below
    // need them delivered.
    orl::pumpUntilIdle();
    ASSERT_EQ(first.answers.size(), 1u);
    EXPECT_EQ(first.answers[0].key, "a");
    EXPECT_EQ(first.answers[0].names, (Names{"Albert", "Alice", "Alina", "Carol"}));
    // Latest-wins per receiver: the second gets its own latest key, the
    // third its own key, never the second's.
    // The second's earlier search may have run before it asked again; its
    // last answer is its latest key.
    ASSERT_GE(second.answers.size(), 1u);
    EXPECT_EQ(second.answers.back().key, "alic");
    EXPECT_EQ(second.answers.back().names, (Names{"Alice"}));
    for (const Receiver::Answer& answer : second.answers) {
        EXPECT_TRUE(answer.key == "al" || answer.key == "alic") << answer.key;
        if (answer.key == "al") {
            EXPECT_EQ(answer.names, (Names{"Albert", "Alice", "Alina"}));
        }
    }
    ASSERT_EQ(third.answers.size(), 1u);
    EXPECT_EQ(third.answers[0].key, "ali");
    EXPECT_EQ(third.answers[0].names, (Names{"Alice", "Alina"}));
}

TEST_F(LocalSearchAsyncTest, DeferredSearchThatFailsAnswersItsReceiverWithFailure) {
    Receiver running;
    Receiver refused;
    Receiver other;
    ASSERT_TRUE(model()->SearchAsync(kAll, "a", 0, 10, &running));
    // The start index -1 is invalid, but the request only waits for now and so returns true; the
    // refusal comes as an answer with ok false when its turn arrives.
    ASSERT_TRUE(model()->SearchAsync(kAll, "al", -1, 10, &refused));
    ASSERT_TRUE(model()->SearchAsync(kAll, "b", 0, 10, &other));
    WaitFor([&] { return !refused.answers.empty() && !other.answers.empty(); });
    orl::pumpUntilIdle();
    ASSERT_EQ(refused.answers.size(), 1u);
    EXPECT_FALSE(refused.answers[0].ok);
    EXPECT_EQ(refused.answers[0].key, "al");
    EXPECT_TRUE(refused.answers[0].names.empty());
    ASSERT_EQ(other.answers.size(), 1u);
    // A failed search must not block those waiting behind it.
    EXPECT_TRUE(other.answers[0].ok);
    EXPECT_EQ(other.answers[0].names, (Names{"Albert"}));
}

// A search screen closed mid-search: the receiver is destroyed while its
// search runs or waits. Its storage stays mapped so that a call to it ends
// in the pure-virtual trap instead of reading freed memory.
class ClosedScreen {
public:
    // Builds the receiver by placement new in the storage below. The class has no destructor of
    // its own, so close() alone ends the receiver and has to be called exactly once.
    ClosedScreen() { new (m_storage) Receiver(); }
    Receiver* receiver() { return reinterpret_cast<Receiver*>(m_storage); }
    void close() { receiver()->~Receiver(); }

private:
    // A plain byte array has no alignment fit for a Receiver; alignas supplies it.
    alignas(Receiver) unsigned char m_storage[sizeof(Receiver)];
};

TEST_F(LocalSearchAsyncTest, ScreenClosedWhileItsSearchRunsIsNeverCalled) {
    ClosedScreen running;
    ClosedScreen waiting;
    Receiver stays;
    ASSERT_TRUE(model()->SearchAsync(kAll, "a", 0, 10, running.receiver()));
    ASSERT_TRUE(model()->SearchAsync(kAll, "al", 0, 10, waiting.receiver()));
    // Asked for last, so its answer proves that the queue moves on past the two closed receivers.
    ASSERT_TRUE(model()->SearchAsync(kAll, "b", 0, 10, &stays));
    // Nothing has been pumped yet, so neither receiver has been called when it goes.
    running.close();
    waiting.close();
    WaitFor([&] { return stays.answers.size() == 1; });
    // First the worker finishes, then the pump delivers what it posted; a call to a closed
    // receiver would show up here at the latest.
    ASSERT_TRUE(TaskAction_WaitIdle());
    orl::pumpUntilIdle();
    EXPECT_EQ(stays.answers[0].names, (Names{"Albert"}));
}

TEST_F(LocalSearchAsyncTest, ScreenClosedAfterTheSearchEndedButBeforeItsAnswerIsNeverCalled) {
    ClosedScreen screen;
    ASSERT_TRUE(model()->SearchAsync(kAll, "a", 0, 10, screen.receiver()));
    // The search is over in the worker, but its answer still waits for the GUI thread to pump, and
    // the receiver is closed in that gap.
    ASSERT_TRUE(TaskAction_WaitIdle());
    screen.close();
    Receiver later;
    ASSERT_TRUE(model()->SearchAsync(kAll, "c", 0, 10, &later));
    WaitFor([&] { return later.answers.size() == 1; });
    ASSERT_TRUE(TaskAction_WaitIdle());
    orl::pumpUntilIdle();
    EXPECT_EQ(later.answers[0].names, (Names{"Alice", "Carol"}));
}

TEST_F(LocalSearchAsyncTest, ExportedMultiNumberSearchNeverCallsAClosedScreen) {
    ClosedScreen screen;
    Receiver stays;
    ContactGeneralSearchItemListData page;
    page.m_iCount = 10;
    // This entry point takes a group name in place of a click action and the window from the page;
    // the rows still arrive through the receiver's callback.
    ASSERT_TRUE(Directory_SearchWithMutlNumberAsync(&page, "All Contacts", "a", screen.receiver()));
    ASSERT_TRUE(Directory_SearchWithMutlNumberAsync(&page, "All Contacts", "b", &stays));
    screen.close();
    WaitFor([&] { return stays.answers.size() == 1; });
    ASSERT_TRUE(TaskAction_WaitIdle());
    orl::pumpUntilIdle();
    EXPECT_EQ(stays.answers[0].names, (Names{"Albert"}));
}

TEST_F(LocalSearchAsyncTest, ReceiverAskingFromItsCallbackWaitsForTheOthersToRead) {
    Receiver running;
    Receiver asker;
    Receiver reader;
    asker.then = [&] {
        // Without this guard each answer would ask again and the searches would never end.
        if (asker.answers.size() == 1) {
            EXPECT_TRUE(model()->SearchAsync(kAll, "c", 0, 10, &asker));
        }
    };
    ASSERT_TRUE(model()->SearchAsync(kAll, "a", 0, 10, &running));
    ASSERT_TRUE(model()->SearchAsync(kAll, "al", 0, 10, &asker));
    // Has the same key as asker. Its rows must still be those of "al", so the "c" asked for in
    // asker's callback may not replace the result before reader has seen it.
    ASSERT_TRUE(model()->SearchAsync(kAll, "al", 0, 10, &reader));
    WaitFor([&] { return asker.answers.size() == 2; });
    ASSERT_EQ(reader.answers.size(), 1u);
    EXPECT_EQ(reader.answers[0].key, "al");
    EXPECT_EQ(reader.answers[0].names, (Names{"Albert", "Alice", "Alina"}));
    EXPECT_EQ(asker.answers[0].key, "al");
    EXPECT_EQ(asker.answers[1].key, "c");
    EXPECT_EQ(asker.answers[1].names, (Names{"Alice", "Carol"}));
    EXPECT_EQ(running.answers.size(), 1u);
}

TEST_F(LocalSearchAsyncTest, CancelledReceiverGetsNoAnswer) {
    Receiver running;
    Receiver waiting;
    ASSERT_TRUE(model()->SearchAsync(kAll, "a", 0, 10, &running));
    ASSERT_TRUE(model()->SearchAsync(kAll, "b", 0, 10, &waiting));
    // The first search may already have run in the worker; cancelling must suppress its answer
    // too, not only the waiting one's.
    model()->CancelSearchAsync(&running);
    model()->CancelSearchAsync(&waiting);
    ASSERT_TRUE(TaskAction_WaitIdle());
    orl::pumpUntilIdle();
    EXPECT_TRUE(running.answers.empty());
    EXPECT_TRUE(waiting.answers.empty());
    Receiver later;
    // A fresh search after both cancels shows that the queue is not stuck behind them.
    ASSERT_TRUE(model()->SearchAsync(kAll, "b", 0, 10, &later));
    WaitFor([&] { return later.answers.size() == 1; });
    EXPECT_EQ(later.answers[0].names, (Names{"Albert"}));
}

TEST_F(LocalSearchAsyncTest, ActionOnlyReads) {
    CLocalContactSearchAction* action = TaskAction_CreateLocalContactSearchAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetRequestType(), 5);
    EXPECT_EQ(action->GetSearchGroupId(), -1);
    // Exec runs in this thread here. With the read flag off it refuses, since a search has nothing
    // to write.
    action->SetRead(false);
    EXPECT_FALSE(action->Exec());
    EXPECT_EQ(action->GetTaskActionErrorType(), 46);
    action->SetRead(true);
    action->SetSearchString("a");
    // A new action starts with group -1, so it fails until a group is set, now with a different
    // error type.
    EXPECT_FALSE(action->Exec());  // group -1
    EXPECT_EQ(action->GetTaskActionErrorType(), 70);
    action->SetSearchGroupId(0);
    action->SetSearchCount(10);
    EXPECT_TRUE(action->Exec());
    EXPECT_TRUE(action->IsOperationSucceed());
    // Albert, Alice, Alina and Carol; Bob in group 1 does not count.
    EXPECT_EQ(action->GetResultPage()->m_iTotal, 4);
    TaskAction_DestroyLocalContactSearchAction(action);
    TaskAction_DestroyLocalContactSearchAction(nullptr);
}

// The worker walks the contacts while the GUI thread adds to them; every
// answer must be consistent with some state of the list.
TEST_F(LocalSearchAsyncTest, WorkerSearchesWhileTheGuiThreadChangesContacts) {
    Receiver receiver;
    int asked = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string key = (i % 3 == 0) ? "a" : (i % 3 == 1) ? "al" : "ali";
        // A count of 0 sets no limit, which is why each answer below must have as many names as
        // its total.
        ASSERT_TRUE(model()->SearchAsync(kAll, key, 0, 0, &receiver));
        ++asked;
        // Each added name contains all three keys, so the number of matches changes while the
        // worker searches.
        ASSERT_GE(model()->AddContactById(0, Row("Ali" + std::to_string(1000 + i))), 0);
        // Taking over answers only every tenth round leaves searches waiting and being replaced in
        // between.
        if (i % 10 == 0) orl::pumpUntilIdle();
    }
    // No contact contains "alix"; its empty answer marks the end of the run.
    ASSERT_TRUE(model()->SearchAsync(kAll, "alix", 0, 0, &receiver));
    ++asked;
    WaitFor([&] { return !receiver.answers.empty() && receiver.answers.back().key == "alix"; });
    // Fewer answers than requests are fine, because a waiting search is replaced by the receiver's
    // next one.
    ASSERT_LE(static_cast<int>(receiver.answers.size()), asked);
    for (const Receiver::Answer& answer : receiver.answers) {
        ASSERT_TRUE(answer.ok);
        EXPECT_EQ(static_cast<int>(answer.names.size()), answer.total);
        for (const std::string& name : answer.names) {
            std::string lower = name;
            for (char& c : lower) c = static_cast<char>(std::tolower(c));
            // Every row must contain the key its own answer names, so a page mixed up with another
            // search would fail here.
            EXPECT_NE(lower.find(answer.key), std::string::npos) << name << " / " << answer.key;
        }
    }
    // Five contacts from the file plus 200 added make 205, less Bob, who is in the blacklist.
    EXPECT_EQ(model()->GetCurrentContactCount(), 204);
}

}  // namespace

namespace {

class LocalReleaseTest : public LocalDirectoryTest {};

TEST_F(LocalReleaseTest, ReleasingTheModelWithWorkUnderWayIsSafe) {
    writeGroups(DefaultGroups());
    writeContacts(Contact("Alice", 0));
    Receiver receiver;
    ASSERT_TRUE(model()->SearchAsync(kAll, "a", 0, 10, &receiver));
    ASSERT_TRUE(model()->SearchAsync(kAll, "al", 0, 10, &receiver));
    // Comes after the searches, because a search asked for during a reload is refused.
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    calllog::Seed({"555"}, "Caller");
    NS_DIRECTORY::CContactGeneralModel::ReleaseInstance();
    // PeekInstance only looks and creates nothing, so it can tell that the model is gone.
    EXPECT_EQ(NS_DIRECTORY::CContactGeneralModel::PeekInstance(), nullptr);
    ASSERT_TRUE(TaskAction_WaitIdle());
    orl::pumpUntilIdle();
    // Searches run before the model went; their answers still reach the
    // receiver, which lives: the first key's only when it ran before the
    // second was asked for, and the last answer carries the latest key.
    ASSERT_FALSE(receiver.answers.empty());
    EXPECT_EQ(receiver.answers.back().key, "al");
    for (const Receiver::Answer& answer : receiver.answers)
        EXPECT_TRUE(answer.key == "a" || answer.key == "al") << answer.key;
    // Without contacts the call log shows numbers again.
    EXPECT_EQ(calllog::NameOf("555"), "555");
}

}  // namespace
