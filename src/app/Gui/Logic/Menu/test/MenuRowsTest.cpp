// The rows of a click action, the settings' filter over them and the web
// item keys the filter asks about.
#include <vector>

#include "MenuFixture.h"

namespace {

// A null list gives no ids, so this cannot tell a missing list from an empty one; where that
// matters the tests look at the pointer.
std::vector<std::string> Ids(const MenuItemListData& rows) {
    std::vector<std::string> ids;
    if (rows.m_pMenuItemList == nullptr) return ids;
    for (const MenuItemData* item : *rows.m_pMenuItemList) ids.push_back(item->m_strIdName);
    return ids;
}

const char kFeatures[] = "OpenMenu(call_feature_list.xml)";

class MenuRowsTest : public MenuFixture {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the fixture's own, so it has to be called here, before
        // anything is added to it.
        MenuFixture::SetUp();
        CopyMenuFolder();
        // These tests look at rows read from the fixture's files: with the
        // generator's call feature menu switched off, its file answers.
        NS_MENU::CMenuGenerator::GetInstance()->MyRemoveDynamicMenu(kFeatures);
    }
};

// Hiding an item has no effect while the setting is off: intercom stays in its place.
TEST_F(MenuRowsTest, WithoutAdvancedVarTheModelsRowsComeUnfiltered) {
    uitest::hideMenuItem("intercom");
    const MenuItemListData rows = Controller()->GetMenuListByClickAction(kFeatures);
    EXPECT_EQ(rows.m_strClickAction, kFeatures);
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"call_waiting", "intercom", "dnd", "shared"}));
}

TEST_F(MenuRowsTest, WithAdvancedVarTheSettingsHideRowsByTheirKey) {
    // Switched on before the first query, because two things depend on it: the filter over the
    // rows and the userMode row of the main menu.
    ASSERT_TRUE(configParser_SetConfigInt("AdvancedVarEnabled", 1));
    uitest::hideMenuItem("intercom");
    // Rows are hidden by the key of their click action, not by their id. The row "features" opens
    // call_feature_list.xml, so this key removes it from the main menu, while asking for that menu
    // directly still gives its rows.
    uitest::hideMenuItem("call_feature_list");  // the main menu's row that opens it
    const MenuItemListData rows = Controller()->GetMenuListByClickAction(kFeatures);
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"call_waiting", "dnd", "shared"}));
    // The model keeps every row; the filtered copy is the controller's.
    const MenuItemListData again = Controller()->GetMenuListByClickAction(kFeatures);
    EXPECT_EQ(Ids(again), Ids(rows));
    const MenuItemListData main = Controller()->GetMenuListByClickAction("OpenMenu(menu_list.xml)");
    EXPECT_EQ(Ids(main), (std::vector<std::string>{"status", "userMode", "shared", "settings"}));
}

TEST_F(MenuRowsTest, WithAdvancedVarAMissingMenuHasNoRows) {
    ASSERT_TRUE(configParser_SetConfigInt("AdvancedVarEnabled", 1));
    const MenuItemListData rows = Controller()->GetMenuListByClickAction("OpenMenu(absent.xml)");
    // The action is kept although the menu is missing, which sets this apart from an action that
    // cannot be parsed.
    EXPECT_EQ(rows.m_strClickAction, "OpenMenu(absent.xml)");
    EXPECT_TRUE(Ids(rows).empty());
}

TEST_F(MenuRowsTest, WithoutAdvancedVarAMissingMenuHasANullList) {
    const MenuItemListData rows = Controller()->GetMenuListByClickAction("OpenMenu(absent.xml)");
    EXPECT_EQ(rows.m_strClickAction, "OpenMenu(absent.xml)");
    // Without the filter the lookup's null is handed on as it is, so a caller has to check the
    // pointer before going through the rows.
    EXPECT_EQ(rows.m_pMenuItemList, nullptr);
}

TEST_F(MenuRowsTest, EmptyOrUnparsableActionsGiveNothing) {
    // No action at all, a file name without a verb, and an action without its closing bracket.
    // None of them names a menu, so the action comes back empty too.
    for (const char* action : {"", "menu_list.xml", "OpenMenu(menu_list.xml"}) {
        const MenuItemListData rows = Controller()->GetMenuListByClickAction(action);
        EXPECT_EQ(rows.m_strClickAction, "") << action;
        EXPECT_EQ(rows.m_pMenuItemList, nullptr) << action;
    }
}

