// Trace lines of the BroadSoft directory (the directory library's module).
#pragma once
#include "app_log.h"

#define BSFT_LOG_MODULE 6
#define BSFT_LOG_ERROR(...) app_log(BSFT_LOG_MODULE, 3, __VA_ARGS__)
#define BSFT_LOG_WARN(...) app_log(BSFT_LOG_MODULE, 4, __VA_ARGS__)
#define BSFT_LOG_INFO(...) app_log(BSFT_LOG_MODULE, 6, __VA_ARGS__)
