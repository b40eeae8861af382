// The forward and DND library's log module and the checks every part of it
// shares: lines, forward kinds and targets.
#pragma once
#include <cstddef>

#include "DivertApi.h"
#include "DivertEI.h"
#include "app_log.h"

namespace NS_DIVERT {

const int kDivertModule = 29;
// A target has to fit the 128-byte field of the forward settings text, and
// the same bound keeps stored and pushed targets sane.
const size_t kMaxTargetLength = 127;

// 0 to 5.
bool IsValidLine(int line);
// First and last line that a line id (0 to 5, or all lines) covers; false,
// with first and last untouched, for any other id.
bool LineRange(int line, int& first, int& last);

// A forward target can be stored, written to user.ini and the configuration,
// and carried in an action URL: no C0 control character (CR, LF, NUL, ...)
// and not longer than its field. Refusals are logged; the target itself is
// not, since it may hold the very characters that would break the log.
bool IsSafeForwardTarget(const char* target, size_t length, int type);

}  // namespace NS_DIVERT

#define DIVERT_LOG(level, ...) app_log(NS_DIVERT::kDivertModule, level, __VA_ARGS__)
#define DIVERT_LOG_NULL() \
    DIVERT_LOG(6, "Unexpected NULL pointer ! File:[%s] Line:[%d]\n", __FILE_NAME__, __LINE__)
#define DIVERT_LOG_INVALID_LINE(line)                                                      \
    DIVERT_LOG(6, "Invalid LineId [%d], NUM[%d]! File:[%s] Line:[%d]\n", (line),           \
               NS_DIVERT_EI::AccountNum(), __FILE_NAME__, __LINE__)
