// Numbers and names the call log shares with the UI and the rest of the
// phone, and its trace module.
#pragma once

#define LEDGER_LOG_MODULE 7

// The deferred save of the local history.
#define LEDGER_SAVE_TIMER 90010
#define LEDGER_SAVE_DELAY_MS 5000

// Broadcasts of the BroadSoft call logs to the UI.
#define BROADSOFT_CALL_LOG_DOWNLOAD_RESULT 2323
#define BROADSOFT_CALL_LOG_CONFIG_CHANGED 2324

// Configuration sections the call log reloads.
#define ST_BS_LEDGER 48
#define ST_LEDGER_CLEAR 51
#define ST_BS_XSI 54

// Entries kept per call type.
#define LEDGER_MAX_PER_TYPE 100

// Phone-status entries and backlight events of new calls.
#define LEDGER_STATUS_MISSED 12
#define LEDGER_STATUS_FORWARDED 15
