// Pages by type: the UI call of every page type, the types that open
// nothing, and the answer passed back from the UI.
#include <set>
#include <vector>

#include "MenuFixture.h"

namespace {

// The function is null for a page whose UI call gives no answer; such a page counts as opened
// whatever happens.
struct PageCase {
    int type;
    const char* function;  // the UI call whose answer the page gives
    const char* call;      // as recorded, for index 3 and flag false
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.type; }

// The recorded arguments show what reaches the UI: DM_EnterLocalDir(3,0,1) carries index 3 and
// flag 0, while the sub-pages of 109, 110 and 114 get 0 although index 3 was given. The table also
// decides which types count as no page, so a new page type has to be added here or the warning
// tests will fail for it.
const std::vector<PageCase> kPages = {
    {1, "BaseUI_CreateMenu", "BaseUI_CreateMenu(,0)"},
    {100, "DM_EnterLocalDir", "DM_EnterLocalDir(3,0,1)"},
    {101, "DM_EnterRemoteDir", "DM_EnterRemoteDir(3,0,1)"},
    {102, "DM_EnterBroadSoftUI", "DM_EnterBroadSoftUI(3,0,1)"},
    {103, "DM_EnterLDAPDir", "DM_EnterLDAPDir(3,0,1)"},
    {106, "LedgerUI_EnterLocal", "LedgerUI_EnterLocal(3,0,1)"},
    {107, "LedgerUI_EnterBroadSoft", "LedgerUI_EnterBroadSoft(3,0,1)"},
    {108, "BaseUI_CreateSubMenu", "BaseUI_CreateSubMenu(OpenPage(call_forward_list.xml),1,3,1)"},
    {109, "BaseUI_CreateSubPage", "BaseUI_CreateSubPage(OpenSubPage(call_forward_for_custom),0)"},
    {110, "BaseUI_CreateSubPage", "BaseUI_CreateSubPage(OpenSubPage(dnd_custom),0)"},
    {111, "BaseUI_CreateSubMenu", "BaseUI_CreateSubMenu(OpenPage(text_message_list.xml),1,3,0)"},
    {112, "BaseUI_CreateSubMenu", "BaseUI_CreateSubMenu(OpenMenu(message_list.xml),1,3,0)"},
    {113, "MessageUI_GotoNewMessageDlg", "MessageUI_GotoNewMessageDlg()"},
    {114, "MessageUI_CreateSubPage", "MessageUI_CreateSubPage(OpenSubPage(text_message_inbox),0)"},
    {115, nullptr, "zero_Enter(0)"},
    {121, "TalkUI_OpenPool", "TalkUI_OpenPool(1)"},
};

class MenuPageTypeTest : public MenuFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MenuPageTypeTest, OpensItsPageThroughTheUi) {
    const PageCase& c = GetParam();
    EXPECT_TRUE(Controller()->EnterPageByType(c.type, 3, false));
    // Comparing the whole record also rules out a second call besides the expected one.
    EXPECT_EQ(uitest::calls(), std::vector<std::string>{c.call});
    EXPECT_FALSE(PageTypeWarned());
}

// A caller falls back to another page when this one did not open; zero-touch
// gives no answer, so it counts as opened.
TEST_P(MenuPageTypeTest, AnswersWhatTheUiAnswered) {
    const PageCase& c = GetParam();
    // The UI function is told to refuse before the page is entered. Type 115 has no function to
    // set, so true is expected for it and false for the others.
    if (c.function != nullptr) uitest::setPageAnswer(c.function, false);
    EXPECT_EQ(Controller()->EnterPageByType(c.type, 3, false), c.function == nullptr);
    // The call is recorded even when refused, and nothing else is tried: falling back is left to
    // the caller.
    EXPECT_EQ(uitest::calls(), std::vector<std::string>{c.call});
}

INSTANTIATE_TEST_SUITE_P(Types, MenuPageTypeTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the number alone tells the cases apart, as in
                             // Type100.
                             return "Type" + std::to_string(info.param.type);
                         });

class MenuNoPageTest : public MenuFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MenuNoPageTest, WarnsAndOpensNothing) {
    EXPECT_FALSE(Controller()->EnterPageByType(GetParam(), 0, true));
    // The false answer alone would look like a page that the UI refused; the warning and the empty
    // record show that no UI call was made.
    EXPECT_TRUE(PageTypeWarned());
    EXPECT_TRUE(uitest::calls().empty());
}

// Every type in and around 1..124 that is not a page.
std::vector<int> NoPageTypes() {
    std::set<int> pages;
    for (const PageCase& c : kPages) pages.insert(c.type);
    // These three lie outside the loop's range. The loop adds 0 to 124 without the 16 pages, which
    // is 109 types, so 112 cases run in all.
    std::vector<int> types = {-1, 125, 1000};
    for (int type = 0; type <= 124; ++type)
        if (pages.count(type) == 0) types.push_back(type);
    return types;
}

INSTANTIATE_TEST_SUITE_P(Types, MenuNoPageTest, ::testing::ValuesIn(NoPageTypes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // A minus sign is not allowed in a test name. One negative value can
                             // use this name; a second one would repeat it and be rejected.
                             return info.param < 0 ? std::string("Negative")
                                                   : "Type" + std::to_string(info.param);
                         });

// The range check is wider than the list of pages: 2 lies inside it but still opens nothing.
TEST_F(MenuFixture, ValidPageTypesAreOneToOneHundredTwentyFour) {
    EXPECT_TRUE(Controller()->IsPageValid(1));
    EXPECT_TRUE(Controller()->IsPageValid(124));
    // This has to come before the first invalid type, because the check itself logs the warning.
    EXPECT_FALSE(PageTypeWarned());
    EXPECT_FALSE(Controller()->IsPageValid(0));
    EXPECT_TRUE(PageTypeWarned());
    EXPECT_FALSE(Controller()->IsPageValid(125));
}

// For 111 and 100 the flag true arrives as 1. For 108 the last argument is 1 although the flag is
// false. The index is passed on in all three.
TEST_F(MenuFixture, TheCallerFlagReachesTheUiExceptForTheForwardList) {
    EXPECT_TRUE(Controller()->EnterPageByType(111, 0, true));
    EXPECT_TRUE(Controller()->EnterPageByType(108, 2, false));
    EXPECT_TRUE(Controller()->EnterPageByType(100, 1, true));
    EXPECT_EQ(uitest::calls(), (std::vector<std::string>{
                                   "BaseUI_CreateSubMenu(OpenPage(text_message_list.xml),1,0,1)",
                                   "BaseUI_CreateSubMenu(OpenPage(call_forward_list.xml),1,2,1)",
                                   "DM_EnterLocalDir(1,1,1)"}));
}

TEST_F(MenuFixture, PagesByActionGoToTheBaseUi) {
    EXPECT_TRUE(Controller()->EnterPageByAction("OpenSubPage(intercom)", 4));
    // The answer is changed between the two calls, so the first one still opens and the second is
    // refused; both are recorded with their own index.
    uitest::setPageAnswer("BaseUI_CreateSubPage", false);
    EXPECT_FALSE(Controller()->EnterPageByAction("OpenSubPage(dnd)", 0));
    EXPECT_EQ(uitest::calls(),
              (std::vector<std::string>{"BaseUI_CreateSubPage(OpenSubPage(intercom),4)",
                                        "BaseUI_CreateSubPage(OpenSubPage(dnd),0)"}));
}

}  // namespace
