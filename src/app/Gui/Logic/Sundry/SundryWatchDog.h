// The watchdog feeder's thread and the message that closes the watchdog.
#pragma once

// The feeder's message thread.
#define WATCHDOG_THREAD_NAME "app_WatchDog"
// Posted to the feeder by another process when the watchdog must be closed;
// no parameters. Feeding resumes at the next change of the settings.
#define WATCHDOG_MSG_CLOSE 0x2001A
