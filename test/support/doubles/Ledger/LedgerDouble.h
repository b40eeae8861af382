// What the call log double received, in order.
#pragma once
#include <list>
#include <vector>

#include "ContactGeneralData.h"

namespace ledger_double {

struct Call {
    enum Kind { UpdateLog, ResetLogContactName, UpdateDispName };
    Kind kind;
    LedgerUpdateData update;               // UpdateLog
    std::list<SuperSearchItemData> pairs;  // UpdateDispName
};

std::vector<Call> calls();
std::vector<LedgerUpdateData> updateLogCalls();
int resetCount();
std::vector<std::list<SuperSearchItemData>> dispNameCalls();
void clear();
// Without a model the exported functions answer false, as the call log does.
void setModelExists(bool exists);
// Benchmarks and fuzz targets turn recording off so memory stays flat.
void setRecording(bool on);

}  // namespace ledger_double
