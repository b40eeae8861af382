// The theme manager: the folder the theme's images are read from.
#pragma once
#include <string>

class CThemeManager {
public:
    // False, with a warning, when the folder does not exist.
    bool LoadTheme(const std::string& themeRoot);
    std::string GetThemeRoot() const;

private:
    std::string m_strRoot;
};

CThemeManager* GetThemeManager();
