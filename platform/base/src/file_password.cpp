// User and password-hash files ("user:hash" lines), checked with crypt().
#include <crypt.h>

#include <cstring>
#include <memory>
#include <string>

#include "file_internal.h"
#include "orl_file.h"
#include "orl_misc.h"
#include "orl_root.h"

namespace {

// Compares without stopping at the first difference.
bool sameText(const std::string& a, const char* b) {
    size_t n = strlen(b);
    if (n != a.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// The web server's entries for traditional crypt hold one 13-character block
// per started group of 8 password characters, each block the crypt of the
// password from character 8i on; a single block would let a longer password
// match on its first 8 characters alone.
bool matchesBlockForm(const std::string& hash, const char* password, crypt_data* data) {
    size_t n = strlen(password);
    size_t blocks = n == 0 ? 1 : (n - 1) / 8 + 1;
    if (hash.size() != blocks * 13) return false;
    bool same = true;
    for (size_t i = 0; i < blocks; ++i) {
        std::string block = hash.substr(13 * i, 13);
        const char* computed = crypt_r(password + 8 * i, block.substr(0, 2).c_str(), data);
        if (!computed || computed[0] == '*') return false;
        same = sameText(block, computed) && same;
    }
    return same;
}

bool isBlockForm(const std::string& hash) {
    return !hash.empty() && hash[0] != '$' && hash[0] != '_' && hash.size() % 13 == 0;
}

}  // namespace

namespace orl_internal {

void readPasswordPairs(const std::string& content, filePassword& pairs) {
    size_t pos = 0;
    while (pos < content.size()) {
        size_t eol = content.find('\n', pos);
        if (eol == std::string::npos) eol = content.size();
        std::string line = content.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string hash = line.substr(colon + 1);
        // Some writers add fields after the hash.
        size_t more = hash.find(':');
        if (more != std::string::npos) hash.resize(more);
        ORL_StringHelper::chStringA user(line.c_str(), static_cast<int>(colon));
        pairs.Add(user, ORL_StringHelper::chStringA(hash.c_str(), -1));
    }
}

}  // namespace orl_internal

filePassword::filePassword(const char* path) {
    std::string content;
    if (path && *path && ORL_FileHelper::orlReadRealFile(phoneRealPath(path), content))
        orl_internal::readPasswordPairs(content, *this);
}

bool filePassword::IsRightUserPassword(const char* user, const char* password) {
    if (!user || !*user || !password) return false;
    if (strchr(user, ':') || strchr(user, '\n')) return false;
    ORL_StringHelper::chStringA stored;
    if (!Lookup(ORL_StringHelper::chStringA(user, -1), stored)) return false;
    std::string hash(stored, static_cast<size_t>(stored.GetLength()));
    if (hash.size() < 2) return false;
    std::unique_ptr<crypt_data> data(new crypt_data());
    if (isBlockForm(hash)) return matchesBlockForm(hash, password, data.get());
    const char* computed = crypt_r(password, hash.c_str(), data.get());
    // Failures come back as null or a text starting with '*'.
    if (!computed || computed[0] == '*') return false;
    return sameText(hash, computed);
}
