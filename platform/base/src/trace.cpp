// Assertion reports and trace lines of the framework (app_log module 0).
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "app_format.h"
#include "app_log.h"
#include "orl_trace.h"

namespace ORL_TraceHelper {
namespace {

constexpr int kModule = 0;
// Atomic, so checks that fail on several threads at once are all counted.
std::atomic<int> g_failedChecks{0};

// Passing null for %s is undefined, so null becomes an empty text.
const char* orEmpty(const char* s) { return s ? s : ""; }

}  // namespace

// Hands the condition back, so a caller can test it and leave in one statement. Only a failure is
// counted and logged.
bool orlErrorMessage(bool condition, const char* file, int line, const char* text) {
    if (condition) return true;
    g_failedChecks.fetch_add(1);
    app_log(kModule, 3, "%s:%d: check failed: %s\n", orEmpty(file), line, orEmpty(text));
    return false;
}

void orlWarningMessage(const char* file, int line, const char* format, ...) {
    if (!format) return;
    va_list ap;
    va_start(ap, format);
    std::string text = app_vformat(format, ap);
    va_end(ap);
    // The finished text goes in as an argument, not as the format, so a percent sign in it is not
    // read again.
    app_log(kModule, 4, "%s:%d: %s\n", orEmpty(file), line, text.c_str());
}

void orlTrace(const char* format, ...) {
    if (!format) return;
    va_list ap;
    va_start(ap, format);
    std::string text = app_vformat(format, ap);
    va_end(ap);
    app_log(kModule, 6, "%s", text.c_str());
}

void orlTrace(int level, const char* format, ...) {
    if (!format) return;
    va_list ap;
    va_start(ap, format);
    std::string text = app_vformat(format, ap);
    va_end(ap);
    app_log(kModule, level, "%s", text.c_str());
}

int orlFailedCheckCount() { return g_failedChecks.load(); }
void orlResetFailedCheckCount() { g_failedChecks.store(0); }

// Keeps the pointer and uses it again in the destructor, so the name must outlive this object; a
// string literal does.
chTraceStack::chTraceStack(const char* name) : m_pName(name ? name : "") {
    app_log(kModule, 7, "enter %s\n", m_pName);
}

chTraceStack::~chTraceStack() { app_log(kModule, 7, "leave %s\n", m_pName); }

}  // namespace ORL_TraceHelper
