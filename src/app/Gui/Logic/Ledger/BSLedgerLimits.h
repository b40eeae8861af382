// Bounds of the BroadSoft call logs.
#pragma once
#include <cstddef>

namespace NS_LEDGER {

// A reply larger than this is not read.
const long kBSLedgerMaxReplyBytes = 2L * 1024 * 1024;
// Entries kept per list; the rest of a reply is dropped.
const size_t kBSLedgerMaxEntries = 1000;

}  // namespace NS_LEDGER
