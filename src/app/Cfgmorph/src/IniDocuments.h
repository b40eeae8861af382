// Ini documents of one pass, each loaded once and saved once at the end.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orl_registry.h"

namespace cfgmorph {

class IniDocuments {
public:
    // The document of a phone file; a missing file gives an empty document.
    // Null (with a log line) when the file exists but cannot be read.
    ORL_FileHelper::iniFile* Get(const std::string& path);
    // Whether the key is present (two reads with different defaults tell).
    static bool HasKey(const ORL_FileHelper::iniFile& doc, const char* section, const char* key);
    void MarkChanged(const std::string& path) { m_changed[path] = true; }
    // Saves every changed document; false when any save failed, and then the
    // paths that failed are added to *failed.
    bool SaveChanged(std::vector<std::string>* failed = nullptr);

private:
    std::map<std::string, std::unique_ptr<ORL_FileHelper::iniFile>> m_docs;
    std::map<std::string, bool> m_changed;
};

}  // namespace cfgmorph
