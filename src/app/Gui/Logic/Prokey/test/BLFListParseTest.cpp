// The BLF-list notification body: members, their dialog states, concurrent
// calls, park documents and bodies that are cut short or malformed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "BLFListParse.h"
#include "LocalFileOperation.h"
#include "PhoneTempRoot.h"
#include "TaskAction.h"
#include "app_log.h"
#include "orl_testing.h"

namespace {

// Binary mode keeps the CRLF pairs of the sample intact on each platform. A file that cannot be
// opened gives an empty string and no error, so the full-sample test asserts that the body is not
// empty before it parses.
std::string Sample(const char* name) {
    std::ifstream in(std::string(PHONE_TEST_DATA_DIR) + "/blflist/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies the field into a std::string so that EXPECT_EQ compares the characters and not two
// pointers.
std::string S(const BLF_DATE::Text& t) { return static_cast<const char*>(t); }

// The list start tag is left open after its uri attribute. A caller adds either further attributes
// such as fullState and then the closing bracket, or the bracket alone, which makes the list a
// partial one.
const char kListHead[] =
    "Content-Type: application/rlmi+xml\r\n\r\n<?xml version=\"1.0\"?><list uri=\"sip:l@p\"";

// The attrs argument replaces the default entity as a whole, so a caller that only wants to add a
// namespace has to repeat the entity. The default names 2001, the single member that OneMember
// puts into its list.
std::string Dialog(const std::string& inner, const std::string& attrs = "entity=\"sip:2001@p\"") {
    return "Content-Type: application/dialog-info+xml\r\n\r\n<?xml version=\"1.0\"?>"
           "<dialog-info " +
           attrs + ">" + inner + "</dialog-info>\r\n";
}

// Whatever is passed as dialogs follows directly after the closing list tag. An empty string
// therefore gives a full list with no dialog document, and the member keeps its starting status of
// 3.
std::string OneMember(const std::string& dialogs) {
    return std::string(kListHead) +
           " fullState=\"true\"><resource uri=\"sip:2001@p\"><name>Bob</name></resource></list>" +
           dialogs;
}

class BLFListParseTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs without its temporary
    // root. Capture starts before the body runs, which lets a test look for log lines written by
    // its own Parse call.
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        applog::startCapture();
    }
    void TearDown() override { applog::stopCapture(); }
    PhoneTempRoot m_root;
    CBLFListParse m_parse;
};

TEST_F(BLFListParseTest, SampleBodyGivesMembersAndStatuses) {
    const std::string body = Sample("sample_full.txt");
    ASSERT_FALSE(body.empty());
    // Parse gets a pointer into this very string, so a parser that put terminators into the text
    // while reading would change it. The untouched copy makes such a write visible.
    const std::string copy = body;
    ASSERT_TRUE(m_parse.Parse(body.c_str()));
    EXPECT_EQ(body, copy) << "the body reads the same afterwards";
    EXPECT_EQ(m_parse.IfFullList(), 1);
    // One row per entry, in list order. Ann has two calls at once and so has two entries: the
    // first at index 1, the second at the end at index 4 and not next to the first. "BLF List" is
    // also the name that a member without a name element gets in the partial-update test.
    struct Want {
        const char *name, *number, *ext;
        int status;
        const char *display, *remote;
    } want[] = {{"Bob", "2001", "201", 1, "Carl", "3005"},
                {"Ann", "2002", "", 2, "Dora", "3006"},
                {"BLF List", "2003", "", 3, "", ""},
                {"Park", "2004", "", 21, "Fay", "3008"},
                {"Ann", "2002", "", 1, "Eve", "3007"}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        BLF_DATE* m = m_parse.GetInfo(i);
        // This has to be an ASSERT, because the lines below read through the pointer.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(S(m->name), want[i].name);
        EXPECT_EQ(S(m->number), want[i].number);
        EXPECT_EQ(S(m->extension), want[i].ext);
        EXPECT_EQ(m->status, want[i].status);
        EXPECT_EQ(S(m->remote_display), want[i].display);
        EXPECT_EQ(S(m->remote_number), want[i].remote);
    }
    // An index past either end gives null and is not an error. CutTable relies on this when it
    // counts members by walking up to the first null.
    EXPECT_EQ(m_parse.GetInfo(5), nullptr);
    EXPECT_EQ(m_parse.GetInfo(-1), nullptr);
    // Number 2002 has the entries 2 and 1. GetStatusLevel ranks 2 as level 0 and 1 as level 1, and
    // the lower level wins, so the single answer is 2.
    EXPECT_EQ(m_parse.GetStatus("2002"), 2) << "talking outranks ringing";
    // An unknown number gives 3, the same value that a member without any dialog has, so the
    // result does not tell the two apart.
    EXPECT_EQ(m_parse.GetStatus("9999"), 3);
    EXPECT_TRUE(applog::capturedContains(27, "TalkLogic:BLF list-Set all Key"));
}

TEST_F(BLFListParseTest, GetElementFindsTheFirstMemberOfANumber) {
    // Two resources share one uri on purpose: the lookup must return the earlier one, Bob, and not
    // the later Bob2.
    ASSERT_TRUE(m_parse.Parse(
        (std::string(kListHead) +
         " fullState=\"true\"><resource uri=\"sip:2001@p\"><name>Bob</name></resource>"
         "<resource uri=\"sip:2001@p\"><name>Bob2</name></resource>"
         "<resource uri=\"sip:2002@p\"><name>Ann</name></resource></list>")
            .c_str()));
    EXPECT_EQ(S(m_parse.GetElement("2001")->value->name), "Bob");
    EXPECT_EQ(S(m_parse.GetElement("2002")->value->name), "Ann");
    // A miss is reported as the end node of the list and not as null, so callers must compare with
    // end() before they read value.
    EXPECT_EQ(m_parse.GetElement("2003"), m_parse.m_listData.end());
    // A member put into the list from outside is found as well.
    BLF_DATE* extra = new BLF_DATE;
    extra->number = "2003";
    m_parse.m_listData.push_back(extra);
    EXPECT_EQ(m_parse.GetElement("2003")->value, extra);
    // After a release nothing is found, and a new list is found anew.
    m_parse.Release();
    EXPECT_EQ(m_parse.GetElement("2001"), m_parse.m_listData.end());
    ASSERT_TRUE(m_parse.Parse(OneMember("").c_str()));
    EXPECT_EQ(S(m_parse.GetElement("2001")->value->name), "Bob");
}

TEST_F(BLFListParseTest, WithoutFullStateTheListIsAPartialUpdate) {
    // The list tag is closed without a fullState attribute, and the resource has no name. The test
    // thus also shows the defaults of a bare member: name "BLF List" and status 3.
    ASSERT_TRUE(
        m_parse.Parse((std::string(kListHead) + "><resource uri=\"sip:2001@p\"/></list>").c_str()));
    EXPECT_EQ(m_parse.IfFullList(), 0);
    ASSERT_NE(m_parse.GetInfo(0), nullptr);
    EXPECT_EQ(S(m_parse.GetInfo(0)->name), "BLF List");
    EXPECT_EQ(m_parse.GetInfo(0)->status, 3);
    EXPECT_TRUE(applog::capturedContains(27, "TalkLogic:BLF list-Only Update"));
}

// One row of the translation: the state text and the optional direction go in, the member's
// expected status comes out.
struct StateCase {
    const char* state;
    const char* direction;  // null: no attribute
    int status;
};

// Each row runs as a test of its own with a new fixture, so no status is carried over from the row
// before.
class TranslateTable : public BLFListParseTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(TranslateTable, DialogStateGivesTheStatus) {
    const StateCase& c = GetParam();
    std::string dialog = "<dialog id=\"1\"";
    // The attribute is written only for a non-null direction. Appending a null pointer to a
    // std::string is undefined, and an empty attribute would be a different input from a missing
    // one.
    if (c.direction) dialog += std::string(" direction=\"") + c.direction + "\"";
    dialog += std::string("><state>") + c.state + "</state></dialog>";
    ASSERT_TRUE(m_parse.Parse(OneMember(Dialog(dialog)).c_str()));
    EXPECT_EQ(m_parse.GetInfo(0)->status, c.status);
}

// The direction matters for "early": initiator gives 20, while recipient or no attribute gives 1.
// "trying" from the initiator is 2 all the same. State names are compared with their case, so
// "Confirmed" ends at 3 just as the unlisted "ringing" does. The ended states give 0, which
// differs from the starting value 3.
INSTANTIATE_TEST_SUITE_P(
    States, TranslateTable,
    ::testing::Values(StateCase{"confirmed", nullptr, 2}, StateCase{"trying", "initiator", 2},
                      StateCase{"terminated", nullptr, 0}, StateCase{"idle", nullptr, 0},
                      StateCase{"unavailable", nullptr, 3}, StateCase{"early", nullptr, 1},
                      StateCase{"early", "recipient", 1}, StateCase{"early", "initiator", 20},
                      StateCase{"proceeding", "initiator", 20}, StateCase{"Confirmed", nullptr, 3},
                      StateCase{"ringing", nullptr, 3}));

TEST_F(BLFListParseTest, ConfirmedWithoutLocalIsParkedOnlyInAParkDocument) {
    // Both parsers read this same dialog, which has no local element. Only the namespace on the
    // surrounding document differs, so the namespace alone decides between 21 and 2.
    const std::string dialog = "<dialog id=\"1\"><state>confirmed</state></dialog>";
    ASSERT_TRUE(m_parse.Parse(OneMember(Dialog(dialog,
                                               "xmlns:bw=\"http://schema.broadsoft.com/callpark\" "
                                               "entity=\"sip:2001@p\""))
                                  .c_str()));
    EXPECT_EQ(m_parse.GetInfo(0)->status, 21);
    // A second parser keeps the members and statuses of the first body out of this half of the
    // test.
    CBLFListParse other;
    ASSERT_TRUE(other.Parse(OneMember(Dialog(dialog)).c_str()));
    EXPECT_EQ(other.GetInfo(0)->status, 2);
}

TEST_F(BLFListParseTest, EntityWithoutSipTakesTheNumberFromTheLocalIdentity) {
    const std::string dialog =
        "<dialog id=\"1\"><state>confirmed</state><local><identity>sip:2001@p</identity>"
        "</local></dialog>";
    // The entity has no sip address to match, so 2001 can only come from the identity inside
    // local. Without that fallback the dialog would find no member and the status would stay 3.
    ASSERT_TRUE(m_parse.Parse(OneMember(Dialog(dialog, "entity=\"tel:2001\"")).c_str()));
    EXPECT_EQ(m_parse.GetInfo(0)->status, 2);
}

TEST_F(BLFListParseTest, ADialogOfANonMemberOrWithoutStateChangesNothing) {
    // The first dialog is complete but belongs to 7777, which is not in the list. The second
    // belongs to 2001 but has no state.
    ASSERT_TRUE(m_parse.Parse(OneMember(Dialog("<dialog id=\"1\"><state>confirmed</state></dialog>",
                                               "entity=\"sip:7777@p\"") +
                                        Dialog("<dialog id=\"2\"/>"))
                                  .c_str()));
    EXPECT_EQ(m_parse.GetInfo(0)->status, 3);
    // A dialog only updates members named by the list document; the one for 7777 must not add an
    // entry.
    EXPECT_EQ(m_parse.GetInfo(1), nullptr);
}

// Bodies without a list document, or cut short anywhere: refused or read only
// as far as they go.
struct CutCase {
    // Also used as the suffix of the generated test name, so it must be unique in the table and
    // hold only letters, digits or underscores.
    const char* name;
    std::string body;
    bool parsed;
    int members;
    int status;  // of member 0 when there is one
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of CutCase.
// Without it a failure would print the raw bytes of the struct in place of the row's name.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutTable : public BLFListParseTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutTable, ShortBodiesAreRefusedOrReadAsFarAsTheyGo) {
    const CutCase& c = GetParam();
    // EXPECT and not ASSERT, so that the member count is checked as well if the result differs. A
    // refused body must also leave the list empty.
    EXPECT_EQ(m_parse.Parse(c.body.c_str()), c.parsed);
    int n = 0;
    while (m_parse.GetInfo(n) != nullptr) ++n;
    EXPECT_EQ(n, c.members);
    // Rows with no member carry a status of 0 that means nothing, and member 0 would be null
    // there.
    if (n > 0) {
        EXPECT_EQ(m_parse.GetInfo(0)->status, c.status);
    }
}

// Used by two rows with opposite results: without the closing dialog-info tag the status stays 3,
// inside the complete document that follows a broken part it becomes 2.
const std::string kGoodDialog = "<dialog id=\"1\"><state>confirmed</state></dialog>";

// Damage is judged by where it lies. A missing list type, XML declaration or closing list tag
// refuses the whole body. Once the list has both its ends, damage further on costs only the dialog
// it touches: Parse returns true and the member stays at 3. In DialogTypeWithoutXml the first part
// has no document of its own, yet the next one is still read and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Cut, CutTable,
    ::testing::Values(
        CutCase{"Empty", "", false, 0, 0},
        CutCase{"NoListType", "<?xml version=\"1.0\"?><list></list>", false, 0, 0},
        CutCase{"NoXmlAfterType", "application/rlmi+xml <list></list>", false, 0, 0},
        CutCase{"NoListEnd", std::string(kListHead) + "><resource uri=\"sip:2001@p\"/>", false, 0,
                0},
        CutCase{"MalformedList", std::string(kListHead) + "><resource uri=\"sip:2001@p\"</list>",
                true, 1, 3},
        CutCase{"DialogWithoutEnd",
                OneMember("Content-Type: application/dialog-info+xml\r\n\r\n<?xml?>"
                          "<dialog-info entity=\"sip:2001@p\">" +
                          kGoodDialog),
                true, 1, 3},
        CutCase{"DialogTypeWithoutXml",
                OneMember("Content-Type: application/dialog-info+xml\r\n") + Dialog(kGoodDialog),
                true, 1, 2},
        CutCase{"DialogTypeAtTheEnd", OneMember("application/dialog-info+xml"), true, 1, 3},
        CutCase{"ShortAfterXml", OneMember("application/dialog-info+xml<?xml"), true, 1, 3}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST_F(BLFListParseTest, DialogTypeWithoutXmlIsLoggedAsAWarning) {
    // The same body as the DialogTypeAtTheEnd row. Parse succeeds there too, so the log line is
    // the only trace of the dialog that was passed over.
    ASSERT_TRUE(m_parse.Parse(OneMember("application/dialog-info+xml").c_str()));
    bool warned = false;
    // The loop collects with |= so that later lines that do not match cannot undo a hit.
    for (const applog::Line& l : applog::captured())
        warned |= l.level == 4 && l.text.find("NULL == lpContent") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(BLFListParseTest, OverLongNumbersAndNamesAreCutToTheFields) {
    // Both lengths lie well past their fields: 400 digits against 127 kept, and 300 letters
    // against 99 kept.
    const std::string number(400, '5');
    const std::string name(300, 'n');
    // A name of two-byte characters is cut on a character boundary.
    std::string wide;
    // Each character takes two bytes in UTF-8, so 60 of them make 120 bytes, more than the 99 the
    // name field keeps.
    for (int i = 0; i < 60; ++i) wide += "\xc3\xa9";
    const std::string body = std::string(kListHead) +
                             " fullState=\"true\"><resource uri=\"sip:" + number + "@p\"><name>" +
                             name + "</name></resource><resource uri=\"sip:1@p\"><name>" + wide +
                             "</name></resource></list>";
    ASSERT_TRUE(m_parse.Parse(body.c_str()));
    EXPECT_EQ(S(m_parse.GetInfo(0)->number), number.substr(0, 127));
    EXPECT_EQ(S(m_parse.GetInfo(0)->name), name.substr(0, 99));
    // Byte 99 would be the first half of the 50th character. The cut goes back to 98 bytes, which
    // are 49 whole characters.
    EXPECT_EQ(S(m_parse.GetInfo(1)->name), wide.substr(0, 98));
}

TEST_F(BLFListParseTest, NumberPatternNeedsSipAndAUserPart) {
    // The four resources are a wrong scheme, an empty user part, no uri at all, and a sip address
    // without a host.
    const std::string body =
        std::string(kListHead) +
        " fullState=\"true\"><resource uri=\"tel:2001\"/>"
        "<resource uri=\"sip:@p\"/><resource/><resource uri=\"sip:42\"/></list>";
    ASSERT_TRUE(m_parse.Parse(body.c_str()));
    // A resource whose number cannot be read still takes its place in the list with an empty
    // number, so the indexes of the later members do not shift.
    EXPECT_EQ(S(m_parse.GetInfo(0)->number), "");
    EXPECT_EQ(S(m_parse.GetInfo(1)->number), "");
    EXPECT_EQ(S(m_parse.GetInfo(2)->number), "");
    // The user part may end at the end of the uri as well as at an at sign.
    EXPECT_EQ(S(m_parse.GetInfo(3)->number), "42");
}

TEST_F(BLFListParseTest, StatusLevels) {
    // A lower level is the stronger status. The order is 2, then 1 and 20 as equals, then 21, 0
    // and 3. A number outside this set, such as 19, gets level 10 and loses to all of them.
    EXPECT_EQ(GetStatusLevel(2), 0);
    EXPECT_EQ(GetStatusLevel(1), 1);
    EXPECT_EQ(GetStatusLevel(20), 1);
    EXPECT_EQ(GetStatusLevel(21), 2);
    EXPECT_EQ(GetStatusLevel(0), 3);
    EXPECT_EQ(GetStatusLevel(3), 4);
    EXPECT_EQ(GetStatusLevel(19), 10);
    // Adjust changes this variable in place, and the steps below build on one another, so their
    // order matters.
    char current = 1;
    Adjust(20, current);
    EXPECT_EQ(current, 1) << "equal levels keep the earlier value";
    // Level 0 beats level 1, so the value is replaced; the later 19 with level 10 leaves it alone.
    Adjust(2, current);
    EXPECT_EQ(current, 2);
    Adjust(19, current);
    EXPECT_EQ(current, 2);
}

TEST_F(BLFListParseTest, TheActionParsesItsOwnBody) {
    orl::resetForTest();
    orl::bindGuiThread();
    // With true the first argument is the body itself; with false, as for byPath below, it is a
    // path.
    CLocalFileOperation action(Sample("sample_full.txt"), true);
    action.SetBLFListLine(3);
    action.SetRead(true);
    EXPECT_TRUE(action.Exec());
    EXPECT_EQ(action.GetBLfListLine(), 3);
    // Index 4 is the last of the sample's five entries, so finding it shows that the action read
    // the body to its end.
    ASSERT_NE(action.GetBLFListParse()->GetInfo(4), nullptr);
    EXPECT_TRUE(applog::capturedContains(27, "CLocalFileOperation:: Parse BLF List"));
    action.SetExtraData("x");
    EXPECT_EQ(action.GetExtraData(), "x");
    CLocalFileOperation byPath("/config/secret.txt", false);
    EXPECT_FALSE(byPath.Read());
    orl::resetForTest();
}

}  // namespace
