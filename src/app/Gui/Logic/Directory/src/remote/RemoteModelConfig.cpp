// The list of configured phonebooks: /config/data/remote_phonebook_list.xml.
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "ContactRemoteModel.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParserText.h"
#include "RemoteUrl.h"
#include "RemoteXmlFile.h"
#include "orl_registry.h"
#include "orl_root.h"
#include "orl_trace.h"

namespace NS_DIRECTORY {

namespace {

const char kConfigFolder[] = "/config/data/";
const char kRootName[] = "root_remote_phonebook";
// The slot vector has this length after each successful load, whatever number of items the file
// holds.
const size_t kSlotCount = 5;

// The document's root element, empty when the file is missing or bad.
pugi::xml_node loadRoot(pugi::xml_document& doc, const std::string& path) {
    if (!RemoteLoadXmlFile(doc, path)) return pugi::xml_node();
    return doc.child(kRootName);
}

}  // namespace

// Makes sure there is a file to load. One that is missing or lacks the expected root is replaced
// by an empty template. A failed write is not reported here; the caller then finds no root when it
// loads the file.
bool CContactRemoteModel::MyPreLoadConfigure(const std::string& path) {
    if (path.empty()) return false;
    pugi::xml_document doc;
    if (loadRoot(doc, path)) return true;
    MyCreateConfigure(path);
    return true;
}

// Writes a template with the current display name and five items whose name and url are blank.
bool CContactRemoteModel::MyCreateConfigure(const std::string& path) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(kRootName);
    root.append_attribute("display_name") = GetDisplayName().c_str();
    for (size_t i = 0; i < kSlotCount; ++i) {
        pugi::xml_node item = root.append_child("item");
        item.append_attribute("name") = "";
        item.append_attribute("url") = "";
    }
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string bytes = text.str();
    // The folder has to exist before the file can be written; if it cannot be made, the write is
    // not tried.
    bool saved = phoneMakeDirs(kConfigFolder) &&
                 ORL_FileHelper::orlWriteBinFile(path.c_str(), bytes.data(), bytes.size());
    if (!saved) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_ERROR, "Fail to create remote config file [%s]\n",
                path.c_str());
    }
    return saved;
}

// The vector owns its slots, so they are deleted before the pointers are dropped.
void CContactRemoteModel::MyClearConfigVector() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    for (RemoteConfigItem* slot : m_vecConfigItems) delete slot;
    m_vecConfigItems.clear();
}

// Builds the new slots without the lock and swaps them in under it, so a reader sees either the
// old set or the new one. If the root cannot be loaded, the slots end up empty, the display name
// stays and the result is false.
bool CContactRemoteModel::MyLoadDataFromConfigXml(const std::string& fileName) {
    const std::string path = std::string(kConfigFolder) + fileName;
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "Load remote config file [%s]\n", path.c_str());
    if (!MyPreLoadConfigure(path)) {
        chWARNING("Fail to Preload remote config file %s!", path.c_str());
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_node root = loadRoot(doc, path);
    std::vector<RemoteConfigItem*> slots;
    std::string displayName;
    if (root) {
        displayName = root.attribute("display_name").value();
        // Items past the fifth are ignored and missing ones are filled up with blank slots: a file
        // with three items gives three slots and two blank ones, a file with seven gives the first
        // five.
        for (pugi::xml_node item = root.child("item"); item && slots.size() < kSlotCount;
             item = item.next_sibling("item")) {
            RemoteConfigItem* slot = new RemoteConfigItem();
            slot->strName = item.attribute("name").value();
            const std::string url = item.attribute("url").value();
            // A search phonebook keeps its full URL apart, while strUrl holds the cut form.
            // MyDownloadCallBack cuts the URL in the same way when an action has no node key.
            if (url.find("search.php") != std::string::npos) {
                slot->bSearch = true;
                slot->strFullUrl = url;
                slot->strUrl = RemoteCutSearchUrl(url);
            } else {
                slot->strUrl = url;
            }
            slots.push_back(slot);
        }
        while (slots.size() < kSlotCount) slots.push_back(new RemoteConfigItem());
    }
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    for (RemoteConfigItem* slot : m_vecConfigItems) delete slot;
    // After the swap the local vector holds the old pointers, already deleted; it just goes out of
    // scope.
    m_vecConfigItems.swap(slots);
    if (root) m_strDisplayName = displayName;
    return root;
}

}  // namespace NS_DIRECTORY
