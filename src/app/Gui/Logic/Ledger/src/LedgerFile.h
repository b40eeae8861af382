// The file of the local history, /config/data/call_data.xml.
#pragma once
#include <list>
#include <string>

#include "LedgerModel.h"

namespace NS_LEDGER {
namespace LedgerFile {

extern const char* const kPath;  // "/config/data/call_data.xml"

// Reads the entries in file order, each with its keypad search key. Items of
// a type outside 1-4 are dropped with a log line. False when the file or
// its root element is missing (the list is then empty).
bool Load(const std::string& phonePath, std::list<CLedgerModel::ItemData>& items);

// The whole document, as the file holds it.
std::string Format(const CLedgerModel::ItemList& items);
// Replaces the file atomically; false when it could not be written.
bool Save(const std::string& phonePath, const CLedgerModel::ItemList& items);

}  // namespace LedgerFile
}  // namespace NS_LEDGER
