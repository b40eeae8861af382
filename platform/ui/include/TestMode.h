// The factory test mode.
#pragma once

bool TestMode_IsTestRunning();
void TestMode_Init();
// Starts the factory test of a unit that still has the placeholder MAC.
void TestMode_TestBegin();
