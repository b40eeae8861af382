// The key library's log module and the helpers its files share.
#pragma once
#include "app_log.h"

#define PROKEY_LOG_MODULE 27
#define PROKEY_ERR(...) app_log(PROKEY_LOG_MODULE, 3, __VA_ARGS__)
#define PROKEY_WARN(...) app_log(PROKEY_LOG_MODULE, 4, __VA_ARGS__)
#define PROKEY_INFO(...) app_log(PROKEY_LOG_MODULE, 6, __VA_ARGS__)
