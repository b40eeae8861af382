/*
 * Turns the call history into an XML document and back, one item element with attributes for each
 * call. Loading parses the file into plain entries, drops those whose type is out of range and
 * derives the search key, which is not stored. Saving goes the other way: Format builds the whole
 * document in memory and Save hands the finished bytes to the file helper. No state is kept
 * between calls, and the two directions agree only through the element and attribute names, so a
 * name changed on one side has to change on the other.
 */
#include "LedgerFile.h"

#include <cstdlib>
#include <pugixml.hpp>

#include "LedgerLog.h"
#include "SundryCharMap.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace NS_LEDGER {
namespace LedgerFile {

const char* const kPath = "/config/data/call_data.xml";

namespace {

const char* const kRoot = "root_call_log";
const char* const kItem = "item";

struct StringWriter : pugi::xml_writer {
    // pugixml may deliver the document in several pieces, so write appends to the text and never
    // replaces it.
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

// Decimal as atoi reads it (leading blanks, a sign, digits; anything else
// ends it), but wide enough for a 64-bit time and saturated at its ends.
long long ReadNumber(const pugi::xml_attribute& attr) {
    // A missing attribute reads as 0. For the type this is outside 1-4, so Load drops an item
    // without one.
    if (!attr) return 0;
    return std::strtoll(attr.value(), nullptr, 10);
}

int ReadInt(const pugi::xml_attribute& attr) {
    long long value = ReadNumber(attr);
    // Clamped before the cast: 3000000000 becomes 2147483647, where a plain narrowing would
    // typically give -1294967296.
    if (value > 2147483647LL) return 2147483647;
    if (value < -2147483647LL - 1) return -2147483647 - 1;
    return static_cast<int>(value);
}

// Leaves out untouched when the attribute is missing, so an entry keeps the empty string it was
// created with.
void ReadText(const pugi::xml_node& node, const char* name, std::string& out) {
    pugi::xml_attribute attr = node.attribute(name);
    if (attr) out = attr.value();
}

}  // namespace

bool Load(const std::string& phonePath, std::list<CLedgerModel::ItemData>& items) {
    // Emptied before anything can fail, so no return path leaves entries of an earlier load in the
    // list.
    items.clear();
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(phoneRealPath(phonePath).c_str());
    if (!parsed) {
        LEDGER_LOG_INFO("Call log: no history read from [%s]: %s\n", phonePath.c_str(),
                        parsed.description());
        return false;
    }
    pugi::xml_node root = doc.child(kRoot);
    // A root without items is a valid, empty history: the loop below does not run and the result
    // is true.
    if (!root) {
        LEDGER_LOG_WARN("Call log: [%s] has no %s\n", phonePath.c_str(), kRoot);
        return false;
    }
    for (pugi::xml_node node = root.child(kItem); node; node = node.next_sibling(kItem)) {
        CLedgerModel::ItemData item;
        item.m_iType = ReadInt(node.attribute("type"));
        if (item.m_iType < LEDGER_TYPE_PLACED || item.m_iType > LEDGER_TYPE_FORWARDED) {
            // Kept, such an item would escape the limit of 100 calls per type.
            LEDGER_LOG_WARN("Call log: item of type %d dropped\n", item.m_iType);
            continue;
        }
        item.m_tBornTick = ReadNumber(node.attribute("born_tick"));
        item.m_iDuration = ReadInt(node.attribute("duration"));
        ReadText(node, "local_sip_name", item.m_strLocalSipName);
        ReadText(node, "local_sip_server", item.m_strLocalSipServer);
        ReadText(node, "remote_display_name", item.m_strRemoteDisplayName);
        ReadText(node, "remote_sip_name", item.m_strRemoteSipName);
        ReadText(node, "remote_sip_server", item.m_strRemoteSipServer);
        // Must follow the reading of the display name, from which the key is made.
        item.m_strSearchKey = Sundry_ToKeyString(item.m_strRemoteDisplayName);
        items.push_back(item);
    }
    return true;
}

// Eight attributes are written for each call. The new flag, the search key and the forward-to
// fields are not among them.
std::string Format(const CLedgerModel::ItemList& items) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(kRoot);
    for (const std::unique_ptr<CLedgerModel::ItemData>& item : items) {
        pugi::xml_node node = root.append_child(kItem);
        node.append_attribute("type") = item->m_iType;
        // The cast picks pugixml's 64-bit overload, whatever integer type holds the time.
        node.append_attribute("born_tick") = static_cast<long long>(item->m_tBornTick);
        // pugixml copies the text and escapes characters such as & and < when saving, so names go
        // in as they are.
        node.append_attribute("local_sip_name") = item->m_strLocalSipName.c_str();
        node.append_attribute("local_sip_server") = item->m_strLocalSipServer.c_str();
        node.append_attribute("remote_display_name") = item->m_strRemoteDisplayName.c_str();
        node.append_attribute("remote_sip_name") = item->m_strRemoteSipName.c_str();
        node.append_attribute("remote_sip_server") = item->m_strRemoteSipServer.c_str();
        node.append_attribute("duration") = item->m_iDuration;
    }
    StringWriter writer;
    // For output, automatic encoding means UTF-8, which agrees with the declaration added above.
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_auto);
    return writer.text;
}

bool Save(const std::string& phonePath, const CLedgerModel::ItemList& items) {
    const std::string text = Format(items);
    // A false result matters to CLedgerModel::SaveToFile, which then keeps its unsaved mark and
    // sets the timer for another try.
    return ORL_FileHelper::orlWriteBinFile(phonePath.c_str(), text.data(), text.size());
}

}  // namespace LedgerFile
}  // namespace NS_LEDGER
