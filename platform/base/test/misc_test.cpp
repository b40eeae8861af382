/*
 * Checks UTF-8 decoding, file access by phone path, htpasswd password checks and sleeping against
 * fixed expected results. The file and password tests share a fixture with a temporary root: the
 * code under test is given paths such as /tmp/bin, while the test reaches the same file through
 * real(), which puts the root in front. Folders have to exist before a test writes into them, so
 * those tests start with phoneMakeDirs. Password entries are hashed at run time by hashOf and
 * written to a file that filePassword then reads.
 */
#include <crypt.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "orl_misc.h"
#include "orl_registry.h"
#include "orl_root.h"
#include "test_root.h"

namespace {

struct Utf8Case {
    std::string bytes;
    std::vector<unsigned int> codes;
};

TEST(Utf8WordTest, DecodesCharactersAndReplacesBadBytes) {
    const Utf8Case cases[] = {
        {"Anna", {'A', 'n', 'n', 'a'}},
        {"\xC3\xBC", {0xFC}},                                    // ü
        {"\xC3\xA9x", {0xE9, 'x'}},                              // é
        {"\xE2\x82\xAC", {0x20AC}},                              // €
        {"\xF0\x9F\x98\x80", {0x1F600}},                         // four bytes
        {"\xE9", {0xFFFD}},                                      // a Latin-1 byte
        {"\xC3", {0xFFFD}},                                      // truncated
        {"\xE2\x82", {0xFFFD, 0xFFFD}},                          // truncated, each byte replaced
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                          // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
        {"\xC3(", {0xFFFD, '('}},
        {"", {}},
    };
    for (const Utf8Case& c : cases) {
        const char* p = c.bytes.data();
        const char* end = p + c.bytes.size();
        // Decode advances p itself, so the loop ends only if each call consumes at least one byte.
        // A bad lead byte uses up just itself: in "\xC3(" the first call gives 0xFFFD and the
        // second still finds '('.
        std::vector<unsigned int> got;
        while (p < end) got.push_back(ORL_StringHelper::chUTF8Word::Decode(p, end));
        EXPECT_EQ(got, c.codes) << c.bytes;
    }
    // With both pointers null there is nothing to read, and the result is 0 rather than the
    // replacement character 0xFFFD.
    const char* p = nullptr;
    EXPECT_EQ(ORL_StringHelper::chUTF8Word::Decode(p, nullptr), 0u);
}

class FileTest : public ::testing::Test {
protected:
    TempRoot root;
    std::string real(const std::string& phone) { return root.path() + phone; }
    // Reads through a plain stream rather than orlReadBinFile, so a fault in the reader cannot
    // hide one in the writer. Binary mode keeps the bytes as they are on disk.
    std::string slurp(const std::string& phone) {
        std::ifstream in(real(phone), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(FileTest, PathFileExistLooksUnderTheRoot) {
    ASSERT_TRUE(phoneMakeDirs("/config/data"));
    EXPECT_TRUE(ORL_MiscHelper::pathFileExist("/config/data"));
    EXPECT_FALSE(ORL_MiscHelper::pathFileExist("/config/data/ring.wav"));
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next check.
    std::ofstream(real("/config/data/ring.wav")) << "x";
    EXPECT_TRUE(ORL_MiscHelper::pathFileExist("/config/data/ring.wav"));
    EXPECT_FALSE(ORL_MiscHelper::pathFileExist(""));
    EXPECT_FALSE(ORL_MiscHelper::pathFileExist(nullptr));
}

TEST_F(FileTest, BinFileIsReplacedWholeAndKeepsItsMode) {
    ASSERT_TRUE(phoneMakeDirs("/tmp"));
    using ORL_FileHelper::orlReadBinFile;
    using ORL_FileHelper::orlWriteBinFile;
    ASSERT_TRUE(orlWriteBinFile("/tmp/tmpBLFListValues", "1=abc$", 6));
    EXPECT_EQ(slurp("/tmp/tmpBLFListValues"), "1=abc$");
    // The mode is set to 0600 between two writes, so the check further down shows that replacing
    // the content carries the existing permissions over.
    chmod(real("/tmp/tmpBLFListValues").c_str(), 0600);
    ASSERT_TRUE(orlWriteBinFile("/tmp/tmpBLFListValues", " ", 1));
    EXPECT_EQ(slurp("/tmp/tmpBLFListValues"), " ");
    struct stat st;
    ASSERT_EQ(stat(real("/tmp/tmpBLFListValues").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A null pointer is accepted when the length is 0 and empties the file; with length 3 it is
    // refused, as the failure test shows.
    ASSERT_TRUE(orlWriteBinFile("/tmp/tmpBLFListValues", nullptr, 0));
    EXPECT_EQ(slurp("/tmp/tmpBLFListValues"), "");
    // Starts with old content, so a reader that appends or leaves the string alone on an empty
    // file would be noticed.
    std::string back = "junk";
    EXPECT_TRUE(orlReadBinFile("/tmp/tmpBLFListValues", back));
    EXPECT_EQ(back, "");
    // The explicit length 3 keeps the zero byte; built from the literal alone, the string would
    // end after "a".
    std::string binary("a\0b", 3);
    ASSERT_TRUE(orlWriteBinFile("/tmp/bin", binary.data(), binary.size()));
    EXPECT_TRUE(orlReadBinFile("/tmp/bin", back));
    EXPECT_EQ(back, binary);
}

TEST_F(FileTest, BinFileFailuresAreReported) {
    using ORL_FileHelper::orlReadBinFile;
    using ORL_FileHelper::orlWriteBinFile;
    EXPECT_FALSE(orlWriteBinFile("/missing/folder/file", "x", 1));
    EXPECT_FALSE(orlWriteBinFile(nullptr, "x", 1));
    ASSERT_TRUE(phoneMakeDirs("/tmp"));
    EXPECT_FALSE(orlWriteBinFile("/tmp/x", nullptr, 3));
    // The path ends in a slash and so names a folder, not a file to write.
    EXPECT_FALSE(orlWriteBinFile("/tmp/", "x", 1));
    std::string out;
    EXPECT_FALSE(orlReadBinFile("/tmp/none", out));
    EXPECT_FALSE(orlReadBinFile("/tmp", out));  // a folder
    // No temporary file is left behind by a failure.
    EXPECT_TRUE(orlWriteBinFile("/tmp/ok", "1", 1));
    // ls -A also lists names starting with a dot, so a hidden leftover would raise the count above
    // 1. The one expected entry is "ok"; system() returns 0 when the shell test holds.
    EXPECT_EQ(system(("test $(ls -A " + real("/tmp") + " | wc -l) -eq 1").c_str()), 0);
}

// Hashes a password with crypt_r; the form of the salt selects the method. A failed hash gives an
// empty string.
std::string hashOf(const char* password, const char* salt) {
    // crypt_r needs its work area zeroed before first use. The result may point into this local,
    // so it is copied into the returned string before data goes away.
    crypt_data data{};
    const char* h = crypt_r(password, salt, &data);
    return h ? h : "";
}

TEST_F(FileTest, PasswordFileChecksUserAndPassword) {
    ASSERT_TRUE(phoneMakeDirs("/config/data"));
    // Covers four line shapes: a traditional hash, a "$6$" hash ending in a carriage return, a
    // line without a colon and a user with an empty hash. The bad lines come last and must not
    // disturb the lookups of the good ones.
    std::ofstream(real("/config/data/htpasswd"))
        << "admin:" << hashOf("secret1", "ab") << "\n"
        << "user:" << hashOf("pw2", "$6$saltsalt$") << "\r\n"
        << "broken line\n"
        << "nohash:\n";
    filePassword file("/config/data/htpasswd");
    EXPECT_TRUE(file.IsRightUserPassword("admin", "secret1"));
    EXPECT_FALSE(file.IsRightUserPassword("admin", "secret2"));
    EXPECT_TRUE(file.IsRightUserPassword("user", "pw2"));
    // "use" is a prefix of "user", so the name has to match up to the colon and not just at its
    // start.
    EXPECT_FALSE(file.IsRightUserPassword("use", "pw2"));
    // An empty stored hash must not be opened by an empty password.
    EXPECT_FALSE(file.IsRightUserPassword("nohash", ""));
    EXPECT_FALSE(file.IsRightUserPassword("nobody", "secret1"));
    EXPECT_FALSE(file.IsRightUserPassword(nullptr, "secret1"));
    EXPECT_FALSE(file.IsRightUserPassword("admin", nullptr));
    EXPECT_FALSE(file.IsRightUserPassword("admin:x", "secret1"));
    EXPECT_FALSE(filePassword("/config/data/none").IsRightUserPassword("admin", "secret1"));
}

// Long passwords are stored as one traditional crypt block per 8 characters;
// every block must match, and the number of blocks must fit the password.
TEST_F(FileTest, PasswordFileChecksEveryBlockOfALongPassword) {
    ASSERT_TRUE(phoneMakeDirs("/config/data"));
    const char* longPassword = "abcdefgh12345678xy";  // 18 characters: three blocks
    // Traditional crypt looks at no more than 8 characters, so passing the rest of the password
    // from offsets 0, 8 and 16 hashes "abcdefgh", "12345678" and "xy" without cutting the string.
    std::string stored = hashOf(longPassword, "Qz") + hashOf(longPassword + 8, "Qz") +
                         hashOf(longPassword + 16, "Qz");
    // A traditional hash has 13 characters, 2 of salt and 11 of result, so three blocks make 39.
    ASSERT_EQ(stored.size(), 39u);
    std::ofstream(real("/config/data/htpasswd")) << "admin:" << stored << "\n"
                                                 << "short:" << hashOf("abcdefgh", "Qz") << "\n";
    filePassword file("/config/data/htpasswd");
    EXPECT_TRUE(file.IsRightUserPassword("admin", longPassword));
    EXPECT_FALSE(file.IsRightUserPassword("admin", "abcdefgh12345678xz"));  // last block differs
    EXPECT_FALSE(file.IsRightUserPassword("admin", "abcdefgh12345678"));    // one block short
    EXPECT_FALSE(file.IsRightUserPassword("admin", "abcdefgh"));
    EXPECT_TRUE(file.IsRightUserPassword("short", "abcdefgh"));
    // The first 8 characters alone no longer open a one-block entry.
    EXPECT_FALSE(file.IsRightUserPassword("short", "abcdefgh-and-more"));
}

}  // namespace

namespace {

TEST(SleepTest, SleepsAtLeastTheTimeAskedAndIgnoresNonPositive) {
    auto t0 = std::chrono::steady_clock::now();
    orlSleep(0);
    // A negative time taken as unsigned would become a very long wait; the generous one-second
    // limit below catches that without failing on a busy machine.
    orlSleep(-5);
    auto t1 = std::chrono::steady_clock::now();
    orlSleep(15);
    auto t2 = std::chrono::steady_clock::now();
    EXPECT_LT(t1 - t0, std::chrono::milliseconds(1000));
    // Only the lower bound is checked, since the scheduler may wake a thread later than asked.
    EXPECT_GE(t2 - t1, std::chrono::milliseconds(15));
}

}  // namespace
