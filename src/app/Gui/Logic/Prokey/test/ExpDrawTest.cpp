/*
 * Posts drawing commands to the expansion modules' drawing thread and checks the device requests
 * that come out of it. A test packs the data of a command as ints or bytes, waits until the
 * thread's queue is idle and only then reads the recorded requests, since they are made on the
 * other thread. The fixture starts two modules of type 40 and discards the requests of that start,
 * so counts begin at zero. The flag mapping and the idle interval are tested by direct calls.
 */
#include "ExpDeviceTestBase.h"

class ExpDraw : public ExpDeviceTestBase {
protected:
    void SetUp() override {
        ExpDeviceTestBase::SetUp();
        StartWith(2, EXP_CODE_40);
        expdevtest::clearCalls();
    }
    // Builds the payload of a text command: four header bytes, starting with the module, and then
    // the text without a terminator. The length declared along with it counts the header too, so
    // "Hello" is declared as 9.
    static std::vector<unsigned char> Lcd(int module, int b2, int b3, const std::string& text) {
        std::vector<unsigned char> bytes{static_cast<unsigned char>(module), 0,
                                         static_cast<unsigned char>(b2),
                                         static_cast<unsigned char>(b3)};
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    }
};

TEST_F(ExpDraw, LcdTextGivesPageRowColumnAndFlags) {
    // The two packed header bytes carry page, row, column and text flags. The flags 0x1100 are
    // 0x1000 for position 1 plus 0x100 for gradient mode 1, as the mapping test below gives them.
    DrawBytes(EXT_LCD_DISPLAY, Lcd(1, 0x8B, 0x45, "Hello"), 9);
    ASSERT_TRUE(DrawIdle());
    std::vector<expdevtest::IoctlCall> calls = expdevtest::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].request, static_cast<unsigned long>(EXP_IOC_LCD_TEXT));
    EXPECT_EQ(calls[0].index, 1);
    EXPECT_EQ(calls[0].page, 2);
    EXPECT_EQ(calls[0].row, 2);
    EXPECT_EQ(calls[0].column, 1);
    EXPECT_EQ(calls[0].flags, 0x1100u);
    EXPECT_EQ(calls[0].value, 5u);
    EXPECT_EQ(calls[0].length, 5);
    EXPECT_EQ(calls[0].text, "Hello");
    // Each text is followed by an icon request for the page. Page 2 gets icon 16 at row 9, column
    // 1, while page 0 gets 15 in the length tests.
    EXPECT_EQ(calls[1].request, static_cast<unsigned long>(EXP_IOC_KEY_ICON));
    EXPECT_EQ(calls[1].page, 2);
    EXPECT_EQ(calls[1].row, 9);
    EXPECT_EQ(calls[1].column, 1);
    EXPECT_EQ(calls[1].value, 16u);
}

// One length case; declared includes the four header bytes, textBytes does not.
struct LcdLength {
    const char* name;
    size_t textBytes;
    long declared;
    int expected;  // -1: no text request
};

class ExpLcdLength : public ExpDraw, public ::testing::WithParamInterface<LcdLength> {};

TEST_P(ExpLcdLength, TextNeverRunsPastTheKeyOrTheData) {
    const LcdLength& c = GetParam();
    DrawBytes(EXT_LCD_DISPLAY, Lcd(0, 0x00, 0x00, std::string(c.textBytes, 'x')), c.declared);
    ASSERT_TRUE(DrawIdle());
    std::vector<expdevtest::IoctlCall> text = expdevtest::calls(EXP_IOC_LCD_TEXT);
    // The length drawn is the smallest of the bytes present, the declared length less 4, and 46.
    // Sixty bytes declared as 64 are cut to 46, and 3 bytes declared as 200 stay 3. A declared 4
    // still sends an empty text, but a declared 1 gives -3 and sends none.
    if (c.expected < 0) {
        EXPECT_TRUE(text.empty());
    } else {
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].length, c.expected);
        EXPECT_EQ(text[0].text, std::string(c.expected, 'x'));
    }
    // The icon does not depend on the text: it is requested even when the text request is left
    // out.
    ASSERT_EQ(expdevtest::calls(EXP_IOC_KEY_ICON).size(), 1u);
    EXPECT_EQ(expdevtest::calls(EXP_IOC_KEY_ICON)[0].value, 15u) << "page 0";
}

// The name of a case becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ExpLcdLength,
    ::testing::Values(LcdLength{"CutAt46", 60, 64, 46}, LcdLength{"AsDeclared", 10, 14, 10},
                      LcdLength{"DeclaredBeyondTheData", 3, 200, 3},
                      LcdLength{"Empty", 0, 4, 0}, LcdLength{"Negative", 2, 1, -1}),
    [](const ::testing::TestParamInfo<LcdLength>& info) { return std::string(info.param.name); });

TEST_F(ExpDraw, LcdOfAModuleNotAttachedOrTooShortDrawsNothing) {
    DrawBytes(EXT_LCD_DISPLAY, Lcd(2, 0, 0, "abc"), 7);
    // Three bytes are one short of the header, so not even the position can be read.
    DrawBytes(EXT_LCD_DISPLAY, {0, 0, 0}, 3);
    ASSERT_TRUE(DrawIdle());
    EXPECT_TRUE(expdevtest::calls().empty());
}

