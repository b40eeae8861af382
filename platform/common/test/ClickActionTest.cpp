/*
 * Checks how an action text of the form Verb(argument) is split, and how the one-based number
 * inside such a text becomes a zero-based index. Parameter tables feed one test body for each of
 * the two parsers, with accepted and rejected texts in separate tables. Plain tests add null
 * outputs, a generated range of numbers and a template with another separator and a tail.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommonAPI.h"

namespace {

// One row of the split test. The verb and argument are compared only when ok is true, so rejected
// rows leave them empty.
struct ActionCase {
    std::string action;
    bool ok;
    std::string verb;
    std::string argument;
};

// Makes a row appear as its action text in test output. gtest finds this function through the
// namespace of ActionCase, so the two must stay together.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.action); }

class ParseActionInfo : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ParseActionInfo, SplitsVerbAndArgument) {
    const ActionCase& c = GetParam();
    // The marker text shows whether a failed parse wrote to its outputs; an empty start value
    // could not be told from an argument that was parsed as empty.
    std::string verb = "untouched";
    std::string argument = "untouched";
    EXPECT_EQ(c.ok, CommonAPI_ParseActionInfo(&verb, &argument, c.action)) << c.action;
    EXPECT_EQ(c.ok ? c.verb : "untouched", verb);
    EXPECT_EQ(c.ok ? c.argument : "untouched", argument);
}

// Two rows mark the edges of what is accepted: "EnterDial()" succeeds with an empty argument, and
// "OpenSubPage(a(b))" keeps its inner parentheses, so the argument runs from the first opening
// parenthesis to the closing one at the end of the text.
INSTANTIATE_TEST_SUITE_P(
    MenuActions, ParseActionInfo,
    ::testing::Values(ActionCase{"OpenMenu(directory_list.xml)", true, "OpenMenu",
                                 "directory_list.xml"},
                      ActionCase{"OpenPage(status_list.xml)", true, "OpenPage", "status_list.xml"},
                      ActionCase{"OpenSubPage(call_log_3)", true, "OpenSubPage", "call_log_3"},
                      ActionCase{"OpenDirectoryPage(local_contact_list.xml)", true,
                                 "OpenDirectoryPage", "local_contact_list.xml"},
                      ActionCase{"OpenLedgerPage(broadsoft_ledger_list.xml)", true,
                                 "OpenLedgerPage", "broadsoft_ledger_list.xml"},
                      ActionCase{"OpenDynamic(directory)", true, "OpenDynamic", "directory"},
                      ActionCase{"OpenSubPage(text_message_new_message)", true, "OpenSubPage",
                                 "text_message_new_message"},
                      ActionCase{"EnterDial()", true, "EnterDial", ""},
                      ActionCase{"OpenSubPage(a(b))", true, "OpenSubPage", "a(b)"}));

// The shape must be complete: rows here lack the parentheses, the verb or the closing parenthesis,
// or have the parentheses in reverse order. A single blank after the closing one is enough for a
// rejection.
INSTANTIATE_TEST_SUITE_P(NotActions, ParseActionInfo,
                         ::testing::Values(ActionCase{"", false, "", ""},
                                           ActionCase{"EnterDial", false, "", ""},
                                           ActionCase{"(directory)", false, "", ""},
                                           ActionCase{"OpenMenu(directory", false, "", ""},
                                           ActionCase{"OpenMenu(", false, "", ""},
                                           ActionCase{"OpenMenu(x) ", false, "", ""},
                                           ActionCase{"OpenMenu)x(", false, "", ""}));

// Each output may be null on its own, and the other one is still filled. With both null the call
// only reports whether the text is an action.
TEST(ParseActionInfo, AcceptsNullOutputs) {
    std::string argument;
    EXPECT_TRUE(CommonAPI_ParseActionInfo(nullptr, &argument, "OpenDynamic(ledger)"));
    EXPECT_EQ("ledger", argument);
    std::string verb;
    EXPECT_TRUE(CommonAPI_ParseActionInfo(&verb, nullptr, "OpenDynamic(ledger)"));
    EXPECT_EQ("OpenDynamic", verb);
    EXPECT_FALSE(CommonAPI_ParseActionInfo(nullptr, nullptr, "nothing"));
}

// The x in idTemplate marks where the number stands in the action's argument, and id is the
// expected index, with -1 for no usable number.
struct IdCase {
    std::string action;
    std::string idTemplate;
    int id;
};

// Prints the template as well, since an action alone does not determine the expected index.
void PrintTo(const IdCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.action + " " + c.idTemplate);
}

class ParseIdByClickAction : public ::testing::TestWithParam<IdCase> {};

TEST_P(ParseIdByClickAction, TurnsTheOneBasedNumberIntoAnIndex) {
    const IdCase& c = GetParam();
    EXPECT_EQ(c.id, CommonAPI_ParseIdByClickAction(c.action, c.idTemplate))
        << c.action << " with " << c.idTemplate;
}

// A bare argument without a verb is accepted too. The words before the number need not be those of
// the template, as "local_contact_1" with "call_log_x" gives 0. Leading zeros are read as decimal,
// so 012 gives 12 - 1 = 11, and the largest accepted number is 2147483647, which gives 2147483646.
INSTANTIATE_TEST_SUITE_P(
    Numbered, ParseIdByClickAction,
    ::testing::Values(
        // Local groups: the menu writes group id + 1.
        IdCase{"OpenSubPage(local_contact_3)", "local_contact_x", 2},
        IdCase{"OpenSubPage(local_contact_1)", "local_contact_x", 0},
        IdCase{"local_contact_3", "local_contact_x", 2},
        // Remote phonebook slots, BroadSoft directories and call logs.
        IdCase{"OpenSubPage(remote_phonebook_3)", "remote_phonebook_x", 2},
        IdCase{"OpenSubPage(broadsoft_phonebook_1)", "broadsoft_phonebook_x", 0},
        IdCase{"OpenSubPage(broadsoft_ledger_4)", "broadsoft_ledger_x", 3},
        IdCase{"OpenSubPage(call_log_1)", "call_log_x", 0},
        IdCase{"OpenSubPage(call_log_5)", "call_log_x", 4},
        // The call log clears its whole history with this one.
        IdCase{"OpenLedgerPage(local_contact_1)", "call_log_x", 0},
        IdCase{"OpenSubPage(local_contact_012)", "local_contact_x", 11},
        IdCase{"OpenSubPage(local_contact_2147483647)", "local_contact_x", 2147483646}));

// Numbering starts at 1, so 0 is refused. Also refused are a missing number, letters after the
// digits, a wrong separator and a number with no word before it. 2147483648 is one past the int
// range, and the twenty-digit row goes beyond 64 bits as well, so the parser has to detect
// overflow rather than wrap.
INSTANTIATE_TEST_SUITE_P(
    OtherKinds, ParseIdByClickAction,
    ::testing::Values(
        IdCase{"OpenDirectoryPage(local_contact_list.xml)", "local_contact_x", -1},
        IdCase{"OpenMenu(directory_list.xml)", "local_contact_x", -1},
        IdCase{"OpenDirectoryPage(broadsoft_contact_list.xml)", "broadsoft_phonebook_x", -1},
        IdCase{"OpenSubPage(ldap)", "local_contact_x", -1},
        IdCase{"OpenSubPage(local_contact_0)", "local_contact_x", -1},
        IdCase{"OpenSubPage(local_contact_)", "local_contact_x", -1},
        IdCase{"OpenSubPage(local_contact_1a)", "local_contact_x", -1},
        IdCase{"OpenSubPage(local_contact-3)", "local_contact_x", -1},
        IdCase{"OpenSubPage(12)", "local_contact_x", -1},
        IdCase{"OpenSubPage(_3)", "local_contact_x", -1},
        IdCase{"OpenSubPage(local_contact_2147483648)", "local_contact_x", -1},
        IdCase{"OpenSubPage(local_contact_99999999999999999999)", "local_contact_x", -1},
        IdCase{"", "local_contact_x", -1}, IdCase{"OpenSubPage()", "local_contact_x", -1}));

// What the menu generator writes for entry i comes back as i.
TEST(ParseIdByClickAction, RoundTripsTheGeneratorsNumbering) {
    for (const char* prefix : {"local_contact_", "remote_phonebook_", "broadsoft_phonebook_",
                               "broadsoft_ledger_", "call_log_"}) {
        const std::string idTemplate = std::string(prefix) + "x";
        // Going to 60 covers one-digit and two-digit numbers, including the step from 9 to 10.
        for (int i = 0; i < 60; ++i) {
            const std::string action =
                "OpenSubPage(" + std::string(prefix) + std::to_string(i + 1) + ")";
            EXPECT_EQ(i, CommonAPI_ParseIdByClickAction(action, idTemplate)) << action;
        }
    }
}

// The character before the x and the text after it both have to match. With "line-x.xml" the 5
// gives index 4, while an underscore in place of the dash, or a missing ".xml", gives -1.
TEST(ParseIdByClickAction, HonoursTheTemplatesSeparatorAndTail) {
    EXPECT_EQ(4, CommonAPI_ParseIdByClickAction("OpenPage(line-5.xml)", "line-x.xml"));
    EXPECT_EQ(-1, CommonAPI_ParseIdByClickAction("OpenPage(line_5.xml)", "line-x.xml"));
    EXPECT_EQ(-1, CommonAPI_ParseIdByClickAction("OpenPage(line-5)", "line-x.xml"));
}

}  // namespace
