// Warnings of the backlight library name its source "BackLight".
#pragma once
#include "orl_trace.h"

#define BACKLIGHT_WARNING(text) ORL_TraceHelper::orlWarningMessage("BackLight", __LINE__, "%s", text)
