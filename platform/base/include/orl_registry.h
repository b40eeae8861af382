// Ini files as a registry. File names are phone paths.
#pragma once
#include <string>

#include "_chString.h"
#include "orl_thread.h"

typedef void* HREGISTRY;

// A handle on one section of an ini file (0 when the file cannot be read or
// created). Values set are kept in the handle until registryFlush writes them
// into the file (atomically, keeping every other line); until then only that
// handle reads them. registryClose releases the handle without writing. Every
// handle and call on a file shares one copy of it in the process, read again
// when the file changes on disk. Names are case-sensitive; values lose their
// leading and trailing blanks; keys, sections and values with line breaks are
// refused.
HREGISTRY registryOpen(const char* file, const char* section);
void registryClose(HREGISTRY handle);
int registryGetInt(HREGISTRY handle, const char* key, int defaultValue);
std::string registryGetString(HREGISTRY handle, const char* key, const char* defaultValue);
bool registrySetInt(HREGISTRY handle, const char* key, int value);
bool registrySetString(HREGISTRY handle, const char* key, const char* value);
bool registryFlush(HREGISTRY handle);

// Keeps one file loaded across several registryOpen calls on its sections.
bool profileOpen(const char* file);
void profileClose(const char* file);

int orlGetProfileInt(const char* file, const char* section, const char* key, int defaultValue);
std::string orlGetProfileString(const char* file, const char* section, const char* key,
                                const char* defaultValue);
bool orlSetProfileString(const char* file, const char* section, const char* key, const char* value);

int orlGetRegistryInt(const char* file, const char* section, const char* key, int defaultValue);
bool orlSetRegistryInt(const char* file, const char* section, const char* key, int value);
bool orlSetRegistryString(const char* file, const char* section, const char* key,
                          const char* value);
namespace ORL_SubClass {
std::string orlGetRegistryString(const char* file, const char* section, const char* key,
                                 const char* defaultValue);
}
using ORL_SubClass::orlGetRegistryString;
// The same into a caller's buffer; returns the length read.
int orlGetRegistryString(const char* file, const char* section, const char* key,
                         std::string& buffer, const char* defaultValue);

// Listeners told after the values of a section of a file changed: through
// any of the calls above or iniFile::SaveToFile, or by another process (the
// web configuration, the migration program), which is noticed at the next
// access to the file, or soon by itself for a file given to
// registryWatchFile. A write that changes no value tells nobody. The
// ini-section monitor builds on this.
typedef void (*RegistryChangeListener)(const std::string& file, const std::string& section,
                                       void* context);
int registryAddChangeListener(RegistryChangeListener listener, void* context);
void registryRemoveChangeListener(int id);
// Follows a file (a phone path) for writes by other processes; the folder it
// lies in is watched, and looked at twice a second where it cannot be.
void registryWatchFile(const char* file);

namespace ORL_FileHelper {

// What an ini document holds (its sections and lines, comments and lines
// it does not understand kept as read), owned by the framework.
class iniObjList {
public:
    iniObjList();
    ~iniObjList();
    iniObjList(const iniObjList&) = delete;
    iniObjList& operator=(const iniObjList&) = delete;

protected:
    struct Objects;
    Objects* m_pObjects;
};

// An ini document in memory: values by section and key.
class iniDocument : public iniObjList {
public:
    iniDocument() {}
    ~iniDocument() {}
    int GetIntValue(const char* section, const char* key, int defaultValue) const;
    std::string GetTextValue(const char* section, const char* key, const char* defaultValue) const;
    bool SetIntValue(const char* section, const char* key, int value);
    bool SetTextValue(const char* section, const char* key, const char* value);
    bool HasSection(const char* section) const;
};

// An ini document read from and saved to a file (phone paths).
class iniFile : public iniDocument {
public:
    iniFile() {}
    // The path's block goes first, then the document.
    ~iniFile() {}
    // A failed load leaves an empty document and no path.
    bool LoadFromFile(const char* path);
    bool SaveToFile(const char* path);  // atomic replace
    // The file last loaded or saved; "" before either.
    const char* GetFilePath() const { return m_strFilePath; }

protected:
    ORL_StringHelper::chStringA m_strFilePath;
};

// Writes a whole file atomically; false on any failure.
bool orlWriteBinFile(const char* path, const void* data, size_t size);
bool orlReadBinFile(const char* path, std::string& out);

}  // namespace ORL_FileHelper
