// The row builders of the generated menus: each appends its rows to the
// generator's list, read from the configuration and the models at the moment
// of the request.
#pragma once
#include "MenuData.h"

namespace NS_MENU {

class CMenuGenerator;

void MenuGenDirectory(MenuItemList& rows);
void MenuGenLedger(MenuItemList& rows);
void MenuGenCallFeature(MenuItemList& rows);
void MenuGenLocalGroups(MenuItemList& rows, const CMenuGenerator& generator);
void MenuGenRemoteList(MenuItemList& rows);
void MenuGenBroadSoftList(MenuItemList& rows);
void MenuGenBSLedgerList(MenuItemList& rows);
void MenuGenLdap(MenuItemList& rows);

}  // namespace NS_MENU
