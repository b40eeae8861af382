// Message numbers, timer ids and fixed values of the BroadSoft directory.
#pragma once

// Broadcast to the UI when a probe failed or a directory page ended.
// Probe: wParam BSFT_PROBE_EXTRA_PARAM, lParam 401 or 0, data the probe URL.
// Page: wParam the 1-based table index (-1: none), lParam 1 loaded, 0 failed,
// 401 credentials refused; data the requested URL. Data ends with its zero.
#define BROADSOFT_DIRECTORY_DOWNLOAD_RESULT 0x0780

// Tag of the start-up probe's download, and the wParam of its failure.
#define BSFT_PROBE_EXTRA_PARAM 777

// The table entry, and the list, of the merged directory.
#define BSFT_ALL_CONTACT "All Contact"

// The id template of the click actions that name a table entry.
#define BSFT_CLICK_ACTION_ID "broadsoft_phonebook_x"

// Result codes of the page query.
enum {
    BSFT_PAGE_FILLED = 0,
    BSFT_PAGE_DOWNLOADING = 1,
    BSFT_PAGE_NOT_STARTED = 2,
    BSFT_PAGE_NOT_CONFIGURED = 6,
    BSFT_PAGE_NO_NETWORK = 7,
    BSFT_PAGE_BAD_ARGS = 11,
};

// The most records a list keeps; a server that offers more gets no further
// page requests.
#define BSFT_MAX_LIST_ENTRIES 10000
