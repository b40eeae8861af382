// The framework's ini objects and password file as the templates make them:
// what each one holds, and that its strings go with it.
#include <crypt.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "StringBlockCounts.h"
#include "orl_misc.h"
#include "orl_registry.h"
#include "orl_root.h"
#include "test_root.h"

namespace {

// The framework's paths such as /config/data resolve below the root's path, so write() puts a file
// where the framework will look for it. SetUp makes the folder because an ofstream does not create
// one.
class IniObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(phoneMakeDirs("/config/data")); }
    void write(const std::string& phone, const std::string& text) {
        std::ofstream(root.path() + phone, std::ios::binary) << text;
    }
    TempRoot root;
};

// The path changes only with a load or a successful save: a failed save keeps the last path.
TEST_F(IniObjectsTest, FileKeepsThePathItWasLoadedFromOrSavedTo) {
    write("/config/data/a.ini", "[S]\nk=1\n");
    ORL_FileHelper::iniFile file;
    EXPECT_STREQ(file.GetFilePath(), "");
    ASSERT_TRUE(file.LoadFromFile("/config/data/a.ini"));
    EXPECT_STREQ(file.GetFilePath(), "/config/data/a.ini");
    EXPECT_EQ(file.GetIntValue("S", "k", 0), 1);
    ASSERT_TRUE(file.SaveToFile("/config/data/b.ini"));
    EXPECT_STREQ(file.GetFilePath(), "/config/data/b.ini");
    EXPECT_FALSE(file.SaveToFile("/missing/folder/c.ini"));
    EXPECT_STREQ(file.GetFilePath(), "/config/data/b.ini");
    // A failed load empties the document and forgets the path.
    EXPECT_FALSE(file.LoadFromFile("/config/data/none.ini"));
    EXPECT_STREQ(file.GetFilePath(), "");
    EXPECT_FALSE(file.HasSection("S"));
    EXPECT_EQ(file.GetIntValue("S", "k", 7), 7);
}

// The path is a string block of the file object, made inside the framework:
// it is gone with the object, after its document.
TEST_F(IniObjectsTest, DestroyedFileReleasesItsPath) {
    write("/config/data/a.ini", "[S]\nk=1\n");
    // The counts are compared with this starting value, so blocks that were alive before do not
    // matter.
    const long nBlocks = phonetest::StringBlocksLive();
    {
        ORL_FileHelper::iniFile file;
        ASSERT_TRUE(file.LoadFromFile("/config/data/a.ini"));
        EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks + 1);
        // Built from a plain character pointer, so it takes a block of its own instead of sharing
        // the file's: one block for the path and one for the copy.
        ORL_StringHelper::chStringA shared(file.GetFilePath());
        EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks + 2);
    }
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
}

// Values can be set and read without a load. A key with a line break and a null value are refused,
// and a null section reads as the default.
TEST_F(IniObjectsTest, DocumentHoldsValuesWithoutAFile) {
    ORL_FileHelper::iniDocument doc;
    EXPECT_FALSE(doc.HasSection("S"));
    EXPECT_TRUE(doc.SetIntValue("S", "n", 5));
    EXPECT_TRUE(doc.SetTextValue("S", "t", "text"));
    EXPECT_FALSE(doc.SetTextValue("S", "bad\nkey", "v"));
    EXPECT_FALSE(doc.SetTextValue("S", "k", nullptr));
    EXPECT_TRUE(doc.HasSection("S"));
    EXPECT_EQ(doc.GetIntValue("S", "n", 0), 5);
    EXPECT_EQ(doc.GetTextValue("S", "t", ""), "text");
    EXPECT_EQ(doc.GetTextValue("S", "none", "d"), "d");
    EXPECT_EQ(doc.GetIntValue(nullptr, "n", 3), 3);
}

// crypt_r needs its data zeroed before the first use, and returns null on failure, which becomes
// an empty text here.
std::string hashOf(const char* password, const char* salt) {
    crypt_data data{};
    const char* h = crypt_r(password, salt, &data);
    return h ? h : "";
}

struct Pair {
    std::string user;
    std::string hash;
    bool operator==(const Pair& o) const { return user == o.user && hash == o.hash; }
};

// Copies keys and values into std::string, so the comparison is by text and not by address.
std::vector<Pair> pairsOf(filePassword& file) {
    std::vector<Pair> out;
    for (filePassword::iterator it = file.begin(); it != file.end(); ++it)
        out.push_back(Pair{static_cast<const char*>(it->key), static_cast<const char*>(it->value)});
    return out;
}

// Five lines give four pairs. The carriage return is cut from the first, the line without a colon
// is dropped, an empty hash is kept, a hash ends at the second colon, and the last line counts
// without a line end.
TEST_F(IniObjectsTest, PasswordFileIsItsPairsInFileOrder) {
    const std::string first = hashOf("one", "ab");
    const std::string second = hashOf("two", "cd");
    write("/config/data/htpasswd", "admin:" + first + "\r\n" + "no colon\n" + "guest:\n" +
                                       "admin:" + second + ":extra\n" + "user:$1$x");
    filePassword file("/config/data/htpasswd");
    EXPECT_EQ(file.size(), 4);
    EXPECT_EQ(
        pairsOf(file),
        (std::vector<Pair>{{"admin", first}, {"guest", ""}, {"admin", second}, {"user", "$1$x"}}));
    // The first entry of a user decides.
    EXPECT_TRUE(file.IsRightUserPassword("admin", "one"));
    EXPECT_FALSE(file.IsRightUserPassword("admin", "two"));
    // An entry with an empty hash lets nobody in, not even with an empty password.
    EXPECT_FALSE(file.IsRightUserPassword("guest", ""));
    // A missing file and a null path both give an empty list, not an error.
    EXPECT_EQ(filePassword("/config/data/none").size(), 0);
    EXPECT_EQ(filePassword(nullptr).size(), 0);
}

// Two pairs with two strings each make four blocks. They must go both ways: by clear() while the
// object lives on, and by the destructor in the second block.
TEST_F(IniObjectsTest, PasswordFileReleasesBothStringsOfEveryPair) {
    write("/config/data/htpasswd", "a:" + hashOf("x", "ab") + "\nb:" + hashOf("y", "cd") + "\n");
    const long nBlocks = phonetest::StringBlocksLive();
    {
        filePassword file("/config/data/htpasswd");
        ASSERT_EQ(file.size(), 2);
        EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks + 4);
        file.clear();
        EXPECT_TRUE(file.empty());
        EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
    }
    {
        filePassword file("/config/data/htpasswd");
        EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks + 4);
    }
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
}

}  // namespace
