/*
 * Checks the exported configuration functions one by one: reading back, number parsing, refused
 * arguments, account names, reopening, failed writes and keys kept in the system ini file. Each
 * test starts from the opened store and new root of ConfigTestRoot. Where the file itself matters,
 * a test closes and reopens the library or alters the path behind its back.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "ConfigTestRoot.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace {

class ConfigValues : public ConfigTestRoot {};

TEST_F(ConfigValues, KeysReadBackWhatWasSet) {
    EXPECT_TRUE(configParser_SetConfigInt("SaveLedgerSwitch", 1));
    EXPECT_TRUE(configParser_SetConfigString("EmergencyNumberList", "110,112"));
    EXPECT_TRUE(configParser_SetConfigInt("ForwardMode", -3));
    EXPECT_EQ(1, configParser_GetConfigInt("SaveLedgerSwitch"));
    EXPECT_EQ("110,112", configParser_GetConfigString("EmergencyNumberList"));
    // Passed as std::string to use that overload; the other calls here pass literals.
    EXPECT_EQ(-3, configParser_GetConfigInt(std::string("ForwardMode")));
    // Integers are stored as decimal text, so both getters can read the same key.
    EXPECT_EQ("-3", configParser_GetConfigString("ForwardMode"));
    // An empty value is accepted, while a null one is refused.
    EXPECT_TRUE(configParser_SetConfigString("EmergencyNumberList", std::string("")));
    EXPECT_EQ("", configParser_GetConfigString("EmergencyNumberList"));
}

TEST_F(ConfigValues, UninitHookSeesTheValuesBeforeTheyGo) {
    // SetUp has already opened the store; a second Init has to succeed as well.
    ASSERT_TRUE(configParser_Init());
    ASSERT_TRUE(configParser_SetConfigInt("ForwardMode", 1));
    // Starts at -1, which differs from both the stored 1 and the 0 of a missing key.
    int seen = -1;
    int calls = 0;
    // The hook refers to locals of this test, so it has to be dropped before they go out of scope;
    // the reset below does that ahead of the Uninit in TearDown.
    configtest::setUninitHook([&] {
        ++calls;
        seen = configParser_GetConfigInt("ForwardMode");
    });
    configParser_Uninit();
    EXPECT_EQ(1, calls);
    EXPECT_EQ(1, seen);
    configtest::reset();
    configParser_Uninit();
    EXPECT_EQ(1, calls) << "reset drops the hook";
}

TEST_F(ConfigValues, NeverSetKeysReadZeroAndEmpty) {
    EXPECT_EQ(0, configParser_GetConfigInt("NetworkLedgerSwitch"));
    EXPECT_EQ("", configParser_GetConfigString("BsftCustomListUse"));
    // The same lookups are repeated once another key is stored, so a miss is checked both in an
    // empty configuration and in a filled one.
    configParser_SetConfigInt("Other", 5);
    EXPECT_EQ(0, configParser_GetConfigInt("NetworkLedgerSwitch"));
    EXPECT_EQ("", configParser_GetConfigString("networkledgerswitch"))
        << "keys are compared exactly";
}

struct IntCase {
    const char* text;
    int value;
};

// GoogleTest finds this by its name and argument type when it prints a parameter. Without it the
// struct would be shown as raw bytes; the std::string makes the text appear quoted and escaped.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.text));
}

class IntOfText : public ConfigTestRoot, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IntOfText, ParsesTheLeadingNumber) {
    // The text is stored through the setter, so each case also passes through the configuration
    // file before it is parsed.
    ASSERT_TRUE(configParser_SetConfigString("key", GetParam().text));
    EXPECT_EQ(GetParam().value, configParser_GetConfigInt("key")) << "[" << GetParam().text << "]";
}

// The twenty-digit numbers exceed even long long, so they pass only if the parser limits the value
// while it reads digits. The last two cases are the exact ends of int and must come out unchanged.
// "0x1F" gives 0 because parsing stops at the x.
INSTANTIATE_TEST_SUITE_P(Texts, IntOfText,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"  -7", -7}, IntCase{"+8", 8},
                                           IntCase{"12ab", 12}, IntCase{"abc", 0}, IntCase{"", 0},
                                           IntCase{"-", 0}, IntCase{"0x1F", 0},
                                           IntCase{"99999999999999999999", INT_MAX},
                                           IntCase{"-99999999999999999999", INT_MIN},
                                           IntCase{"2147483647", INT_MAX},
                                           IntCase{"-2147483648", INT_MIN}));

TEST_F(ConfigValues, RefusesMissingKeysAndValues) {
    EXPECT_FALSE(configParser_SetConfigInt(nullptr, 1));
    EXPECT_FALSE(configParser_SetConfigInt("", 1));
    EXPECT_FALSE(configParser_SetConfigString("key", nullptr));
    EXPECT_FALSE(configParser_SetConfigString(nullptr, "v"));
    EXPECT_EQ(0, configParser_GetConfigInt(nullptr));
    EXPECT_EQ("", configParser_GetConfigString(nullptr));
    // The refused set above must leave the key without a value.
    EXPECT_EQ("", configParser_GetConfigString("key"));
}

TEST_F(ConfigValues, ValuesAreKeptInTheFileAcrossReopen) {
    // The length of 22 counts every byte up to the final \xff. The value mixes line breaks, an
    // equals sign, a backslash and a hash, which the text form must not take for its own syntax.
    const std::string awkward = std::string("line one\nline=two\\\r#x\xff", 22);
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:Sea.jpg"));
    // The key has an equals sign and a line break too, so keys need escaping as much as values.
    ASSERT_TRUE(configParser_SetConfigString("odd=key\nname", awkward));
    ASSERT_TRUE(configParser_SetConfigInt("ClosePowerLight", 1));
    struct stat info;
    ASSERT_EQ(0, stat(filePath().c_str(), &info)) << "the values live under the root";

    // Closing and opening again makes the reads below depend on the file, not on values still in
    // memory.
    configParser_Uninit();
    ASSERT_TRUE(configParser_Init());
    EXPECT_EQ("Config:Sea.jpg", configParser_GetConfigString("CurrentWallpaper"));
    EXPECT_EQ(awkward, configParser_GetConfigString("odd=key\nname"));
    EXPECT_EQ(1, configParser_GetConfigInt("ClosePowerLight"));
}

TEST_F(ConfigValues, PerAccountNamesAreDistinctPerLine) {
    EXPECT_EQ("account.1.AccountBroadsoftXSIHostAddr",
              configParser_GetAccountConfigName("AccountBroadsoftXSIHostAddr", 0));
    EXPECT_EQ("account.6.AccountDialogPickup",
              configParser_GetAccountConfigName(std::string("AccountDialogPickup"), 5));
    EXPECT_EQ("", configParser_GetAccountConfigName("AccountDialogPickup", -1));
    EXPECT_EQ("", configParser_GetAccountConfigName(nullptr, 0));

    // Both lines get a value, 1 and 0, so a name shared between them would make the first read
    // below return 0.
    ASSERT_TRUE(
        configParser_SetConfigInt(configParser_GetAccountConfigName("AccountDialogPickup", 0), 1));
    ASSERT_TRUE(
        configParser_SetConfigInt(configParser_GetAccountConfigName("AccountDialogPickup", 1), 0));
    EXPECT_EQ(
        1, configParser_GetConfigInt(configParser_GetAccountConfigName("AccountDialogPickup", 0)));
    EXPECT_EQ(
        0, configParser_GetConfigInt(configParser_GetAccountConfigName("AccountDialogPickup", 1)));
    EXPECT_EQ(0, configParser_GetConfigInt("AccountDialogPickup")) << "not the phone-wide key";
    // The name for line -1 is empty and the setter refuses an empty key, so a bad line number
    // cannot write anywhere.
    EXPECT_FALSE(
        configParser_SetConfigInt(configParser_GetAccountConfigName("AccountDialogPickup", -1), 1));
}

TEST_F(ConfigValues, FailedWriteIsReportedAndKeepsTheLastGoodValues) {
    ASSERT_TRUE(configParser_SetConfigString("kept", "old"));
    // Something that is not a file takes the file's place: it can be neither
    // read nor replaced, so the set fails and the value read stays the old one.
    ASSERT_EQ(0, unlink(filePath().c_str()));
    ASSERT_TRUE(root.writeFile("/config/.configparser.ini/blocker", "x"));
    EXPECT_FALSE(configParser_SetConfigString("kept", "new"));
    EXPECT_EQ("old", configParser_GetConfigString("kept"));
}

TEST_F(ConfigValues, NoFolderForTheFileIsAFailure) {
    // A file where the configuration folder should be.
    ASSERT_TRUE(root.writeFile("/config", "not a folder"));
    // Init succeeded in SetUp, before the folder's path was taken, so the failure first shows in
    // this set. The key then reads as never set.
    EXPECT_FALSE(configParser_SetConfigInt("key", 1));
    EXPECT_EQ(0, configParser_GetConfigInt("key"));
}

TEST_F(ConfigValues, ResetForgetsEverythingAndRemovesTheFile) {
    ASSERT_TRUE(configParser_SetConfigInt("a", 1));
    configtest::reset();
    struct stat info;
    EXPECT_NE(0, stat(filePath().c_str(), &info));
    EXPECT_EQ(0, configParser_GetConfigInt("a"));
    // The store takes new values right after a reset, without another Init.
    ASSERT_TRUE(configParser_SetConfigInt("b", 2));
    EXPECT_EQ(2, configParser_GetConfigInt("b"));
}

TEST_F(ConfigValues, UnreadableFileFailsInit) {
    ASSERT_TRUE(root.makeDirs("/config/.configparser.ini"));  // a folder where the file should be
    // SetUp opened the store before the folder existed, so it has to be closed and opened again to
    // meet it.
    configParser_Uninit();
    EXPECT_FALSE(configParser_Init());
    // Reading after a failed Init is allowed and gives the result of a missing key.
    EXPECT_EQ(0, configParser_GetConfigInt("a"));
}

}  // namespace

namespace {

// The watchdog's settings belong to its section of the system ini file: the
// configuration library writes them there and reads what others wrote there.
TEST_F(ConfigValues, WatchdogSettingsLiveInTheSystemIniFile) {
    // Made up front, so the writes below do not depend on the setter creating folders.
    ASSERT_TRUE(phoneMakeDirs("/config/system"));
    ASSERT_TRUE(configParser_SetConfigInt("WatchDogTime", 7));
    ASSERT_TRUE(configParser_SetConfigString("EnableWatchDog", "1"));
    // The default of -1 tells a missing entry from a stored one.
    EXPECT_EQ(orlGetProfileInt("/config/system/system.ini", "WatchDog", "WatchDogTime", -1), 7);
    EXPECT_EQ(orlGetProfileInt("/config/system/system.ini", "WatchDog", "EnableWatchDog", -1), 1);
    // Written past the configuration library. It sees the 3 at once because keys with an ini place
    // are looked up in their file on each read, not in the store.
    ASSERT_TRUE(orlSetRegistryInt("/config/system/system.ini", "WatchDog", "WatchDogTime", 3));
    EXPECT_EQ(configParser_GetConfigInt("WatchDogTime"), 3);
    EXPECT_EQ(configParser_GetConfigString("WatchDogTime"), "3");
    // Other keys stay in the library's own file.
    ASSERT_TRUE(configParser_SetConfigInt("BacklightLevel", 5));
    // Getting the default back shows that this key did not end up in the system ini file.
    EXPECT_EQ(orlGetProfileInt("/config/system/system.ini", "WatchDog", "BacklightLevel", -1), -1);
    EXPECT_EQ(configParser_GetConfigInt("BacklightLevel"), 5);
}

}  // namespace
