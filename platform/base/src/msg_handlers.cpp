// The GUI thread's handler registry and the broadcasts to the UI.
#include <algorithm>
#include <mutex>
#include <vector>

#include "msg_internal.h"
#include "orl_recording.h"
#include "orl_testing.h"

namespace orl_internal {
namespace {

// A function registered for the messages first to last, both included. The serial tells this
// registration from a later one with the same range and function.
struct Handler {
    UINT first;
    UINT last;
    MsgHandleFunc func;
    uint64_t serial;
};

// handlers and nextSerial are guarded by mu. Serials are not reused, not even after clearHandlers.
struct Registry {
    std::mutex mu;
    std::vector<Handler> handlers;
    uint64_t nextSerial = 1;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// Takes r.mu itself, so the caller must not hold it.
bool stillRegistered(Registry& r, uint64_t serial) {
    std::lock_guard<std::mutex> lock(r.mu);
    return std::any_of(r.handlers.begin(), r.handlers.end(),
                       [serial](const Handler& h) { return h.serial == serial; });
}

// Both fields are guarded by mu.
struct Notifications {
    std::mutex mu;
    std::vector<orl::AppNotification> recorded;
    std::function<void(const orl::AppNotification&)> hook;
};

Notifications& notificationsState() {
    static Notifications* n = new Notifications;
    return *n;
}

}  // namespace

// Runs the matching handlers in the order they were registered and returns the first answer that
// is not 0: answers 0, 5, 7 give 5, and the third handler still runs. They are called from a copy
// and without the lock, so a handler may register or unregister others. One added meanwhile gets
// only later messages.
LRESULT dispatchToHandlers(msgObject& msg) {
    Registry& r = registry();
    std::vector<Handler> snapshot;
    {
        std::lock_guard<std::mutex> lock(r.mu);
        for (const Handler& h : r.handlers)
            if (msg.message >= h.first && msg.message <= h.last) snapshot.push_back(h);
    }
    LRESULT answer = 0;
    for (const Handler& h : snapshot) {
        // An earlier handler of this same message, or another thread, may have removed this one
        // since the copy was made.
        if (!stillRegistered(r, h.serial)) continue;
        int result = h.func(msg);
        if (answer == 0) answer = result;
    }
    return answer;
}

void clearHandlers() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    // nextSerial is kept, so a dispatch under way cannot mistake a new registration for one it
    // copied.
    r.handlers.clear();
}

void clearNotificationsAndHook() {
    Notifications& n = notificationsState();
    std::lock_guard<std::mutex> lock(n.mu);
    n.recorded.clear();
    n.hook = nullptr;
}

}  // namespace orl_internal

using orl_internal::Handler;
using orl_internal::Registry;
using orl_internal::registry;

bool OrlMsgHandler_RegisterMsgHandle(UINT first, UINT last, MsgHandleFunc handler) {
    if (!handler || first > last) return false;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    // Registering the same range and function again succeeds without a second entry, so the
    // handler runs once per message and one unregister removes it.
    for (const Handler& h : r.handlers)
        if (h.first == first && h.last == last && h.func == handler) return true;
    r.handlers.push_back(Handler{first, last, handler, r.nextSerial++});
    return true;
}

// Range and function must match exactly: a handler registered for 10 to 20 is not found by 10 to
// 15.
bool OrlMsgHandler_UnregisterMsgHandle(UINT first, UINT last, MsgHandleFunc handler) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    auto it = std::find_if(r.handlers.begin(), r.handlers.end(), [&](const Handler& h) {
        return h.first == first && h.last == last && h.func == handler;
    });
    if (it == r.handlers.end()) return false;
    r.handlers.erase(it);
    return true;
}

bool OrlMsgHandler_NotifyApp(bool sync, UINT msg, WPARAM wParam, LPARAM lParam) {
    return OrlMsgHandler_NotifyAppEx(sync, msg, wParam, lParam, 0, nullptr);
}

bool OrlMsgHandler_NotifyAppEx(bool sync, UINT msg, WPARAM wParam, LPARAM lParam, int size,
                               const void* data) {
    (void)sync;
    // A size without data is refused; data with size 0 is ignored.
    if (size < 0 || (size > 0 && !data)) return false;
    orl::AppNotification note;
    note.msg = msg;
    note.wParam = wParam;
    note.lParam = lParam;
    if (size > 0) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        note.data.assign(bytes, bytes + size);
    }
    std::function<void(const orl::AppNotification&)> hook;
    {
        orl_internal::Notifications& n = orl_internal::notificationsState();
        std::lock_guard<std::mutex> lock(n.mu);
        // Recording decides only whether the note is kept; the hook is called either way.
        if (orl::isRecording()) n.recorded.push_back(note);
        hook = n.hook;
    }
    // Called on a copy after the lock is let go, so the hook may read the notifications, replace
    // itself or notify again without blocking on n.mu.
    if (hook) hook(note);
    return true;
}

namespace orl {

std::vector<RegisteredHandler> registeredHandlers() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    std::vector<RegisteredHandler> out;
    out.reserve(r.handlers.size());
    for (const Handler& h : r.handlers) out.push_back(RegisteredHandler{h.first, h.last, h.func});
    return out;
}

std::vector<AppNotification> notifications() {
    orl_internal::Notifications& n = orl_internal::notificationsState();
    std::lock_guard<std::mutex> lock(n.mu);
    return n.recorded;
}

// Leaves the hook in place, unlike clearNotificationsAndHook.
void clearNotifications() {
    orl_internal::Notifications& n = orl_internal::notificationsState();
    std::lock_guard<std::mutex> lock(n.mu);
    n.recorded.clear();
}

// An empty function turns the hook off.
void setNotifyHook(std::function<void(const AppNotification&)> hook) {
    orl_internal::Notifications& n = orl_internal::notificationsState();
    std::lock_guard<std::mutex> lock(n.mu);
    n.hook = std::move(hook);
}

}  // namespace orl
