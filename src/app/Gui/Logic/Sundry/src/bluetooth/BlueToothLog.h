// The Bluetooth manager logs under the Sundry library's module.
#pragma once

#define BT_LOG_MODULE 22
