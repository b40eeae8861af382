/*
 * Converts between a local group's id and the one-based number in its page id.
 */
#include "LocalClickAction.h"

#include "CommonAPI.h"

namespace NS_DIRECTORY {

namespace {

const char kPagePrefix[] = "local_contact_";

}  // namespace

int LocalGroupIdOfClickAction(const std::string& clickAction) {
    std::string id;
    // When the text does not parse as an action, it is tested as a bare id.
    if (!CommonAPI_ParseActionInfo(nullptr, &id, clickAction)) id = clickAction;
    if (id.compare(0, sizeof(kPagePrefix) - 1, kPagePrefix) != 0) return -1;
    return CommonAPI_ParseIdByClickAction(clickAction, "local_contact_x");
}

std::string LocalGroupPageId(int groupId) {
    // Widened first, so adding 1 to the largest int cannot overflow.
    return std::string(kPagePrefix) + std::to_string(static_cast<long long>(groupId) + 1);
}

}  // namespace NS_DIRECTORY
