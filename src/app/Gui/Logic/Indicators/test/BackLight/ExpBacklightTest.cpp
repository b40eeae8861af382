#include "ExpDrawRecorder.h"
#include "BackLightTestBase.h"

namespace {

class ExpBacklightTest : public BackLightTestBase {
protected:
    void SetUp() override {
        BackLightTestBase::SetUp();
        ASSERT_TRUE(m_drawer.Start());
    }
    void TearDown() override {
        m_drawer.Stop();
        BackLightTestBase::TearDown();
    }
    // Sets the level directly (event logic closed) and returns what the
    // drawing thread received for it.
    std::vector<prokey_double::DrawCommand> DrawLevel(int level) {
        size_t before = m_drawer.Flush().size();
        backlight_SetBacklightLevel(level);
        std::vector<prokey_double::DrawCommand> all = m_drawer.Flush();
        return std::vector<prokey_double::DrawCommand>(all.begin() + static_cast<long>(before),
                                                       all.end());
    }
    static std::vector<unsigned char> Payload(int module, int value) {
        ExpDrawCommandData data{module, value};
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&data);
        return std::vector<unsigned char>(bytes, bytes + sizeof data);
    }

    prokey_double::CExpDrawRecorder m_drawer;
};

TEST_F(ExpBacklightTest, OnlyModuleKinds39And40GetTheLevel) {
    struct Case {
        PROKEY_MODULE_TYPE kind;
        size_t commands;
    } cases[] = {{PMT_EXP_38, 0}, {PMT_EXP_39, 2}, {PMT_EXP_40, 2}, {PMT_EHS, 0}, {PMT_NONE, 0}};
    Start();
    backlight_OpenBacklightEvent(false);
    for (const Case& c : cases) {
        prokey_double::setEXP(c.kind, 2);
        std::vector<prokey_double::DrawCommand> commands = DrawLevel(5);
        ASSERT_EQ(commands.size(), c.commands) << "kind " << c.kind;
        for (size_t i = 0; i < commands.size(); ++i) {
            EXPECT_EQ(commands[i].msg, 0x6001u);
            EXPECT_EQ(commands[i].wParam, 47u);
            EXPECT_EQ(commands[i].lParam, 0);
            EXPECT_EQ(commands[i].data, Payload(static_cast<int>(i), 40));
        }
    }
    EXPECT_EQ(Payload(1, 40), (std::vector<unsigned char>{1, 0, 0, 0, 40, 0, 0, 0}));
}

TEST_F(ExpBacklightTest, LevelTwelveFullScreenNothingToModulesLevelZeroDark) {
    Start();
    backlight_OpenBacklightEvent(false);
    prokey_double::setEXP(PMT_EXP_40, 3);
    EXPECT_TRUE(DrawLevel(12).empty());
    EXPECT_EQ(LastPercent(), 100);
    std::vector<prokey_double::DrawCommand> dark = DrawLevel(0);
    EXPECT_EQ(LastPercent(), 0);
    ASSERT_EQ(dark.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dark[static_cast<size_t>(i)].data, Payload(i, 0));
    DrawLevel(-4);
    EXPECT_EQ(LastPercent(), 0);
}

TEST_F(ExpBacklightTest, EventLevelsReachTheModulesToo) {
    prokey_double::setEXP(PMT_EXP_39, 1);
    Start();  // "reset": active level 8 -> value 60
    std::vector<prokey_double::DrawCommand> commands = m_drawer.Flush();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].data, Payload(0, 60));
    orl::advanceClock(30000);  // inactive level 2 -> value 20
    commands = m_drawer.Flush();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].data, Payload(0, 20));
}

TEST_F(ExpBacklightTest, ExpansionValueOfEachLevel) {
    struct Case {
        int level;
        bool ok;
        int value;
    } cases[] = {{0, true, 0},   {1, true, 20},  {2, true, 20},  {3, true, 40},
                 {5, true, 40},  {6, true, 60},  {8, true, 60},  {9, true, 80},
                 {10, true, 80}, {11, false, -7}, {-1, false, -7}, {100, false, -7}};
    for (const Case& c : cases) {
        int value = -7;
        EXPECT_EQ(BackLightManager::GetExpLightValueByLevel(value, c.level), c.ok) << c.level;
        EXPECT_EQ(value, c.value) << c.level;
    }
}

}  // namespace
