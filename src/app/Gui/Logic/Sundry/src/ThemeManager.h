// The theme folders under /phone/resource/theme/, the default theme first.
#pragma once
#include <string>
#include <vector>

#include "SundryMedia.h"
#include "SundrySingleton.h"

namespace NS_SUNDRY {

// Created (and listed) by its first user; lives until the process ends.
class CThemeManager : public CSundrySingleton<CThemeManager> {
public:
    bool MyLoadThemeList();
    bool GetThemeList(ThemeListData* list) const;
    std::string GetThemePathByIndex(int index) const;
    // Whether or not that folder exists.
    std::string GetDefThemePath() const;

private:
    friend class CSundrySingleton<CThemeManager>;
    friend class CSundryInstanceGuard<CThemeManager>;
    CThemeManager();
    ~CThemeManager() = default;
    CThemeManager(const CThemeManager&) = delete;
    CThemeManager& operator=(const CThemeManager&) = delete;
    bool MyInit() { return MyLoadThemeList(); }
    bool MyFinal() { return MyUnLoadThemeList(); }
    bool MyUnLoadThemeList();

    std::vector<std::string> m_vecTheme;  // full folder paths, no trailing "/"
    std::string m_strDefaultTheme;
};

}  // namespace NS_SUNDRY
