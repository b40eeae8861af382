// Targets that could break user.ini, the configuration or an action URL are
// refused wherever they come from, and nothing of the change is applied.
#include "DivertFixture.h"
#include "FWDMng.h"

namespace {

struct HostileTarget {
    const char* name;
    // A std::string, because one target holds a NUL: its length of 15 is 4 digits, the NUL and the
    // 10 characters of "[Account1]". A C string would end after 8001 and look valid.
    std::string target;
};

// Two reasons for refusal: a control character below 0x20 anywhere in the target, or more than 127
// characters. OneTooLong sits just past that limit.
const HostileTarget kHostile[] = {
    {"LineFeed", "8001\nAF_Enable=1"},
    {"CarriageReturn", "8001\r"},
    {"CrLf", "80\r\n01"},
    {"EmbeddedNul", std::string("8001\0[Account1]", 15)},
    {"Tab", "80\t01"},
    {"Escape", "\x1b[2J8001"},
    {"UnitSeparator", "8001\x1f"},
    {"OneTooLong", std::string(128, '1')},
    {"FarTooLong", std::string(5000, '9')},
};

class HostileTargetTest : public DivertFixture, public ::testing::WithParamInterface<HostileTarget> {
protected:
    static CFWDMng* Mng() { return CFWDMng::GetInstance(); }
    // The target must be stored before Init, which loads it. The records are cleared last, so
    // whatever the tests find there comes from the refused change.
    void SetUp() override {
        DivertFixture::SetUp();
        configParser_SetConfigString("BusyForwardTarget", "200");
        Mng()->Init();
        ClearRecords();
    }
    // Looks at memory, configuration, action URLs and sync posts, since a half-applied change
    // could show in just one of them. The switch key stays unset because nothing was saved.
    void ExpectUnchanged() {
        const FWDElem* busy = Mng()->GetFWDElemData(0, FWD_TYPE_BUSY);
        EXPECT_EQ(busy->m_iEnabled, 0);
        EXPECT_EQ(busy->m_strTarget, "200");
        EXPECT_EQ(configParser_GetConfigString("BusyForwardTarget"), "200");
        EXPECT_EQ(configParser_GetConfigString("BusyForwardSwitch"), "");
        EXPECT_TRUE(ActionUrls().empty());
        EXPECT_TRUE(SyncPosts().empty());
        EXPECT_TRUE(applog::capturedContains(29, "FWD: target of type [2] refused: "));
    }
};

TEST_P(HostileTargetTest, ServerPushIsRefused) {
    EXPECT_EQ(Mng()->SyncForwardData(0, FWD_TYPE_BUSY, 1, GetParam().target, 0), 0);
    ExpectUnchanged();
    EXPECT_EQ(Mng()->IsForwardSync(0, FWD_TYPE_BUSY), 1) << "the server's report is still noted";
}

// Goes to the data object directly, past the manager, to show that the check also sits in the
// model.
TEST_P(HostileTargetTest, DirectChangeIsRefused) {
    CFWDData* data = Mng()->GetFWDObject()->GetFwdData(0);
    const std::string& target = GetParam().target;
    if (target.find('\0') != std::string::npos) {
        // A C string would end at the NUL: the model's own entry sees it all.
        EXPECT_EQ(Mng()->GetFWDObject()->SyncForwardData(0, FWD_TYPE_BUSY, 1, target, 0), 0);
        ExpectUnchanged();
        return;
    }
    // The code is valid by itself; it must still be dropped together with the target.
    Code_Info_s codes;
    codes.m_strOnCode = "*90";
    EXPECT_FALSE(data->SetForwardElem(FWD_TYPE_BUSY, 1, target.c_str(), &codes, nullptr));
    EXPECT_STREQ(data->GetForwardElem(FWD_TYPE_BUSY)->m_CodeInfo.GetOnCode(), "") << "refused whole";
    ExpectUnchanged();
}

// A line feed in a target would start a new line in the section, so "8001\nAF_Enable=1" could set
// another key.
TEST_P(HostileTargetTest, PerLineServerPushLeavesUserIniAlone) {
    ASSERT_TRUE(m_root.writeFile(kUserIni, "[Account1]\nBF_Target=200\n"));
    configParser_SetConfigInt("ForwardMode", 1);
    // SetUp has already started phone-wide, so the new mode takes effect only through this reload.
    Mng()->ReloadFeatureConfig();
    ClearRecords();
    EXPECT_EQ(Mng()->SyncForwardData(1, FWD_TYPE_BUSY, 1, GetParam().target, 0), 0);
    EXPECT_EQ(Ini(1, "BF_Target"), "200");
    EXPECT_EQ(Ini(1, "BF_Enable"), "<none>") << "nothing written";
    EXPECT_FALSE(Mng()->IsForwardOn(1, FWD_TYPE_BUSY));
    EXPECT_TRUE(ActionUrls().empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, HostileTargetTest, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<HostileTarget>& info) {
                             return std::string(info.param.name);
                         });

// Has no SetUp of its own, so a test can prepare the store before Init reads it.
class TargetCheckTest : public DivertFixture {};

TEST_F(TargetCheckTest, NumbersAndSipUrisUpToTheFieldStayAllowed) {
    CFWDMng* mng = CFWDMng::GetInstance();
    mng->Init();
    // 127 characters is the longest target allowed. The last entry has bytes above 0x7f, which are
    // negative where char is signed and must not be taken for control characters.
    const std::string allowed[] = {
        "8001", "+49 30 1234-5", "sip:alice@example.test;transport=tls", "*#0123456789",
        std::string(127, '7'), "b\xc3\xbcro",
    };
    int enable = 1;
    for (const std::string& target : allowed) {
        EXPECT_NE(mng->SyncForwardData(0, FWD_TYPE_ALWAYS, enable, target, 0), 0) << target;
        EXPECT_EQ(mng->GetFWDElemData(0, FWD_TYPE_ALWAYS)->m_strTarget, target);
        EXPECT_EQ(configParser_GetConfigString("AlwaysForwardTarget"), target);
        // Alternates on and off, so targets are accepted with either switch value.
        enable = 1 - enable;
    }
}

TEST_F(TargetCheckTest, StoredHostileTargetIsNotLoaded) {
    // A tab survives the file formats; it is refused at load like any other
    // control character, and the kind stays as it was.
    ASSERT_TRUE(m_root.writeFile(kUserIni, "[Account2]\nAF_Enable=1\nAF_Target=80\t01\n"));
    // Must come before Init, or the phone-wide keys would be loaded instead of the section.
    configParser_SetConfigInt("ForwardMode", 1);
    CFWDMng::GetInstance()->Init();
    EXPECT_EQ(CFWDMng::GetInstance()->GetFWDElemData(2, FWD_TYPE_ALWAYS)->m_strTarget, "");
    EXPECT_FALSE(CFWDMng::GetInstance()->IsForwardOn(2, FWD_TYPE_ALWAYS));
    EXPECT_TRUE(applog::capturedContains(29, "FWD: target of type [1] refused: control character 0x09"));
}

}  // namespace
