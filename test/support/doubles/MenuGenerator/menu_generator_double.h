// What the menu generator double was asked, and its scripted answers.
#pragma once
#include <list>
#include <string>
#include <vector>

#include "MenuGenerator.h"

namespace menu_generator_double {

// "MayDynamicCreate(<action>)", "GetMenuListByClickAction(<action>)",
// "Dynamic2Concrete(<action>)", in order.
std::vector<std::string> calls();
// GetInstance answers null while absent.
void setAbsent(bool absent);
// Dynamic2Concrete answers "OpenMenu(directory_list.xml)" for
// "OpenDynamic(directory)" and "" for the others unless scripted.
void setConcrete(const std::string& action, const std::string& concrete);
// MayDynamicCreate is true and GetMenuListByClickAction gives these rows
// (id name, display name, click action) for a scripted action only.
struct Row {
    std::string id;
    std::string name;
    std::string action;
};
void setRows(const std::string& action, const std::vector<Row>& rows);
// Nothing recorded or scripted; the generator released.
void reset();

}  // namespace menu_generator_double
