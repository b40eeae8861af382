// The titles of the network directories' pages follow their configured
// display names.
#include "DirectoryChanges.h"
#include "MenuTitleManager.h"

namespace NS_DIRECTORY {

void MySetPageTitle(const char* clickAction, const std::string& name, const char* fallback) {
    NS_MENU::CMenuTitleManager* titles = NS_MENU::CMenuTitleManager::GetInstance();
    if (titles != nullptr) titles->SetTitle(clickAction, name.empty() ? fallback : name);
}

}  // namespace NS_DIRECTORY
