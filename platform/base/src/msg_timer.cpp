// Thread timers and the clock behind them (real or virtual).
#include <chrono>
#include <map>
#include <mutex>
#include <utility>

#include "msg_internal.h"
#include "orl_testing.h"
#include "timer_internal.h"

namespace orl_internal {
namespace {

// The due time is absolute, in milliseconds of the clock in force, so it has to be shifted when
// the clock is switched. The interval stays at 1 or more.
struct TimerRec {
    long long interval = 1;
    long long due = 0;
    uint64_t gen = 0;  // also the tie-break among timers due at once
    ORL_MsgQueueHelper::chThreadTimer* member = nullptr;
};

typedef std::pair<msgThreadImpl*, UINT_PTR> TimerKey;

// The mutex guards all the other fields. The virtual time in vnow counts only while virt is set.
struct Clock {
    std::mutex mu;
    bool virt = false;
    long long vnow = 0;
    uint64_t nextGen = 1;
    std::map<TimerKey, TimerRec> timers;
};

// Allocated once and not deleted, so threads still running at process exit can lock it.
Clock& timerClock() {
    static Clock* c = new Clock;
    return *c;
}

long long realNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The caller holds c.mu. The mutex is not recursive, so code that holds it must call this and not
// clockNow().
long long nowLocked(Clock& c) { return c.virt ? c.vnow : realNow(); }

// The earliest timer (of q, or of any queue when q is null) due at or before
// limit.
std::map<TimerKey, TimerRec>::iterator earliestDue(Clock& c, msgThreadImpl* q, long long limit) {
    // The result is good only while c.mu is held. Among timers due at the same time the lowest gen
    // wins: with gens 4 and 7 both due at 100, gen 4 goes first.
    auto best = c.timers.end();
    for (auto it = c.timers.begin(); it != c.timers.end(); ++it) {
        if (q && it->first.first != q) continue;
        if (it->second.due > limit) continue;
        if (best == c.timers.end() || it->second.due < best->second.due ||
            (it->second.due == best->second.due && it->second.gen < best->second.gen))
            best = it;
    }
    return best;
}

}  // namespace

long long clockNow() {
    Clock& c = timerClock();
    std::lock_guard<std::mutex> lock(c.mu);
    return nowLocked(c);
}

bool isVirtual() {
    Clock& c = timerClock();
    std::lock_guard<std::mutex> lock(c.mu);
    return c.virt;
}

bool setTimer(msgThreadImpl* q, UINT_PTR id, int ms, ORL_MsgQueueHelper::chThreadTimer* member) {
    if (ms < 0) return false;
    Clock& c = timerClock();
    std::lock_guard<std::mutex> lock(c.mu);
    if (member) {
        // A member timer lives on one thread: the one that set it last.
        for (auto it = c.timers.begin(); it != c.timers.end(); ++it)
            if (it->first.second == id && it->second.member == member) {
                // At most one record can match, since each setting of a member timer removes the
                // one before it. The erase also ends the life of the iterator, so the loop must
                // stop here.
                c.timers.erase(it);
                break;
            }
    }
    TimerRec& rec = c.timers[TimerKey(q, id)];
    // With an interval of 0, due would not move on and the loop in advanceClock() would find the
    // same timer again without end.
    rec.interval = ms > 0 ? ms : 1;
    rec.due = nowLocked(c) + rec.interval;
    // A new number at each setting voids an expiry already taken for the old one, even though the
    // queue and id are the same.
    rec.gen = c.nextGen++;
    rec.member = member;
    return true;
}

bool killTimer(msgThreadImpl* q, UINT_PTR id) {
    Clock& c = timerClock();
    std::lock_guard<std::mutex> lock(c.mu);
    return c.timers.erase(TimerKey(q, id)) > 0;
}

bool killMemberTimer(ORL_MsgQueueHelper::chThreadTimer* member) {
    Clock& c = timerClock();
    std::lock_guard<std::mutex> lock(c.mu);
    for (auto it = c.timers.begin(); it != c.timers.end(); ++it)
        if (it->second.member == member) {
            c.timers.erase(it);
            return true;
        }
    return false;
}

// Gives -1 when the queue has no timer.
long long nextDue(msgThreadImpl* q) {
    Clock& c = timerClock();
    std::lock_guard<std::mutex> lock(c.mu);
    long long best = -1;
    for (const auto& entry : c.timers)
        if (entry.first.first == q && (best < 0 || entry.second.due < best))
            best = entry.second.due;
    return best;
}

// True means a due timer was taken, even if dispatchTimer() then finds it void. One timer per call
// lets the thread loop look at its queue in between.
bool fireOneDueTimer(msgThreadImpl* q) {
    UINT_PTR id = 0;
    uint64_t gen = 0;
    {
        Clock& c = timerClock();
        std::lock_guard<std::mutex> lock(c.mu);
        long long now = nowLocked(c);
        auto it = earliestDue(c, q, now);
        if (it == c.timers.end()) return false;
        TimerRec& rec = it->second;
        // Rescheduled before the dispatch, so a handler can kill or reset its own timer and have
        // the last word. With interval 100, due 1000 and now 1350, 1100 is already past and the
        // next due time is 1450.
        rec.due += rec.interval;
        // A real-time timer that fell far behind fires once, not in a burst.
        if (rec.due <= now) rec.due = now + rec.interval;
        id = it->first.second;
        gen = rec.gen;
    }
    // Called with the lock released, because a handler may set or kill timers and so take the same
    // mutex.
    dispatchTimer(q, id, gen);
    return true;
}

void dispatchTimer(msgThreadImpl* q, UINT_PTR id, uint64_t gen) {
    ORL_MsgQueueHelper::chThreadTimer* member = nullptr;
    {
        Clock& c = timerClock();
        std::lock_guard<std::mutex> lock(c.mu);
        auto it = c.timers.find(TimerKey(q, id));
        // Killed (or set anew) since this expiry was due: it is void.
        if (it == c.timers.end() || it->second.gen != gen) return;
        member = it->second.member;
    }
    if (member) {
        callMemberTimer(member);
        return;
    }
    msgObject msg(ORL_MSG_TIMER, id, 0);
    dispatchMessage(q, msg);
}

void killTimersOf(msgThreadImpl* q) {
    Clock& c = timerClock();
    std::lock_guard<std::mutex> lock(c.mu);
    for (auto it = c.timers.begin(); it != c.timers.end();)
        it = it->first.first == q ? c.timers.erase(it) : std::next(it);
}

void clearTimers() {
    Clock& c = timerClock();
    {
        std::lock_guard<std::mutex> lock(c.mu);
        // nextGen is left alone here, so an expiry taken earlier cannot match a timer set
        // afterwards.
        c.timers.clear();
        c.virt = false;
        c.vnow = 0;
    }
    wakeAll();
}

}  // namespace orl_internal

