/*
 * Plays an expansion device in memory: the expdev functions act on one shared State, and the
 * expdevtest functions script that state and read it back. Events travel from pushEvent or
 * pushRecord through a queue to a blocking expdev_read, while control requests are logged and, for
 * two queries, answered from scripted values. One mutex guards the whole state, and one condition
 * variable serves both the blocked readers and waitDrained. A device must be opened before control
 * requests succeed, and reset closes it again.
 */
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

#include "SettingLevels.h"
#include "expDevice.h"
#include "expdev_testing.h"

namespace {

// The block every request but the plain page switch points at.
struct Block {
    // The caller's argument is cast to this layout unchecked, so field order and widths must match
    // on both sides. With the usual alignment flags starts at byte 4, page at 8, value at 16 and
    // text at 32.
    uint16_t index;
    uint16_t reserved0;
    uint32_t flags;
    uint16_t page, row, column, length;
    uint32_t value;
    uint32_t reserved1[3];
    uintptr_t text;
};

const unsigned long kGetCount = 0x40045A31;
const unsigned long kGetType = 0x40045A32;
const unsigned long kSwitchPage = 46;

struct State {
    std::mutex mu;
    std::condition_variable cv;
    bool openable = true;
    int nextFd = 3;
    // -1 means closed; only one descriptor is valid at a time.
    int openFd = -1;
    bool gone = false;
    // The device goes once the queued records have been read.
    bool goneWhenDrained = false;
    bool queryFails = false;
    int count = 0;
    // Type codes by module index; an index without an entry is answered with 0.
    std::map<int, int> codes;
    std::deque<std::vector<unsigned char>> records;
    int failReads = 0;
    int reads = 0;
    // Readers now inside the wait of expdev_read; each one adds and removes itself.
    int waiting = 0;
    std::vector<expdevtest::IoctlCall> calls;
    int contrast = 5;
    int backlight = 8;
};

// Never destroyed: a reader may still block on it while the process ends.
State& state() {
    // The language makes this initialisation happen once even when several threads call first.
    static State* s = new State;
    return *s;
}

}  // namespace

int expdev_open(const char* path, int) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    if (!s.openable || path == nullptr || std::strcmp(path, "/dev/exp0") != 0) {
        errno = ENOENT;
        return -1;
    }
    // The descriptor does not advance by itself: opening twice gives the same number unless
    // setNextDescriptor changes it. Records queued before the open stay queued and are delivered
    // after it.
    s.openFd = s.nextFd;
    s.gone = false;
    s.goneWhenDrained = false;
    return s.openFd;
}

int expdev_close(int fd) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    if (fd < 0 || fd != s.openFd) {
        errno = EBADF;
        return -1;
    }
    s.openFd = -1;
    // Wakes a reader blocked on this descriptor, which then finds it no longer open and returns
    // with EBADF.
    s.cv.notify_all();
    return 0;
}

long expdev_read(int fd, void* buffer, size_t size) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mu);
    ++s.reads;
    // Scripted failures come before the wait and the descriptor check, so such a read never blocks
    // and takes no record, yet still counts in `reads`.
    if (s.failReads > 0) {
        --s.failReads;
        errno = EIO;
        return -1;
    }
    ++s.waiting;
    // Tells waitDrained that a reader has arrived. It can check its condition only once this
    // thread gives up the mutex, either in the wait below or on return.
    s.cv.notify_all();
    s.cv.wait(lock,
              [&] { return s.gone || fd != s.openFd || !s.records.empty() || s.goneWhenDrained; });
    --s.waiting;
    // The delayed removal takes effect only when a read finds the queue empty. With two records
    // queued, two reads succeed and the third turns `gone` on and fails.
    if (s.records.empty() && s.goneWhenDrained) s.gone = true;
    // Tested before the queue, so after removeDevice the records still queued are not delivered.
    if (s.gone) {
        errno = ENODEV;
        return -1;
    }
    if (fd < 0 || fd != s.openFd) {
        errno = EBADF;
        return -1;
    }
    std::vector<unsigned char> record = std::move(s.records.front());
    s.records.pop_front();
    // One read takes one whole record. If the buffer is smaller, the rest is lost: a 20-byte
    // record read with size 8 returns 8 and drops 12 bytes. An empty record returns 0.
    const size_t n = record.size() < size ? record.size() : size;
    if (n > 0) std::memcpy(buffer, record.data(), n);
    s.cv.notify_all();
    return static_cast<long>(n);
}

