/*
 * Checks how the backlight resource becomes a list of events: their order, the values read, which
 * elements are dropped and which times are replaced by -1 for no time-out. Most cases install a
 * fixture at the resource path and load it from there, while broken documents are passed as memory
 * buffers. The log lines are checked too, since they are the only trace of a dropped element.
 */
#include "BackLightTestBase.h"

namespace {

class BackLightParseTest : public BackLightTestBase {};

TEST_F(BackLightParseTest, ReadsTheEventsInFileOrder) {
    InstallFixture("backLight.xml", BACKLIGHT_RESOURCE_PATH);
    BackLightEventParse events;
    ASSERT_TRUE(events.LoadEventData());
    // Asserted rather than expected, because front() on an empty list is undefined.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events.front().type, BACK_LIGHT_RESET);
    BackLightEvent talk = events.GetEventDataByType(BACK_LIGHT_TALK);
    EXPECT_EQ(talk.priority, 1);
    EXPECT_EQ(talk.initlight, 1);
    EXPECT_EQ(talk.time, 0);
    // The value -1 means no time-out, whereas the 0 read for "talk" above is an ordinary time
    // value that is kept.
    EXPECT_EQ(events.GetEventDataByType(BACK_LIGHT_LIGHTEN).time, -1);
}

// One bad element does not fail the load: it still returns true, and the good elements keep their
// file order. Both "forwardcall" entries stay, so the parser does not remove duplicates.
TEST_F(BackLightParseTest, EventsFailingTheCheckAreDropped) {
    InstallFixture("backLight_checks.xml", BACKLIGHT_RESOURCE_PATH);
    BackLightEventParse events;
    ASSERT_TRUE(events.LoadEventData());
    std::vector<BACK_LIGHT_TYPE> types;
    for (const BackLightEvent& event : events) types.push_back(event.type);
    // nosuch (type 0), account (time -2), talk (initlight -1), network
    // (priority -1) are dropped; "other" reads a missing priority and time as 0.
    EXPECT_EQ(types, (std::vector<BACK_LIGHT_TYPE>{BACK_LIGHT_RESET, BACK_LIGHT_LIGHTEN,
                                                   BACK_LIGHT_MISSCALL, BACK_LIGHT_FORWARDCALL,
                                                   BACK_LIGHT_FORWARDCALL}));
    BackLightEvent lighten = events.GetEventDataByType(BACK_LIGHT_LIGHTEN);
    EXPECT_EQ(lighten.priority, 0);
    EXPECT_EQ(lighten.time, 0);
    EXPECT_TRUE(LoggedAny("BackLightEventParse::StringToType string error!"));
    EXPECT_TRUE(LoggedAny("BackLightEventParse::LoadEventData file data error"));
}

// Unlike a time of -2, which drops the event, -5 and 999999999 keep the event and turn its time
// into -1. The second value is about 11.5 days in milliseconds, far above the 24 h limit.
TEST_F(BackLightParseTest, NegativeOrAbsurdTimesAreRefusedForNoTimeout) {
    InstallFixture("backLight_checks.xml", BACKLIGHT_RESOURCE_PATH);
    BackLightEventParse events;
    ASSERT_TRUE(events.LoadEventData());
    EXPECT_EQ(events.GetEventDataByType(BACK_LIGHT_MISSCALL).time, -1);
    // The first forwardcall (999999999 ms) is the one looked up.
    BackLightEvent forward = events.GetEventDataByType(BACK_LIGHT_FORWARDCALL);
    // The priority shows which of the two "forwardcall" entries the lookup returned.
    EXPECT_EQ(forward.priority, 2);
    EXPECT_EQ(forward.time, -1);
    EXPECT_TRUE(Logged(BACKLIGHT_LOG_MODULE, "event 6 has time -5, no time-out used"));
    EXPECT_TRUE(Logged(BACKLIGHT_LOG_MODULE, "event 7 has time 999999999, no time-out used"));

    // In use: the screen stays at the event's level, no timer.
    backlight_Init();
    backlight_RegisterEvent(BACK_LIGHT_MISSCALL, true);
    // Raising "misscall" must also leave no timer running from the "reset" event that
    // backlight_Init applied.
    EXPECT_FALSE(BackLightManager::GetInstance()->IsTimerRunning());
}

TEST_F(BackLightParseTest, UnusableDocuments) {
    BackLightEventParse events;
    // No fixture is installed in this test, so the file load itself fails.
    EXPECT_FALSE(events.LoadEventData());
    EXPECT_TRUE(LoggedAny("BackLightEventParse::LoadEventData load file error!"));
    // Well-formed, but with a root other than "backlight": the event inside must not be picked up.
    const std::string wrongRoot = "<light><event eventname=\"reset\"/></light>";
    EXPECT_FALSE(events.LoadEventBuffer(wrongRoot.data(), wrongRoot.size()));
    EXPECT_TRUE(LoggedAny("BackLightEventParse::LoadEventData find root node error!"));
    EXPECT_TRUE(events.empty());
    // Ends in the middle of an attribute, so the document cannot be parsed at all.
    const std::string truncated = "<backlight><event eventname=\"reset\" priority=";
    EXPECT_FALSE(events.LoadEventBuffer(truncated.data(), truncated.size()));
}

// Names match by exact case, so "Reset" is as unknown as the empty name.
TEST_F(BackLightParseTest, TypeNames) {
    struct Name {
        const char* name;
        BACK_LIGHT_TYPE type;
    } names[] = {{"reset", BACK_LIGHT_RESET},     {"account", BACK_LIGHT_ACCOUNT},
                 {"talk", BACK_LIGHT_TALK},       {"network", BACK_LIGHT_NETWORK},
                 {"lighten", BACK_LIGHT_LIGHTEN}, {"misscall", BACK_LIGHT_MISSCALL},
                 {"forwardcall", BACK_LIGHT_FORWARDCALL}, {"Reset", BACK_LIGHT_UNKNOWN},
                 {"", BACK_LIGHT_UNKNOWN}};
    for (const Name& n : names) EXPECT_EQ(BackLightEventParse::StringToType(n.name), n.type) << n.name;
}

}  // namespace

namespace {

// The shipped sample has to list all seven types in the order of their numbers.
TEST_F(BackLightParseTest, SampleResourceHasEveryEventOnce) {
    InstallSample(BACKLIGHT_RESOURCE_PATH);
    BackLightEventParse events;
    ASSERT_TRUE(events.LoadEventData());
    ASSERT_EQ(events.size(), 7u);
    // Counts up from "reset", so a missing, repeated or misplaced event breaks the comparison at
    // its position.
    int type = BACK_LIGHT_RESET;
    for (const BackLightEvent& event : events) EXPECT_EQ(event.type, type++);
}

}  // namespace
