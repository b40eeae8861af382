// The talk logic's registry of which session a session-bound key is bound to.
// The stand-in binds only what a test binds.
#pragma once
#include <vector>

class CBaseSession;
class CProkeyBindSession;

class CProkeyBindManager {
public:
    static CProkeyBindManager* GetInstance();
    // The session bound to the key, or null.
    CBaseSession* GetSessionByProkey(CProkeyBindSession* key);
    // Forgets the key.
    void DeleteBindByProkey(CProkeyBindSession* key);

private:
    CProkeyBindManager() = default;
};

namespace talktest {
void bindProkey(CProkeyBindSession* key, CBaseSession* session);
// Keys forgotten through DeleteBindByProkey, in order.
std::vector<const void*> deletedBinds();
void resetBinds();
}  // namespace talktest
