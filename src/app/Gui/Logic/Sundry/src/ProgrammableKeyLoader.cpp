// Reading programkey.xml: one "item" per record, in document order.
#include <pugixml.hpp>

#include "ProgrammableKeyManager.h"
#include "SundryLog.h"
#include "app_log.h"
#include "orl_root.h"

namespace NS_SUNDRY {

namespace {
using NS_SUNDRY::kSundryModule;
const char* const kProgramKeyFile = "/config/data/programkey.xml";
// Only the soft keys, the first four records, carry a label.
const int kLabelledRecords = 4;

// Copies one item into its record. An attribute that is absent leaves its field alone, so a
// freshly reset record keeps -1 or an empty string there.
void ReadItem(const pugi::xml_node& item, int index, ProgrammableKey& key) {
    pugi::xml_attribute type = item.attribute("type");
    // The 0 given to as_int is not what marks a missing type; the test before it does that, and
    // the type then stays -1.
    if (type) key.m_nProkeyType = type.as_int(0);
    pugi::xml_node data = item.child("itemdata");
    // Without "itemdata" the record keeps the type just read, but its action name is not looked
    // up.
    if (!data) return;
    if (index < kLabelledRecords) {
        pugi::xml_attribute label = data.attribute("label");
        if (label) key.m_strLabel = label.value();
    }
    pugi::xml_attribute line = data.attribute("line");
    if (line) key.m_nLine = line.as_int(0);
    pugi::xml_attribute value = data.attribute("value");
    if (value) key.m_strValue = value.value();
    pugi::xml_attribute extension = data.attribute("extension");
    if (extension) key.m_strExtension = extension.value();
    // Must follow the reading of the type, since the action name is derived from it.
    CProgrammableKeyManager::GetTypeAction(static_cast<Prokey_Type>(key.m_nProkeyType),
                                           key.m_strAction);
}
}  // namespace

bool CProgrammableKeyManager::ParseDocument(const pugi::xml_document& doc,
                                            ProgrammableKey (&records)[KEY_COUNT]) {
    pugi::xml_node root = doc.child("programkey");
    if (!root) return false;
    int index = 0;
    // The position among the "item" elements picks the record; elements of other names are skipped
    // without using up a position. Items after the fifteenth are ignored, and with fewer items the
    // later records stay untouched.
    for (pugi::xml_node item = root.child("item"); item && index < KEY_COUNT;
         item = item.next_sibling("item"), ++index)
        ReadItem(item, index, records[index]);
    return true;
}

bool CProgrammableKeyManager::LoadProgramablekeysInfo() {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_file(phoneRealPath(kProgramKeyFile).c_str());
    if (!result) {
        app_log(kSundryModule, 4, "[ProgrammableKey] %s not loaded: %s\n", kProgramKeyFile,
                result.description());
        return false;
    }
    // Both failure paths leave m_aKeys as it was, because nothing is written until the root
    // element has been found.
    if (!ParseDocument(doc, m_aKeys)) {
        app_log(kSundryModule, 4, "[ProgrammableKey] %s has no <programkey>\n", kProgramKeyFile);
        return false;
    }
    return true;
}

}  // namespace NS_SUNDRY
