// The configuration library: keys by name, kept in a file under the root
// ("/config/.configparser.ini" by default) so that a second program sees the
// same values. Thread-safe. A key never set reads 0 or "".
#pragma once
#include <list>
#include <string>

bool configParser_Init();
void configParser_Uninit();
int configParser_GetConfigInt(const char* key);
std::string configParser_GetConfigString(const char* key);
bool configParser_SetConfigInt(const char* key, int value);
bool configParser_SetConfigString(const char* key, const char* value);
// Per-account key name: "<key>" of line n (0-based) -> "account.<n+1>.<key>".
std::string configParser_GetAccountConfigName(const char* key, int line);

inline int configParser_GetConfigInt(const std::string& key) { return configParser_GetConfigInt(key.c_str()); }
inline std::string configParser_GetConfigString(const std::string& key) {
    return configParser_GetConfigString(key.c_str());
}
inline bool configParser_SetConfigInt(const std::string& key, int value) {
    return configParser_SetConfigInt(key.c_str(), value);
}
inline bool configParser_SetConfigString(const std::string& key, const std::string& value) {
    return configParser_SetConfigString(key.c_str(), value.c_str());
}

namespace configtest {
// Sets keys, then sends BROAD_MSG_CONFIG_CHANGE with wParam = section to the
// GUI thread (as the outside configuration services do).
void setAndNotify(int section, const std::list<std::pair<std::string, std::string>>& values,
                  long lParam = 0);
void notifyChange(int section, long lParam = 0);
// Forgets every value and removes the file (tests).
void reset();
}  // namespace configtest

