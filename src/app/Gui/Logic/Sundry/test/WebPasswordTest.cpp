// The web password check against the htpasswd file, and the multi-block
// crypt hash of a password.
#include <crypt.h>

#include <cstring>
#include <set>

#include "ServiceFixture.h"
#include "SundryPassword.h"
#include "feature_testing.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace {

// Named, so that a failed check prints the names and not the passwords.
const char* const kAdminPassword = "secretpw";
const char* const kUserPassword = "user1234";
// Differs from the admin password only in the last of its eight characters, so a check that stops
// early would accept it.
const char* const kWrongPassword = "secretpx";
// Sixteen characters fill exactly two crypt blocks of eight.
const char* const kKey16 = "0123456789abcdef";
const char* const kKey8 = "password";
const char* const kSecret = "secret";

class WebPasswordTest : public ServiceFixture {
protected:
    // The reference the phone's hashes are compared with. The result is copied at once because
    // crypt reuses its buffer on the next call, and a null result becomes an empty string.
    static std::string Crypt(const std::string& key, const std::string& salt) {
        const char* hash = crypt(key.c_str(), salt.c_str());
        return hash ? hash : "";
    }
};

TEST_F(WebPasswordTest, RightAndWrongPasswordsOfTheFile) {
    ASSERT_TRUE(CopyFixture("htpasswd", "/config/data/htpasswd"));
    EXPECT_TRUE(Sundry_IsPasswordMatched("admin", kAdminPassword));
    EXPECT_TRUE(Sundry_IsPasswordMatched("user", kUserPassword));
    EXPECT_FALSE(Sundry_IsPasswordMatched("admin", kWrongPassword));
    EXPECT_FALSE(Sundry_IsPasswordMatched("admin", ""));
    // A password that is valid for another user must not open this account.
    EXPECT_FALSE(Sundry_IsPasswordMatched("admin", kUserPassword));
    EXPECT_FALSE(Sundry_IsPasswordMatched("guest", kAdminPassword));
    EXPECT_FALSE(AnyLogContains(kAdminPassword));
    EXPECT_FALSE(AnyLogContains(kWrongPassword));
}

TEST_F(WebPasswordTest, TheUserNameIsTranslatedFirst) {
    ASSERT_TRUE(CopyFixture("htpasswd", "/config/data/htpasswd"));
    uitest::setUserDisplayName("Administrator", "admin");
    EXPECT_TRUE(Sundry_IsPasswordMatched("Administrator", kAdminPassword));
    // With the name now leading to another user, even the right password fails: the translated
    // name is looked up, not the one typed.
    uitest::setUserDisplayName("admin", "nobody");
    EXPECT_FALSE(Sundry_IsPasswordMatched("admin", kAdminPassword));
}

// What the phone writes for a long password is what it accepts back.
TEST_F(WebPasswordTest, ALongPasswordHashedByThePhoneMatches) {
    ASSERT_TRUE(phoneMakeDirs("/config/data"));
    // Without a salt the phone picks a random one, so the check has to take the salt from the
    // stored entry.
    std::string entry = std::string("admin:") + Sundry_EncryptedText(kKey16, nullptr) + "\n";
    ASSERT_TRUE(
        ORL_FileHelper::orlWriteBinFile("/config/data/htpasswd", entry.data(), entry.size()));
    EXPECT_TRUE(Sundry_IsPasswordMatched("admin", kKey16));
    // Classic crypt looks at eight characters only, so these would match if just the first block
    // were compared.
    EXPECT_FALSE(Sundry_IsPasswordMatched("admin", std::string(kKey16).substr(0, 8)));
    EXPECT_FALSE(Sundry_IsPasswordMatched("admin", std::string(kKey16) + "x"));
}

TEST_F(WebPasswordTest, WithoutTheFileNoPasswordMatches) {
    EXPECT_FALSE(Sundry_IsPasswordMatched("admin", kAdminPassword));
}

// A key needs one block for every eight characters begun, and the empty key still needs one.
struct BlockCase {
    const char* key;
    size_t blocks;
};

// Named by the key's length: test output shows no password.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << strlen(c.key) << " characters"; }

