// The menu files a phone has at first boot (the sample root): each loads
// whole, and every menu or page it opens by file is one of them.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "CommonAPI.h"
#include "MenuFixture.h"
#include "MenuModel.h"

namespace {

class MenuSampleRootTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        const std::filesystem::path from = std::string(PHONE_SOURCE_DIR) + "/resource/config/menu";
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            // Read as binary, so the copy matches the source byte for byte.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            const std::string name = entry.path().filename().string();
            // The count is taken from the text and not from the model, which gives the loading
            // test a figure to compare with.
            m_items[name] = CountItems(content.str());
            ASSERT_TRUE(m_root.writeFile("/config/menu/" + name, content.str()));
        }
        // With an empty folder the loops below would run zero times and pass without checking
        // anything.
        ASSERT_FALSE(m_items.empty());
    }
    static size_t CountItems(const std::string& text) {
        size_t count = 0;
        // The space after the name keeps longer tag names from being counted. It also means that a
        // tag followed by a line break would be missed.
        for (size_t at = text.find("<item "); at != std::string::npos;
             at = text.find("<item ", at + 1))
            ++count;
        return count;
    }
    std::map<std::string, size_t> m_items;
};

TEST_F(MenuSampleRootTest, EveryMenuLoadsWholeWithoutWarnings) {
    // A userMode item is skipped while the setting is off, and the menu would then be shorter than
    // its text.
    ASSERT_TRUE(configParser_SetConfigInt("AdvancedVarEnabled", 1));
    NS_MENU::CMenuModel model;
    for (const auto& menu : m_items) {
        const MenuItemList* items = model.GetMenuListByXmlFileName(menu.first);
        ASSERT_NE(items, nullptr) << menu.first;
        // Equal counts also mean that no item was dropped for a repeated or missing id.
        EXPECT_EQ(items->size(), menu.second) << menu.first;
        EXPECT_GT(items->size(), 0u) << menu.first;
    }
    EXPECT_FALSE(Logged(0, "has none <root_menu> node"));
}

TEST_F(MenuSampleRootTest, CallLogSubPagesAreInPageEnumOrder) {
    // The numbers are tied to positions, so moving rows in the call log menu file would open the
    // wrong sub-page.
    EXPECT_EQ(Controller()->GetIndexByPageEnum(116), 0);
    EXPECT_EQ(Controller()->GetIndexByPageEnum(119), 1);
    EXPECT_EQ(Controller()->GetIndexByPageEnum(117), 2);
    EXPECT_EQ(Controller()->GetIndexByPageEnum(118), 3);
    EXPECT_EQ(Controller()->GetIndexByPageEnum(120), 4);
}

TEST_F(MenuSampleRootTest, EveryMenuOrPageOpenedByFileExists) {
    // Built by the generator from the configuration, not read from a file.
    const std::set<std::string> generated = {"directory_list.xml", "ledger_list.xml"};
    NS_MENU::CMenuModel model;
    for (const auto& menu : m_items) {
        // The list is used without a null check, so each file in the folder has to be an XML file
        // by name.
        for (const MenuItemData* item : *model.GetMenuListByXmlFileName(menu.first)) {
            std::string verb;
            std::string argument;
            ASSERT_TRUE(CommonAPI_ParseActionInfo(&verb, &argument, item->m_strClickAction))
                << item->m_strClickAction;
            // Other verbs, such as OpenSubPage, do not name a menu file.
            if (verb != "OpenMenu" && verb != "OpenPage") continue;
            // The argument keeps its ".xml" here, so it can be compared with the file names
            // directly.
            EXPECT_TRUE(m_items.count(argument) != 0 || generated.count(argument) != 0)
                << menu.first << ": " << item->m_strClickAction;
        }
    }
}

}  // namespace
