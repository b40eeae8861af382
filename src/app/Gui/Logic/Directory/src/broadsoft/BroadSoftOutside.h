// What the BroadSoft directory calls in the libraries beside it.
#pragma once
#include <string>

// The Sundry library's last-error registry (resolved by the loading process).
int Sundry_SetErrorId(int id);
