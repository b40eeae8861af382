// Reading programkey.xml and the labels the UI gets.
#include "ProgramKeyFixture.h"

namespace {

using NS_SUNDRY::ProgrammableKey;

// The tests copy the key file and then read the records without asking for a load, so Load has to
// come before the first use of the manager.
class ProgramKeyLoadTest : public ProgramKeyFixture {
protected:
    void Load(const std::string& fixture) {
        ASSERT_TRUE(CopyFixture("programkey/" + fixture, File()));
    }
    struct Info {
        bool ok;
        std::string label;
        std::string action;
        bool defaultLabel;
    };
    // The texts start as "unchanged" so that a test can tell an output left alone from one set to
    // empty. The flag starts as false, so false alone does not prove that it was written.
    static Info Query(int keyCode) {
        Info info{false, "unchanged", "unchanged", false};
        info.ok = Sundry_GetProgramablekeyInfo(keyCode, info.label, info.action, info.defaultLabel);
        return info;
    }
};

TEST_F(ProgramKeyLoadTest, ItemsFillTheRecordsInFileOrder) {
    Load("programkey.xml");
    const ProgrammableKey& dnd = Manager()->GetRecord(0);
    EXPECT_EQ(dnd.m_nProkeyType, 5);
    EXPECT_EQ(dnd.m_nLine, 0);
    EXPECT_EQ(dnd.m_strLabel, "DND on");
    EXPECT_EQ(dnd.m_strAction, "DND");
    // Labels are read for the four soft keys only.
    const ProgrammableKey& up = Manager()->GetRecord(4);
    EXPECT_EQ(up.m_nProkeyType, 13);
    EXPECT_EQ(up.m_nLine, 1);
    EXPECT_EQ(up.m_strValue, "5551234");
    EXPECT_EQ(up.m_strLabel, "");
    EXPECT_EQ(up.m_strAction, "SpeedDial_Idle");
    // Numbers that do not convert read 0.
    const ProgrammableKey& odd = Manager()->GetRecord(9);
    EXPECT_EQ(odd.m_nProkeyType, 0);
    EXPECT_EQ(odd.m_nLine, 0);
    EXPECT_EQ(odd.m_strValue, "v");
    EXPECT_EQ(odd.m_strAction, "");
    // No type attribute: the type stays unset.
    const ProgrammableKey& untyped = Manager()->GetRecord(10);
    // -1 means never set, while 0 can come from an attribute that did not convert. The value is
    // still read although the type is missing.
    EXPECT_EQ(untyped.m_nProkeyType, -1);
    EXPECT_EQ(untyped.m_strValue, "kept");
    EXPECT_EQ(untyped.m_nLine, -1);
    const ProgrammableKey& meetMe = Manager()->GetRecord(11);
    EXPECT_EQ(meetMe.m_strExtension, "1234#");
    EXPECT_EQ(meetMe.m_strAction, "Meet-me");
    // Without itemdata only the type is set.
    const ProgrammableKey& bare = Manager()->GetRecord(12);
    EXPECT_EQ(bare.m_nProkeyType, 61);
    // Type 61 does have an action, "Favorite", so setting the type alone does not fill the action
    // of the record.
    EXPECT_EQ(bare.m_strAction, "");
    EXPECT_EQ(bare.m_nLine, -1);
}

TEST_F(ProgramKeyLoadTest, TheFifteenthItemLoadsUnreachedAndTheSixteenthIsIgnored) {
    Load("programkey.xml");
    // Index 14 is the fifteenth item. The key codes lead to records 0 to 13, so this one can be
    // read by index only.
    const ProgrammableKey& last = Manager()->GetRecord(14);
    EXPECT_EQ(last.m_nProkeyType, 2);
    EXPECT_EQ(last.m_nLine, 3);
    EXPECT_EQ(last.m_strAction, "FWD");
    EXPECT_EQ(Manager()->GetProgramableKeyInfo(0x01000045), nullptr);
    for (int code : {PROGRAMKEY_F1, PROGRAMKEY_F2, PROGRAMKEY_F3, PROGRAMKEY_F4, PROGRAMKEY_UP,
                     PROGRAMKEY_DOWN, PROGRAMKEY_LEFT, PROGRAMKEY_RIGHT, PROGRAMKEY_OK,
                     PROGRAMKEY_F13, PROGRAMKEY_F21, PROGRAMKEY_F20, PROGRAMKEY_F7, PROGRAMKEY_F8})
        EXPECT_NE(Manager()->GetProgramableKeyInfo(code), &last) << std::hex << code;
}

TEST_F(ProgramKeyLoadTest, KeyCodesNameTheirRecords) {
    Load("programkey.xml");
    // The position in this array is the record index, and so the item's place in the file:
    // PROGRAMKEY_OK is 8 and PROGRAMKEY_F8 is 13. Reordering the codes would give keys the
    // settings of others.
    const int codes[] = {PROGRAMKEY_F1, PROGRAMKEY_F2,   PROGRAMKEY_F3,   PROGRAMKEY_F4,
                         PROGRAMKEY_UP, PROGRAMKEY_DOWN, PROGRAMKEY_LEFT, PROGRAMKEY_RIGHT,
                         PROGRAMKEY_OK, PROGRAMKEY_F13,  PROGRAMKEY_F21,  PROGRAMKEY_F20,
                         PROGRAMKEY_F7, PROGRAMKEY_F8};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(Manager()->GetProgramableKeyInfo(codes[i]), &Manager()->GetRecord(i));
    EXPECT_EQ(Manager()->GetProgramableKeyInfo(0), nullptr);
    EXPECT_EQ(Manager()->GetProgramableKeyInfo(0x01000034), nullptr);
}

TEST_F(ProgramKeyLoadTest, ConfiguredSoftKeyLabelIsShown) {
    Load("programkey.xml");
    Info info = Query(PROGRAMKEY_F1);
    EXPECT_TRUE(info.ok);
    EXPECT_EQ(info.label, "DND on");
    EXPECT_EQ(info.action, "DND");
    EXPECT_FALSE(info.defaultLabel);
}

TEST_F(ProgramKeyLoadTest, SoftKeyWithoutLabelShowsTheTypeLabel) {
    Load("programkey.xml");
    Info info = Query(PROGRAMKEY_F2);
    EXPECT_TRUE(info.ok);
    EXPECT_EQ(info.label, "DND");
    EXPECT_EQ(info.action, "DND");
    // The flag tells the caller that the text comes from the key's type and not from the file.
    EXPECT_TRUE(info.defaultLabel);
    // Type 0 never shows its configured label; its label name is empty.
    info = Query(PROGRAMKEY_F3);
    EXPECT_TRUE(info.ok);
    EXPECT_EQ(info.label, "");
    EXPECT_EQ(info.action, "");
    EXPECT_TRUE(info.defaultLabel);
    // The intercom type has no label name.
    info = Query(PROGRAMKEY_F4);
    // Success means that the type has a label name, not that the label has text: type 0 succeeds
    // with an empty one. On this failure the label is left alone, but the action and the flag have
    // already been written.
    EXPECT_FALSE(info.ok);
    EXPECT_EQ(info.label, "unchanged");
    EXPECT_EQ(info.action, "");
    EXPECT_TRUE(info.defaultLabel);
}

TEST_F(ProgramKeyLoadTest, OtherKeysShowTheTypeLabelAsTheirOwn) {
    Load("programkey.xml");
    Info info = Query(PROGRAMKEY_OK);
    EXPECT_TRUE(info.ok);
    EXPECT_EQ(info.label, "Directory_Idle");
    EXPECT_EQ(info.action, "Directory");
    // The label comes from the type here as well, yet the flag stays false, since it is raised for
    // soft keys only.
    EXPECT_FALSE(info.defaultLabel);
    info = Query(PROGRAMKEY_RIGHT);
    EXPECT_EQ(info.label, "History_Idle");
    EXPECT_EQ(info.action, "History");
    // An unconfigured record has neither.
    info = Query(PROGRAMKEY_F21);
    // This key leads to record 10, the one without a type. The action is overwritten with an empty
    // text although the call fails.
    EXPECT_FALSE(info.ok);
    EXPECT_EQ(info.action, "");
    EXPECT_EQ(info.label, "unchanged");
    // Unknown codes leave everything alone.
    info = Query(0x01000099);
    EXPECT_FALSE(info.ok);
    EXPECT_EQ(info.action, "unchanged");
}

TEST_F(ProgramKeyLoadTest, TypeActionsAndTheirAbsence) {
    std::string action = "unchanged";
    EXPECT_TRUE(
        NS_SUNDRY::CProgrammableKeyManager::GetTypeAction(static_cast<Prokey_Type>(61), action));
    EXPECT_EQ(action, "Favorite");
    action = "unchanged";
    EXPECT_FALSE(NS_SUNDRY::CProgrammableKeyManager::GetTypeAction(PT_INTERCOM, action));
    EXPECT_FALSE(NS_SUNDRY::CProgrammableKeyManager::GetTypeAction(PT_NA, action));
    EXPECT_FALSE(NS_SUNDRY::CProgrammableKeyManager::GetTypeAction(PT_CONFERENCE, action));
    // One check covers the three calls above: a type without an action returns false and leaves
    // the text as it was.
    EXPECT_EQ(action, "unchanged");
}

// Derives from the loading fixture to reuse Load and Query; the parameter names the key file to
// copy.
class ProgramKeyBadFileTest : public ProgramKeyLoadTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(ProgramKeyBadFileTest, LeavesEveryKeyUnconfigured) {
    // "missing" is no fixture name but a marker to copy nothing, which leaves the key file absent.
    if (std::string(GetParam()) != "missing") Load(GetParam());
    // Loads explicitly to see the result, which creating the manager does not report.
    EXPECT_FALSE(Manager()->LoadProgramablekeysInfo());
    // Runs over all records, including the one that no key code reaches.
    for (int i = 0; i < NS_SUNDRY::CProgrammableKeyManager::KEY_COUNT; ++i)
        EXPECT_EQ(Manager()->GetRecord(i).m_nProkeyType, -1);
    for (int code : {PROGRAMKEY_F1, PROGRAMKEY_OK, PROGRAMKEY_F8}) {
        EXPECT_FALSE(Query(code).ok);
        EXPECT_FALSE(Sundry_OnProgramablekeyProcess(code));
    }
    // The key presses above must have been refused before acting: DND and forwarding are off, no
    // key light was refreshed and the UI was not called.
    EXPECT_EQ(dnd_IsDNDOn(-1), 0);
    EXPECT_EQ(fwd_IsForwardOn(-1, 0), 0);
    EXPECT_TRUE(prokeytest::refreshes().empty());
    EXPECT_TRUE(uitest::calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramKeyBadFileTest,
                         ::testing::Values("missing", "no_root.xml", "truncated.xml"));

}  // namespace
