// Trace lines of the directory library's exported functions and handlers.
#pragma once
#include "app_log.h"

#define DIR_API_LOG_MODULE 6
#define DIR_API_LOG_ERROR(...) app_log(DIR_API_LOG_MODULE, 3, __VA_ARGS__)
#define DIR_API_LOG_WARN(...) app_log(DIR_API_LOG_MODULE, 4, __VA_ARGS__)
#define DIR_API_LOG_INFO(...) app_log(DIR_API_LOG_MODULE, 6, __VA_ARGS__)
