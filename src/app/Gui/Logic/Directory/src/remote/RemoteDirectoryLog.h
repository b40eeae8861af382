// Trace module and levels of the directory library's remote phonebook.
#pragma once
#include "app_log.h"

#define REMOTE_LOG_MODULE 6
#define REMOTE_LOG_ERROR 3
#define REMOTE_LOG_WARNING 4
#define REMOTE_LOG_INFO 6
