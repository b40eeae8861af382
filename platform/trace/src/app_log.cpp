/*
 * Decides whether a log line is wanted, formats it and sends it to the chosen output. A single
 * LogState holds the levels, the output, the open file and the captured lines, and its mutex
 * guards them. app_log checks the level under the lock, formats with the lock released, then takes
 * it again to capture and write. Helpers whose names end in Locked expect the caller to hold that
 * mutex already. The escaping function touches no shared state, so formatLine can call it without
 * the lock.
 */
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include "log_format.h"
#include "log_state.h"

namespace applog_internal {

LogState& state() {
    static LogState* s = new LogState;
    return *s;
}

int levelOfLocked(LogState& s, int module) {
    auto it = s.levels.find(module);
    return it == s.levels.end() ? s.defaultLevel : it->second;
}

}  // namespace applog_internal

using applog_internal::LogState;
using applog_internal::state;

namespace {

// Enough for the tests' needs without letting a chatty run eat the memory.
constexpr size_t kMaxCaptured = 200000;

// Bytes from 0x80 up do not count as control characters, so UTF-8 text passes unchanged.
bool isControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

}  // namespace

std::string app_log_escape(const std::string& text, bool keepFinal) {
    size_t end = text.size();
    // At most one final break is spared: in "a\nb\n" the last one stays real, while the one
    // between a and b becomes a backslash and an n.
    if (keepFinal && end > 0 && text[end - 1] == '\n') --end;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!isControl(c)) {
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            // Two digits, high half first: 0x1B gives 1 and 11, written as "\x1B".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    // Adds what lies behind end, which is the spared line break or nothing.
    out.append(text, end, std::string::npos);
    return out;
}

namespace {

void writeLocked(LogState& s, int module, int level, const std::string& text) {
    FILE* out = nullptr;
    switch (s.output) {
        case APP_LOG_STDOUT:
            out = stdout;
            break;
        case APP_LOG_FILE:
            out = s.file;
            break;
        case APP_LOG_QUIET:
            return;
        default:
            out = stderr;
            break;
    }
    if (!out) return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tmv;
    localtime_r(&ts.tv_sec, &tmv);
    // Callers may end their text with a line break or leave it out; either way the line gets
    // exactly one at its end.
    bool newline = !text.empty() && text.back() == '\n';
    fprintf(out, "%02d:%02d:%02d.%03ld [%d:%d] %s%s", tmv.tm_hour, tmv.tm_min, tmv.tm_sec,
            ts.tv_nsec / 1000000, module, level, text.c_str(), newline ? "" : "\n");
    // Flushed for each line, so that text already logged is not left in a buffer if the process
    // dies.
    fflush(out);
}

}  // namespace

void app_log(int module, int level, const char* format, ...) {
    if (!format) return;
    LogState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mu);
        // Leaves before the cost of formatting. While capturing, the filter must wait, because
        // captured lines are kept whatever their level.
        if (!s.capturing && level > applog_internal::levelOfLocked(s, module)) return;
    }
    va_list ap;
    va_start(ap, format);
    std::string text = applog_internal::formatLine(format, ap);
    va_end(ap);
    std::lock_guard<std::mutex> lock(s.mu);
    if (s.capturing) {
        // At the limit the oldest line makes room, so the capture holds the newest ones.
        if (s.lines.size() >= kMaxCaptured) s.lines.erase(s.lines.begin());
        s.lines.push_back(applog::Line{module, level, text});
    }
    // The level is tested again because a capture lets every level get this far, and because it
    // may have changed while the lock was released.
    if (level <= applog_internal::levelOfLocked(s, module)) writeLocked(s, module, level, text);
}

void app_log_set_level(int module, int level) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.levels[module] = level;
}

void app_log_set_default_level(int level) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.defaultLevel = level;
}

int app_log_get_level(int module) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    return applog_internal::levelOfLocked(s, module);
}

bool app_log_set_output(int output, const char* file) {
    LogState& s = state();
    FILE* opened = nullptr;
    if (output == APP_LOG_FILE) {
        if (!file || !*file) return false;
        // Opened before anything is changed, so a file that cannot be opened leaves the current
        // output working. The mode appends, and "e" keeps child programs from inheriting the file.
        opened = fopen(file, "ae");
        if (!opened) return false;
    } else if (output != APP_LOG_STDERR && output != APP_LOG_STDOUT && output != APP_LOG_QUIET) {
        return false;
    }
    std::lock_guard<std::mutex> lock(s.mu);
    // Closing under the lock ensures that no other thread is writing to the file. For the other
    // outputs opened is null, so switching away from a file also closes it.
    if (s.file) fclose(s.file);
    s.file = opened;
    s.output = output;
    return true;
}

namespace applog {

void startCapture() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.capturing = true;
    s.lines.clear();
}

void stopCapture() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    // The lines stay readable after the stop; the next startCapture clears them.
    s.capturing = false;
}

std::vector<Line> captured() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    // Returns a copy, so the caller can walk it without the lock while other threads go on
    // logging.
    return s.lines;
}

bool capturedContains(int module, const std::string& text) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    for (const Line& l : s.lines)
        if (l.module == module && l.text.find(text) != std::string::npos) return true;
    return false;
}

void resetForTest() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.defaultLevel = 6;
    s.levels.clear();
    if (s.file) fclose(s.file);
    s.file = nullptr;
    s.output = APP_LOG_STDERR;
    s.capturing = false;
    s.lines.clear();
}

}  // namespace applog
