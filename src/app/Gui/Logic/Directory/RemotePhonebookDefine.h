// Numbers the remote phonebook shares with the UI: its broadcasts and its
// refresh timer.
#pragma once

// The remote phonebook list was re-read (sent after configuration sub-code 47).
#define REMOTE_PHONEBOOK_CONFIG_RELOADED 0x071D
// A download of the shown page ended (lParam 1: it failed) or nothing could
// be started (lParam 0).
#define REMOTE_PHONEBOOK_DOWNLOAD_RESULT 0x071E
// A refresh started downloading.
#define REMOTE_PHONEBOOK_DOWNLOAD_STARTED 0x071F
// The page loader of paged directories finished (lParam 1: it failed).
#define REMOTE_PHONEBOOK_PAGE_LOADED 0x0720

// Periodic refresh of every remote phonebook.
#define REMOTE_PHONEBOOK_UPDATE_TIMER 91110

// The key of the tree's root: it stands for all phonebooks.
#define REMOTE_PHONEBOOK_ALL_URL "<URL>All"
