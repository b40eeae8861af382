/*
 * Checks how the lamp resource becomes a map from event type to lamp, priority and times. The
 * parser finds the type by the event's name and turns the attributes into numbers, so the two
 * helpers for names and numbers are tested on their own as well. Parsing needs no running lamps: a
 * test installs a fixture, or leaves it out, and calls the parser directly.
 */
#include "EventParser.h"
#include "GlowbarTestBase.h"

using namespace glowbar;

namespace {

class ParserTest : public GlowbarTestBase {};

TEST_F(ParserTest, ReadsEveryEventOfTheResource) {
    InstallFixture("Glowbar.xml", GLOWBAR_RESOURCE_PATH);
    tEventMap map;
    ASSERT_TRUE(CEventParser::Parse(GLOWBAR_RESOURCE_PATH, map));
    EXPECT_EQ(map.size(), 34u);
    const tEventUnit& incall = map.at(LAMP_EVENT_INCALL);
    EXPECT_EQ(incall.priority, 2);
    EXPECT_EQ(incall.lightTime, 250);
    EXPECT_EQ(incall.darkTime, 750);
    EXPECT_EQ(incall.LampID, 0);
    // Types and lamps run in opposite order: red keys 1 to 10 have types 9 to 18 but lamps 11 to
    // 20, green keys have types 19 to 28 but lamps 1 to 10.
    EXPECT_EQ(map.at(static_cast<LAMP_EVENTTYPE>(18)).LampID, 20);  // ProkeyRed10
    EXPECT_EQ(map.at(static_cast<LAMP_EVENTTYPE>(19)).LampID, 1);   // ProkeyGreen1
    EXPECT_EQ(map.count(LAMP_EVENT_POWERDOWN), 0u);
}

TEST_F(ParserTest, FirstOccurrenceWinsAndEveryElementAfterTheFirstEventCounts) {
    InstallFixture("Glowbar_odd.xml", GLOWBAR_RESOURCE_PATH);
    tEventMap map;
    ASSERT_TRUE(CEventParser::Parse(GLOWBAR_RESOURCE_PATH, map));
    // The "lamp" element before the first "event" is not read.
    EXPECT_EQ(map.count(LAMP_EVENT_MUTE), 0u);
    // A later element for the same event does not overwrite these values.
    EXPECT_EQ(map.at(LAMP_EVENT_TALKING).LampID, 0);
    EXPECT_EQ(map.at(LAMP_EVENT_TALKING).priority, 5);
    // "other" after the first "event" is an event too.
    EXPECT_EQ(map.at(LAMP_EVENT_SPEAKER).lightTime, 400);
    // Missing and non-numeric attributes read -1; a leading number is taken.
    const tEventUnit& headset = map.at(LAMP_EVENT_HEADSET);
    EXPECT_EQ(headset.priority, -1);
    EXPECT_EQ(headset.lightTime, -1);
    EXPECT_EQ(headset.darkTime, -1);
    EXPECT_EQ(headset.LampID, 7);
    // Unknown and wrongly cased names are skipped.
    EXPECT_EQ(map.size(), 3u);
}

TEST_F(ParserTest, UnusableResourceLeavesNoEventsAndReportsIt) {
    tEventMap map;
    // No fixture is installed yet, so this is the case of a missing file.
    EXPECT_FALSE(CEventParser::Parse(GLOWBAR_RESOURCE_PATH, map));
    EXPECT_TRUE(map.empty());
    InstallFixture("Glowbar_noevent.xml", GLOWBAR_RESOURCE_PATH);
    EXPECT_FALSE(CEventParser::Parse(GLOWBAR_RESOURCE_PATH, map));
    EXPECT_TRUE(map.empty());
    // The text breaks off inside a tag, so it is not well-formed XML.
    const std::string garbage = "<glowbar><event eventname=\"Mute\"";
    EXPECT_FALSE(CEventParser::ParseBuffer(garbage.data(), garbage.size(), map));
    int errors = 0;
    for (const applog::Line& line : applog::captured())
        if (line.module == GLOWBAR_LOG_MODULE && line.level == 3) ++errors;
    // One error line for each of the three failures: missing file, no event, broken text.
    EXPECT_EQ(errors, 3);
}

TEST_F(ParserTest, NamesAndNumbers) {
    // Neither a parse nor glowbar_Init runs in this test, so the name table is set up before the
    // lookups.
    _InitKmap();
    struct Name {
        const char* name;
        int type;
    } names[] = {{"InCall", 1},         {"abnormalNetwork", 7}, {"ProkeyRed1", 9},
                 {"ProkeyRed10", 18},   {"ProkeyGreen1", 19},   {"ProkeyGreen10", 28},
                 {"speaker", 29},       {"PowerOn", 30},        {"Custom", 33},
                 {"SetupAutopFinish", 36}, {"incall", 0},       {"", 0}};
    // Names match with their exact case: "InCall" gives 1, while "incall" gives 0, the answer for
    // an unknown name.
    for (const Name& n : names) EXPECT_EQ(_GetEventTypeByStr(n.name), n.type) << n.name;

    struct Number {
        const char* text;
        int value;
    } numbers[] = {{nullptr, -1}, {"", -1}, {"abc", -1}, {"12x", 12}, {"-5", -5}, {" 7", 7}};
    // Text without a leading number gives -1; "12x" stops at the letter and gives 12.
    for (const Number& n : numbers) EXPECT_EQ(_StrToInt(n.text), n.value) << (n.text ? n.text : "null");
}

}  // namespace

namespace {

TEST_F(ParserTest, SampleResourceConfiguresEveryEvent) {
    InstallSample(GLOWBAR_RESOURCE_PATH);
    tEventMap map;
    ASSERT_TRUE(CEventParser::Parse(GLOWBAR_RESOURCE_PATH, map));
    // The sample configures two events more than the 34 of the test fixture.
    EXPECT_EQ(map.size(), 36u);
}

}  // namespace
