// Auto-provisioning dial codes: the enter code, the configured codes of the
// code file, and when each of them counts.
#include "ServiceFixture.h"
#include "SundryAutoProvision.h"

namespace {

// A path as the phone sees it; m_root.real gives the matching file under the test's root.
const char* const kCodeFile = "/config/system/autop_code.cfg";
// The fixture's password, named so that a failed check does not print it.
const char* const kFirstPassword = "first-pass";

class AutoProvisionTest : public ServiceFixture {
protected:
    // The code file has to be in place before Init, since Init is what reads it. A test that
    // changes the file later calls Init again.
    void SetUp() override {
        ServiceFixture::SetUp();
        ASSERT_TRUE(CopyFixture("autop/autop_code.cfg", kCodeFile));
        GetParserInstance()->Init();
    }
    void TearDown() override {
        // The parser instance is shared between tests, so its codes are released here and not left
        // for the next one.
        GetParserInstance()->Release();
        ServiceFixture::TearDown();
    }
    static CAutoPCodePaser* Parser() { return GetParserInstance(); }
    static int Ask(const std::string& text) {
        return CAutoPCodePaser::MatchAutoProvisionPrefix(text);
    }
    // Adds account 0 and checks that it counts as usable, because one usable account is enough to
    // switch the configured codes off.
    static void UsableAccount() {
        acctest::AccountSetup setup;
        setup.id = 0;
        acctest::addAccount(setup);
        ASSERT_EQ(CAccountManager::GetInstance()->GetUsableAccountCount(), 1);
    }
};

// An empty text is formally a beginning of every code, so it needs its own answer: no match.
TEST_F(AutoProvisionTest, EmptyTextMatchesNothing) {
    EXPECT_EQ(Parser()->MatchAutopEnterCode(""), AUTOP_MATCH_NONE);
    EXPECT_EQ(Parser()->MatchAutoPCodePrefix(""), AUTOP_MATCH_NONE);
    EXPECT_EQ(Ask(""), AUTOP_MATCH_NONE);
}

// The expected numbers are 0 for a beginning of the code, 1 for the whole code and -1 for no
// match.
struct EnterCase {
    const char* text;
    int expected;
};

void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.text));
}

class EnterCodeTest : public AutoProvisionTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterCodeTest, BeginningsOfTheEnterCode) {
    // With a usable account the configured codes drop out, so both calls must agree. Without it,
    // Ask("1") would find the beginning of code 12 and return a prefix match instead of -1.
    UsableAccount();
    EXPECT_EQ(Parser()->MatchAutopEnterCode(GetParam().text), GetParam().expected);
    EXPECT_EQ(Ask(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, EnterCodeTest,
                         ::testing::Values(EnterCase{"*", 0}, EnterCase{"**", 0},
                                           EnterCase{"**73", 0}, EnterCase{"**731*", 0},
                                           EnterCase{"**731**", 1}, EnterCase{"**731**5", -1},
                                           EnterCase{"**732", -1}, EnterCase{"1", -1}));

TEST_F(AutoProvisionTest, TheWholeEnterCodeIsNotAConfiguredCode) {
    // A configured code is matched first so that the flag is true. The false below then shows that
    // the enter code resets it, and not that it was never set.
    ASSERT_EQ(Parser()->MatchAutoPCodePrefix("12"), AUTOP_MATCH_COMPLETE);
    ASSERT_TRUE(Parser()->IsEnterByCfgCode());
    EXPECT_EQ(Ask("**731**"), AUTOP_MATCH_COMPLETE);
    EXPECT_FALSE(Parser()->IsEnterByCfgCode());
    EXPECT_TRUE(Logged("MatchAutopEnterCode iResult = 1\n"));
}

TEST_F(AutoProvisionTest, TheEnterCodeIsASetting) {
    ASSERT_TRUE(configParser_SetConfigString("AutoProvisionEnterCode", "**999**"));
    EXPECT_EQ(Ask("**999**"), AUTOP_MATCH_COMPLETE);
    // The setting replaces the default and does not add to it: while **999** is in force, **731**
    // matches nothing.
    EXPECT_EQ(Parser()->MatchAutopEnterCode("**731**"), AUTOP_MATCH_NONE);
    // A setting not of the code's form leaves the default in force.
    ASSERT_TRUE(configParser_SetConfigString("AutoProvisionEnterCode", "12345"));
    EXPECT_EQ(Parser()->MatchAutopEnterCode("**731**"), AUTOP_MATCH_COMPLETE);
    EXPECT_EQ(Parser()->MatchAutopEnterCode("123"), AUTOP_MATCH_NONE);
}

TEST_F(AutoProvisionTest, ConfiguredCodesCountOnlyWithoutAUsableAccount) {
    UsableAccount();
    EXPECT_EQ(Ask("12"), AUTOP_MATCH_NONE);
    EXPECT_EQ(Ask("1"), AUTOP_MATCH_NONE);
}

TEST_F(AutoProvisionTest, TheFirstCodeThatBeginsWithTheTextDecides) {
    // The codes are tried in file order, 12 before 123. Both begin with "1", so the result is a
    // prefix match. For "12" the first code decides and is complete, although 123 begins with it
    // too. "123" is longer than the first code and so reaches the second.
    EXPECT_EQ(Ask("1"), AUTOP_MATCH_PREFIX);
    EXPECT_EQ(Ask("12"), AUTOP_MATCH_COMPLETE);
    EXPECT_TRUE(Parser()->IsEnterByCfgCode());
    autop_info* info = Parser()->GetMatchedAutopData();
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->user, "alice");
    EXPECT_TRUE(std::string(info->password) == kFirstPassword);
    EXPECT_STREQ(info->server_address, "http://prov.example.test/one");
    EXPECT_STREQ(info->name, "First");
    EXPECT_STREQ(info->aes, "0123456789abcdef");
    EXPECT_STREQ(info->mac_aes, "fedcba9876543210");
    EXPECT_EQ(Ask("123"), AUTOP_MATCH_COMPLETE);
    info = Parser()->GetMatchedAutopData();
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->user, "bob");
    EXPECT_STREQ(info->aes, "");
    // No code begins with "1234". The failed match also clears the data and the flag left by
    // "123", so a caller cannot pick up the account of an earlier match.
    EXPECT_EQ(Ask("1234"), AUTOP_MATCH_NONE);
    EXPECT_EQ(Parser()->GetMatchedAutopData(), nullptr);
    EXPECT_FALSE(Parser()->IsEnterByCfgCode());
    EXPECT_TRUE(Logged("no matched autop code\n"));
}

