/*
 * Sends feature sync notifications the way the SIP side does and checks what they change in DND,
 * forwarding and the call centre. A test posts an XML body and pumps the message queue, then reads
 * the results from two records: the captured log for DND and forwarding, and the UI notifications
 * for agent states. Effects() turns both into short call-like strings, so a table row can list all
 * it expects and an empty list means that nothing got through. The switch and the accounts are set
 * before the manager is created, and the manager is released before the base fixture is torn down.
 */
#include <fstream>
#include <sstream>

#include "FeatureFixture.h"
#include "SundryFeatureSync.h"
#include "src/FeatureSyncManager.h"

namespace {

// Opened as binary so that the bytes reach the parser unchanged. A missing or empty file fails
// here under its own name, instead of looking like an ignored notification later.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(PHONE_TEST_DATA_DIR) + "/feature_sync/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

class SyncEventTest : public FeatureFixture {
protected:
    // Accounts 0 and 2 are the ones the event table uses. GetInstance() is called for its effect
    // alone, so that the manager exists before the first notification is sent.
    void SetUp() override {
        FeatureFixture::SetUp();
        configParser_SetConfigInt("BroadsoftFeatureKeySync", 1);
        AddAccount(0);
        AddAccount(2);
        NS_SUNDRY::CFeatureSyncManager::GetInstance();
    }

    void TearDown() override {
        // Undone in the reverse order of SetUp, while the state of the base fixture is still
        // there.
        NS_SUNDRY::CFeatureSyncManager::ReleaseInstance();
        FeatureFixture::TearDown();
    }

    // Rebuilds the calls from the log lines of module 29, in the order they were logged. sscanf
    // returns how many numbers it read, so 2 or 4 means that the line matched. For example, "FWD:
    // server state [line=0, type=2, on=1, rings=5]" becomes fwd_SyncForwardData(0,2,1,5,'200') if
    // the element holds 200.
    static std::vector<std::string> DivertCalls() {
        std::vector<std::string> out;
        for (const applog::Line& line : applog::captured()) {
            if (line.module != 29) continue;
            int l = 0, t = 0, on = 0, rings = 0;
            if (sscanf(line.text.c_str(), "DND: server state [line=%d, on=%d]", &l, &on) == 2) {
                out.push_back("dnd_SyncDNDData(" + std::to_string(l) + "," + std::to_string(on) +
                              ")");
            } else if (sscanf(line.text.c_str(),
                              "FWD: server state [line=%d, type=%d, on=%d, rings=%d]", &l, &t, &on,
                              &rings) == 4) {
                // The log line has no target, so it is read from the element now. After several
                // events for one line and type, every entry would show the last target.
                const FWDElem* elem = fwd_GetFWDElemData(l, static_cast<ForwardType>(t));
                out.push_back("fwd_SyncForwardData(" + std::to_string(l) + "," + std::to_string(t) +
                              "," + std::to_string(on) + "," + std::to_string(rings) + ",'" +
                              (elem != nullptr ? elem->m_strTarget : "?") + "')");
            }
        }
        return out;
    }

    // Pumping until idle lets the effects be checked as soon as this returns.
    static void Notify(int account, const std::string& body) {
        acctest::sendFromSip(PHONE_MSG_FEATURE_SYNC_NOTIFY, static_cast<WPARAM>(account), 0, body);
        orl::pumpUntilIdle();
    }

    // What reached the forward library (as it logs each server state it is
    // given, with the target it then holds) and the UI, in order of kind.
    static std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const std::string& call : DivertCalls()) out.push_back(call);
        for (const orl::AppNotification& n : orl::notifications()) {
            if (n.msg != ACD_STATUS_SYNC) continue;
            std::string data(n.data.begin(), n.data.end());
            // The text must hold exactly one NUL, as its last byte: "Lunch" arrives as 6 bytes
            // with the NUL at index 5. A NUL further inside or none at all adds a marker that
            // makes the comparison with the row fail.
            bool terminated =
                !data.empty() && data.back() == '\0' && data.find('\0') == data.size() - 1;
            out.push_back("ACD(" + std::to_string(n.wParam) + "," + std::to_string(n.lParam) +
                          ",'" + data.substr(0, data.empty() ? 0 : data.size() - 1) + "'" +
                          (terminated ? "" : " unterminated") + ")");
        }
        return out;
    }
};

// An empty effects list is a check of its own: it demands that the body changed nothing.
struct EventCase {
    const char* fixture;
    int account;
    std::vector<std::string> effects;
    const char* log;  // a line that must be logged, or ""
};

