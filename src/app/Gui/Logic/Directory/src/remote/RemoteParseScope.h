// The page the calling thread is parsing, so that every change the parsers
// make can be checked against that page's download still being the current
// one: a cancelled or superseded download must not feed the tree.
#pragma once
#include <cstdint>
#include <string>

namespace NS_DIRECTORY {

struct RemoteParseContext {
    const std::string* pageKey;  // null: no parse with a ticket on this thread
    uint64_t ticket;
    bool staleLogged;
};

// The calling thread's context.
RemoteParseContext& RemoteCurrentParse();

class RemoteParseScope {
public:
    RemoteParseScope(const std::string& pageKey, uint64_t ticket);
    ~RemoteParseScope();
    RemoteParseScope(const RemoteParseScope&) = delete;
    RemoteParseScope& operator=(const RemoteParseScope&) = delete;

private:
    RemoteParseContext m_saved;
};

}  // namespace NS_DIRECTORY
