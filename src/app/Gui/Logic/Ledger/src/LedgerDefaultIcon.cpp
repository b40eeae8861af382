// The default icons of the call types, filled by the phone shell.
#include <map>

#include "LedgerApi.h"

namespace {

std::map<ELedgerDefaultIconType, std::string>& Icons() {
    static std::map<ELedgerDefaultIconType, std::string> icons;
    return icons;
}

}  // namespace

void Ledger_SetDefaultIcon(ELedgerDefaultIconType type, const std::string& path) {
    Icons()[type] = path;
}

std::string Ledger_GetDefaultIcon(ELedgerDefaultIconType type) {
    std::map<ELedgerDefaultIconType, std::string>::const_iterator it = Icons().find(type);
    return it == Icons().end() ? std::string() : it->second;
}