class EventFixtureTest : public SyncEventTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventFixtureTest, AppliedOrRefused) {
    const EventCase& c = GetParam();
    Notify(c.account, Fixture(c.fixture));
    EXPECT_EQ(Effects(), c.effects);
    if (c.log[0] != '\0') {
        EXPECT_TRUE(Logged(c.log)) << c.log;
    }
    // Holds for refused bodies too, so the log shows what arrived in either case.
    EXPECT_TRUE(Logged("[ForwardSync] Parse Sync XML Data: ["));
}

// Refused DND values name no log line, while refused forward events name the step that failed. The
// huge ring count is expected as 2147483647, the largest 32-bit int, and not as a wrapped negative
// number. agent_logged_on.xml has no effect in this list because it notifies no UI; its own test
// below counts the call it makes instead.
const EventCase kEvents[] = {
    {"dnd_on.xml", 0, {"dnd_SyncDNDData(0,1)"}, ""},
    {"dnd_off.xml", 2, {"dnd_SyncDNDData(2,0)"}, ""},
    {"dnd_upper_true.xml", 0, {"dnd_SyncDNDData(0,1)"}, ""},
    {"dnd_yes.xml", 0, {}, ""},
    {"dnd_missing.xml", 0, {}, ""},
    {"fwd_busy_on.xml", 0, {"fwd_SyncForwardData(0,2,1,5,'200')"}, ""},
    {"fwd_always_on.xml", 2, {"fwd_SyncForwardData(2,1,1,5,'8002')"}, ""},
    {"fwd_noans_rings.xml", 0, {"fwd_SyncForwardData(0,4,1,3,'300')"}, ""},
    {"fwd_noans_no_rings.xml", 0, {"fwd_SyncForwardData(0,4,1,0,'300')"}, ""},
    {"fwd_noans_rings_text.xml", 0, {"fwd_SyncForwardData(0,4,0,4,'300')"}, ""},
    {"fwd_noans_rings_huge.xml", 0, {"fwd_SyncForwardData(0,4,0,2147483647,'')"}, ""},
    {"fwd_off_no_target.xml", 0, {"fwd_SyncForwardData(0,2,0,5,'')"}, ""},
    {"fwd_bad_type_case.xml", 0, {}, "[ForwardSync] Failed to get forward type.\n"},
    {"fwd_bad_status.xml", 0, {}, "[ForwardSync] Failed to get forward status.\n"},
    {"fwd_on_empty_target.xml", 0, {}, "[ForwardSync] Unexpected empty number.\n"},
    {"agent_ready.xml", 2, {"ACD(2,1,'')"}, ""},
    {"agent_not_ready_reason.xml", 0, {"ACD(0,2,'Lunch')"}, ""},
    {"agent_not_ready_plain.xml", 0, {"ACD(0,2,'')"}, ""},
    {"agent_not_ready_partial.xml", 0, {"ACD(0,2,'')"}, ""},
    {"agent_logged_off.xml", 0, {"ACD(0,0,'')"}, ""},
    {"agent_wrap_up.xml", 0, {"ACD(0,3,'Wrap Up')"}, ""},
    {"agent_logged_on.xml", 0, {}, ""},
    {"two_events.xml", 0, {"dnd_SyncDNDData(0,1)", "fwd_SyncForwardData(0,1,0,5,'')"}, ""},
    {"unknown_and_dnd.xml", 0, {"dnd_SyncDNDData(0,0)"}, ""},
    {"truncated.xml", 0, {}, "[ForwardSync] Refused sync data: "},
    {"not_xml.xml", 0, {}, "[ForwardSync] Refused sync data: "},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, EventFixtureTest, ::testing::ValuesIn(kEvents),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                             std::string name = info.param.fixture;
                             // A dot is not allowed in a test name, so "dnd_on.xml" is cut to
                             // "dnd_on".
                             return name.substr(0, name.find('.'));
                         });

TEST_F(SyncEventTest, TwoEventsAreAppliedInDocumentOrder) {
    Notify(0, Fixture("two_events.xml"));
    std::vector<std::string> order;
    // Only the part before the bracket is kept, since the order matters here and not the
    // arguments.
    for (const std::string& call : DivertCalls()) order.push_back(call.substr(0, call.find('(')));
    EXPECT_EQ(order, (std::vector<std::string>{"dnd_SyncDNDData", "fwd_SyncForwardData"}));
    // Looks at the DND state itself, as the strings above only prove what was logged.
    EXPECT_EQ(dnd_IsDNDOn(0), 1) << "applied";
}

TEST_F(SyncEventTest, LoggedOnAgentRunsTheCallCentreAfterLogin) {
    Notify(0, Fixture("agent_logged_on.xml"));
    EXPECT_EQ(acctest::acdAfterLoginCalls(), 1);
    EXPECT_TRUE(orl::notifications().empty());
}

