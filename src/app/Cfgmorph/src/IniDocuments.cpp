/*
 * Caches parsed ini files by path, so that several edits to one file meet in one document and are
 * written together. Get loads or reuses a document, the caller edits it and marks its path, and
 * SaveChanged writes the marked ones. A path must have gone through Get before it is marked, since
 * saving uses the cached document.
 */
#include "IniDocuments.h"

#include "CfgmorphLog.h"
#include "orl_misc.h"
#include "orl_root.h"

namespace cfgmorph {

ORL_FileHelper::iniFile* IniDocuments::Get(const std::string& path) {
    auto found = m_docs.find(path);
    if (found != m_docs.end()) return found->second.get();
    std::unique_ptr<ORL_FileHelper::iniFile> doc(new ORL_FileHelper::iniFile());
    if (ORL_MiscHelper::pathFileExist(path.c_str()) && !doc->LoadFromFile(path.c_str())) {
        app_log(CFGMORPH_LOG_MODULE, 3, "Fail to load ini file [%s]\n", path.c_str());
        // Not cached, so a later Get of the path tries to load it again.
        return nullptr;
    }
    return (m_docs[path] = std::move(doc)).get();
}

bool IniDocuments::HasKey(const ORL_FileHelper::iniFile& doc, const char* section,
                          const char* key) {
    // A stored "a" equals the first default but not the second, so it still counts as present.
    return doc.GetTextValue(section, key, "a") != "a" || doc.GetTextValue(section, key, "b") != "b";
}

bool IniDocuments::SaveChanged(std::vector<std::string>* failed) {
    bool ok = true;
    for (const auto& entry : m_changed) {
        const std::string& path = entry.first;
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos && slash > 0) phoneMakeDirs(path.substr(0, slash));
        if (!m_docs[path]->SaveToFile(path.c_str())) {
            app_log(CFGMORPH_LOG_MODULE, 3, "Fail to write ini file [%s]\n", path.c_str());
            ok = false;
            if (failed) failed->push_back(path);
        }
    }
    m_changed.clear();
    return ok;
}

}  // namespace cfgmorph
