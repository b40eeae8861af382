/*
 * Lists the theme folders once at creation and then answers from that list. MyInit loads it
 * through MyLoadThemeList, and the getters neither scan the disk nor change it.
 */
#include "ThemeManager.h"

#include <list>

#include "CommonAPI.h"
#include "MediaPath.h"

namespace NS_SUNDRY {

namespace {

const char kThemeFolder[] = "/phone/resource/theme/";

}  // namespace

CThemeManager::CThemeManager() : m_strDefaultTheme(MediaJoinPath(kThemeFolder, "default")) {}

bool CThemeManager::MyLoadThemeList() {
    std::list<std::string> folders;
    // A failed scan returns before the list is touched.
    if (!CommonAPI_FindDirectoryInDirectory(folders, kThemeFolder, true)) {
        return false;
    }
    for (std::string& folder : folders) {
        if (folder.empty()) {
            continue;
        }
        // Puts the default at index 0 wherever the scan finds it; the others keep their scan
        // order.
        if (folder == m_strDefaultTheme) {
            m_vecTheme.insert(m_vecTheme.begin(), std::move(folder));
        } else {
            m_vecTheme.push_back(std::move(folder));
        }
    }
    return true;
}

bool CThemeManager::MyUnLoadThemeList() {
    m_vecTheme.clear();
    return true;
}

bool CThemeManager::GetThemeList(ThemeListData* list) const {
    if (list == nullptr) {
        return false;
    }
    // Appends, so entries already in the caller's list stay in front.
    list->listTheme.insert(list->listTheme.end(), m_vecTheme.begin(), m_vecTheme.end());
    return true;
}

std::string CThemeManager::GetThemePathByIndex(int index) const {
    // The negative test comes first because the cast would turn -1 into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= m_vecTheme.size()) {
        return std::string();
    }
    return m_vecTheme[static_cast<size_t>(index)];
}

std::string CThemeManager::GetDefThemePath() const { return m_strDefaultTheme; }

}  // namespace NS_SUNDRY
