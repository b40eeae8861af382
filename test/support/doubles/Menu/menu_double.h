// What the menu double was asked, and its scripted answers.
#pragma once
#include <string>
#include <vector>

#include "MenuController.h"
#include "MenuDefaultIcon.h"
#include "MenuTitleManager.h"

namespace menu_double {

// "EnterPageByType(<type>,<index>,<flag 0/1>)", "DoAction(<action>)",
// "GetIndexByPageEnum(<page>)", in order.
std::vector<std::string> calls();
// EnterPageByType answers, unless scripted, like the menu library: true for
// the types that open a page, false for the others.
void setEnterPageResult(int type, bool opened);
// DoAction answers true unless scripted.
void setDoActionResult(bool opened);
// GetIndexByPageEnum answers -1 (no menu model) unless scripted.
void setPageIndex(int page, int index);
// Nothing recorded or scripted; titles and icons forgotten.
void reset();

}  // namespace menu_double
