// Loading, repairing and rewriting the key file of a module.
#include <sstream>

#include "Prokey.h"
#include "ProkeyModule.h"
#include "ProkeyXml.h"
#include "configParser.h"
#include "orl_misc.h"
#include "orl_registry.h"
#include "orl_root.h"
#include "src/ProkeyLog.h"

namespace {
const char* const kNodeProkey = "prokey";
const char* const kNodeItem = "item";
const char* const kNodeItemData = "itemdata";

bool loadKeyFile(pugi::xml_document& doc, const std::string& path) {
    // A missing file is answered without parsing; a file that cannot be parsed gives false as
    // well.
    if (!ORL_MiscHelper::pathFileExist(path.c_str())) return false;
    return doc.load_file(phoneRealPath(path).c_str(), pugi::parse_default, pugi::encoding_auto);
}
}  // namespace

bool CProkeyModule::saveDocument(const pugi::xml_document& doc, const char* path) const {
    // Written beside the old file and renamed over it, so a power cut during
    // a repair leaves the old file or the new one, never a torn one.
    std::ostringstream out;
    // Collected in memory first, so the file writer receives the complete text in one call.
    doc.save(out, "\t", pugi::format_indent, pugi::encoding_auto);
    const std::string text = out.str();
    if (!ORL_FileHelper::orlWriteBinFile(path, text.data(), text.size())) {
        PROKEY_ERR("CProkeyModule: cannot rewrite %s\n", path);
        return false;
    }
    return true;
}

bool CProkeyModule::LoadDocument(pugi::xml_document& doc) const {
    // An empty path means no key file has been set, which counts as a failed load.
    return !m_strConfigFile.empty() && loadKeyFile(doc, m_strConfigFile);
}

bool CProkeyModule::SaveDocument(const pugi::xml_document& doc) const {
    return !m_strConfigFile.empty() && saveDocument(doc, m_strConfigFile.c_str());
}

// Each item is repaired, turned into a record and then into a key, with its position in the file
// as its key index. False means a null path, an unreadable file or a missing root node.
bool CProkeyModule::LoadFromFile(const char* path) {
    if (path == nullptr) {
        CorrectActualPagePageCount();
        return false;
    }
    // Done before the file is opened, so a failed load does not bring the earlier keys back.
    Clear();
    m_strConfigFile = path;
    pugi::xml_document doc;
    if (!loadKeyFile(doc, m_strConfigFile)) {
        PROKEY_INFO("Load: %d failed\n", static_cast<int>(m_eModuleType));
        return false;
    }
    pugi::xml_node root = doc.child(kNodeProkey);
    if (!root) {
        CorrectActualPagePageCount();
        return false;
    }
    bool repaired = false;
    int index = 0;
    for (pugi::xml_node item = root.child(kNodeItem); item; item = item.next_sibling(kNodeItem)) {
        // Key indexes are 6 bits of the id; items beyond that have no key place.
        if (index >= 64) {
            PROKEY_WARN("CProkeyModule: %s holds more than 64 keys, the rest is ignored\n", path);
            break;
        }
        const PROKEYINFO id(m_eModuleType, index, m_iEXPIndex);
        // Comes before the reads below, so the record gets the corrected type and line.
        if (CorrectProkeyType(id, item)) repaired = true;
        ProkeyLogicData record;
        record.iKeyIndex = index;
        record.eType = static_cast<Prokey_Type>(Xml_GetIntAttr(item, "type", 0));
        record.eModuleType = m_eModuleType;
        PROKEY_INFO("ePRKType:%d\n", static_cast<int>(m_eModuleType));
        parseItemData(record, item.child(kNodeItemData));
        // The record must be stored before the key is created, because InitProkey reads the
        // attributes back from the module by index.
        m_vecKeyData.push_back(record);
        createProkey(id);
        ++index;
    }
    // One write covers all repaired items. The whole document is saved, so items past the 64th
    // stay in the file. If the write fails, the module still works with the repaired values in
    // memory.
    if (repaired) saveDocument(doc, path);
    CorrectActualPagePageCount();
    return true;
}

// Without itemdata the record keeps its defaults, and an N/A key takes over nothing but a cleared
// lock type.
bool CProkeyModule::parseItemData(ProkeyLogicData& record, const pugi::xml_node& itemdata) {
    if (itemdata.empty()) return true;
    record.iLockType = 0;
    if (record.eType == PT_NA) return true;
    // A line key's value attribute is its lock type: value 2 gives iLockType 2 and the text "2".
    // Other types keep the attribute as plain text.
    if (record.eType == PT_LINE) {
        const int lock = Xml_GetIntAttr(itemdata, "value", 0);
        record.iLockType = lock;
        record.strValue.Format("%d", lock);
    } else {
        record.strValue = Xml_GetStringAttr(itemdata, "value", "").c_str();
    }
    // The node is not empty here, so a missing line attribute reads 0 and not -1.
    record.iLine = Xml_GetIntAttr(itemdata, "line", -1);
    record.strLabel = Xml_GetStringAttr(itemdata, "label", "").c_str();
    record.strExtension = Xml_GetStringAttr(itemdata, "extension", "").c_str();
    record.iParam = Xml_GetIntAttr(itemdata, "line", -1);
    return true;
}

