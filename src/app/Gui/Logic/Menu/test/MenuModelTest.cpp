// The menu files: what loads, in which order, and the lookups over them.
#include <vector>

#include "MenuFixture.h"
#include "MenuModel.h"

namespace {

using NS_MENU::CMenuModel;

// A null list becomes an empty vector, so a missing menu and a menu without items look the same
// here; tests that must tell them apart check the pointer itself.
std::vector<std::string> Ids(const MenuItemList* items) {
    std::vector<std::string> ids;
    if (items == nullptr) return ids;
    for (const MenuItemData* item : *items) ids.push_back(item->m_strIdName);
    return ids;
}

// Each test puts its files and settings in place first and builds the model afterwards, because
// the model reads the menu folder when it loads and does not follow later changes.
class MenuModelTest : public MenuFixture {};

// An id has to be unique only within its own file: "shared" stands in both menus and is kept in
// both.
TEST_F(MenuModelTest, EveryXmlFileIsAMenuInFileOrderAndTheFirstDuplicateIdWins) {
    CopyMenuFolder();
    CMenuModel model;
    EXPECT_EQ(Ids(model.GetMenuListByXmlFileName("call_feature_list.xml")),
              (std::vector<std::string>{"call_waiting", "intercom", "dnd", "shared"}));
    // The list of ids cannot show which of two items with one id was kept, so the fields of the
    // second row are checked as well.
    const MenuItemData* intercom =
        *std::next(model.GetMenuListByXmlFileName("call_feature_list.xml")->begin());
    EXPECT_EQ(intercom->m_strDisplayName, "Intercom");
    EXPECT_EQ(intercom->m_strClickAction, "OpenSubPage(intercom)");
    EXPECT_EQ(intercom->m_strUserLevel, "var");
    EXPECT_EQ(Ids(model.GetMenuListByXmlFileName("menu_list.xml")),
              (std::vector<std::string>{"status", "features", "shared", "settings"}));
    // These names give null because no menu was made for them. A file that is XML by name but
    // cannot be parsed gives an empty list instead.
    EXPECT_EQ(model.GetMenuListByXmlFileName("readme.txt"), nullptr);
    EXPECT_EQ(model.GetMenuListByXmlFileName("absent.xml"), nullptr);
    EXPECT_EQ(model.GetMenuListByXmlFileName(""), nullptr);
}

TEST_F(MenuModelTest, EveryFieldIsReadAndAbsentAttributesStayEmpty) {
    // The icon folder has to be registered before the model is built, since the stored icon is
    // folder plus file name: "/phone/theme/common/menu/" and "menu_intercom.png" give the full
    // path checked below. The folder brings its own closing slash.
    Menu_SetDefaultIcon(MENU_ICON_FOLDER, "/phone/theme/common/menu/");
    CopyMenuFolder();
    CMenuModel model;
    const MenuItemList* items = model.GetMenuListByXmlFileName("call_feature_list.xml");
    ASSERT_NE(items, nullptr);
    const MenuItemData& intercom = **std::next(items->begin());
    EXPECT_EQ(intercom.m_strIdName, "intercom");
    EXPECT_EQ(intercom.m_strNormalIcon, "/phone/theme/common/menu/menu_intercom.png");
    EXPECT_EQ(intercom.m_strSelectedIcon, "/phone/theme/common/menu/menu_intercom_sel.png");
    EXPECT_EQ(intercom.m_strLongClickAction, "");
    const MenuItemData& dnd = **std::next(items->begin(), 2);
    // An absent icon stays empty and does not turn into the bare folder path, so a caller can
    // still test it for emptiness.
    EXPECT_EQ(dnd.m_strSelectedIcon, "");
    EXPECT_EQ(dnd.m_strLongClickAction, "OpenSubPage(dnd_custom)");
    EXPECT_EQ(dnd.m_strUserLevel, "");
}

TEST_F(MenuModelTest, IconNamesStayBareWithoutARegisteredFolder) {
    CopyMenuFolder();
    CMenuModel model;
    EXPECT_EQ(model.GetMenuListByXmlFileName("call_feature_list.xml")->front()->m_strNormalIcon,
              "menu_call_waiting.png");
}

TEST_F(MenuModelTest, UserModeItemNeedsAdvancedVarAtLoadTime) {
    // The block ends the life of the first model before the setting changes; the second model then
    // loads the same files with the setting on.
    CopyMenuFolder();
    {
        CMenuModel model;
        EXPECT_FALSE(model.MyExist("menu_list.xml", "userMode"));
        // An item left out at load time registers neither title nor level, so its action is
        // unknown to all three lookups.
        EXPECT_EQ(Title("OpenSubPage(user_mode)"), "");
        EXPECT_EQ(model.GetPriviledgeByClickAction("OpenSubPage(user_mode)"), "");
    }
    ASSERT_TRUE(configParser_SetConfigInt("AdvancedVarEnabled", 1));
    CMenuModel model;
    EXPECT_EQ(Ids(model.GetMenuListByXmlFileName("menu_list.xml")),
              (std::vector<std::string>{"status", "features", "userMode", "shared", "settings"}));
    EXPECT_EQ(Title("OpenSubPage(user_mode)"), "User Mode");
    EXPECT_EQ(model.GetPriviledgeByClickAction("OpenSubPage(user_mode)"), "admin");
    // The extra item moves the ones behind it: status 0, features 1, userMode 2, shared 3,
    // settings 4. With the setting off, the same action is at 3.
    EXPECT_EQ(model.GetIndexByClickAction("OpenMenu(setting_list.xml)"), 4);
    // The setting is read when the files load, not afterwards.
    ASSERT_TRUE(configParser_SetConfigInt("AdvancedVarEnabled", 0));
    EXPECT_TRUE(model.MyExist("menu_list.xml", "userMode"));
}

TEST_F(MenuModelTest, UnparsableOrRootlessFilesGiveTheirMenuWithoutItems) {
    CopyMenuFolder();
    CMenuModel model;
    for (const char* name : {"broken.xml", "no_root.xml"}) {
        // A file without usable content still gets its menu, only with no items, so the pointer
        // has to be checked before the list is looked at.
        const MenuItemList* items = model.GetMenuListByXmlFileName(name);
        ASSERT_NE(items, nullptr) << name;
        EXPECT_TRUE(items->empty()) << name;
    }
    EXPECT_TRUE(Logged(0, "/config/menu/no_root.xml has none <root_menu> node"));
    EXPECT_TRUE(Logged(0, "MenuModel.cpp"));
    // Only the rootless file is reported by name; the unparsable one leaves no such line in this
    // log.
    EXPECT_FALSE(Logged(0, "broken.xml"));
    // An item that did not get into a menu has no title and no position either.
    EXPECT_EQ(Title("OpenSubPage(orphan)"), "");
    EXPECT_EQ(model.GetIndexByClickAction("OpenSubPage(lost)"), -1);
}

// No folder is copied here, so the model is built over nothing and has to answer with its
// not-found values: null for a list, -1 for a position, an empty string for title and level.
TEST_F(MenuModelTest, WithoutAMenuFolderEveryLookupIsEmpty) {
    CMenuModel model;
    EXPECT_EQ(model.GetMenuListByXmlFileName("menu_list.xml"), nullptr);
    EXPECT_EQ(model.GetIndexByClickAction("OpenSubPage(call_log_1)"), -1);
    // With the call log menu loaded, 116 would give 0; the position comes from the loaded rows and
    // not from the number alone.
    EXPECT_EQ(model.GetIndexByPageEnum(116), -1);
    EXPECT_EQ(model.GetPriviledgeByClickAction("OpenSubPage(intercom)"), "");
    EXPECT_EQ(model.GetTitleByClickAction("OpenSubPage(intercom)"), "");
}

// Title and level are kept by click action, apart from the lists. An item refused for a repeated
// or missing id therefore has no position but still answers for its action.
TEST_F(MenuModelTest, DroppedDuplicatesStillNameTheirPageAndLevel) {
    CopyMenuFolder();
    CMenuModel model;
    EXPECT_EQ(Title("OpenSubPage(intercom_again)"), "Intercom Again");
    EXPECT_EQ(model.GetPriviledgeByClickAction("OpenSubPage(intercom_again)"), "admin");
    EXPECT_EQ(Title("OpenSubPage(no_id)"), "No Id");
    EXPECT_EQ(model.GetPriviledgeByClickAction("OpenSubPage(no_id)"), "user");
    EXPECT_EQ(model.GetTitleByClickAction("OpenSubPage(call_waiting)"), "Call Waiting");
    EXPECT_EQ(model.GetTitleByClickAction(""), "");
}

TEST_F(MenuModelTest, ALaterItemWithTheSameActionReplacesTitleAndLevel) {
    WriteMenu(
        "a.xml",
        "<root_menu><item id_name=\"x\" display_name=\"First\" click_action=\"OpenSubPage(x)\" "
        "user_level=\"admin\"/></root_menu>");
    WriteMenu(
        "b.xml",
        "<root_menu><item id_name=\"y\" display_name=\"Second\" click_action=\"OpenSubPage(x)\"/>"
        "</root_menu>");
    CMenuModel model;
    EXPECT_EQ(Title("OpenSubPage(x)"), "Second");
    // The second item has no user_level, and its empty level replaces "admin"; the two items are
    // not merged.
    EXPECT_EQ(model.GetPriviledgeByClickAction("OpenSubPage(x)"), "");
}

// The index counts from 0; -1 stands for an action that no loaded menu holds.
struct IndexCase {
    const char* action;
    int index;
};

// GoogleTest finds this by argument type. Without it a failing case would be shown as raw bytes,
// pointer included.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << '"' << c.action << '"'; }

class MenuIndexTest : public MenuFixture, public ::testing::WithParamInterface<IndexCase> {};

// Menus are searched in file-name order; the position counts within the menu
// that matched.
TEST_P(MenuIndexTest, PositionWithinTheFirstMenuThatHoldsTheAction) {
    CopyMenuFolder();
    CMenuModel model;
    EXPECT_EQ(model.GetIndexByClickAction(GetParam().action), GetParam().index)
        << GetParam().action;
}

// "shared" is at 3 in call_feature_list.xml and at 2 in menu_list.xml, so the answer 3 shows that
// the search stops at the first file. The setting_list action is at 3 because userMode is not
// loaded here.
INSTANTIATE_TEST_SUITE_P(
    Actions, MenuIndexTest,
    ::testing::Values(IndexCase{"OpenSubPage(call_waiting)", 0}, IndexCase{"OpenSubPage(dnd)", 2},
                      IndexCase{"OpenSubPage(shared)", 3},  // call_feature_list sorts first
                      IndexCase{"OpenSubPage(call_log_4)", 3},
                      IndexCase{"OpenMenu(setting_list.xml)", 3},
                      IndexCase{"OpenSubPage(intercom_again)", -1},  // dropped
                      IndexCase{"OpenSubPage(no_id)", -1}, IndexCase{"OpenSubPage(user_mode)", -1},
                      IndexCase{"OpenSubPage(nowhere)", -1}, IndexCase{"", -1}));

struct PageEnumCase {
    int page;
    int index;
};

void PrintTo(const PageEnumCase& c, std::ostream* os) { *os << c.page; }

class MenuPageEnumTest : public MenuFixture, public ::testing::WithParamInterface<PageEnumCase> {};

// The call log sub-pages: 116 the first, 119 the second, 117 and 118 the third
// and fourth, 120 the fifth.
TEST_P(MenuPageEnumTest, CallLogSubPagesByPageEnum) {
    CopyMenuFolder();
    CMenuModel model;
    EXPECT_EQ(model.GetIndexByPageEnum(GetParam().page), GetParam().index) << GetParam().page;
}

// The order is not numeric, so subtracting 116 would be wrong: 119 would give 3 where 1 is
// expected. Numbers outside 116 to 120 give -1.
INSTANTIATE_TEST_SUITE_P(Pages, MenuPageEnumTest,
                         ::testing::Values(PageEnumCase{116, 0}, PageEnumCase{119, 1},
                                           PageEnumCase{117, 2}, PageEnumCase{118, 3},
                                           PageEnumCase{120, 4}, PageEnumCase{121, -1},
                                           PageEnumCase{115, -1}, PageEnumCase{106, -1},
                                           PageEnumCase{0, -1}));

TEST_F(MenuModelTest, ItemsAreAddedOnceAndRemovedById) {
    CopyMenuFolder();
    CMenuModel model;
    MenuItemData item;
    item.m_strIdName = "new_one";
    item.m_strClickAction = "OpenSubPage(new_one)";
    // broken.xml is a handy target: its menu exists but has no items, so the new item lands at
    // position 0.
    EXPECT_TRUE(model.MyInsert("broken.xml", item));
    EXPECT_FALSE(model.MyInsert("broken.xml", item));  // id already there
    // Inserting does not create a menu; an unknown or empty file name is refused, and so is an
    // item without an id.
    EXPECT_FALSE(model.MyInsert("absent.xml", item));
    EXPECT_FALSE(model.MyInsert("", item));
    MenuItemData unnamed;
    EXPECT_FALSE(model.MyInsert("broken.xml", unnamed));
    EXPECT_TRUE(model.MyExist("broken.xml", "new_one"));
    EXPECT_EQ(model.GetIndexByClickAction("OpenSubPage(new_one)"), 0);
    // The menu holds a copy.
    item.m_strClickAction = "changed";
    EXPECT_EQ(model.GetMenuListByXmlFileName("broken.xml")->front()->m_strClickAction,
              "OpenSubPage(new_one)");

    EXPECT_TRUE(model.MyRemove("broken.xml", "new_one"));
    EXPECT_FALSE(model.MyExist("broken.xml", "new_one"));
    EXPECT_TRUE(model.MyRemove("broken.xml", "new_one"));  // nothing matched: still true
    // The answer tells whether the menu exists and the id is not empty, not whether a row was
    // taken out.
    EXPECT_FALSE(model.MyRemove("absent.xml", "new_one"));
    EXPECT_FALSE(model.MyRemove("broken.xml", ""));
    EXPECT_FALSE(model.MyExist("absent.xml", "x"));
    EXPECT_FALSE(model.MyExist("menu_list.xml", ""));
}

TEST_F(MenuModelTest, FinalEmptiesEveryMenu) {
    CopyMenuFolder();
    CMenuModel model;
    // Only the items go. The menus stay known by name, so the lookup gives an empty list and not
    // null.
    EXPECT_TRUE(model.MyFinal());
    ASSERT_NE(model.GetMenuListByXmlFileName("menu_list.xml"), nullptr);
    EXPECT_TRUE(model.GetMenuListByXmlFileName("menu_list.xml")->empty());
    EXPECT_EQ(model.GetIndexByClickAction("OpenSubPage(call_waiting)"), -1);
}

}  // namespace
