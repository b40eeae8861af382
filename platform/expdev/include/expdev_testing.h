// Scripting the expansion device stand-in and reading back what was asked of
// it. Every function is safe on any thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace expdevtest {

// One control request as the device saw it. For block requests the fields
// of the argument block are decoded and the text bytes copied; for a plain
// request `plain` holds the integer argument.
struct IoctlCall {
    unsigned long request = 0;
    bool block = false;
    uint16_t index = 0;
    uint32_t flags = 0;
    uint16_t page = 0, row = 0, column = 0, length = 0;
    uint32_t value = 0;
    std::string text;
    long plain = 0;
    int fd = -1;
};

// Closed, openable, descriptor 3 next, no modules, nothing queued or recorded.
void reset();
// Whether the next open succeeds, and the descriptor it gives.
void setOpenable(bool ok);
void setNextDescriptor(int fd);
// Answers of the count and type queries; a failing query returns -1.
void setCount(int count);
void setTypeCode(int index, int code);
void setQueryFails(bool fail);
// A 20-byte event record (module at byte 8, event at 10, row at 12, column
// at 14), or any raw bytes (one read each).
void pushEvent(int module, int event, int row = 0, int column = 0);
void pushRecord(const std::vector<unsigned char>& bytes);
// The next n reads fail with EIO.
void failReads(int n);
// The device goes away: every blocked and later read fails with ENODEV.
void removeDevice();
// The device goes away once every record queued now has been read: a reader
// on this thread takes them all, then fails with ENODEV.
void removeDeviceWhenDrained();
// Reads tried so far, and whether a reader waits on an empty queue.
int readsTried();
bool readerWaiting();
// Bounded real-time wait until every queued record was taken and a reader
// waits again (or the device is gone).
bool waitDrained(int timeoutMs = 5000);
std::vector<IoctlCall> calls();
std::vector<IoctlCall> calls(unsigned long request);
void clearCalls();
bool isOpen();
// The settings levels (contrast 5 and backlight 8 after reset).
void setLevels(int contrast, int backlight);

}  // namespace expdevtest
