// The exported configuration functions.
#include "configParser.h"

#include <climits>

#include "ConfigStore.h"
#include "IniKeys.h"
#include "orl_registry.h"
#include "orl_trace.h"

using configparser::ConfigStore;

namespace {

// Leading blanks, an optional sign and decimal digits; anything else ends
// the number, no digits read as 0, values beyond int saturate.
int parseInt(const std::string& text) {
    // "  -7" skips two blanks, notes the sign and gives -7; "12ab" stops at the a and gives 12.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The cap is one above INT_MAX, so that -2147483648 is still exact once negated. Capping
        // in every round also keeps value * 10 within long long, however many digits follow.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value < INT_MIN ? INT_MIN : value);
}

bool validKey(const char* key) { return key != nullptr && key[0] != '\0'; }

// A key that lives in an ini file is read there; an absent key reads "".
bool readValue(const char* key, std::string& value) {
    if (const configparser::IniPlace* place = configparser::IniPlaceOf(key)) {
        // True even when the ini file lacks the key: the "" default then parses as 0, which is
        // what a failed read gives as well.
        value = orlGetProfileString(place->file, place->section, key, "");
        return true;
    }
    return ConfigStore::GetInstance().Get(key, value);
}

}  // namespace

bool configParser_Init() { return ConfigStore::GetInstance().Open(); }

void configParser_Uninit() {
    // Runs ahead of Close, so the hook can still read the loaded values.
    configparser::RunUninitHook();
    ConfigStore::GetInstance().Close();
}

int configParser_GetConfigInt(const char* key) {
    std::string value;
    if (!validKey(key) || !readValue(key, value)) {
        return 0;
    }
    return parseInt(value);
}

std::string configParser_GetConfigString(const char* key) {
    std::string value;
    if (!validKey(key) || !readValue(key, value)) {
        return std::string();
    }
    return value;
}

bool configParser_SetConfigInt(const char* key, int value) {
    if (!validKey(key)) {
        chWARNING("configuration: set without a key refused");
        return false;
    }
    return configparser::SetValues({{key, std::to_string(value)}});
}

bool configParser_SetConfigString(const char* key, const char* value) {
    if (!validKey(key) || value == nullptr) {
        chWARNING("configuration: set without a key or value refused");
        return false;
    }
    return configparser::SetValues({{key, value}});
}

namespace configparser {

bool SetValues(const ConfigChanges& changes) {
    // Pairs without an ini place are gathered and handed to the store in one Set, after the ini
    // writes. If an ini write fails, none of the gathered pairs is stored, wherever it stood in
    // the list.
    ConfigChanges own;
    for (const auto& change : changes) {
        const IniPlace* place = IniPlaceOf(change.first);
        if (place == nullptr) {
            own.push_back(change);
        } else if (!orlSetRegistryString(place->file, place->section, change.first.c_str(),
                                         change.second.c_str())) {
            chWARNING("configuration: %s not written to %s", change.first.c_str(), place->file);
            return false;
        }
    }
    // With ini keys alone the store is not called, so its file plays no part in the result.
    return own.empty() || ConfigStore::GetInstance().Set(own);
}

}  // namespace configparser

std::string configParser_GetAccountConfigName(const char* key, int line) {
    if (!validKey(key) || line < 0 || line == INT_MAX) {
        return std::string();
    }
    return "account." + std::to_string(line + 1) + "." + key;
}
