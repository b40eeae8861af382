// The factory test mode.
#pragma once

bool TestMode_IsTestRunning();
