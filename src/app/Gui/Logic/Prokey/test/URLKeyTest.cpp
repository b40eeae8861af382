// The URL key against a real HTTP server: the result it shows and the LED,
// until its 5 s state ends.
#include "FeatureKeysTestBase.h"
#include "FixtureServer.h"
#include "TaskAction.h"

namespace {

class URLKeyTest : public FeatureKeysTest {
protected:
    // The order matters: a transfer still running is waited for and its result delivered while the
    // fixture and its server exist, then the timeouts that a case may have shortened are reset,
    // and the base class cleans up last.
    void TearDown() override {
        TaskAction_WaitIdle();
        orl::pumpUntilIdle();
        TaskAction_SetTransferTimeouts(0, 0);
        FeatureKeysTest::TearDown();
    }
    // The URL is pasted into the attribute as it is, so it must not contain a double quote.
    CProkeyURL* LoadUrl(const std::string& url) {
        Load({Item(17, "value=\"" + url + "\" line=\"0\"")});
        return KeyAt<CProkeyURL>(0);
    }
    // Presses, waits for the answer and delivers it.
    void PressAndSettle(CProkeyURL* key) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(key->OnKeyPress());
        ASSERT_TRUE(TaskAction_WaitIdle(20000));
        // The finished transfer reaches the key through the GUI queue, so the checks that follow
        // need this pump.
        orl::pumpUntilIdle();
    }
    phonetest::FixtureServer m_server;
};

struct ResultCase {
    const char* name;
    int status;  // of the reply; 0 with truncate or delay settings below
    bool truncate;
    int delayMs;
    bool refused;       // nothing listens
    const char* state;  // label shown, "" for none
    // The exact light calls expected right after the answer; an empty list means that the LED is
    // not touched.
    std::vector<std::string> lights;
    // Whether the LED goes on changing while the result is shown.
    bool blinks;
};

class URLKeyResults : public URLKeyTest, public ::testing::WithParamInterface<ResultCase> {};

// Follows one answer along the virtual clock: the result at 0 ms, two blink steps at 300 and 600
// ms, the end of the state at 5000 ms, then 2000 ms of silence.
TEST_P(URLKeyResults, ShowTheAnswerUntilTheStateTimerEnds) {
    const ResultCase& c = GetParam();
    ASSERT_TRUE(m_server.isRunning());
    phonetest::FixtureRule rule;
    rule.path = "/ping";
    rule.status = c.status;
    rule.truncate = c.truncate;
    rule.delayMs = c.delayMs;
    if (c.truncate) rule.withBody("partial answer");
    if (c.status == 401) rule.user = "someone";
    m_server.setRule(rule);
    // The timeout case delays its reply by 3000 ms, far beyond these limits, so its status 200
    // never counts.
    if (c.delayMs > 0) TaskAction_SetTransferTimeouts(200, 300);
    const std::string url = c.refused ? "http://127.0.0.1:1/ping" : m_server.url("/ping");
    CProkeyURL* key = LoadUrl(url);
    ASSERT_NE(key, nullptr);
    PressAndSettle(key);
    EXPECT_EQ(LightCalls(), c.lights);
    if (*c.state) {
        EXPECT_EQ(RefreshLabels(), std::vector<std::string>{c.state});
        EXPECT_TRUE(key->IsStateShown());
        EXPECT_FALSE(key->OnKeyPress());  // refused while the result shows
    } else {
        EXPECT_TRUE(RefreshLabels().empty());
    }
    // Drops the calls already checked, so that the next comparison sees the blinking alone.
    keyuitest::clear();
    orl::advanceClock(300);
    orl::advanceClock(300);
    // Each 300 ms step gives an "off" and one light call, and the light alternates between 1/2/2
    // and 0/2/2.
    const std::vector<std::string> blinking = {"off", "1/2/2", "off", "0/2/2"};
    EXPECT_EQ(LightCalls(), c.blinks ? blinking : std::vector<std::string>{});
    keyuitest::clear();
    // 600 ms have passed, so these 4400 ms bring the clock to exactly 5000 ms, when the label
    // falls back to "URL".
    orl::advanceClock(5000 - 600);
    if (*c.state) {
        EXPECT_EQ(RefreshLabels(), std::vector<std::string>{"URL"});
        EXPECT_FALSE(key->IsStateShown());
        const std::vector<std::string> lights = LightCalls();
        ASSERT_FALSE(lights.empty());
        // Only the last call is compared, because a blinking case adds many others on the way
        // here.
        EXPECT_EQ(lights.back(), "off");
    }
    // Nothing runs on after the state ended.
    keyuitest::clear();
    // For the blinking cases this also shows that the blink timer ended together with the state.
    orl::advanceClock(2000);
    EXPECT_TRUE(LightCalls().empty());
}

// A status of 200 is not enough for success: the cut-short body counts as a failure and blinks
// like a refused connection or a 500. The timeout has its own label and a steady light, and
// refused credentials show nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Answers, URLKeyResults,
    ::testing::Values(
        ResultCase{"ok", 200, false, 0, false, "Net available", {"off", "1/2/2"}, false},
        ResultCase{"credentialsRefused", 401, false, 0, false, "", {}, false},
        ResultCase{"connectFailed", 0, false, 0, true, "Net unknow", {"off", "0/2/2"}, true},
        ResultCase{"timeout", 200, false, 3000, false, "Net unavailable", {"off", "0/2/2"}, false},
        ResultCase{"cutShort", 200, true, 0, false, "Net unknow", {"off", "0/2/2"}, true},
        ResultCase{"httpError", 500, false, 0, false, "Net unknow", {"off", "0/2/2"}, true}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// A value that already names its scheme keeps it (the old rule sent
// "https://x" as "http://https://x"); only http and https are fetched.
TEST(URLKeyScheme, AValueKeepsItsSchemeAndOnlyHttpIsFetched) {
    const struct {
        const char* value;
        const char* url;
    } cases[] = {
        {"10.0.0.1/ping", "http://10.0.0.1/ping"},
        {"http://h/p", "http://h/p"},
        {"https://h/p", "https://h/p"},
        {"host:8080/a?b=http://x", "http://host:8080/a?b=http://x"},
        {"ftp://h/file", ""},
        {"file:///etc/passwd", ""},
        {"javascript://x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CProkeyURL::RequestUrl(c.value), c.url) << c.value;
}

// The press itself reports the refusal, so there is no transfer to wait for.
TEST_F(URLKeyTest, OtherSchemesAndEmptyValuesAreNotFetched) {
    Load({Item(17, "value=\"ftp://127.0.0.1/x\" line=\"0\""), Item(17, "value=\"\" line=\"0\"")});
    EXPECT_FALSE(KeyAt<CProkeyURL>(0)->OnKeyPress());
    EXPECT_FALSE(KeyAt<CProkeyURL>(1)->OnKeyPress());
    EXPECT_TRUE(m_server.requests().empty());
}

// The refused connection is one of the blinking results, so both the blink and the state timer are
// running when the key goes. The pointer must not be used after Clear, and 6000 ms reach past the
// moment when the state would have ended.
TEST_F(URLKeyTest, AKeyGoingAwayStopsItsTimers) {
    CProkeyURL* key = LoadUrl("http://127.0.0.1:1/ping");
    PressAndSettle(key);
    m_module.Clear();
    keyuitest::clear();
    orl::advanceClock(6000);
    EXPECT_TRUE(keyuitest::calls().empty());
}

}  // namespace
