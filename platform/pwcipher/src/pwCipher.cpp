/*
 * Turns short configuration texts into base64 of nonce, cipher text and tag, and back, with
 * AES-256-GCM under a key kept in a file. Enciphering reads that key and makes the file if reading
 * fails; deciphering only reads it, since a newly made key could not open an older value. Both
 * directions zero the output first and fill it only at the end, so a failure leaves no partial
 * result. Key bytes are wiped from the local buffers after use.
 */
#include "pwCipher.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app_log.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace {

const int kLogModule = 0;
const size_t kKeySize = 32;
const size_t kNonceSize = 12;
const size_t kTagSize = 16;

bool decodeHex(const std::string& text, unsigned char* out, size_t size) {
    // Only a shorter text is refused; anything after the needed digits, such as the newline
    // makeKey writes, is ignored.
    if (text.size() < size * 2) return false;
    for (size_t i = 0; i < size; ++i) {
        unsigned int byte = 0;
        for (int half = 0; half < 2; ++half) {
            const char c = text[i * 2 + half];
            unsigned int v;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            else
                return false;
            // The high digit comes first: "3f" gives 3, then 3 * 16 + 15 = 63.
            byte = byte * 16 + v;
        }
        out[i] = static_cast<unsigned char>(byte);
    }
    return true;
}

bool readKey(unsigned char* key) {
    std::string text;
    if (!ORL_FileHelper::orlReadBinFile(PW_CIPHER_KEY_FILE, text)) return false;
    const bool ok = decodeHex(text, key, kKeySize);
    // Wipes the hex form of the key before the string releases its memory.
    OPENSSL_cleanse(&text[0], text.size());
    if (!ok) app_log(kLogModule, 3, "pwcipher: key file [%s] is malformed\n", PW_CIPHER_KEY_FILE);
    return ok;
}

// Makes the key file when there is none; an existing one is never replaced,
// so values enciphered before stay readable.
bool makeKey() {
    unsigned char key[kKeySize];
    if (getrandom(key, sizeof(key), 0) != static_cast<ssize_t>(sizeof(key))) return false;
    // 64 digits plus two spare bytes. Each snprintf also writes a terminator that the next pair
    // overwrites; the last one, at index 64, is replaced by the newline. The write below passes
    // its length, so no terminator is needed.
    char hex[kKeySize * 2 + 2];
    for (size_t i = 0; i < kKeySize; ++i) snprintf(hex + i * 2, 3, "%02x", key[i]);
    hex[kKeySize * 2] = '\n';
    OPENSSL_cleanse(key, sizeof(key));
    const std::string path = phoneRealPath(PW_CIPHER_KEY_FILE);
    const size_t slash = std::string(PW_CIPHER_KEY_FILE).rfind('/');
    phoneMakeDirs(std::string(PW_CIPHER_KEY_FILE).substr(0, slash));
    // O_EXCL makes the check for an existing file and its creation one step, so two callers cannot
    // both create it.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        OPENSSL_cleanse(hex, sizeof(hex));
        // Another caller made it first: use that one.
        if (errno == EEXIST) return true;
        app_log(kLogModule, 3, "pwcipher: cannot create key file [%s]\n", PW_CIPHER_KEY_FILE);
        return false;
    }
    bool ok = write(fd, hex, kKeySize * 2 + 1) == static_cast<ssize_t>(kKeySize * 2 + 1);
    // fsync stands first so that it runs even after a failed write, while `ok` still keeps that
    // failure.
    ok = fsync(fd) == 0 && ok;
    close(fd);
    OPENSSL_cleanse(hex, sizeof(hex));
    if (!ok) {
        // Removes the incomplete file; left in place, it would make each later makeKey stop at
        // EEXIST and no key could be read.
        unlink(path.c_str());
        app_log(kLogModule, 3, "pwcipher: cannot write key file [%s]\n", PW_CIPHER_KEY_FILE);
    }
    return ok;
}

// Length of a terminated text within the buffer size, or -1 when too long.
int boundedLength(const char* in) {
    // strnlen stops at 160, so that result means no terminator was found within the buffer size.
    const size_t n = strnlen(in, PW_DATA_BUF_SIZE);
    return n > PW_DATA_MAX_TEXT ? -1 : static_cast<int>(n);
}

