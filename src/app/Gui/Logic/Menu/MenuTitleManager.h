// Titles of the pages that click actions open.
#pragma once
#include <map>
#include <string>

namespace NS_MENU {

class CMenuTitleManager {
public:
    static CMenuTitleManager* GetInstance();
    static void ReleaseInstance();

    void SetTitle(const std::string& action, const std::string& title);
    // The title becomes empty; the action stays known.
    void RemoveTitle(const std::string& action);
    std::string GetTitleByClickAction(const std::string& action) const;

private:
    CMenuTitleManager() = default;

    std::map<std::string, std::string> m_mapTitle;

    static CMenuTitleManager* s_pInstance;
};

}  // namespace NS_MENU
