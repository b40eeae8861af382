// The BLF-list key-status messages and the web page's BLF-list queries.
#pragma once

class CBLFListParse;

// Registers the BLF-list handlers; called once by the key manager's start-up.
void BLFList_RegisterMSGHandler();
// Posts the state of every BLF-list key of a line after an update.
void BLFList_PostKeyStatusUpdateMsg(int line, CBLFListParse* parse);
