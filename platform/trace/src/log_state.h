// Shared state of the trace library.
#pragma once
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "app_log.h"

namespace applog_internal {

struct LogState {
    std::mutex mu;
    int defaultLevel = 6;
    std::unordered_map<int, int> levels;
    int output = APP_LOG_STDERR;
    FILE* file = nullptr;  // open while output is APP_LOG_FILE
    bool capturing = false;
    std::vector<applog::Line> lines;
};

// Never destroyed: threads may log while the process exits.
LogState& state();
int levelOfLocked(LogState& s, int module);

}  // namespace applog_internal
