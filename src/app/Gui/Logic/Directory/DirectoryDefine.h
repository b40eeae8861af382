// Message numbers and timer ids of the directory library.
#pragma once

// Broadcasts of the local directory (wParam 0).
#define LOCAL_CONTACT_CHANGED 0x06B8       // lParam 0: contacts or groups changed
#define LOCAL_CONTACT_RELOAD_STATE 0x06BA  // lParam 1: reload started, 2: ended
#define LOCAL_CONTACT_RELOAD_BEGIN 1
#define LOCAL_CONTACT_RELOAD_END 2

// Thread timer that retries a local save that could not be written.
#define LOCAL_CONTACT_SAVE_TIMER 0x144EB
// Interval of those retries.
#define LOCAL_CONTACT_SAVE_RETRY_MS 5000

// Module number of the directory library in the trace.
#define DIR_LOG_MODULE 6
