// Assertion reports and trace of the base framework: report and carry on.
#pragma once

namespace ORL_TraceHelper {
// Logs "<file>:<line>: check failed: <text>" when condition is false; returns condition.
bool orlErrorMessage(bool condition, const char* file, int line, const char* text);
void orlWarningMessage(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Trace lines go to app_log module 0: orlTrace(format) at level 6, the other
// at the level given.
void orlTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void orlTrace(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Number of failed checks reported so far (tests read it; orl::resetForTest
// sets it back to 0).
int orlFailedCheckCount();
void orlResetFailedCheckCount();

// A trace scope: logs its entry and, when destroyed, its end (level 7).
class chTraceStack {
public:
    explicit chTraceStack(const char* name);
    ~chTraceStack();
    chTraceStack(const chTraceStack&) = delete;
    chTraceStack& operator=(const chTraceStack&) = delete;

private:
    const char* m_pName;
};
}  // namespace ORL_TraceHelper

#define chASSERT(cond) ORL_TraceHelper::orlErrorMessage(!!(cond), __FILE__, __LINE__, #cond)
#define chWARNING(...) ORL_TraceHelper::orlWarningMessage(__FILE__, __LINE__, __VA_ARGS__)
