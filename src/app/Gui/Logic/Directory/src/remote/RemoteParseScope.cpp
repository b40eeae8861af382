/*
 * Gives each thread one parse context, which a scope fills on entry and restores on exit, so an
 * inner parse hands the outer page back.
 */
#include "RemoteParseScope.h"

namespace NS_DIRECTORY {

RemoteParseContext& RemoteCurrentParse() {
    static thread_local RemoteParseContext context = {nullptr, 0, false};
    return context;
}

RemoteParseScope::RemoteParseScope(const std::string& pageKey, uint64_t ticket)
    : m_saved(RemoteCurrentParse()) {
    RemoteParseContext& context = RemoteCurrentParse();
    // Only the address is kept, so the string must outlive the scope.
    context.pageKey = &pageKey;
    context.ticket = ticket;
    context.staleLogged = false;
}

RemoteParseScope::~RemoteParseScope() { RemoteCurrentParse() = m_saved; }

}  // namespace NS_DIRECTORY
