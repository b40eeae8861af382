// What tests and the phone shell need of the message machinery: the UI sink,
// pumping the calling thread's queue, and the clock behind thread timers.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "orl_msg.h"

namespace orl {

// One broadcast to the UI, as recorded.
struct AppNotification {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<unsigned char> data;
};

// Every OrlMsgHandler_NotifyApp[Ex] is recorded (thread-safe) and handed to
// the hook, if one is set, on the calling thread.
std::vector<AppNotification> notifications();
void clearNotifications();
void setNotifyHook(std::function<void(const AppNotification&)> hook);

// One registration of the handler registry.
struct RegisteredHandler {
    UINT first;
    UINT last;
    MsgHandleFunc handler;
};
// What is registered now, in the order of registration.
std::vector<RegisteredHandler> registeredHandlers();

// Makes the calling thread the GUI main thread ("app_Kordel"): the queue the
// handler registry serves. A test calls it in its set-up.
void bindGuiThread();
// Forgets every queue, handler, timer, notification and the virtual clock
// state, so that the next test starts clean. Threads launched must be shut
// down before.
void resetForTest();

// Runs the calling thread's queued messages (and due timers) until none is
// left; returns how many were dispatched.
int pumpUntilIdle();
// Pumps until pred() is true or the real-time bound passes; true when pred held.
bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = 5000);
// Blocks until a message arrives or timeoutMs passes, then pumps once
// (the phone shell's event loop integration uses it with small timeouts).
int pumpWait(int timeoutMs);

// A named queue that no thread serves, for a peer outside the process (for
// example "app_sipServer"): messages posted to it wait there until the test
// takes them. Returns the existing queue when the name is known.
msgThread createQueue(const char* name);
// Removes and returns what waits in a queue (messages only).
std::vector<ORL_MsgQueueHelper::msgObject> takeMessages(msgThread thread);
// Waits (real time, bounded) until a thread's queue is empty and it is not
// in the middle of a message; for the local threads of chThreadLocal.
bool waitQueueIdle(msgThread thread, int timeoutMs = 5000);

// The clock behind thread timers. Real time by default. In virtual mode time
// moves only by advanceClock, which fires every due timer of every thread in
// due order (timers of the calling thread are dispatched before it returns;
// expiries of other threads are posted to their queues). advanceClock does
// nothing in real mode.
void useVirtualClock(bool on);
bool isVirtualClock();
void advanceClock(int ms);
long long nowMs();

}  // namespace orl
