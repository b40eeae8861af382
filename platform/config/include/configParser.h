// The configuration library: keys by name, kept in a file under the root
// ("/config/.configparser.ini" by default) so that a second program sees the
// same values. Thread-safe. A key never set reads 0 or "".
//
// Every read looks whether the file changed on disk and reloads it then;
// every write merges into the file's current content under a lock file
// shared by all processes and replaces the file atomically, so two programs
// agree and neither loses the other's keys. Init loads the file (false when
// it exists but cannot be read); Uninit forgets the loaded values, which the
// file keeps. Reads and writes work before Init too.
//
// Keys that belong to a section of an ini file live there, not in the
// library's own file ("EnableWatchDog" and "WatchDogTime" in [WatchDog] of
// /config/system/system.ini): the section's monitors hear their writes, and
// writes of that file by other programs read back here.
//
// An int read of a text value takes its leading decimal number ("12ab" 12,
// "abc" 0, saturated to the int range); an int is stored as decimal text and
// reads back as such through GetConfigString. A null or empty key reads 0 or
// "" and cannot be set; a null value is refused. Set answers false when the
// file could not be written, and then nothing changed.
#pragma once
#include <functional>
#include <list>
#include <string>

bool configParser_Init();
void configParser_Uninit();
int configParser_GetConfigInt(const char* key);
std::string configParser_GetConfigString(const char* key);
bool configParser_SetConfigInt(const char* key, int value);
bool configParser_SetConfigString(const char* key, const char* value);
// Per-account key name: "<key>" of line n (0-based) -> "account.<n+1>.<key>".
// A negative line or a null key gives "" (which reads 0 or "").
std::string configParser_GetAccountConfigName(const char* key, int line);

inline int configParser_GetConfigInt(const std::string& key) {
    return configParser_GetConfigInt(key.c_str());
}
inline std::string configParser_GetConfigString(const std::string& key) {
    return configParser_GetConfigString(key.c_str());
}
inline bool configParser_SetConfigInt(const std::string& key, int value) {
    return configParser_SetConfigInt(key.c_str(), value);
}
inline bool configParser_SetConfigString(const std::string& key, const std::string& value) {
    return configParser_SetConfigString(key.c_str(), value.c_str());
}
inline std::string configParser_GetAccountConfigName(const std::string& key, int line) {
    return configParser_GetAccountConfigName(key.c_str(), line);
}

namespace configtest {
// Sets keys (one write), then posts BROAD_MSG_CONFIG_CHANGE with wParam =
// section and the given lParam to the GUI thread ("app_Kordel"), as the
// outside configuration services do; its handlers run when that thread pumps.
// Nothing is sent when the keys could not be written.
void setAndNotify(int section, const std::list<std::pair<std::string, std::string>>& values,
                  long lParam = 0);
void notifyChange(int section, long lParam = 0);
// Forgets every value and removes the file, and drops the hook (tests).
void reset();
// Called on the calling thread as configParser_Uninit begins, while the
// values are still there: a test looks at what is still running when the
// configuration goes. An empty function sets none.
void setUninitHook(std::function<void()> hook);
}  // namespace configtest
