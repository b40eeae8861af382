// Checks of the base templates: a failed condition is reported through the
// framework's assertion report (file, line, the condition's text) and the
// caller carries on. The result is the condition itself, so code after a
// failed check can rely on it.
#pragma once
#include "orl_trace.h"

namespace ORL_TraceHelper {
inline bool chCheckCondition(bool bCondition, const char* file, int line, const char* text) {
    if (!bCondition) {
        orlErrorMessage(false, file, line, text);
    }
    return bCondition;
}
}  // namespace ORL_TraceHelper

#define chCHECK(cond) ORL_TraceHelper::chCheckCondition(!!(cond), __FILE__, __LINE__, #cond)
