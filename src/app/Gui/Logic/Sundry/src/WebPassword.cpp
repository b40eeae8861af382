/*
 * Checks a web user's password against the htpasswd file and builds DES crypt hashes for keys
 * longer than one crypt block. The hash joins one 13-character crypt result for each 8 key
 * characters. Each block takes its salt from the same offset in the salt text, so an earlier
 * result passed as salt gives the same text for the same key. Missing salt is filled from the
 * system's random source; when that or crypt fails, the result is empty.
 */
#include <crypt.h>
#include <errno.h>
#include <sys/random.h>

#include <cstring>
#include <memory>

#include "Setting.h"
#include "SundryLog.h"
#include "SundryPassword.h"
#include "app_log.h"
#include "orl_misc.h"

namespace {
using NS_SUNDRY::kSundryModule;
const size_t kBlockKey = 8;    // key characters one DES crypt uses
const size_t kBlockText = 13;  // characters of one DES crypt result
const char kSaltAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789./";

// One salt character from the system's random source; false when it fails.
bool RandomSaltChar(char& c) {
    unsigned char byte = 0;
    ssize_t got;
    do {
        got = getrandom(&byte, 1, 0);
    } while (got < 0 && errno == EINTR);
    if (got != 1) return false;
    // The alphabet has 64 characters and 256 is a multiple of 64, so each one is equally likely.
    c = kSaltAlphabet[byte % 64];
    return true;
}
}  // namespace

bool Sundry_IsPasswordMatched(const std::string& user, const std::string& password) {
    std::string path = std::string("/config/data/") + "htpasswd";
    std::string name = Setting_GetUserDisplayName(user);
    filePassword file(path.c_str());
    return file.IsRightUserPassword(name.c_str(), password.c_str()) != 0;
}

std::string Sundry_EncryptedText(const char* key, const char* salt) {
    if (key == nullptr) key = "";
    if (salt == nullptr) salt = "";
    size_t keyLength = strlen(key);
    // An empty key still makes one block; 8 characters make one and 9 make two.
    size_t blocks = keyLength == 0 ? 1 : (keyLength - 1) / kBlockKey + 1;

    std::string text(salt);
    while (text.size() < blocks * kBlockText) {
        if (text.empty() || text.size() % kBlockText != 0) {
            char c;
            if (!RandomSaltChar(c)) {
                app_log(kSundryModule, 3, "EncryptedText: no random source\n");
                return std::string();
            }
            text += c;
        } else {
            // At offset 13, 26 and so on, a block without a given salt reuses the first block's
            // two characters.
            text += text.substr(0, 2);
        }
    }

    std::unique_ptr<crypt_data> data(new crypt_data());
    std::string result;
    for (size_t i = 0; i < blocks; ++i) {
        const char* part = i * kBlockKey < keyLength ? key + i * kBlockKey : "";
        // Exactly the two salt characters: crypt reads a longer setting as
        // another hash method's.
        std::string blockSalt = text.substr(i * kBlockText, 2);
        memset(data.get(), 0, sizeof(crypt_data));
        const char* hash = crypt_r(part, blockSalt.c_str(), data.get());
        if (hash == nullptr || hash[0] == '*' || strlen(hash) != kBlockText) {
            app_log(kSundryModule, 3, "EncryptedText: crypt refused the salt\n");
            return std::string();
        }
        result += hash;
    }
    return result;
}
