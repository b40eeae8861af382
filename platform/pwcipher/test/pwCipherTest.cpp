/*
 * Runs the cipher against a key file under a temporary phone root. The tests cover the round trip,
 * the fresh nonce, refused input and a missing key. GoogleTest builds a new fixture for each test,
 * so each has its own root object and buffers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "PhoneTempRoot.h"
#include "pwCipher.h"

namespace {

class PwCipherTest : public ::testing::Test {
protected:
    PhoneTempRoot m_root;
    char m_sealed[PW_DATA_BUF_SIZE];
    char m_plain[PW_DATA_BUF_SIZE];
};

TEST_F(PwCipherTest, EnciphersAndDeciphersBackUnderOneKeyFile) {
    // The last value has 89 characters, the longest that pw_data_encrypt accepts.
    const char* values[] = {"a", "secret value", "\xC3\xA4\xC3\xB6 utf-8",
                            "0123456789012345678901234567890123456789012345678901234567890123456789"
                            "0123456789012345678"};
    for (const char* value : values) {
        ASSERT_EQ(pw_data_encrypt(value, m_sealed), 0) << std::strlen(value) << " characters";
        // A one-letter value may turn up in base64 by chance; longer ones not.
        if (std::strlen(value) > 4) {
            EXPECT_EQ(std::strstr(m_sealed, value), nullptr);
        }
        EXPECT_LT(std::strlen(m_sealed), static_cast<size_t>(PW_DATA_BUF_SIZE));
        ASSERT_EQ(pw_data_decrypt(m_sealed, m_plain), 0);
        EXPECT_STREQ(m_plain, value);
    }
    struct stat info;
    ASSERT_EQ(stat(m_root.real(PW_CIPHER_KEY_FILE).c_str(), &info), 0);
    // Masks off the file type bits and compares the permissions alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PwCipherTest, TwoEnciphermentsOfOneValueDiffer) {
    char second[PW_DATA_BUF_SIZE];
    ASSERT_EQ(pw_data_encrypt("same", m_sealed), 0);
    ASSERT_EQ(pw_data_encrypt("same", second), 0);
    // The random nonce makes the texts differ although value and key are the same.
    EXPECT_STRNE(m_sealed, second);
}

TEST_F(PwCipherTest, RefusesWhatItCannotTakeAndLeavesTheOutputEmpty) {
    // 90 characters, one more than the limit.
    const std::string tooLong(PW_DATA_MAX_PLAIN + 1, 'x');
    EXPECT_NE(pw_data_encrypt(tooLong.c_str(), m_sealed), 0);
    EXPECT_STREQ(m_sealed, "");
    EXPECT_NE(pw_data_encrypt(nullptr, m_sealed), 0);
    ASSERT_EQ(pw_data_encrypt("value", m_sealed), 0);
    // Plain text, a changed character and a foreign key never decipher.
    EXPECT_NE(pw_data_decrypt("plain password", m_plain), 0);
    EXPECT_STREQ(m_plain, "");
    std::string changed = m_sealed;
    // Swapping between 'A' and 'B' guarantees a real change. Character 20 falls in byte 15, past
    // the 12-byte nonce and inside the cipher text, so the tag check must fail.
    changed[20] = changed[20] == 'A' ? 'B' : 'A';
    EXPECT_NE(pw_data_decrypt(changed.c_str(), m_plain), 0);
    EXPECT_NE(pw_data_decrypt("", m_plain), 0);
    // 64 hex digits form a well-formed key, so the refusal comes from the tag and not from a
    // malformed file.
    ASSERT_TRUE(m_root.writeFile(PW_CIPHER_KEY_FILE, std::string(64, '7') + "\n"));
    EXPECT_NE(pw_data_decrypt(m_sealed, m_plain), 0);
}

TEST_F(PwCipherTest, DecipheringWithoutAKeyFails) {
    EXPECT_NE(pw_data_decrypt("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", m_plain), 0);
    struct stat info;
    // The failed call must not leave a key file behind, as only enciphering may make one.
    EXPECT_NE(stat(m_root.real(PW_CIPHER_KEY_FILE).c_str(), &info), 0);
}

}  // namespace
