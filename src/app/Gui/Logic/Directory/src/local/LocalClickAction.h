// The local group a click action names ("OpenSubPage(local_contact_N)").
#pragma once
#include <string>

namespace NS_DIRECTORY {

// The group id of a local group page's click action, or -1 for a click
// action of another kind. The id's prefix is checked here: the common
// parser reads any "..._N" id as N - 1, whatever its prefix.
int LocalGroupIdOfClickAction(const std::string& clickAction);

// The id of a local group's page ("local_contact_" and id + 1), which the
// parser reads back as the group id.
std::string LocalGroupPageId(int groupId);

}  // namespace NS_DIRECTORY
