// Display order of a node's children: page keys (no name) first, then menus
// and contacts by name, then soft keys, then nodes without item.
#include "ContactRemoteModel.h"

namespace NS_DIRECTORY {

namespace {
const std::string& itemName(const ContactRemoteItemBase* item) {
    static const std::string kNone;
    if (const ContactRemoteMenu* menu = Base2Menu(item)) return menu->name;
    if (const ContactRemoteUnit* unit = Base2Unit(item)) return unit->name;
    return kNone;
}
}  // namespace

bool CompareRemoteNode(CContactRemoteModel::RemoteNode* a, CContactRemoteModel::RemoteNode* b) {
    if (a == nullptr || a->GetData().pItem == nullptr) return false;
    if (b == nullptr || b->GetData().pItem == nullptr) return true;
    const ContactRemoteItemBase* itemA = a->GetData().pItem;
    const ContactRemoteItemBase* itemB = b->GetData().pItem;
    if (itemA->GetType() == REMOTE_ITEM_HOT_KEY) return false;
    if (itemB->GetType() == REMOTE_ITEM_HOT_KEY) return true;
    return itemName(itemA) < itemName(itemB);
}

}  // namespace NS_DIRECTORY
