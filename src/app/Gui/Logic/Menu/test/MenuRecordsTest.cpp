// The shared records, the title registry and the default icons.
#include <cstdint>

#include "MenuData.h"
#include "MenuFixture.h"
#include "MenuGroupListData.h"

namespace {

class MenuRecordsTest : public MenuFixture {};

// The seven values all differ, so a copy that mixes up two fields shows as clearly as one that
// forgets a field.
MenuItemData Filled() {
    MenuItemData item;
    item.m_strIdName = "id";
    item.m_strDisplayName = "name";
    item.m_strNormalIcon = "normal";
    item.m_strSelectedIcon = "selected";
    item.m_strClickAction = "OpenSubPage(id)";
    item.m_strLongClickAction = "long";
    item.m_strUserLevel = "var";
    return item;
}

// The fields are listed by hand; a string added to the record has to be added here too, or a
// forgotten reset goes unnoticed.
void ExpectEmpty(const MenuItemData& item) {
    for (const std::string* field :
         {&item.m_strIdName, &item.m_strDisplayName, &item.m_strNormalIcon, &item.m_strSelectedIcon,
          &item.m_strClickAction, &item.m_strLongClickAction, &item.m_strUserLevel}) {
        EXPECT_TRUE(field->empty()) << *field;
    }
}

TEST_F(MenuRecordsTest, MenuItemStartsEmptyCopiesAllSevenAndResets) {
    ExpectEmpty(MenuItemData());
    const MenuItemData item = Filled();
    // Copy construction and assignment are separate functions, and each could miss a field, so
    // both results go through the same checks.
    MenuItemData copy(item);
    MenuItemData assigned;
    assigned = item;
    for (const MenuItemData* c : {&copy, &assigned}) {
        EXPECT_EQ(c->m_strIdName, "id");
        EXPECT_EQ(c->m_strDisplayName, "name");
        EXPECT_EQ(c->m_strNormalIcon, "normal");
        EXPECT_EQ(c->m_strSelectedIcon, "selected");
        EXPECT_EQ(c->m_strClickAction, "OpenSubPage(id)");
        EXPECT_EQ(c->m_strLongClickAction, "long");
        EXPECT_EQ(c->m_strUserLevel, "var");
    }
    // Assigning a record to itself has to keep its fields; an assignment that emptied the target
    // before copying would lose them.
    MenuItemData& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.m_strUserLevel, "var");
    assigned.Reset();
    ExpectEmpty(assigned);
}

TEST_F(MenuRecordsTest, RowListStartsWithoutRowsAndCopiesThePointer) {
    MenuItemListData empty;
    EXPECT_EQ(empty.m_strClickAction, "");
    EXPECT_EQ(empty.m_pMenuItemList, nullptr);
    // The rows belong to this test and not to the record. The copy holds the same address, and
    // Reset may only forget it: deleting a local object would be an error.
    MenuItemList rows;
    empty.m_strClickAction = "OpenMenu(a.xml)";
    empty.m_pMenuItemList = &rows;
    MenuItemListData copy(empty);
    EXPECT_EQ(copy.m_strClickAction, "OpenMenu(a.xml)");
    EXPECT_EQ(copy.m_pMenuItemList, &rows);
    copy.Reset();
    EXPECT_EQ(copy.m_strClickAction, "");
    EXPECT_EQ(copy.m_pMenuItemList, nullptr);
}

// The key library hands the base UI the address of the focused call's id in
// the second word; on a 64-bit machine a 32-bit word would cut it.
TEST_F(MenuRecordsTest, SubPageRecordKeepsAWholePointerInItsSecondWord) {
    // Checked while compiling, so a platform where the word is too narrow for an address fails to
    // build.
    static_assert(sizeof(SubMenuData::m_pData) >= sizeof(void*), "the second word holds a pointer");
    int callId = 7;
    // Building from an action sets only the action; the four words start at 0.
    SubMenuData page("OpenSubPage(disposition_code)");
    EXPECT_EQ(page.m_iWord1, 0);
    EXPECT_EQ(page.m_pData, 0);
    EXPECT_EQ(page.m_iWord3, 0);
    EXPECT_EQ(page.m_iWord4, 0);
    EXPECT_EQ(page.m_strPageAction, "OpenSubPage(disposition_code)");
    page.m_pData = reinterpret_cast<intptr_t>(&callId);
    // The copy is made before the reset, so it has to keep the address while the original loses
    // it. Reading through it works only as long as callId is alive.
    const SubMenuData copy = page;
    EXPECT_EQ(reinterpret_cast<int*>(copy.m_pData), &callId);
    EXPECT_EQ(*reinterpret_cast<int*>(copy.m_pData), 7);
    page.Reset();
    EXPECT_EQ(page.m_pData, 0);
    EXPECT_EQ(page.m_strPageAction, "");
    EXPECT_EQ(SubMenuData().m_strPageAction, "");
}