TEST_F(SyncEventTest, ForbiddenFeaturesIgnoreTheServer) {
    configParser_SetConfigInt("DndForbidden", 1);
    configParser_SetConfigInt("ForwardForbidden", 1);
    // The managers take the two settings over when they reload, so this has to follow the changes
    // above. The body is the one that is applied in full by the test on document order.
    CDNDMng::GetInstance()->ReloadAdvConfig();
    CFWDMng::GetInstance()->ReloadAdvConfig();
    Notify(0, Fixture("two_events.xml"));
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(Logged("[DNDSync] Ignore dnd sync when forbidden!\n"));
    EXPECT_TRUE(Logged("[ForwardSync] Ignore forward sync when forbidden!\n"));
}

TEST_F(SyncEventTest, NotificationsNeedTheSwitchAndAnActiveAccount) {
    // Three ways of not being active: account 3 failed to register, account 4 is registered but
    // added with false, and account 5 was never added.
    AddAccount(3, "pbx.example.test", LS_REGISTER_FAILED);
    AddAccount(4, "pbx.example.test", LS_REGISTERED, false);
    std::string body = Fixture("dnd_on.xml");
    Notify(3, body);
    Notify(4, body);
    Notify(5, body);
    EXPECT_TRUE(Effects().empty());
    // The manager is not created again, so the new value has to count from the next notification
    // on.
    configParser_SetConfigInt("BroadsoftFeatureKeySync", 2);
    Notify(0, body);
    EXPECT_TRUE(Effects().empty());
    // Covers all four notifications so far: they are dropped before their body is even logged.
    EXPECT_FALSE(Logged("[ForwardSync] Parse Sync XML Data"));
    configParser_SetConfigInt("BroadsoftFeatureKeySync", 1);
    // The same body works with the switch back at 1, which proves that it was not the reason for
    // the earlier silence.
    Notify(0, body);
    EXPECT_EQ(Effects(), std::vector<std::string>{"dnd_SyncDNDData(0,1)"});
}

TEST_F(SyncEventTest, NotificationWithoutDataIsDropped) {
    // Both forms of emptiness are sent: a message without data, and one with an empty text.
    acctest::sendFromSip(PHONE_MSG_FEATURE_SYNC_NOTIFY, 0, 0);
    acctest::sendFromSip(PHONE_MSG_FEATURE_SYNC_NOTIFY, 0, 0, std::string(), true);
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged("[ForwardSync] Ignore empty sync data.\n"));
    EXPECT_TRUE(Effects().empty());
}

TEST_F(SyncEventTest, BodyWithoutItsNulEndsAtTheBlock) {
    std::string body = Fixture("dnd_on.xml");
    acctest::sendFromSip(PHONE_MSG_FEATURE_SYNC_NOTIFY, 0, 0, body, false);
    orl::pumpUntilIdle();
    EXPECT_EQ(Effects(), std::vector<std::string>{"dnd_SyncDNDData(0,1)"});
}

TEST_F(SyncEventTest, TextAfterTheNulIsNotRead) {
    // The NUL is built with a count because a "\0" literal would be taken as an empty string. Both
    // halves are complete documents with opposite states, so the result shows which one was read.
    std::string body = Fixture("dnd_off.xml") + std::string(1, '\0') + Fixture("dnd_on.xml");
    acctest::sendFromSip(PHONE_MSG_FEATURE_SYNC_NOTIFY, 0, 0, body, true);
    orl::pumpUntilIdle();
    EXPECT_EQ(Effects(), std::vector<std::string>{"dnd_SyncDNDData(0,0)"});
}

TEST_F(SyncEventTest, WhatIsLoggedOfALongBodyIsBounded) {
    // The padding makes the body far longer than a log line may be, but the event must still be
    // applied.
    std::string body = "<DoNotDisturbEvent><doNotDisturbOn>true</doNotDisturbOn><pad>" +
                       std::string(100000, 'x') + "</pad></DoNotDisturbEvent>";
    Notify(0, body);
    EXPECT_EQ(Effects(), std::vector<std::string>{"dnd_SyncDNDData(0,1)"});
    bool found = false;
    for (const applog::Line& line : applog::captured()) {
        if (line.text.find("[ForwardSync] Parse Sync XML Data: [") == std::string::npos) continue;
        found = true;
        EXPECT_LT(line.text.size(), 1024u);
    }
    // Without this the loop would pass if the line had not been logged at all.
    EXPECT_TRUE(found);
}

}  // namespace
