/*
 * Keeps one title per click action in a map inside a singleton that GetInstance makes on first
 * use; the whole action string is the key, and an action without an entry reads as an empty title.
 */
#include "MenuTitleManager.h"

namespace NS_MENU {

CMenuTitleManager* CMenuTitleManager::s_pInstance = nullptr;

CMenuTitleManager* CMenuTitleManager::GetInstance() {
    if (s_pInstance == nullptr) s_pInstance = new CMenuTitleManager();
    return s_pInstance;
}

void CMenuTitleManager::ReleaseInstance() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

void CMenuTitleManager::SetTitle(const std::string& action, const std::string& title) {
    m_mapTitle[action] = title;
}

// Keeps the key with an empty title, which reads the same as no entry.
void CMenuTitleManager::RemoveTitle(const std::string& action) { m_mapTitle[action].clear(); }

std::string CMenuTitleManager::GetTitleByClickAction(const std::string& action) const {
    auto it = m_mapTitle.find(action);
    return it == m_mapTitle.end() ? std::string() : it->second;
}

}  // namespace NS_MENU
