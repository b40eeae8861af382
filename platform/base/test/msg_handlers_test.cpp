/*
 * Drives the message queues, handler registration, UI notifications and cross-thread sends from
 * one test thread that is bound as the GUI thread. Posting only queues a message; handlers run
 * when the test pumps, and they leave their traces in the globals g_calls and g_extra. A
 * synchronous send from another thread needs the GUI thread to pump before it can return, so such
 * a sender is joined after pumping. The fixture resets the shared messaging state before and after
 * each of its tests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "orl_msg.h"
#include "orl_testing.h"

using ORL_MsgQueueHelper::msgObject;

namespace {

// Log of handler calls in order, as a letter for the handler and the message number: "A105" is
// handlerA with message 105.
std::vector<std::string> g_calls;
std::string g_extra;

int handlerA(msgObject& msg) {
    g_calls.push_back("A" + std::to_string(msg.message));
    return 0;
}
int handlerB(msgObject& msg) {
    g_calls.push_back("B" + std::to_string(msg.message));
    // The nonzero result differs from handlerA's 0, so the tests can show that it does not stop
    // the handlers that follow.
    return 7;
}
int handlerExtra(msgObject& msg) {
    const char* data = static_cast<const char*>(msg.GetExtraData());
    // Assigning by size rather than up to a terminator keeps zero bytes, so the exact length of
    // the block can be compared.
    g_extra.assign(data ? data : "", msg.GetExtraSize());
    return 1;
}
// Changes the handler list while a message is being dispatched. Its own registration stays, so it
// runs again for the next message.
int handlerUnregistersB(msgObject& msg) {
    g_calls.push_back("U" + std::to_string(msg.message));
    OrlMsgHandler_UnregisterMsgHandle(100, 100, handlerB);
    return 0;
}

class MsgHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the binding, because a reset also drops earlier state; a
        // test that resets midway binds again in the same order.
        orl::resetForTest();
        orl::bindGuiThread();
        g_calls.clear();
        g_extra.clear();
    }
    void TearDown() override { orl::resetForTest(); }
};

TEST_F(MsgHandlersTest, EveryHandlerOfANumberRunsWhateverTheOthersReturn) {
    ASSERT_TRUE(OrlMsgHandler_RegisterMsgHandle(100, 100, handlerB));
    ASSERT_TRUE(OrlMsgHandler_RegisterMsgHandle(90, 110, handlerA));
    ASSERT_TRUE(OrlMsgHandler_RegisterMsgHandle(90, 110, handlerA));  // no-op
    ASSERT_TRUE(msgPostMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME), 100, 1, 2));
    ASSERT_TRUE(msgPostMsgToThread(msgGetCurrentThread(), 105, 0, 0));
    EXPECT_TRUE(g_calls.empty());  // only when the test pumps
    // The count is of messages, not handler calls: two messages here lead to three calls.
    EXPECT_EQ(orl::pumpUntilIdle(), 2);
    // Handlers run in the order of registration, so B comes before A for 100. Message 105 lies
    // only in A's range of 90 to 110, and A's repeated registration adds no second call.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B100", "A100", "A105"}));
}

TEST_F(MsgHandlersTest, RegistrationChecksItsArguments) {
    EXPECT_FALSE(OrlMsgHandler_RegisterMsgHandle(1, 2, nullptr));
    // The first number of a range must not be greater than the last; equal ends, as in 100 to 100,
    // are fine.
    EXPECT_FALSE(OrlMsgHandler_RegisterMsgHandle(5, 4, handlerA));
    EXPECT_FALSE(OrlMsgHandler_UnregisterMsgHandle(1, 2, handlerA));
    ASSERT_TRUE(OrlMsgHandler_RegisterMsgHandle(1, 2, handlerA));
    // Removal needs the same range as the registration; 1 to 3 does not match 1 to 2 although it
    // contains it.
    EXPECT_FALSE(OrlMsgHandler_UnregisterMsgHandle(1, 3, handlerA));
    EXPECT_TRUE(OrlMsgHandler_UnregisterMsgHandle(1, 2, handlerA));
    msgPostMsgToThread(msgGetCurrentThread(), 1, 0, 0);
    orl::pumpUntilIdle();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(MsgHandlersTest, HandlerUnregisteredDuringDispatchIsNotCalledAnyMore) {
    OrlMsgHandler_RegisterMsgHandle(100, 100, handlerUnregistersB);
    OrlMsgHandler_RegisterMsgHandle(100, 100, handlerB);
    msgPostMsgToThread(msgGetCurrentThread(), 100, 0, 0);
    msgPostMsgToThread(msgGetCurrentThread(), 100, 0, 0);
    orl::pumpUntilIdle();
    // B was still registered when the first message was posted, but it is removed before its turn
    // comes, so it is missing from that message as well as from the second.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"U100", "U100"}));
}

TEST_F(MsgHandlersTest, PostedDataBlockIsCopied) {
    OrlMsgHandler_RegisterMsgHandle(200, 200, handlerExtra);
    char text[] = "hello";
    // The size is 6, the five letters and the terminator, and the expected string below is built
    // with the same 6 bytes.
    ASSERT_TRUE(msgPostMsgToThreadEx(msgGetCurrentThread(), 200, 0, 0, sizeof text, text));
    // Overwrites the sender's buffer before the handler has run; a queue that kept the pointer
    // would deliver the X's.
    strcpy(text, "XXXXX");
    orl::pumpUntilIdle();
    EXPECT_EQ(g_extra, std::string("hello", sizeof "hello"));
}

TEST_F(MsgHandlersTest, BadPostsAreRefused) {
    EXPECT_FALSE(msgPostMsgToThread(nullptr, 1, 0, 0));
    // A negative size is refused even with a valid pointer, and a null pointer is refused when the
    // size is above zero.
    EXPECT_FALSE(msgPostMsgToThreadEx(msgGetCurrentThread(), 1, 0, 0, -1, "x"));
    EXPECT_FALSE(msgPostMsgToThreadEx(msgGetCurrentThread(), 1, 0, 0, 4, nullptr));
    EXPECT_EQ(msgSendMsgToThread(nullptr, 1, 0, 0), -1);
    EXPECT_EQ(msgGetThreadByName("no such thread"), nullptr);
    EXPECT_EQ(msgGetThreadByName(nullptr), nullptr);
    EXPECT_FALSE(msgPostCallToThread(msgGetCurrentThread(), nullptr));
    EXPECT_STREQ(msgGetThreadName(nullptr), "");
    EXPECT_STREQ(msgGetThreadName(msgGetCurrentThread()), ORL_GUI_THREAD_NAME);
}

TEST_F(MsgHandlersTest, BroadcastToTheUiIsRecordedCopiedAndHooked) {
    int hooked = 0;
    // The hook holds a reference to a local, so it must not run after the test body has returned.
    orl::setNotifyHook([&hooked](const orl::AppNotification& n) { hooked += n.msg == 1720; });
    // Covers the whole range of message numbers, so a notification wrongly sent through the
    // handlers would show up in g_calls.
    OrlMsgHandler_RegisterMsgHandle(0, 0xFFFFFFFF, handlerA);
    char block[4] = {1, 2, 3, 4};
    ASSERT_TRUE(OrlMsgHandler_NotifyAppEx(false, 1720, 5, -6, sizeof block, block));
    block[0] = 9;
    ASSERT_TRUE(OrlMsgHandler_NotifyApp(false, 609, 0, 0));
    EXPECT_FALSE(OrlMsgHandler_NotifyAppEx(false, 1, 0, 0, 3, nullptr));
    std::vector<orl::AppNotification> notes = orl::notifications();
    // The refused call with a null block of size 3 leaves no record, so two of the three calls are
    // listed.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].msg, 1720u);
    EXPECT_EQ(notes[0].wParam, 5u);
    EXPECT_EQ(notes[0].lParam, -6);
    EXPECT_EQ(notes[0].data, (std::vector<unsigned char>{1, 2, 3, 4}));
    EXPECT_TRUE(notes[1].data.empty());
    // Checked before any pumping: the hook runs without the queue being served. It counts only
    // 1720, so 609 does not add to it.
    EXPECT_EQ(hooked, 1);
    orl::pumpUntilIdle();
    EXPECT_TRUE(g_calls.empty());  // not dispatched to the handlers
    orl::clearNotifications();
    EXPECT_TRUE(orl::notifications().empty());
}

TEST_F(MsgHandlersTest, MessageFromAnotherThreadReachesTheGuiHandler) {
    OrlMsgHandler_RegisterMsgHandle(300, 300, handlerExtra);
    std::thread sender([] {
        msgThread gui = msgGetThreadByName(ORL_GUI_THREAD_NAME);
        msgPostMsgToThreadEx(gui, 300, 0, 0, 3, "abc");
    });
    // The sender has ended before the GUI thread pumps, so the post does not wait for a handler
    // and the queued block outlives its sender.
    sender.join();
    EXPECT_TRUE(orl::pumpUntil([] { return !g_extra.empty(); }, 2000));
    EXPECT_EQ(g_extra, "abc");
}

std::atomic<int> g_sendSeen{0};
// Answers through ReplyMessage and then returns 0. The sender must receive the reply, not that 0.
int replyingHandler(msgObject& msg) {
    g_sendSeen.fetch_add(1);
    msg.ReplyMessage(static_cast<LRESULT>(msg.wParam) * 2);
    return 0;
}
int returningHandler(msgObject& msg) { return static_cast<int>(msg.lParam) + 1; }

TEST_F(MsgHandlersTest, SynchronousSendReturnsTheHandlersReply) {
    OrlMsgHandler_RegisterMsgHandle(400, 400, replyingHandler);
    OrlMsgHandler_RegisterMsgHandle(401, 401, returningHandler);
    std::atomic<LRESULT> replied{0};
    std::atomic<LRESULT> returned{0};
    std::thread sender([&] {
        msgThread gui = msgGetThreadByName(ORL_GUI_THREAD_NAME);
        replied = msgSendMsgToThread(gui, 400, 21, 0);
        returned = msgSendMsgToThread(gui, 401, 0, 41);
    });
    // The sender sets returned last, so once it is nonzero both sends are done and the join cannot
    // wait for a message nobody serves.
    EXPECT_TRUE(orl::pumpUntil([&] { return returned.load() != 0; }, 5000));
    sender.join();
    // 21 * 2 comes from the explicit reply and 41 + 1 from the plain return value; either way of
    // answering reaches the sender.
    EXPECT_EQ(replied.load(), 42);
    EXPECT_EQ(returned.load(), 42);
    // To one's own queue the handler runs inline.
    EXPECT_EQ(msgSendMsgToThread(msgGetCurrentThread(), 400, 5, 0), 10);
    // Counts the sends of message 400, one from the thread and one inline; message 401 goes to the
    // other handler.
    EXPECT_EQ(g_sendSeen.load(), 2);
}

TEST_F(MsgHandlersTest, CallsRunOnTheTargetThreadWhenItPumps) {
    std::thread::id ranOn;
    std::thread other([&] {
        msgPostCallToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME),
                            [&ranOn] { ranOn = std::this_thread::get_id(); });
    });
    other.join();
    // A posted call counts as one item of the queue, just like a message.
    EXPECT_EQ(orl::pumpUntilIdle(), 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MsgHandlersTest, NamedQueueKeepsMessagesForTheTest) {
    msgThread sip = orl::createQueue("app_sipServer");
    ASSERT_NE(sip, nullptr);
    EXPECT_EQ(msgGetThreadByName("app_sipServer"), sip);
    // Asking for an existing name gives the same queue back instead of a second one.
    EXPECT_EQ(orl::createQueue("app_sipServer"), sip);
    msgPostMsgToThreadEx(sip, 0x40015, 2, 0, 2, "xy");
    // Nothing pumps this queue, so the message stays until it is taken here; taking also empties
    // the queue, as the last check shows.
    std::vector<msgObject> got = orl::takeMessages(sip);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, 0x40015u);
    EXPECT_EQ(got[0].wParam, 2u);
    EXPECT_EQ(got[0].GetExtraSize(), 2u);
    EXPECT_TRUE(orl::takeMessages(sip).empty());
}

TEST_F(MsgHandlersTest, BroadpostReachesTheGuiHandlers) {
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE, handlerB);
    EXPECT_TRUE(msgBroadpostThreadMsg(BROAD_MSG_CONFIG_CHANGE, 2, 0));
    orl::pumpUntilIdle();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B" + std::to_string(BROAD_MSG_CONFIG_CHANGE)}));
}

TEST_F(MsgHandlersTest, ResetForgetsQueuedMessagesAndHandlers) {
    OrlMsgHandler_RegisterMsgHandle(100, 100, handlerA);
    msgPostMsgToThread(msgGetCurrentThread(), 100, 0, 0);
    OrlMsgHandler_NotifyApp(false, 1, 0, 0);
    orl::resetForTest();
    orl::bindGuiThread();
    // Shows that the queued message is gone. Posting 100 again afterwards shows that the handler
    // is gone too, since that message is pumped without a call.
    EXPECT_EQ(orl::pumpUntilIdle(), 0);
    EXPECT_TRUE(orl::notifications().empty());
    msgPostMsgToThread(msgGetCurrentThread(), 100, 0, 0);
    orl::pumpUntilIdle();
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace

namespace {

TEST_F(MsgHandlersTest, QueueOfAnEndedThreadTakesNothingMore) {
    // Written by the worker and read only after the join, so it needs no lock.
    msgThread left = nullptr;
    std::thread worker([&left] {
        left = msgGetCurrentThread();
        orl::pumpUntilIdle();  // it served its queue once
    });
    worker.join();
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(msgPostMsgToThread(left, 1, 0, 0));
    // A send to a queue whose thread has ended fails at once with -1 instead of waiting for a
    // reply.
    EXPECT_EQ(msgSendMsgToThread(left, 1, 0, 0), -1);
    EXPECT_TRUE(msgBroadpostThreadMsg(1, 0, 0));  // still reaches the GUI thread
    // The one item is the broadcast; it is counted although no handler is registered for it.
    EXPECT_EQ(orl::pumpUntilIdle(), 1);
}

}  // namespace

TEST_F(MsgHandlersTest, RegistrationsAreListedInTheirOrder) {
    EXPECT_TRUE(orl::registeredHandlers().empty());
    OrlMsgHandler_RegisterMsgHandle(100, 100, handlerB);
    OrlMsgHandler_RegisterMsgHandle(90, 110, handlerA);
    OrlMsgHandler_RegisterMsgHandle(100, 100, handlerB);  // already there: not listed again
    OrlMsgHandler_RegisterMsgHandle(1, 2, handlerB);
    // Removes the middle entry. The two left keep their order, and the same handler with another
    // range counts as an entry of its own.
    OrlMsgHandler_UnregisterMsgHandle(90, 110, handlerA);
    std::vector<orl::RegisteredHandler> listed = orl::registeredHandlers();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].first, 100u);
    EXPECT_EQ(listed[0].last, 100u);
    EXPECT_EQ(listed[0].handler, &handlerB);
    EXPECT_EQ(listed[1].first, 1u);
    EXPECT_EQ(listed[1].last, 2u);
    EXPECT_EQ(listed[1].handler, &handlerB);
}
