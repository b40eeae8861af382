/*
 * Exercises the logger through its two ends: the in-memory capture, which holds module, level and
 * finished text of each call, and the file output, which gets only what the level filter lets
 * through. Levels, output and captured lines belong to the process, so tests reset them before and
 * after use. A test starts the capture before it logs and then reads the lines back as a copy. The
 * last tests cover how control characters inside logged values are escaped.
 */
#include "app_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class AppLogTest : public ::testing::Test {
protected:
    void SetUp() override { applog::resetForTest(); }
    void TearDown() override { applog::resetForTest(); }
};

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed search
// for an expected line.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(AppLogTest, CaptureKeepsEveryCallWithItsFormattedText) {
    applog::startCapture();
    app_log(22, 6, "Update WatchDog Interval(%d).\n", 3);
    // Level 7 lies above the default filter level of 6, yet the line is captured: the capture does
    // not ask the filter.
    app_log(6, 7, "below the filter %s", "still captured");
    std::vector<applog::Line> lines = applog::captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].module, 22);
    EXPECT_EQ(lines[0].level, 6);
    EXPECT_EQ(lines[0].text, "Update WatchDog Interval(3).\n");
    EXPECT_EQ(lines[1].text, "below the filter still captured");
    EXPECT_TRUE(applog::capturedContains(22, "Interval(3)"));
    // Module and text must match in the same line; this text was logged, but under module 22.
    EXPECT_FALSE(applog::capturedContains(6, "Interval(3)"));
    applog::stopCapture();
    app_log(22, 6, "after stop");
    // Stopping ends the recording but keeps the lines already captured, so the count stays at 2.
    EXPECT_EQ(applog::captured().size(), 2u);
}

TEST_F(AppLogTest, LongLinesAreNotCut) {
    applog::startCapture();
    std::string big(5000, 'x');
    app_log(1, 3, "<%s>", big.c_str());
    ASSERT_EQ(applog::captured().size(), 1u);
    EXPECT_EQ(applog::captured()[0].text, "<" + big + ">");
}

TEST_F(AppLogTest, LevelFilterPerModuleDecidesWhatIsWritten) {
    // mkdtemp writes the real name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char dir[] = "/tmp/applog_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/log.txt";
    ASSERT_TRUE(app_log_set_output(APP_LOG_FILE, path.c_str()));
    EXPECT_EQ(app_log_get_level(52), 6);
    app_log_set_level(52, 3);
    // A module's own level outlives a later change of the default: 52 stays at 3 while 7, which
    // has none, follows to 4. A line is written when its level is not above its module's, so 52
    // writes 3 and drops 4, and 7 writes 4 and drops 6.
    app_log_set_default_level(4);
    EXPECT_EQ(app_log_get_level(52), 3);
    EXPECT_EQ(app_log_get_level(7), 4);
    app_log(52, 3, "backlight error");
    app_log(52, 4, "backlight warning");
    app_log(7, 4, "ledger warning");
    app_log(7, 6, "ledger info");
    // Output moves away from the file before it is read and deleted.
    ASSERT_TRUE(app_log_set_output(APP_LOG_QUIET));
    std::string text = readFile(path);
    unlink(path.c_str());
    rmdir(dir);
    // The formats had no line break; the file output puts "[module:level] " before the text and
    // ends the line itself.
    EXPECT_NE(text.find("[52:3] backlight error\n"), std::string::npos);
    EXPECT_EQ(text.find("backlight warning"), std::string::npos);
    EXPECT_NE(text.find("[7:4] ledger warning\n"), std::string::npos);
    EXPECT_EQ(text.find("ledger info"), std::string::npos);
}

TEST_F(AppLogTest, BadOutputIsRefused) {
    EXPECT_FALSE(app_log_set_output(APP_LOG_FILE, nullptr));
    EXPECT_FALSE(app_log_set_output(APP_LOG_FILE, "/nonexistent-folder/x/log"));
    EXPECT_FALSE(app_log_set_output(99));
    EXPECT_TRUE(app_log_set_output(APP_LOG_QUIET));
}

TEST_F(AppLogTest, NullFormatIsIgnored) {
    applog::startCapture();
    app_log(1, 3, nullptr);
    EXPECT_TRUE(applog::captured().empty());
}

TEST_F(AppLogTest, ManyThreadsLogWithoutLosingLines) {
    app_log_set_output(APP_LOG_QUIET);
    applog::startCapture();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) app_log(t, 6, "thread %d line %d", t, i);
        });
    for (std::thread& th : threads) th.join();
    // Four threads with 200 lines each make 800. All are joined first, so no line can still be on
    // its way.
    EXPECT_EQ(applog::captured().size(), 800u);
    EXPECT_TRUE(applog::capturedContains(3, "thread 3 line 199"));
}

}  // namespace

namespace {

// A server's text with a line break of its own cannot start a forged line.
TEST(AppLogEscape, ControlCharactersOfLoggedTextAreEscaped) {
    applog::resetForTest();
    applog::startCapture();
    const std::string outside = "Bob\n12:00:00.000 [22:3] forged\r\x1b[2J\x7f\tend";
    app_log(22, 6, "name %s\n", outside.c_str());
    std::vector<applog::Line> lines = applog::captured();
    ASSERT_EQ(lines.size(), 1u);
    // Line feed and carriage return become a backslash and a letter, other control bytes a
    // backslash, x and two upper-case hex digits. The tab passes unchanged, and so does the line
    // break that belongs to the format.
    EXPECT_EQ(lines[0].text, "name Bob\\n12:00:00.000 [22:3] forged\\r\\x1B[2J\\x7F\tend\n");
    // The format's own line breaks stay; every conversion keeps its meaning.
    app_log(22, 6, "Usage: \n#%s [%c|%5.2f|%lld|%-4d|%x|%.*s|%%|%p]\n", "Prog", 'x', 2.5, -3LL, 7,
            255u, 2, "abc", static_cast<void*>(nullptr));
    // A text that ends the line keeps its final line break, no other.
    app_log(22, 6, "%s", "last\nline\n");
    lines = applog::captured();
    // The capture was never restarted, so the first line is still there and the two new ones
    // follow at index 1 and 2.
    ASSERT_EQ(lines.size(), 3u);
    char expected[128];
    // The same format goes through snprintf because the text of %p for a null pointer differs
    // between C libraries.
    snprintf(expected, sizeof expected, "Usage: \n#%s [%c|%5.2f|%lld|%-4d|%x|%.*s|%%|%p]\n", "Prog",
             'x', 2.5, -3LL, 7, 255u, 2, "abc", static_cast<void*>(nullptr));
    EXPECT_EQ(lines[1].text, expected);
    EXPECT_EQ(lines[2].text, "last\\nline\n");
    applog::stopCapture();
    applog::resetForTest();
}

TEST(AppLogEscape, TheHelperKeepsOrEscapesTheFinalLineBreak) {
    EXPECT_EQ(app_log_escape("a\nb\n"), "a\\nb\\n");
    EXPECT_EQ(app_log_escape("a\nb\n", true), "a\\nb\n");
    // The explicit length of 3 keeps the zero byte inside the string; built from the bare literal
    // it would end after "a".
    EXPECT_EQ(app_log_escape(std::string("a\0b", 3)), "a\\x00b");
    EXPECT_EQ(app_log_escape(""), "");
    // Bytes from 0x80 up are not treated as control characters, so UTF-8 text stays readable.
    EXPECT_EQ(app_log_escape("\xC3\xA9 plain"), "\xC3\xA9 plain");
}

}  // namespace