// The numbers are set to 1, 5 and 9 and one group is added, so before the reset nothing has its
// starting value any more.
TEST_F(MenuRecordsTest, GroupPageResetsRowsAndItsThreeNumbers) {
    ContactGroupSimpleListData page;
    EXPECT_TRUE(page.m_listItems.empty());
    EXPECT_EQ(page.m_iBeginIndex, 0);
    EXPECT_EQ(page.m_iCount, 0);
    EXPECT_EQ(page.m_iTotal, 0);
    ContactGroupSimpleData group;
    group.m_strDisplayName = "Family";
    group.m_iGroupId = 3;
    page.m_listItems.push_back(group);
    page.m_iBeginIndex = 1;
    page.m_iCount = 5;
    page.m_iTotal = 9;
    page.Reset();
    EXPECT_TRUE(page.m_listItems.empty());
    EXPECT_EQ(page.m_iBeginIndex + page.m_iCount + page.m_iTotal, 0);
}

TEST_F(MenuRecordsTest, TitlesAreStoredReplacedAndEmptied) {
    NS_MENU::CMenuTitleManager* titles = NS_MENU::CMenuTitleManager::GetInstance();
    ASSERT_NE(titles, nullptr);
    // Repeated calls give the same object, which is how the model and the controller come to share
    // one set of titles.
    EXPECT_EQ(titles, NS_MENU::CMenuTitleManager::GetInstance());
    EXPECT_EQ(titles->GetTitleByClickAction("OpenPage(x.xml)"), "");
    titles->SetTitle("OpenPage(x.xml)", "X");
    // The second title for one action takes the place of the first.
    titles->SetTitle("OpenPage(x.xml)", "Y");
    EXPECT_EQ(titles->GetTitleByClickAction("OpenPage(x.xml)"), "Y");
    titles->RemoveTitle("OpenPage(x.xml)");
    EXPECT_EQ(titles->GetTitleByClickAction("OpenPage(x.xml)"), "");
    // The registry treats an empty action as a key like any other. It gives an empty title only as
    // long as nothing was stored under it.
    titles->SetTitle("", "Empty action");
    EXPECT_EQ(titles->GetTitleByClickAction(""), "Empty action");
    // The controller reads the same registry.
    titles->SetTitle("OpenPage(y.xml)", "Why");
    EXPECT_EQ(Controller()->GetTitleByClickAction("OpenPage(y.xml)"), "Why");
    // Releasing drops the stored titles. The lookup afterwards goes through Title and no longer
    // through the pointer taken above.
    NS_MENU::CMenuTitleManager::ReleaseInstance();
    EXPECT_EQ(Title("OpenPage(y.xml)"), "");
}

TEST_F(MenuRecordsTest, DefaultIconsAreStoredPerTypeAndReplaced) {
    // A type without a registered icon gives an empty string. The same check at the end shows that
    // setting other types does not touch it.
    EXPECT_EQ(Menu_GetDefaultIcon(MENU_ICON_CALL_CONTROL), "");
    Menu_SetDefaultIcon(MENU_ICON_DND, "/phone/theme/common/menu/menu_dnd.png");
    Menu_SetDefaultIcon(MENU_ICON_DND, "/phone/theme/common/menu/menu_dnd2.png");
    // The folder has its own entry beside the icons; storing it does not change paths that are
    // already registered.
    Menu_SetDefaultIcon(MENU_ICON_FOLDER, "/phone/theme/common/menu/");
    EXPECT_EQ(Menu_GetDefaultIcon(MENU_ICON_DND), "/phone/theme/common/menu/menu_dnd2.png");
    EXPECT_EQ(Menu_GetDefaultIcon(MENU_ICON_FOLDER), "/phone/theme/common/menu/");
    EXPECT_EQ(Menu_GetDefaultIcon(MENU_ICON_CALL_CONTROL), "");
}

}  // namespace
