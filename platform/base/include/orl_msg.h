// Messages, the handler registry, broadcasts, named message threads and
// thread timers of the base framework.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orl_types.h"

#define ORL_MSG_INIT_INSTANCE 0x8001
#define ORL_MSG_EXIT_INSTANCE 0x8002
#define ORL_MSG_TIMER 0x8113
#define ORL_MSG_IDLE 0x8121
#define BROAD_MSG_CONFIG_CHANGE 0x10007
#define BROAD_MSG_NETWORK_CHANGE 0x1000C

// Name of the GUI main thread's message queue.
#define ORL_GUI_THREAD_NAME "app_Kordel"

namespace ORL_MsgQueueHelper {

struct msgReplySlot;

class msgObject {
public:
    msgObject();
    msgObject(UINT msg, WPARAM w, LPARAM l, const void* data = nullptr, size_t size = 0);

    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT lResult;

    // The block copied when the message was posted (null when none).
    void* GetExtraData();
    const void* GetExtraData() const;
    size_t GetExtraSize() const;

    // Answers a synchronous sender (msgSendMsgToThread); also stored in lResult.
    void ReplyMessage(LRESULT result);

    // internal
    std::vector<unsigned char> m_vExtra;
    std::shared_ptr<msgReplySlot> m_pReply;
};

}  // namespace ORL_MsgQueueHelper

typedef int (*MsgHandleFunc)(ORL_MsgQueueHelper::msgObject& msg);

// Every handler registered for a number is called, whatever the others return,
// on the GUI main thread. Registering the same (first, last, handler) twice is
// a no-op; unregistering takes the same three values. A handler unregistered
// while a message is being dispatched is not called for it any more; one
// registered meanwhile gets the next message. False for a null handler or
// first > last (and, for unregistering, for one not registered).
bool OrlMsgHandler_RegisterMsgHandle(UINT first, UINT last, MsgHandleFunc handler);
bool OrlMsgHandler_UnregisterMsgHandle(UINT first, UINT last, MsgHandleFunc handler);

// Broadcasts to the UI. The data block is copied before the call returns.
// Delivered to the UI sink (see orl_testing.h: recorder and hook), not to the
// handler registry.
bool OrlMsgHandler_NotifyApp(bool sync, UINT msg, WPARAM wParam, LPARAM lParam);
bool OrlMsgHandler_NotifyAppEx(bool sync, UINT msg, WPARAM wParam, LPARAM lParam, int size,
                               const void* data);

// Named message threads. A handle stays valid for the life of the process.
struct msgThreadImpl;
typedef msgThreadImpl* msgThread;

msgThread msgGetThreadByName(const char* name);
// The calling thread's queue (created on first use for a thread that has none).
msgThread msgGetCurrentThread();
const char* msgGetThreadName(msgThread thread);

// Asynchronous posts; the block is copied. False for a null thread.
bool msgPostMsgToThread(msgThread thread, UINT msg, WPARAM wParam, LPARAM lParam);
bool msgPostMsgToThreadEx(msgThread thread, UINT msg, WPARAM wParam, LPARAM lParam, int size,
                          const void* data);
// Synchronous: waits until the receiving thread's handler answers with
// ReplyMessage (or returns), and gives that answer; -1 for a null thread or
// one shut down before answering. A handler that does not reply answers with
// its return value (on the GUI thread: the first non-zero one of its handlers).
// A send to the calling thread's own queue runs the handler inline. While it
// waits, the sender still serves messages sent to its own queue.
LRESULT msgSendMsgToThread(msgThread thread, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT msgSendMsgToThreadEx(msgThread thread, UINT msg, WPARAM wParam, LPARAM lParam, int size,
                             const void* data);
// Posts to every message thread of the process that serves its queue (the GUI
// thread, the launched local threads, and threads that pumped).
bool msgBroadpostThreadMsg(UINT msg, WPARAM wParam, LPARAM lParam);

// Runs a function on the given thread's queue (used by the task-action library
// to deliver completions on the starter's thread).
bool msgPostCallToThread(msgThread thread, std::function<void()> fn);

// Thread timers of the calling thread: periodic every ms until killed; setting
// a running id restarts it. Expiry: ORL_MSG_TIMER with wParam = id, dispatched
// like any message of that thread. A period of 0 counts as 1 ms; a negative
// one is refused.
bool timerSetThreadTimer(UINT_PTR id, int ms);
bool timerKillThreadTimer(UINT_PTR id);
