// The format of the two local directory files, shared by the model's own
// loaders and savers and by the reload action.
#pragma once
#include <string>

#include "ContactGeneralModel.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace NS_DIRECTORY {
namespace ContactXml {

extern const char* const kDataFolder;       // "/config/data/"
extern const char* const kGroupFileName;    // "contact_group_list.xml"
extern const char* const kContactFileName;  // "contact_list.xml"
extern const char* const kGroupFilePath;
extern const char* const kContactFilePath;
extern const char* const kGroupRoot;    // "root_group"
extern const char* const kGroupNode;    // "group"
extern const char* const kContactRoot;  // "root_contact"
extern const char* const kContactNode;  // "contact"

// Largest contact, group or exchange file read: far above what the model's
// limits let a writer of this system produce.
const long long kMaxFileBytes = 8LL * 1024 * 1024;

// Parses the file (a phone path) with the default options; a missing,
// special, oversized or unparsable file (also one cut short) leaves the
// document empty, and all but a missing one are logged. False then.
bool LoadDocument(const std::string& phonePath, pugi::xml_document& doc);

// One element into a record reset beforehand; absent attributes keep the
// record's values. Paths are restored to their real form; the contact's name
// key is computed from its display name.
void ReadGroup(const pugi::xml_node& node, CContactGeneralModel::GroupData& group);
void ReadContact(const pugi::xml_node& node, CContactGeneralModel::ItemData& item);

enum SaveResult { SAVE_OK, SAVE_NO_ROOT, SAVE_WRITE_FAILED };

// Build the document from the list in order and replace the file atomically.
SaveResult SaveGroups(const std::string& phonePath, const CContactGeneralModel::GroupList& groups);
SaveResult SaveContacts(const std::string& phonePath, const CContactGeneralModel::ItemList& items);

// A document with the declaration and its root element (null when it could
// not be made), and its atomic write with a tab indent.
pugi::xml_node StartDocument(pugi::xml_document& doc, const char* rootName);
SaveResult WriteDocument(const pugi::xml_document& doc, const std::string& phonePath);

// Texts of a save result for the log.
const char* SaveResultText(SaveResult result);

}  // namespace ContactXml
}  // namespace NS_DIRECTORY

namespace NS_DIRECTORY {
namespace ContactXml {

extern const char* const kAllContactsName;  // group 0
extern const char* const kBlacklistName;    // group 1

// Group 0 or 1 with its fixed name, no ring, read only.
CContactGeneralModel::GroupData MakeFixedGroup(int id);

}  // namespace ContactXml
}  // namespace NS_DIRECTORY
