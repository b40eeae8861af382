// Assertion reports and trace of the base framework: report and carry on.
#pragma once

namespace ORL_TraceHelper {
// Logs "<file>:<line>: check failed: <text>" when condition is false; returns condition.
bool orlErrorMessage(bool condition, const char* file, int line, const char* text);
void orlWarningMessage(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void orlTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Number of failed checks reported so far (tests read it).
int orlFailedCheckCount();
}  // namespace ORL_TraceHelper

#define chASSERT(cond) ORL_TraceHelper::orlErrorMessage(!!(cond), __FILE__, __LINE__, #cond)
#define chWARNING(...) ORL_TraceHelper::orlWarningMessage(__FILE__, __LINE__, __VA_ARGS__)