TEST_F(ExpDraw, LedIconContrastAndBacklight) {
    // Row and column share one int, with the row in the high byte: (4 << 8) | 1 is row 4, column
    // 1. The LED value 7 comes in the message's second parameter.
    Draw(EXT_LED_CTRL, {1, (4 << 8) | 1}, 7);
    // The ints are module, page, packed row and column, and icon: module 0, page 1, row 2, column
    // 0, icon 12.
    Draw(EXT_STATE_ICON, {0, 1, (2 << 8) | 0, 12});
    // Module 5 is not attached, yet contrast and backlight still reach the device, whereas the LED
    // command for module 2 below is dropped.
    Draw(EXT_CONTRAST, {5, 60});
    Draw(EXT_BACKLIGHT, {5, 30});
    Draw(EXT_LED_CTRL, {2, 0}, 1);  // not attached
    Draw(99, {0, 0});                 // not a drawing command
    ASSERT_TRUE(DrawIdle());
    std::vector<expdevtest::IoctlCall> calls = expdevtest::calls();
    // Six commands were posted; the LED of the missing module and the unknown command 99 leave no
    // request.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].request, static_cast<unsigned long>(EXP_IOC_KEY_LED));
    EXPECT_EQ(calls[0].index, 1);
    EXPECT_EQ(calls[0].row, 4);
    EXPECT_EQ(calls[0].column, 1);
    EXPECT_EQ(calls[0].value, 7u);
    EXPECT_EQ(calls[1].request, static_cast<unsigned long>(EXP_IOC_KEY_ICON));
    EXPECT_EQ(calls[1].page, 1);
    EXPECT_EQ(calls[1].row, 2);
    EXPECT_EQ(calls[1].column, 0);
    EXPECT_EQ(calls[1].value, 12u);
    EXPECT_EQ(calls[2].request, static_cast<unsigned long>(EXP_IOC_CONTRAST));
    EXPECT_EQ(calls[2].index, 5) << "no count check";
    EXPECT_EQ(calls[2].value, 60u);
    EXPECT_EQ(calls[3].request, static_cast<unsigned long>(EXP_IOC_BACKLIGHT));
    EXPECT_EQ(calls[3].value, 30u);
}

TEST_F(ExpDraw, ScreenSwitchOfType40ShowsThePageAndItsIcon) {
    // The data is module 1, page 2, and the row and number of the icon. The page is shown first
    // and its icon drawn after it.
    Draw(EXT_SCREEN_SWITCH, {1, 2, 9, 16});
    ASSERT_TRUE(DrawIdle());
    std::vector<expdevtest::IoctlCall> calls = expdevtest::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].request, static_cast<unsigned long>(EXP_IOC_SHOW_PAGE));
    EXPECT_EQ(calls[0].page, 2);
    EXPECT_EQ(calls[1].request, static_cast<unsigned long>(EXP_IOC_KEY_ICON));
    EXPECT_EQ(calls[1].row, 9);
    EXPECT_EQ(calls[1].column, 1);
    EXPECT_EQ(calls[1].value, 16u);
}

TEST_F(ExpDraw, ScreenSwitchOfType39IsThePlainRequest) {
    // The thread looks at the current type when it handles the command, so the type has to be set
    // before the post.
    CEXPHelper::m_eCurrentEXPType = PMT_EXP_39;
    Draw(EXT_SCREEN_SWITCH, {1, 2, 0, 0});
    ASSERT_TRUE(DrawIdle());
    std::vector<expdevtest::IoctlCall> calls = expdevtest::calls();
    ASSERT_EQ(calls.size(), 1u);
    // This type gets a single request with a plain integer as its argument, not a parameter block,
    // and no icon request follows.
    EXPECT_EQ(calls[0].request, 46u);
    EXPECT_FALSE(calls[0].block);
    EXPECT_EQ(calls[0].plain, 6);
}

TEST_F(ExpDraw, CommandsWithoutTheirDataAreNotHandled) {
    // This post carries no data at all, and the next one has two of the four ints a screen switch
    // needs. Both must be dropped before anything is read from them.
    msgPostMsgToThread(msgGetThreadByName(EXP_DRAW_THREAD_NAME), EXP_DRAW_COMMAND, EXT_LED_CTRL, 1);
    Draw(EXT_SCREEN_SWITCH, {1, 2});
    ASSERT_TRUE(DrawIdle());
    EXPECT_TRUE(expdevtest::calls().empty());
}

TEST(ExpDrawFlags, GradientModeAndPosition) {
    EXPECT_EQ(MapGradMode(0), 0);
    EXPECT_EQ(MapGradMode(1), 0x100);
    EXPECT_EQ(MapGradMode(2), 0x200);
    EXPECT_EQ(MapGradMode(3), 0x400);
    // Out of range the two functions differ: an unknown gradient mode adds no flag, while an
    // unknown position is reported as -1.
    EXPECT_EQ(MapGradMode(4), 0);
    EXPECT_EQ(MapDisplayPosition(0), 0);
    EXPECT_EQ(MapDisplayPosition(1), 0x1000);
    EXPECT_EQ(MapDisplayPosition(2), -1);
}

TEST_F(ExpDraw, IdleIntervalFollowsTheModules) {
    ORL_MsgQueueHelper::msgObject idle(ORL_MSG_IDLE, 0, 0);
    // The handler is called directly, without the thread. It returns the interval in lResult: 100
    // with modules attached and 1000 with none.
    EXPECT_TRUE(GetEXPDrawThreadInstance()->OnIdle(idle));
    EXPECT_EQ(idle.lResult, 100);
    GetEXPHelperInstance()->SetEXPModuleNum(0);
    EXPECT_TRUE(GetEXPDrawThreadInstance()->OnIdle(idle));
    EXPECT_EQ(idle.lResult, 1000);
}