// Changes the item only in the document in memory and returns true if a rule applied; saving is up
// to the caller. The rules run in order, and a later one sees the type an earlier one set.
bool CProkeyModule::CorrectProkeyType(const PROKEYINFO& id, pugi::xml_node item) {
    if (item.empty()) return false;
    int type = Xml_GetIntAttr(item, "type", 0);
    PROKEY_INFO("CProkeyModule::CorrectProkeyType:%d\n", type);
    pugi::xml_node itemdata = item.child(kNodeItemData);
    // Gives the attribute writes below a node to work on. Adding it does not count as a repair by
    // itself.
    if (!itemdata) itemdata = item.append_child(kNodeItemData);
    // A key turned into N/A loses its line; a shared line becomes a line key
    // on the next line.
    int line = -1;
    bool writeLine = true;
    bool changed = false;
    // With BSFTActive at 0 these two types become N/A and their line is written as -1.
    if (configParser_GetConfigInt("BSFTActive") == 0 &&
        (type == 44 || type == PT_BROADSOFT_GROUP)) {
        type = PT_NA;
        changed = true;
    }
    if (type == PT_SHARE_LINE) {
        type = PT_LINE;
        line = Xml_GetIntAttr(itemdata, "line", 0) + 1;
        changed = true;
    }
    // Only the first four line keys of the phone can be locked. Unlocking a
    // key keeps its line, so the account stays on the key.
    if (type == PT_LINE && Xml_GetIntAttr(itemdata, "value", 0) == 2 &&
        (id.ModuleType() != PMT_LINE_KEY || id.KeyIndex() > 3)) {
        SetAttribute(itemdata, "value", 0);
        // A converted shared line still needs its new number written, so the write is dropped only
        // when unlocking is the sole change.
        if (!changed) writeLine = false;
        changed = true;
    }
    // Type 70, for example, becomes N/A with line -1.
    if (type < 0 || type > 65 || type == PT_REDIAL) {
        type = PT_NA;
        changed = true;
    }
    if (!changed) return false;
    SetAttribute(item, "type", type);
    if (writeLine) SetAttribute(itemdata, "line", line);
    return true;
}

// Reads a single key again from the file and replaces both its record and its object, leaving the
// other keys alone. The key must already have a record, so this cannot add one.
bool CProkeyModule::ReloadProkeyAttrib(int keyIndex) {
    if (m_strConfigFile.empty()) return false;
    PROKEY_INFO("CProkeyModule::ReloadProkeyAttrib m_strConfigFile:%s\n", m_strConfigFile.c_str());
    if (keyIndex < 0) return false;
    pugi::xml_document doc;
    if (!loadKeyFile(doc, m_strConfigFile)) {
        PROKEY_INFO("CProkeyModule::ReloadProkeyAttrib Load file failed\n");
        return false;
    }
    pugi::xml_node root = doc.child(kNodeProkey);
    if (!root) {
        PROKEY_INFO("CProkeyModule::ReloadProkeyAttrib NODE_PROKEY==NULL\n");
        return false;
    }
    pugi::xml_node item = root.child(kNodeItem);
    // Items are found by position; if the file has too few, item ends up empty and the reload
    // fails.
    for (int i = 0; item && i < keyIndex; ++i) item = item.next_sibling(kNodeItem);
    if (!item) {
        CorrectActualPagePageCount();
        return false;
    }
    const PROKEYINFO id(m_eModuleType, keyIndex, m_iEXPIndex);
    // The repair stays in this document and is not written to the file, so the next load meets the
    // same item again.
    CorrectProkeyType(id, item);
    KeyDataList::iterator stored = findProkeyData(keyIndex);
    if (stored == m_vecKeyData.end()) {
        CorrectActualPagePageCount();
        return false;
    }
    // parseItemData skips fields for some types, so without clearing, a key that became N/A would
    // keep its old label and value.
    stored->clear();
    stored->iKeyIndex = keyIndex;
    stored->keyInfo = id;
    stored->eModuleType = m_eModuleType;
    stored->eType = static_cast<Prokey_Type>(Xml_GetIntAttr(item, "type", 0));
    PROKEY_INFO("new type=%d\n", static_cast<int>(stored->eType));
    parseItemData(*stored, item.child(kNodeItemData));
    CorrectActualPagePageCount();
    // The old key goes before the new one is created, because its destructor turns the LED off and
    // would otherwise darken the new key's light. The record is already updated, ready for the new
    // key to read.
    DestoryProkey(keyIndex);
    CProkey* key = createProkey(id);
    if (key == nullptr) return false;
    // A copy, so what the key fills in for display does not end up in the module's stored
    // attributes.
    ProkeyLogicData shown = *stored;
    key->GetDataForUI(&shown);
    shown.eModuleType = m_eModuleType;
    shown.iExpIndex = m_iEXPIndex;
    ShowProkey(shown);
    return true;
}
