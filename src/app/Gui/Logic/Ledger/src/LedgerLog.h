// Trace lines of the call log library.
#pragma once
#include "LedgerDefine.h"
#include "app_log.h"

#define LEDGER_LOG_ERROR(...) app_log(LEDGER_LOG_MODULE, 3, __VA_ARGS__)
#define LEDGER_LOG_WARN(...) app_log(LEDGER_LOG_MODULE, 4, __VA_ARGS__)
#define LEDGER_LOG_INFO(...) app_log(LEDGER_LOG_MODULE, 6, __VA_ARGS__)
