// The default icons: filled by the phone shell before the menus load, read
// while they load and while menus are generated, all on the GUI thread.
#include "MenuDefaultIcon.h"

#include <map>

namespace {
std::map<int, std::string>& Icons() {
    static std::map<int, std::string> icons;
    return icons;
}
}  // namespace

void Menu_SetDefaultIcon(EMenuDefaultIconType type, const std::string& path) {
    Icons()[type] = path;
}

std::string Menu_GetDefaultIcon(EMenuDefaultIconType type) {
    auto it = Icons().find(type);
    return it == Icons().end() ? std::string() : it->second;
}
