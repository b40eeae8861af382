/*
 * Converts between the XML text of the device file and a list of device entries; reading and
 * writing the file itself is left to the caller. Parsing restores address, name and switch but no
 * state, while formatting picks entries by state. A parsed entry is therefore written again only
 * after its state has been raised to a paired one.
 */
#include "BlueToothFile.h"

#include <pugixml.hpp>

#include "BlueToothLog.h"
#include "app_log.h"

namespace {

// Collects pugixml's output, which may come in several pieces, into one string.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

// Larger than any list of headsets a phone keeps.
const size_t kMaxFileBytes = 1 << 20;

}  // namespace

bool BtParseDeviceFile(const char* data, size_t size, std::list<DeviceInfo>& out) {
    pugi::xml_document doc;
    if (!data || size > kMaxFileBytes || !doc.load_buffer(data, size)) return false;
    pugi::xml_node root = doc.child("bluetooth");
    if (!root) return false;
    for (pugi::xml_node node = root.child("device"); node; node = node.next_sibling("device")) {
        const char* mac = node.attribute("mac").value();
        if (!*mac) continue;
        DeviceInfo entry;
        // Cut before the comparison, so two addresses that differ only past the cut count as one
        // device.
        entry.SetMac(mac);
        bool listed = false;
        for (const DeviceInfo& seen : out)
            listed = listed || std::string(seen.szMac) == entry.szMac;
        if (listed) continue;
        app_log(BT_LOG_MODULE, 6, "Load Bluetooth mac is [%s]\n", entry.szMac);
        entry.strName = node.attribute("name").value();
        pugi::xml_attribute autoConnect = node.attribute("autoconnect");
        // A missing attribute means on; a present one is on only as 1, so "true" or an empty value
        // is off.
        entry.bAutoConnect = !autoConnect || std::string(autoConnect.value()) == "1";
        out.push_back(entry);
    }
    return true;
}

std::string BtFormatDeviceFile(const std::list<DeviceInfo>& devices) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("bluetooth");
    for (const DeviceInfo& d : devices) {
        if (d.szMac[0] == '\0' || d.eState < BT_STATE_PAIRED || d.eState > BT_STATE_DISCONNECT)
            continue;
        pugi::xml_node node = root.append_child("device");
        node.append_attribute("mac") = d.szMac;
        node.append_attribute("name") = d.strName.c_str();
        node.append_attribute("autoconnect") = d.bAutoConnect ? "1" : "0";
    }
    StringWriter writer;
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return writer.text;
}
