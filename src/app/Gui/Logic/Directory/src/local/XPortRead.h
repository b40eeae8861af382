// What the importers read from a file: the document, and media paths that
// are kept only when they name a file of the phone's media folders.
#pragma once
#include <string>

#include "ContactGeneralModel.h"
#include "SundryPathHider.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace NS_DIRECTORY {

// Parses the exchange file (a phone path); false when it cannot be opened or
// is not well-formed XML.
bool LoadXportDocument(const char* phonePath, pugi::xml_document& doc);
// The exchange file is a regular file within the size bound (logged when
// not): only then is it handed to a reader of the outside libraries, which
// reads whatever is there.
bool IsXportFileReadable(const std::string& phonePath);

// The attribute's value, or fallback when the element is missing or has no
// such attribute.
std::string GetAttributeOr(const pugi::xml_node& element, const char* name,
                           const std::string& fallback);
// Its leading decimal number (0 without one), or fallback when absent.
int GetIntAttributeOr(const pugi::xml_node& element, const char* name, int fallback);

// A path read from the file, restored from its hidden form; the empty text
// unless it then names a file right inside one of the kind's media folders
// (no parent-folder steps).
std::string ImportedMediaPath(std::string path, PHFileType kind);

// The ring a Brin file names by "Prefix:FileName": in the user upload folder
// for the prefix "Config", else in the default ring folder; a reference
// without both parts is kept only when it is a ring of the phone. Each part
// is taken up to 260 bytes.
std::string MakeRingPath(const std::string& reference);

// The three numbers as the V40 and Brin files name them.
void ReadOldNumbers(const pugi::xml_node& element, CContactGeneralModel::ItemData& item);

// Offers a contact of the file to the directory: its name key is made, it is
// no favourite, and nothing is saved yet. The directory drops a duplicate
// name or a contact beyond its limits (with the error id set).
void AddImportedContact(CContactGeneralModel::ItemData& item);

}  // namespace NS_DIRECTORY
