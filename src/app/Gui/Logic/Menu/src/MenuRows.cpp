// The rows a click action shows, filtered by what the settings let the user
// see.
#include "CommonAPI.h"
#include "MenuCommon.h"
#include "MenuController.h"
#include "MenuGenerator.h"
#include "MenuModel.h"
#include "Setting.h"
#include "app_log.h"
#include "configParser.h"

namespace NS_MENU {

MenuItemListData CMenuController::GetMenuListByClickAction(const std::string& action) const {
    MenuItemListData answer;
    std::string argument;
    if (action.empty() || m_pModel == nullptr ||
        !CommonAPI_ParseActionInfo(nullptr, &argument, action)) {
        return answer;
    }
    CMenuGenerator* generator = CMenuGenerator::GetInstance();
    if (generator != nullptr && generator->MayDynamicCreate(action)) {
        generator->GetMenuListByClickAction(&answer, action);
    } else {
        answer.m_strClickAction = action;
        answer.m_pMenuItemList = m_pModel->GetMenuListByXmlFileName(argument);
    }
    if (configParser_GetConfigInt(kKeyAdvancedVar) == 0) return answer;
    m_pFilteredList->clear();
    if (answer.m_pMenuItemList != nullptr) {
        for (MenuItemData* row : *answer.m_pMenuItemList) {
            if (row != nullptr &&
                Setting_ShouldMenuShow(GetWebItemKeyByClickAction(row->m_strClickAction))) {
                m_pFilteredList->push_back(row);
            }
        }
    }
    answer.m_pMenuItemList = m_pFilteredList;
    return answer;
}

std::string CMenuController::GetWebItemKeyByClickAction(std::string action) const {
    const size_t open = action.find('(');
    if (open != std::string::npos) {
        // The key sits between the bracket and the closing one that ends the
        // action; an action cut short before that has no key.
        if (action.back() != ')') {
            app_log(kMenuLogModule, kMenuLogWarning,
                    "CMenuController::GetWebItemKeyByClickAction bad action[%s]\n", action.c_str());
            return std::string();
        }
        action = action.substr(open + 1, action.size() - open - 2);
    }
    if (action.find(".xml") != std::string::npos) action.resize(action.size() - 4);
    return action;
}

}  // namespace NS_MENU