int fail(char* out, const char* what) {
    std::memset(out, 0, PW_DATA_BUF_SIZE);
    app_log(kLogModule, 4, "pwcipher: %s\n", what);
    return -1;
}

}  // namespace

int pw_data_encrypt(const char* in, char* out) {
    if (!in || !out) return -1;
    // Cleared before `in` is read, so the two must not share a buffer.
    std::memset(out, 0, PW_DATA_BUF_SIZE);
    const int length = boundedLength(in);
    if (length < 0 || length > PW_DATA_MAX_PLAIN) return fail(out, "value too long to encipher");
    unsigned char key[kKeySize];
    // The key is read again after makeKey because another caller's file may have won. A malformed
    // file is not replaced: makeKey accepts that it exists, the second read fails and so does the
    // call.
    if (!readKey(key) && !(makeKey() && readKey(key))) return fail(out, "no cipher key");

    // Room for 12 + 89 + 16 = 117 bytes; the nonce and body pointers below write straight into it.
    unsigned char sealed[kNonceSize + PW_DATA_MAX_PLAIN + kTagSize];
    unsigned char* nonce = sealed;
    unsigned char* body = sealed + kNonceSize;
    // A fresh nonce for each call: repeating one under the same key breaks GCM's protection.
    bool ok = getrandom(nonce, kNonceSize, 0) == static_cast<ssize_t>(kNonceSize);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0, last = 0;
    ok = ok && ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
         EVP_EncryptUpdate(ctx, body, &written, reinterpret_cast<const unsigned char*>(in),
                           length) == 1 &&
         EVP_EncryptFinal_ex(ctx, body + written, &last) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, body + length) == 1;
    EVP_CIPHER_CTX_free(ctx);
    OPENSSL_cleanse(key, sizeof(key));
    if (!ok) return fail(out, "encipherment failed");
    // A 12-character value gives 12 + 12 + 16 = 40 bytes, which become 56 base64 characters.
    const int total = static_cast<int>(kNonceSize) + length + static_cast<int>(kTagSize);
    // Base64 of at most 117 bytes is at most 156 characters: it fits.
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out), sealed, total);
    return 0;
}

int pw_data_decrypt(const char* in, char* out) {
    if (!in || !out) return -1;
    std::memset(out, 0, PW_DATA_BUF_SIZE);
    const int length = boundedLength(in);
    // Base64 comes in groups of four characters, so another length is refused before decoding.
    if (length < 0 || length % 4 != 0 || length == 0) return fail(out, "not an enciphered value");
    unsigned char sealed[PW_DATA_BUF_SIZE];
    int decoded = EVP_DecodeBlock(sealed, reinterpret_cast<const unsigned char*>(in), length);
    if (decoded < 0) return fail(out, "not an enciphered value");
    // EVP_DecodeBlock counts the padding bytes as data.
    if (length >= 1 && in[length - 1] == '=') --decoded;
    if (length >= 2 && in[length - 2] == '=') --decoded;
    // For a one-letter value, 40 characters decode to 30 bytes; one '=' makes that 29, and 29 - 28
    // leaves a plain length of 1.
    const int plainLength = decoded - static_cast<int>(kNonceSize + kTagSize);
    if (plainLength < 0 || plainLength > PW_DATA_MAX_PLAIN) {
        return fail(out, "not an enciphered value");
    }
    unsigned char key[kKeySize];
    if (!readKey(key)) return fail(out, "no cipher key");
    // Deciphered bytes stay in this local buffer until the tag is checked, because DecryptUpdate
    // delivers them before anything proves them genuine.
    unsigned char plain[PW_DATA_BUF_SIZE] = {0};
    unsigned char* body = sealed + kNonceSize;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0, last = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, sealed) == 1 &&
              EVP_DecryptUpdate(ctx, plain, &written, body, plainLength) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, body + plainLength) == 1 &&
              EVP_DecryptFinal_ex(ctx, plain + written, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    OPENSSL_cleanse(key, sizeof(key));
    // A zero byte inside would cut the text short for a caller reading `out` as a string, so such
    // a value is refused.
    ok = ok && std::memchr(plain, 0, plainLength) == nullptr;
    // The zeros written to `out` at the start supply the terminator.
    if (ok) std::memcpy(out, plain, plainLength);
    OPENSSL_cleanse(plain, sizeof(plain));
    return ok ? 0 : fail(out, "value does not decipher under this phone's key");
}
