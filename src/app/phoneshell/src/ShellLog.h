// The shell's log lines: module 0, the program's own.
#pragma once
#include "app_log.h"

#define SHELL_LOG_MODULE 0
#define SHELL_LOG_INFO 6
#define SHELL_LOG_WARNING 4
