// The hardware watchdog: restarts the phone unless it is fed in time.
#pragma once

// Feeds it; interval is the feed period in units of 100 ms (1 to 15).
void feed_watch_dog(int interval);
void close_watch_dog();
