// Trace lines of the directory library.
#pragma once
#include "DirectoryDefine.h"
#include "app_log.h"

#define DIR_LOG_ERROR(...) app_log(DIR_LOG_MODULE, 3, __VA_ARGS__)
#define DIR_LOG_WARN(...) app_log(DIR_LOG_MODULE, 4, __VA_ARGS__)
#define DIR_LOG_INFO(...) app_log(DIR_LOG_MODULE, 6, __VA_ARGS__)