TEST_F(MenuRowsTest, DynamicMenusComeFromTheGeneratorAndAreFilteredToo) {
    // The switch is set before the menu is first asked for, so that the blacklist row is expected
    // in it.
    ASSERT_TRUE(configParser_SetConfigInt("HistoryBlackListShowSwitch", 1));
    MenuItemListData rows = Controller()->GetMenuListByClickAction("OpenMenu(directory_list.xml)");
    EXPECT_EQ(rows.m_strClickAction, "OpenMenu(directory_list.xml)");
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"local_contacts", "blacklist"}));
    ASSERT_TRUE(configParser_SetConfigInt("AdvancedVarEnabled", 1));
    // The key comes from the action and differs from the row's id, which is "blacklist".
    uitest::hideMenuItem("blacklist_list");
    // The second query sees the setting that was changed in between, so the filter is decided anew
    // when rows are asked for.
    rows = Controller()->GetMenuListByClickAction("OpenMenu(directory_list.xml)");
    EXPECT_EQ(Ids(rows), std::vector<std::string>{"local_contacts"});
}

// A menu file of the same name as a dynamic menu is read only while the
// generator does not answer for it.
TEST_F(MenuRowsTest, TheGeneratorsMenuTakesThePlaceOfTheFileOfTheSameName) {
    const std::vector<std::string> fromFile{"call_waiting", "intercom", "dnd", "shared"};
    // SetUp has removed the generator's menu, so at first the file answers with its four rows.
    EXPECT_EQ(Ids(Controller()->GetMenuListByClickAction(kFeatures)), fromFile);
    EXPECT_FALSE(NS_MENU::CMenuGenerator::GetInstance()->MyAddDynamicMenu(kFeatures));
    const std::vector<std::string> generated =
        Ids(Controller()->GetMenuListByClickAction(kFeatures));
    // The size and the first row are enough to tell the two apart: the file has four rows and
    // starts with call_waiting.
    EXPECT_EQ(generated.size(), 8u);
    EXPECT_EQ(generated.front(), "call_forward");
}

struct KeyCase {
    const char* action;
    const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.action << '"'; }

class MenuWebKeyTest : public MenuFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuWebKeyTest, KeyOfTheAction) {
    EXPECT_EQ(Controller()->GetWebItemKeyByClickAction(GetParam().action), GetParam().key)
        << GetParam().action;
}

// The key runs from the first opening bracket to a closing one at the very end: "Open(a(b).xml)"
// gives "a(b).xml", then "a(b)". A trailing space means the last character is no bracket, hence no
// key. Without brackets the whole text is used. For "a.xmlz" four of six characters go, which
// leaves "a.".
INSTANTIATE_TEST_SUITE_P(
    Actions, MenuWebKeyTest,
    ::testing::Values(KeyCase{"OpenMenu(call_feature_list.xml)", "call_feature_list"},
                      KeyCase{"OpenSubPage(intercom)", "intercom"},
                      KeyCase{"OpenPage(status_list.xml)", "status_list"},
                      KeyCase{"Open(a(b).xml)", "a(b)"}, KeyCase{"OpenPage()", ""},
                      KeyCase{"status_list.xml", "status_list"}, KeyCase{"plain", "plain"},
                      KeyCase{"", ""},
                      // The last four characters go whenever ".xml" occurs.
                      KeyCase{"OpenPage(a.xmlz)", "a."},
                      // Cut short before the closing bracket: no key.
                      KeyCase{"OpenPage(", ""}, KeyCase{"OpenMenu(call_feature_list.xml", ""},
                      KeyCase{"OpenSubPage(intercom) ", ""}));

// An empty key is also the answer for "OpenPage()", so the log line is what shows that this action
// was refused.
TEST_F(MenuFixture, AnActionCutShortIsRefusedWithAWarning) {
    EXPECT_EQ(Controller()->GetWebItemKeyByClickAction("OpenPage("), "");
    EXPECT_TRUE(Logged(57, "CMenuController::GetWebItemKeyByClickAction bad action[OpenPage(]"));
}

}  // namespace
