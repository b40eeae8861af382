/*
 * Follows backlight levels past the screen to the expansion modules, where they arrive as device
 * calls made on a drawing thread. Most cases close the event logic, set a level directly and
 * compare the calls per module; one lets the events drive the level. Because another thread makes
 * the calls, exptest::drawn() has to succeed before they are read.
 */
#include "BackLightTestBase.h"
#include "src/exp/ExpDevice.h"

namespace {

// The levels go to the key library's drawing thread, which hands each
// module's value to the device.
class ExpBacklightTest : public BackLightTestBase {
protected:
    void SetUp() override {
        BackLightTestBase::SetUp();
        exptest::start();
    }
    // Sets the level directly (event logic closed) and returns what reached
    // the modules for it.
    static std::vector<expdevtest::IoctlCall> DrawLevel(int level) {
        // Earlier drawing has to finish before the list is cleared, or its late calls would count
        // towards this level.
        EXPECT_TRUE(exptest::drawn());
        expdevtest::clearCalls();
        backlight_SetBacklightLevel(level);
        return Drawn();
    }
    static std::vector<expdevtest::IoctlCall> Drawn() {
        EXPECT_TRUE(exptest::drawn());
        return expdevtest::calls(EXP_IOC_BACKLIGHT);
    }
    static void ExpectModuleValue(const expdevtest::IoctlCall& call, int module, int value) {
        EXPECT_EQ(call.index, module);
        EXPECT_EQ(call.value, static_cast<uint32_t>(value)) << "module " << module;
    }
};

// Two modules are attached in each case, so a kind that takes the level gets two commands and the
// others get none. Level 5 becomes the module value 40.
TEST_F(ExpBacklightTest, OnlyModuleKinds39And40GetTheLevel) {
    struct Case {
        PROKEY_MODULE_TYPE kind;
        size_t commands;
    } cases[] = {{PMT_EXP_38, 0}, {PMT_EXP_39, 2}, {PMT_EXP_40, 2}, {PMT_EHS, 0}, {PMT_NONE, 0}};
    Start();
    backlight_OpenBacklightEvent(false);
    for (const Case& c : cases) {
        exptest::setModules(c.kind, 2);
        std::vector<expdevtest::IoctlCall> commands = DrawLevel(5);
        ASSERT_EQ(commands.size(), c.commands) << "kind " << c.kind;
        // The commands come in module order, starting at 0.
        for (size_t i = 0; i < commands.size(); ++i)
            ExpectModuleValue(commands[i], static_cast<int>(i), 40);
    }
}

// The screen limits a level to its range, so 12 shows 100 percent and -4 shows 0. The modules have
// no value for 12 and get nothing, while level 0 is a real value and is sent as 0 to all three.
TEST_F(ExpBacklightTest, LevelTwelveFullScreenNothingToModulesLevelZeroDark) {
    Start();
    backlight_OpenBacklightEvent(false);
    exptest::setModules(PMT_EXP_40, 3);
    EXPECT_TRUE(DrawLevel(12).empty());
    EXPECT_EQ(LastPercent(), 100);
    std::vector<expdevtest::IoctlCall> dark = DrawLevel(0);
    EXPECT_EQ(LastPercent(), 0);
    ASSERT_EQ(dark.size(), 3u);
    for (int i = 0; i < 3; ++i) ExpectModuleValue(dark[static_cast<size_t>(i)], i, 0);
    DrawLevel(-4);
    EXPECT_EQ(LastPercent(), 0);
}

// The module has to be set before Start, since the first level goes out during initialisation.
TEST_F(ExpBacklightTest, EventLevelsReachTheModulesToo) {
    exptest::setModules(PMT_EXP_39, 1);
    Start();  // "reset": active level 8 -> value 60
    std::vector<expdevtest::IoctlCall> commands = Drawn();
    ASSERT_EQ(commands.size(), 1u);
    ExpectModuleValue(commands[0], 0, 60);
    orl::advanceClock(30000);  // inactive level 2 -> value 20
    commands = Drawn();
    // The calls were not cleared in between, so the first one is still listed and the new one is
    // at index 1.
    ASSERT_EQ(commands.size(), 2u);
    ExpectModuleValue(commands[1], 0, 20);
}

// The ten levels share four steps: 1 and 2 give 20, 3 and 5 give 40, 6 and 8 give 60, 9 and 10
// give 80. Outside 0 to 10 the function returns false and leaves its output alone, which the
// starting value -7 makes visible.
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
