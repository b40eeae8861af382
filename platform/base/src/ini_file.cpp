// Ini documents in memory, and ini files loaded into them.
#include <mutex>

#include "file_internal.h"
#include "ini_cache.h"
#include "orl_file.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace ORL_FileHelper {

// The document that the iniDocument and iniFile methods reach through m_pObjects.
struct iniObjList::Objects {
    orl_internal::IniDoc doc;
};

iniObjList::iniObjList() : m_pObjects(new Objects) {}
iniObjList::~iniObjList() { delete m_pObjects; }

// The default also stands in for a value without a number: "n=" gives the default, while "n=12x"
// gives 12.
int iniDocument::GetIntValue(const char* section, const char* key, int defaultValue) const {
    std::string text;
    int v = 0;
    if (!section || !key || !m_pObjects->doc.Get(section, key, text)) return defaultValue;
    return orl_internal::ParseIniInt(text, v) ? v : defaultValue;
}

// A key that is present but empty gives "", not the default. A null default counts as "".
std::string iniDocument::GetTextValue(const char* section, const char* key,
                                      const char* defaultValue) const {
    std::string text;
    if (section && key && m_pObjects->doc.Get(section, key, text)) return text;
    return defaultValue ? defaultValue : "";
}

bool iniDocument::SetIntValue(const char* section, const char* key, int value) {
    return section && key && m_pObjects->doc.Set(section, key, std::to_string(value));
}

bool iniDocument::SetTextValue(const char* section, const char* key, const char* value) {
    return section && key && value && m_pObjects->doc.Set(section, key, value);
}

bool iniDocument::HasSection(const char* section) const {
    return section && m_pObjects->doc.HasSection(section);
}

// Document and path are emptied first, so after a failed load nothing of the former file is left.
// The text is read directly, not through the shared cache.
bool iniFile::LoadFromFile(const char* path) {
    m_pObjects->doc = orl_internal::IniDoc();
    m_strFilePath.Clear();
    if (!path || !*path) return false;
    std::string text;
    if (!ORL_FileHelper::orlReadRealFile(phoneRealPath(path), text)) return false;
    m_pObjects->doc.Parse(text);
    m_strFilePath = path;
    return true;
}

// Goes through the file's cache entry, so other handles on it see the new document. The path is
// taken over only after a successful write, and the lock is let go on return, after that.
bool iniFile::SaveToFile(const char* path) {
    if (!path || !*path) return false;
    orl_internal::CachedIni* c = orl_internal::cachedIni(phoneRealPath(path), path);
    orl_internal::IniCacheLock lock(c);
    if (!orl_internal::storeLocked(c, m_pObjects->doc, path)) return false;
    m_strFilePath = path;
    return true;
}

}  // namespace ORL_FileHelper
