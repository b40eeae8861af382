// Driver event records as the Bluetooth library's callback hands them over,
// and the texts inside them: copied and read within their real length.
#pragma once
#include <string>

#include "btLib.h"

// Copies length bytes of record (at most one BT_MSG) into out, the rest
// zeroed; false for a null record or a length too short to carry the
// instance and the event id.
bool BtCopyDriverRecord(const void* record, int length, BT_MSG* out);
// A text field read up to its NUL or its size, whichever comes first.
std::string BtFieldText(const char* field, size_t size);
// The address text at the start of a device event's data (at most 17
// characters).
std::string BtEventMac(const BT_MSG& msg, size_t offset = 0);
