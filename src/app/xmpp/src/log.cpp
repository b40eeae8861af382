// The library's own log routine: one threshold and one output per process,
// standard error or syslog. Any thread may log while another changes them,
// so both are read and written atomically.
#include <stdarg.h>
#include <stdio.h>
#include <syslog.h>
#include <unistd.h>

#include "xmpp_internal.h"

namespace {

struct LevelInfo {
    const char* marker;
    const char* name;
    int priority;
};

LevelInfo Info(int level) {
    switch (level) {
        case XMPP_LOG_DEBUG:
            return {"+++", "DEBUG", LOG_DEBUG};
        case XMPP_LOG_INFO:
            return {"###", "INFO", LOG_INFO};
        case XMPP_LOG_WARN:
            return {"***", "WARN", LOG_WARNING};
        case XMPP_LOG_ERROR:
            return {"!!!", "ERROR", LOG_ERR};
        default:
            return {"", "UNKNOWN", LOG_DEBUG};
    }
}

}  // namespace

namespace xmppc {

int LogLevel() { return __atomic_load_n(&ctx.log_level, __ATOMIC_RELAXED); }

void SetLogSettings(int level, int output) {
    __atomic_store_n(&ctx.log_level, level >= 1 && level <= 4 ? level : 3, __ATOMIC_RELAXED);
    __atomic_store_n(&ctx.log_output, output == 1 ? 1 : 2, __ATOMIC_RELAXED);
}

}  // namespace xmppc

extern "C" {

unsigned int xmpp_log_set_level(unsigned int level) {
    if (level <= 4) {
        __atomic_store_n(&ctx.log_level, level == 0 ? 3 : static_cast<int>(level),
                         __ATOMIC_RELAXED);
    }
    return level;
}

void xmpp_log_set_print(void) { __atomic_store_n(&ctx.log_output, 1, __ATOMIC_RELAXED); }

void xmpp_log_set_syslog(void) { __atomic_store_n(&ctx.log_output, 2, __ATOMIC_RELAXED); }

void __xmpp_log(int level, const char* file, const char* function, int line, const char* format,
                ...) {
    (void)file;  // every line names the library, not the source file
    if (format == nullptr || level < xmppc::LogLevel()) {
        return;
    }
    const LevelInfo info = Info(level);
    char text[1024];
    int used = snprintf(
        text, sizeof(text), "[%u]\t%s LIBXMPP %s\t%s:%d\t%s() : ", static_cast<unsigned>(getpid()),
        info.marker, info.name, "libxmpp", line, function != nullptr ? function : "");
    if (used < 0) {
        return;
    }
    if (static_cast<size_t>(used) < sizeof(text)) {
        va_list args;
        va_start(args, format);
        // The analyser loses va_start through the extern "C" variadic.
        // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
        vsnprintf(text + used, sizeof(text) - used, format, args);
        va_end(args);
    }
    if (__atomic_load_n(&ctx.log_output, __ATOMIC_RELAXED) == 1) {
        fprintf(stderr, "%s\n", text);
    } else {
        syslog(info.priority, "%s", text);
    }
}

void __xmpp_thread_cleanup(void) {}

void __main_thread_cleanup(void) {}

}  // extern "C"
