// The library's own thread: it hands queued events to the callback, as the
// driver does.
#include <chrono>
#include <cstring>

#include "BtState.h"

namespace btstub {

namespace {

// Body of the event thread. It holds eventLock while it touches the queue and gives it up for the
// callback, delivering one event at a time in the order queued.
void run(State* s) {
    std::unique_lock<std::mutex> lock(s->eventLock);
    for (;;) {
        s->eventWake.wait(lock, [s] { return s->stopping || !s->events.empty(); });
        if (s->stopping) break;
        auto event = std::move(s->events.front());
        s->events.pop_front();
        // Set before the lock is released: the queue may already be empty while the callback still
        // runs, and waitEventsDelivered must not take that for finished.
        s->delivering = true;
        // With eventLock free, the callback can queue further events.
        lock.unlock();
        BT_EVENT_CALLBACK callback = nullptr;
        {
            // Held only to copy the pointer. The library's calls take the same lock, so a callback
            // that makes one would otherwise block itself.
            std::lock_guard<std::mutex> guard(s->lock);
            callback = s->callback;
        }
        // An event without bytes is delivered as a null record with its given length. With no
        // callback set the event is dropped.
        if (callback) callback(event.first.empty() ? nullptr : event.first.data(), event.second);
        lock.lock();
        s->delivering = false;
        if (s->events.empty()) s->eventIdle.notify_all();
    }
    s->delivering = false;
    // stopEvents has emptied the queue, so anyone still waiting is released here.
    s->eventIdle.notify_all();
}

// Works without a running thread too: the event stays queued until startEvents.
void queue(std::vector<unsigned char> bytes, int length) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.eventLock);
    s.events.emplace_back(std::move(bytes), length);
    s.eventWake.notify_one();
}

// Builds a full BT_MSG stamped with the current adapter handle. Unused data bytes stay zero, and
// data longer than the field is cut off. It takes s.lock, so the caller must not hold it.
std::vector<unsigned char> record(BT_EVENT_ID event, const void* data, size_t size) {
    BT_MSG msg;
    std::memset(&msg, 0, sizeof msg);
    {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        msg.bt_instance = s.handle;
    }
    msg.event = event;
    std::memcpy(msg.data, data, size < sizeof msg.data ? size : sizeof msg.data);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&msg);
    return std::vector<unsigned char>(bytes, bytes + sizeof msg);
}

}  // namespace

// bt_init calls this with s.lock held, so the order is s.lock before eventLock. A second call
// finds the thread running and does nothing.
void startEvents(State& s) {
    std::lock_guard<std::mutex> guard(s.eventLock);
    if (s.thread.joinable()) return;
    s.stopping = false;
    s.thread = std::thread(run, &s);
}

// Drops undelivered events and waits for a running callback to return. It must not be called from
// the callback, which would join itself, nor with s.lock held, which the thread may need to
// finish.
void stopEvents(State& s) {
    {
        std::lock_guard<std::mutex> guard(s.eventLock);
        if (!s.thread.joinable()) return;
        s.stopping = true;
        s.events.clear();
        s.eventWake.notify_all();
    }
    // Joined outside the block, because the thread needs eventLock to wake up and leave.
    s.thread.join();
}

// Destroying a std::thread that is still joinable would terminate the program.
State::~State() { stopEvents(*this); }

}  // namespace btstub

namespace bttest {

void emit(BT_EVENT_ID event, const std::string& mac) {
    char text[BT_MAC_TEXT_LEN] = {0};
    // Copies at most 17 characters, so the last byte stays the NUL.
    std::strncpy(text, mac.c_str(), sizeof text - 1);
    btstub::queue(btstub::record(event, text, sizeof text), BT_MSG_SIZE);
}

void emitPairChanged(const std::string& mac, bool paired) {
    unsigned char data[sizeof(int32_t) + BT_MAC_TEXT_LEN] = {0};
    const int32_t flag = paired ? 1 : 0;
    std::memcpy(data, &flag, sizeof flag);
    std::strncpy(reinterpret_cast<char*>(data + sizeof flag), mac.c_str(), BT_MAC_TEXT_LEN - 1);
    btstub::queue(btstub::record(BT_DEV_PAIR_CHANGED, data, sizeof data), BT_MSG_SIZE);
}

void emitPropertyChanged(const BT_DEVICE_PROPERTY& property) {
    btstub::queue(btstub::record(BT_DEV_PROPERTY_CHANGED, &property, sizeof property), BT_MSG_SIZE);
}

void emitRaw(const std::vector<unsigned char>& bytes, int length) { btstub::queue(bytes, length); }

bool waitEventsDelivered(int timeoutMs) {
    btstub::State& s = btstub::state();
    std::unique_lock<std::mutex> lock(s.eventLock);
    // Answers false on timeout. Before bt_init has started the thread, queued events stay put and
    // this waits out the full time.
    return s.eventIdle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [&s] { return s.events.empty() && !s.delivering; });
}

}  // namespace bttest
