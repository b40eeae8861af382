// A whole ini document in memory.
#include <mutex>

#include "file_internal.h"
#include "ini_cache.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace ORL_FileHelper {

struct iniFile::Impl {
    orl_internal::IniDoc doc;
};

iniFile::iniFile() : m_pImpl(new Impl) {}
iniFile::~iniFile() { delete m_pImpl; }

bool iniFile::LoadFromFile(const char* path) {
    m_pImpl->doc = orl_internal::IniDoc();
    if (!path || !*path) return false;
    std::string text;
    if (!orl_internal::readReal(phoneRealPath(path), text)) return false;
    m_pImpl->doc.Parse(text);
    return true;
}

bool iniFile::SaveToFile(const char* path) {
    if (!path || !*path) return false;
    orl_internal::CachedIni* c = orl_internal::cachedIni(phoneRealPath(path), path);
    orl_internal::IniCacheLock lock(c);
    return orl_internal::storeLocked(c, m_pImpl->doc, path);
}

int iniFile::GetIntValue(const char* section, const char* key, int defaultValue) const {
    std::string text;
    int v = 0;
    if (!section || !key || !m_pImpl->doc.Get(section, key, text)) return defaultValue;
    return orl_internal::ParseIniInt(text, v) ? v : defaultValue;
}

std::string iniFile::GetTextValue(const char* section, const char* key,
                                  const char* defaultValue) const {
    std::string text;
    if (section && key && m_pImpl->doc.Get(section, key, text)) return text;
    return defaultValue ? defaultValue : "";
}

bool iniFile::SetIntValue(const char* section, const char* key, int value) {
    return section && key && m_pImpl->doc.Set(section, key, std::to_string(value));
}

bool iniFile::SetTextValue(const char* section, const char* key, const char* value) {
    return section && key && value && m_pImpl->doc.Set(section, key, value);
}

bool iniFile::HasSection(const char* section) const {
    return section && m_pImpl->doc.HasSection(section);
}

}  // namespace ORL_FileHelper
