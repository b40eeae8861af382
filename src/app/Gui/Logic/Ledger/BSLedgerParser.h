// Reading an XSI CallLogs document into a list, and the times of its
// entries; the model and the fuzz target share them.
#pragma once
#include <ctime>
#include <string>

#include "BSLedgerModel.h"

namespace NS_LEDGER {

// The document at a phone path into the list (its entries replaced, its type
// from the root's name); false for a missing, oversized or broken file.
bool BSLedgerLoadList(CBSLedgerModel::ListItemData* list, const std::string& path);
// The callLogsEntry children of node, appended with the given type.
bool BSLedgerParseEntries(const pugi::xml_node& node, CBSLedgerModel::ListItemData* list, int type);
// "YYYY-MM-DDThh:mm:ss[.f][Z|+hh:mm|-hh:mm]" as an instant (an offset
// applied; none: local time with the zone's daylight saving); 0 when the
// text does not parse. The seconds count only when withSeconds.
time_t BSLedgerTimeOf(const char* time, int withSeconds);

}  // namespace NS_LEDGER