using namespace orl_internal;

bool timerSetThreadTimer(UINT_PTR id, int ms) { return setTimer(currentQueue(), id, ms, nullptr); }

bool timerKillThreadTimer(UINT_PTR id) { return killTimer(currentQueue(), id); }

namespace orl {

void useVirtualClock(bool on) {
    Clock& c = timerClock();
    {
        std::lock_guard<std::mutex> lock(c.mu);
        if (c.virt == on) return;
        long long before = nowLocked(c);
        c.virt = on;
        // Virtual time starts at the real time, so nothing shifts when it is turned on. Turned off
        // at virtual 4200 and real 9000, a timer due at 5000 moves by 4800 to 9800 and still has
        // 800 left.
        if (on) c.vnow = before;
        long long after = nowLocked(c);
        // Running timers keep the time they had left.
        for (auto& entry : c.timers) entry.second.due += after - before;
    }
    wakeAll();
}

bool isVirtualClock() { return isVirtual(); }

long long nowMs() { return clockNow(); }

// Steps from expiry to expiry, so handlers see the time their timer was due. From 0 by 250, a
// timer of interval 100 expires at 100 and 200; its next due time, 300, is beyond the target, and
// the clock ends at 250.
void advanceClock(int ms) {
    if (ms < 0) return;
    Clock& c = timerClock();
    msgThreadImpl* self = currentQueueOrNull();
    long long target;
    {
        std::lock_guard<std::mutex> lock(c.mu);
        if (!c.virt) return;
        target = c.vnow + ms;
    }
    for (;;) {
        msgThreadImpl* q = nullptr;
        UINT_PTR id = 0;
        uint64_t gen = 0;
        {
            std::lock_guard<std::mutex> lock(c.mu);
            // The lock is free between rounds, so a handler or another thread may have gone back
            // to real time.
            if (!c.virt) return;
            auto it = earliestDue(c, nullptr, target);
            if (it == c.timers.end()) break;
            TimerRec& rec = it->second;
            // The clock must not run backwards when a timer is already overdue.
            if (rec.due > c.vnow) c.vnow = rec.due;
            rec.due += rec.interval;
            q = it->first.first;
            id = it->first.second;
            gen = rec.gen;
        }
        // The caller's own timers run here at once. Expiries for other queues are posted with
        // their gen, which tells them from a later setting.
        if (q == self) {
            dispatchTimer(q, id, gen);
        } else {
            QueueItem item;
            item.kind = QueueItem::TimerExpiry;
            item.timerId = id;
            item.timerGen = gen;
            postItem(q, std::move(item));
        }
    }
    {
        std::lock_guard<std::mutex> lock(c.mu);
        // A handler may itself have advanced the clock past this target.
        if (c.virt && c.vnow < target) c.vnow = target;
    }
    wakeAll();
}

}  // namespace orl