class EncryptedTextTest : public WebPasswordTest,
                          public ::testing::WithParamInterface<BlockCase> {};

TEST_P(EncryptedTextTest, EachBlockIsTheCryptOfItsEightCharacters) {
    const std::string key = GetParam().key;
    std::string text = Sundry_EncryptedText(key.c_str(), "ab");
    // A classic crypt hash has 13 characters, two of salt and eleven of hash. A nine-character key
    // gives 2 * 13 = 26.
    ASSERT_EQ(text.size(), GetParam().blocks * 13);
    for (size_t i = 0; i < GetParam().blocks; ++i) {
        // The rest of the key from this block on. It needs no cut at the end, since crypt ignores
        // what follows the first eight characters; block 1 of a nine-character key is its last
        // character alone.
        std::string part = i * 8 < key.size() ? key.substr(i * 8) : "";
        EXPECT_EQ(text.substr(i * 13, 13), Crypt(part, "ab")) << "block " << i;
        EXPECT_EQ(text.substr(i * 13, 2), "ab");
    }
    EXPECT_EQ(Sundry_EncryptedText(key.c_str(), "ab"), text);
}

// Lengths 8 and 9, and 16 and 17, stand on either side of a block boundary.
INSTANTIATE_TEST_SUITE_P(Keys, EncryptedTextTest,
                         ::testing::Values(BlockCase{"", 1}, BlockCase{"a", 1},
                                           BlockCase{"12345678", 1}, BlockCase{"123456789", 2},
                                           BlockCase{"0123456789abcdef", 2},
                                           BlockCase{"0123456789abcdefg", 3}));

TEST_F(WebPasswordTest, SixteenCharactersGiveTwentySixAndNullsCountAsEmpty) {
    EXPECT_EQ(Sundry_EncryptedText(kKey16, "Zz").size(), 26u);
    // A null key is hashed like the empty one and still gives a full block.
    EXPECT_EQ(Sundry_EncryptedText(nullptr, "ab"), Crypt("", "ab"));
    // A longer salt: each block still takes the first two characters.
    std::string text = Sundry_EncryptedText(kKey16, "xyzw");
    ASSERT_EQ(text.size(), 26u);
    EXPECT_EQ(text.substr(0, 13), Crypt(kKey16, "xy"));
    EXPECT_EQ(text.substr(13), Crypt(std::string(kKey16).substr(8), "xy"));
}

TEST_F(WebPasswordTest, ShortSaltsAreCompletedAtRandom) {
    // Random salts may repeat now and then, so the test asks only that eight hashes are not all
    // the same.
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        std::string text = Sundry_EncryptedText(kKey16, nullptr);
        ASSERT_EQ(text.size(), 26u);
        // Both blocks share the salt and each verifies as a crypt hash.
        EXPECT_EQ(text.substr(0, 2), text.substr(13, 2));
        // The salt is read back from the hash itself, as a later password check has to do.
        EXPECT_EQ(text.substr(0, 13), Crypt(kKey16, text.substr(0, 2)));
        EXPECT_EQ(text.substr(13), Crypt(std::string(kKey16).substr(8), text.substr(0, 2)));
        seen.insert(text);
    }
    EXPECT_GT(seen.size(), 1u);
    std::string one = Sundry_EncryptedText(kKey8, "Q");
    ASSERT_EQ(one.size(), 13u);
    // A salt of one character is kept and only the second is filled in.
    EXPECT_EQ(one[0], 'Q');
    EXPECT_EQ(one, Crypt(kKey8, one.substr(0, 2)));
}

TEST_F(WebPasswordTest, ASaltCryptRefusesIsAFailureNotAHash) {
    // The exclamation mark lies outside the characters a classic crypt salt may have.
    EXPECT_EQ(Sundry_EncryptedText(kSecret, "!!"), "");
    // Cut to its first two characters like other long salts, this begins with a dollar sign, which
    // no classic salt may contain.
    EXPECT_EQ(Sundry_EncryptedText(kSecret, "$1$abcdefgh"), "");
    EXPECT_TRUE(Logged("EncryptedText: crypt refused the salt\n"));
    EXPECT_FALSE(AnyLogContains(kSecret));
}

}  // namespace