int expdev_ioctl(int fd, unsigned long request, void* argument) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    if (fd < 0 || fd != s.openFd || s.gone) {
        // A removed device reports ENODEV even for a wrong descriptor. Calls refused here are not
        // logged.
        errno = s.gone ? ENODEV : EBADF;
        return -1;
    }
    expdevtest::IoctlCall call;
    call.request = request;
    call.fd = fd;
    if (request == kSwitchPage) {
        // For this request the pointer itself carries the integer and must not be dereferenced.
        call.plain = static_cast<long>(reinterpret_cast<intptr_t>(argument));
        s.calls.push_back(call);
        return 0;
    }
    if (argument == nullptr) {
        errno = EFAULT;
        return -1;
    }
    Block* block = static_cast<Block*>(argument);
    call.block = true;
    call.index = block->index;
    call.flags = block->flags;
    call.page = block->page;
    call.row = block->row;
    call.column = block->column;
    call.length = block->length;
    call.value = block->value;
    // Copies exactly `length` bytes with no search for a terminator, so the caller must have that
    // many readable. The copy stays valid after the caller's buffer is gone.
    if (block->text != 0 && block->length > 0)
        call.text.assign(reinterpret_cast<const char*>(block->text), block->length);
    // Logged before the query is answered: a query scripted to fail still appears, and the logged
    // value is the one passed in, not the answer.
    s.calls.push_back(call);
    if (request == kGetCount || request == kGetType) {
        if (s.queryFails) {
            errno = EIO;
            return -1;
        }
        if (request == kGetCount) {
            block->value = static_cast<uint32_t>(s.count);
        } else {
            auto it = s.codes.find(block->index);
            block->value = static_cast<uint32_t>(it == s.codes.end() ? 0 : it->second);
        }
    }
    return 0;
}

int Setting_GetCurrentContrastLevel() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    return s.contrast;
}

int Setting_GetCurrentBacklightLevel() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    return s.backlight;
}

namespace expdevtest {

// Leaves `waiting` alone because blocked readers lower it themselves; zeroing it here would let it
// go negative. The final notify lets those readers see that their descriptor is closed.
void reset() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.openable = true;
    s.nextFd = 3;
    s.openFd = -1;
    s.gone = false;
    s.goneWhenDrained = false;
    s.queryFails = false;
    s.count = 0;
    s.codes.clear();
    s.records.clear();
    s.failReads = 0;
    s.reads = 0;
    s.calls.clear();
    s.contrast = 5;
    s.backlight = 8;
    s.cv.notify_all();
}

void setOpenable(bool ok) {
    std::lock_guard<std::mutex> lock(state().mu);
    state().openable = ok;
}
void setNextDescriptor(int fd) {
    std::lock_guard<std::mutex> lock(state().mu);
    state().nextFd = fd;
}
void setCount(int count) {
    std::lock_guard<std::mutex> lock(state().mu);
    state().count = count;
}
void setTypeCode(int index, int code) {
    std::lock_guard<std::mutex> lock(state().mu);
    state().codes[index] = code;
}
void setQueryFails(bool fail) {
    std::lock_guard<std::mutex> lock(state().mu);
    state().queryFails = fail;
}

void pushRecord(const std::vector<unsigned char>& bytes) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.records.push_back(bytes);
    s.cv.notify_all();
}

void pushEvent(int module, int event, int row, int column) {
    std::vector<unsigned char> r(20, 0);
    // Stores the low byte first and drops bits above 16: 0x1234 at byte 8 becomes 0x34 there and
    // 0x12 at byte 9.
    auto put16 = [&](size_t at, int v) {
        r[at] = static_cast<unsigned char>(v & 0xFF);
        r[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
    };
    put16(8, module);
    put16(10, event);
    put16(12, row);
    put16(14, column);
    // pushRecord takes the mutex, so this function must not hold it.
    pushRecord(r);
}

void failReads(int n) {
    std::lock_guard<std::mutex> lock(state().mu);
    state().failReads = n;
}

void removeDevice() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.gone = true;
    s.cv.notify_all();
}

void removeDeviceWhenDrained() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.goneWhenDrained = true;
    // Needed when the queue is already empty: a blocked reader wakes and fails at once.
    s.cv.notify_all();
}

int readsTried() {
    std::lock_guard<std::mutex> lock(state().mu);
    return state().reads;
}

bool readerWaiting() {
    std::lock_guard<std::mutex> lock(state().mu);
    return state().waiting > 0;
}

bool waitDrained(int timeoutMs) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mu);
    // An empty queue alone would not do, as the last record could still be in the reader's hands.
    // Waiting for a reader as well shows that a single reading thread has finished with it and
    // come back. On timeout the result is false unless the condition holds by then.
    return s.cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [&] { return s.gone || (s.records.empty() && s.waiting > 0); });
}

std::vector<IoctlCall> calls() {
    std::lock_guard<std::mutex> lock(state().mu);
    return state().calls;
}

std::vector<IoctlCall> calls(unsigned long request) {
    std::vector<IoctlCall> out;
    // Filters a copy made by the other overload. That one locks the mutex, which is not recursive,
    // so no lock may be held here.
    for (const IoctlCall& c : calls())
        if (c.request == request) out.push_back(c);
    return out;
}

void clearCalls() {
    std::lock_guard<std::mutex> lock(state().mu);
    state().calls.clear();
}

bool isOpen() {
    std::lock_guard<std::mutex> lock(state().mu);
    // Descriptor 0 counts as open.
    return state().openFd >= 0;
}

void setLevels(int contrast, int backlight) {
    std::lock_guard<std::mutex> lock(state().mu);
    state().contrast = contrast;
    state().backlight = backlight;
}

}  // namespace expdevtest
