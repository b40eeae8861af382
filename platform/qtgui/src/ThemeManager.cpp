/*
 * Keeps the theme folder in one process-wide object, replacing it only when the new folder exists.
 */
#include "ThemeManager.h"

#include <sys/stat.h>

#include "app_log.h"
#include "orl_root.h"
#include "qtgui_record.h"

CThemeManager* GetThemeManager() {
    static CThemeManager manager;
    return &manager;
}

bool CThemeManager::LoadTheme(const std::string& themeRoot) {
    qtguiinternal::record("LoadTheme(" + themeRoot + ")");
    struct stat info;
    // The check uses the real path, but the phone path is kept; on failure the earlier root stays.
    if (stat(phoneRealPath(themeRoot).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        app_log(0, 4, "theme manager: no theme folder [%s]\n", themeRoot.c_str());
        return false;
    }
    m_strRoot = themeRoot;
    return true;
}

std::string CThemeManager::GetThemeRoot() const { return m_strRoot; }
