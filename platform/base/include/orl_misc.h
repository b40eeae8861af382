// Sundry helpers of the base framework.
#pragma once
#include <string>

#include "_chList.h"
#include "_chString.h"

namespace ORL_MiscHelper {
// Whether the phone path names an existing file or folder.
bool pathFileExist(const char* path);
}  // namespace ORL_MiscHelper

namespace ORL_StringHelper {
// Decodes one UTF-8 character at *p (not past end) and advances *p past it.
// Invalid or truncated sequences give one byte as U+FFFD and advance by one.
class chUTF8Word {
public:
    static unsigned int Decode(const char*& p, const char* end);
};
}  // namespace ORL_StringHelper

// An htpasswd-style file: "user:hash" lines, read when the object is made,
// kept as (user, hash) pairs in file order; the hash is checked with crypt().
// A missing or unreadable file gives no pairs.
class filePassword : public ORL_ListHelper::chPairList_dynamic<ORL_StringHelper::chStringA,
                                                               ORL_StringHelper::chStringA, 16> {
public:
    explicit filePassword(const char* path);
    ~filePassword() {}
    // The first entry of the user decides; false for no entry or no hash.
    bool IsRightUserPassword(const char* user, const char* password);
};

void orlSleep(int ms);
