// Exported functions of the call log library that other libraries call.
// The call log implements them; a process that loads both libraries
// resolves them.
#pragma once
#include "ContactGeneralData.h"

extern "C" {
// Names the call-log entries of the record's numbers with its display name
// (an empty name restores the numbers); false when there is no call log model.
bool Ledger_UpdateLog(const LedgerUpdateData* data);
// Shows every entry's number as its name again.
bool Ledger_ResetLogContactName();
}
