/*
 * Checks the way from command-line log options to the levels in force. run_cmd_parse collects the
 * options in a run_cmd_options record, and run_cmd_log_apply then hands that record to the logger.
 * The level-setting text in the middle, such as "ANY=3 22=7", is also tested directly through
 * app_log_apply_spec. Results are read back with app_log_get_level, and the fixture resets the
 * logger around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_log.h"

namespace {

class LogOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { applog::resetForTest(); }
    void TearDown() override { applog::resetForTest(); }

    // Builds the arguments as main gets them: program name first, a closing null pointer that argc
    // does not count. The record is cleared before each parse, so a test may reuse it. The result
    // is the number of log options found, an option and its value counting once, or -1 when one is
    // malformed.
    int parse(std::vector<std::string> args, run_cmd_options& options) {
        args.insert(args.begin(), "phoneshell");
        std::vector<char*> argv;
        // Pointers are taken only after the program name is inserted, since the insertion moves
        // the strings.
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        options = run_cmd_options{};
        return run_cmd_parse(&options, static_cast<int>(args.size()), argv.data(), 0);
    }
};

// The expected levels count for refused settings too, because good parts still apply: "ANY=x 22=3"
// answers false, leaves the default at 6 and sets module 22 to 3.
struct SpecCase {
    const char* spec;
    bool ok;
    int defaultLevel;
    int module22;
};

TEST_F(LogOptionsTest, LevelSettings) {
    const SpecCase cases[] = {
        {"ANY =3", true, 3, 3},        {"ANY=7 22=2", true, 7, 2},
        {"22 = 5, ANY=4", true, 4, 4},  // ANY forgets earlier module levels
        {"any=5;22=1", true, 5, 1},    {"", true, 6, 6},
        {"ANY=12", false, 6, 6},       {"ANY=x 22=3", false, 6, 3},
        {"=3 foo=2 22", false, 6, 6},  {"ANY=-1", false, 6, 6},
    };
    for (const SpecCase& c : cases) {
        // Without this, levels would leak into the next row: "any=5;22=1" would leave 5 and 1
        // behind, and the empty setting after it expects 6 and 6.
        applog::resetForTest();
        app_log_set_output(APP_LOG_QUIET);
        EXPECT_EQ(app_log_apply_spec(c.spec), c.ok) << c.spec;
        // No row names module 999, so it reads the default level.
        EXPECT_EQ(app_log_get_level(999), c.defaultLevel) << c.spec;
        EXPECT_EQ(app_log_get_level(22), c.module22) << c.spec;
    }
    EXPECT_FALSE(app_log_apply_spec(nullptr));
}

TEST_F(LogOptionsTest, NoLogOptionLeavesTheRecordEmpty) {
    run_cmd_options options;
    EXPECT_EQ(parse({"-qws", "--style", "plastique"}, options), 0);
    EXPECT_EQ(options.log_option, 0);
    EXPECT_EQ(options.log_spec, nullptr);
    EXPECT_EQ(options.output, 0);
}

TEST_F(LogOptionsTest, LevelAndModuleOptionsBecomeALevelSetting) {
    run_cmd_options options;
    EXPECT_EQ(parse({"-qws", "-l", "3", "-m", "22:7", "-m", "6:4", "--stdout"}, options), 4);
    EXPECT_NE(options.log_option, 0);
    ASSERT_NE(options.log_spec, nullptr);
    // ANY stands first, which matters because it clears module levels set before it; the modules
    // follow in the order given.
    EXPECT_STREQ(options.log_spec, "ANY=3 22=7 6=4");
    EXPECT_EQ(options.output, APP_LOG_STDOUT);
    options.output = APP_LOG_QUIET;
    run_cmd_log_apply(&options);
    EXPECT_EQ(app_log_get_level(1), 3);
    EXPECT_EQ(app_log_get_level(22), 7);
    EXPECT_EQ(app_log_get_level(6), 4);
}

TEST_F(LogOptionsTest, ShellFallbackLevelSettingIsApplied) {
    run_cmd_options options;
    EXPECT_EQ(parse({}, options), 0);
    char buffer[32] = {0};
    snprintf(buffer, sizeof buffer, "ANY =%d", 3);
    // No option was parsed, yet a setting filled in by the caller is still applied. The record
    // only points at buffer, which therefore has to live until the apply call.
    options.log_spec = buffer;
    run_cmd_log_apply(&options);
    EXPECT_EQ(app_log_get_level(57), 3);
}

TEST_F(LogOptionsTest, MalformedOptionsAreReportedAndSkipped) {
    app_log_set_output(APP_LOG_QUIET);
    run_cmd_options options;
    // Four different errors: a level that is no number, a module without a level, a module that is
    // no number, and an option without its value.
    EXPECT_EQ(parse({"-l", "high", "-m", "22", "-m", "x:3", "-l"}, options), -1);
    EXPECT_EQ(options.log_option, 0);
    EXPECT_EQ(options.log_spec, nullptr);
    // One bad option turns the result into -1 but does not discard the good one before it.
    EXPECT_EQ(parse({"-m", "22:3", "-l"}, options), -1);
    EXPECT_NE(options.log_option, 0);
    EXPECT_STREQ(options.log_spec, "22=3");
    EXPECT_EQ(run_cmd_parse(nullptr, 0, nullptr, 0), -1);
}

TEST_F(LogOptionsTest, QuietAndFileOutputs) {
    run_cmd_options options;
    EXPECT_EQ(parse({"--quiet"}, options), 1);
    EXPECT_EQ(options.output, APP_LOG_QUIET);
    EXPECT_EQ(parse({"-o", "/tmp/x.log"}, options), 1);
    EXPECT_EQ(options.output, APP_LOG_FILE);
    EXPECT_STREQ(options.log_file, "/tmp/x.log");
}

TEST_F(LogOptionsTest, OwnRecordForm) {
    std::vector<std::string> args = {"phoneshell", "--log", "ANY=2", "--quiet"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    // This form takes no record from the caller; the parameterless apply call below uses what was
    // parsed here. It answers whether a log option was found.
    EXPECT_TRUE(run_cmd_parse(static_cast<int>(argv.size()), argv.data()));
    run_cmd_log_apply();
    EXPECT_EQ(app_log_get_level(5), 2);
    std::vector<std::string> none = {"phoneshell"};
    char* noneArgv[] = {&none[0][0]};
    EXPECT_FALSE(run_cmd_parse(1, noneArgv));
}

}  // namespace
