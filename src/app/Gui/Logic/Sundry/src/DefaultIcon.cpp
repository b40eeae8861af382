// The default-icon table that the phone shell fills at start-up.
#include <map>

#include "SundryDefaultIcon.h"

namespace {

// Built on first use rather than at load time, so that a caller running
// during another library's static initialisation still finds it.
std::map<ESundryDefaultIconType, std::string>& iconTable() {
    static std::map<ESundryDefaultIconType, std::string> table;
    return table;
}

}  // namespace

void Sundry_SetDefaultIcon(ESundryDefaultIconType type, const std::string& path) {
    iconTable()[type] = path;
}

std::string Sundry_GetDefaultIcon(ESundryDefaultIconType type) {
    const auto& table = iconTable();
    const auto it = table.find(type);
    return it == table.end() ? std::string() : it->second;
}