TEST_F(AutoProvisionTest, SectionsWithoutCodeAreSkipped) {
    std::vector<std::string> codes;
    // Compares the whole list, so both the order of the file and the absence of entries with an
    // empty code are checked.
    for (const Autop_data* data : Parser()->GetCodes()) codes.push_back(data->strCode);
    EXPECT_EQ(codes, std::vector<std::string>({"12", "123"}));
}

TEST_F(AutoProvisionTest, AMissingFileLeavesNoCode) {
    ASSERT_EQ(remove(m_root.real(kCodeFile).c_str()), 0);
    // A second Init drops the codes of the first one before it reads, so a missing file leaves the
    // list empty and not with the old codes.
    Parser()->Init();
    EXPECT_TRUE(Parser()->GetCodes().empty());
    EXPECT_EQ(Ask("1"), AUTOP_MATCH_NONE);
    EXPECT_TRUE(Logged("release auto provision code\n"));
}

TEST_F(AutoProvisionTest, LongValuesAreCutToTheirFieldsAndOnlyFiftySectionsCount) {
    // Each value is longer than its field: 300 characters are cut to 255 for the code, 150 to 99
    // for the name, 400 to 255 for the address and 40 to 31 for AES.
    std::string file =
        "[autoprovision1]\ncode=" + std::string(300, '7') + "\nName=" + std::string(150, 'n') +
        "\nserver_address=" + std::string(400, 's') + "\nAES=" + std::string(40, 'a') + "\n";
    // Section 50 is the last that counts and 51 is ignored. The gap between 1 and 50 does not end
    // the reading.
    file += "[autoprovision50]\ncode=50\n[autoprovision51]\ncode=51\n";
    ASSERT_TRUE(m_root.writeFile(kCodeFile, file));
    Parser()->Init();
    ASSERT_EQ(Parser()->GetCodes().size(), 2u);
    const Autop_data* first = Parser()->GetCodes().front();
    EXPECT_EQ(first->strCode, std::string(255, '7'));
    EXPECT_EQ(std::string(first->pInfo->name), std::string(99, 'n'));
    EXPECT_EQ(std::string(first->pInfo->server_address), std::string(255, 's'));
    EXPECT_EQ(std::string(first->pInfo->aes), std::string(31, 'a'));
    EXPECT_EQ(Parser()->GetCodes().back()->strCode, "50");
}

TEST_F(AutoProvisionTest, NeitherCodesNorTypedTextReachTheLog) {
    Ask("12");
    Ask("**731**");
    Parser()->GetMatchedAutopData();
    EXPECT_FALSE(AnyLogContains(kFirstPassword));
    EXPECT_FALSE(AnyLogContains("alice"));
    EXPECT_FALSE(AnyLogContains("731"));
    // Looked for at the end of a line, because a bare 12 could also be part of some other number
    // in the log.
    EXPECT_FALSE(AnyLogContains("12\n"));
}

}  // namespace
