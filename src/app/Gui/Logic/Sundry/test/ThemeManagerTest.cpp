/*
 * Checks how the theme manager lists the folders under the theme directory and finds their paths
 * by index. Each test lays out folders first and only then asks for the manager. A folder named
 * default moves to the front, and its path is given even when it does not exist.
 */
#include <string>
#include <vector>

#include "MediaTestRoot.h"
#include "SundryMedia.h"
#include "src/ThemeManager.h"

namespace sundry_media_test {
namespace {

using NS_SUNDRY::CThemeManager;

class SundryThemeTest : public MediaRootTest {
protected:
    // Copies the result into a vector, so that a whole list can be compared at once.
    static std::vector<std::string> Themes() {
        ThemeListData data;
        EXPECT_TRUE(CThemeManager::GetInstance()->GetThemeList(&data));
        return std::vector<std::string>(data.listTheme.begin(), data.listTheme.end());
    }
};

// The plain file is there to show that only folders count as themes.
TEST_F(SundryThemeTest, WithoutADefaultFolderThemesKeepTheListingOrder) {
    MakeFolder("/phone/resource/theme/blue");
    MakeFolder("/phone/resource/theme/Amber");
    WriteFile("/phone/resource/theme/file.txt");
    EXPECT_EQ(Themes(), (std::vector<std::string>{"/phone/resource/theme/Amber",
                                                  "/phone/resource/theme/blue"}));
    CThemeManager* themes = CThemeManager::GetInstance();
    EXPECT_EQ(themes->GetThemePathByIndex(0), "/phone/resource/theme/Amber");
    // Two themes give the indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(themes->GetThemePathByIndex(2), "");
    EXPECT_EQ(themes->GetThemePathByIndex(-1), "");
    EXPECT_EQ(themes->GetDefThemePath(), "/phone/resource/theme/default");
}

TEST_F(SundryThemeTest, TheDefaultThemeComesFirst) {
    MakeFolder("/phone/resource/theme/blue");
    MakeFolder("/phone/resource/theme/default");
    MakeFolder("/phone/resource/theme/Amber");
    EXPECT_EQ(Themes(), (std::vector<std::string>{"/phone/resource/theme/default",
                                                  "/phone/resource/theme/Amber",
                                                  "/phone/resource/theme/blue"}));
}

TEST_F(SundryThemeTest, AMissingThemeFolderGivesNoThemesButTheDefaultPath) {
    EXPECT_TRUE(Themes().empty());
    CThemeManager* themes = CThemeManager::GetInstance();
    EXPECT_EQ(themes->GetThemePathByIndex(0), "");
    EXPECT_EQ(themes->GetDefThemePath(), "/phone/resource/theme/default");
    EXPECT_FALSE(themes->GetThemeList(nullptr));
}

}  // namespace
}  // namespace sundry_media_test
