// Sundry helpers of the base framework.
#pragma once
#include <string>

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

// An htpasswd-style file: "user:hash" lines; the hash is checked with crypt().
class filePassword {
public:
    explicit filePassword(const char* path);
    bool IsRightUserPassword(const char* user, const char* password) const;

private:
    std::string m_strPath;
};

void orlSleep(int ms);
