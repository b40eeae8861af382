// The stand-in's state: the scripted adapter and device table, the per-call
// answers, the record of calls, and the event thread.
#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bluetooth_testing.h"

namespace btstub {

struct Scripted {
    int rc;
    int times;
};

struct State {
    std::mutex lock;  // everything below but the event queue
    bool present = true;
    std::string adapterMac = "00:15:65:00:00:01";
    std::string adapterName = "phone";
    char adapterObject[2] = {0, 0};  // the handles given out, alternating
    unsigned generation = 0;
    BT_INSTANCE handle = nullptr;
    std::vector<bttest::Device> devices;
    std::set<std::pair<std::string, int>> profiles;
    std::map<std::string, Scripted> results;
    std::vector<bttest::Call> calls;
    int staleCalls = 0;
    bool headsetConnected = false;
    BT_EVENT_CALLBACK callback = nullptr;

    // The event thread and its queue.
    std::mutex eventLock;
    std::condition_variable eventWake;
    std::condition_variable eventIdle;
    std::deque<std::pair<std::vector<unsigned char>, int>> events;
    bool delivering = false;
    bool stopping = false;
    std::thread thread;

    ~State();
};

State& state();
// Starts the event thread when it does not run (s.lock held).
void startEvents(State& s);
void stopEvents(State& s);

}  // namespace btstub
