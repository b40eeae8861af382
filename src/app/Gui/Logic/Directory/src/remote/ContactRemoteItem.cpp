/*
 * Copying, clearing and checked downcasts for the kinds of item on a remote phonebook page. Lists
 * hold the items by their base type, and the Base2 functions recover the concrete type from the
 * code that GetType returns, giving null for a null item or another kind. Assignment and Reset
 * name their fields one by one, so a field added to an item has to be added to both.
 */
#include "ContactRemoteItem.h"

namespace NS_DIRECTORY {

// Only the item's own fields are copied; the base part is not assigned.
ContactRemoteMenu& ContactRemoteMenu::operator=(const ContactRemoteMenu& other) {
    if (this != &other) {
        name = other.name;
        url = other.url;
    }
    return *this;
}

void ContactRemoteMenu::Reset() {
    name.clear();
    url.clear();
}

// The numbers are replaced as a whole, not merged with those already held.
ContactRemoteUnit& ContactRemoteUnit::operator=(const ContactRemoteUnit& other) {
    if (this != &other) {
        name = other.name;
        numbers = other.numbers;
    }
    return *this;
}

void ContactRemoteUnit::Reset() {
    name.clear();
    numbers.clear();
}

ContactRemoteHotKey& ContactRemoteHotKey::operator=(const ContactRemoteHotKey& other) {
    if (this != &other) {
        name = other.name;
        url = other.url;
    }
    return *this;
}

void ContactRemoteHotKey::Reset() {
    name.clear();
    url.clear();
}

ContactRemotePageKey& ContactRemotePageKey::operator=(const ContactRemotePageKey& other) {
    if (this != &other) {
        name = other.name;
        url = other.url;
    }
    return *this;
}

void ContactRemotePageKey::Reset() {
    name.clear();
    url.clear();
}

namespace {
// The cast itself checks nothing at run time, so each code must be paired with the class that
// reports it. B is deduced, which lets one template serve both the const and the plain overloads.
template <typename T, int Code, typename B>
T* castByCode(B* item) {
    return (item != nullptr && item->GetType() == Code) ? static_cast<T*>(item) : nullptr;
}
}  // namespace

// An item reporting REMOTE_ITEM_UNIT gives null here, so callers can try one kind after another
// and must test the result.
ContactRemoteMenu* Base2Menu(ContactRemoteItemBase* item) {
    return castByCode<ContactRemoteMenu, REMOTE_ITEM_MENU>(item);
}
const ContactRemoteMenu* Base2Menu(const ContactRemoteItemBase* item) {
    return castByCode<const ContactRemoteMenu, REMOTE_ITEM_MENU>(item);
}
ContactRemoteUnit* Base2Unit(ContactRemoteItemBase* item) {
    return castByCode<ContactRemoteUnit, REMOTE_ITEM_UNIT>(item);
}
const ContactRemoteUnit* Base2Unit(const ContactRemoteItemBase* item) {
    return castByCode<const ContactRemoteUnit, REMOTE_ITEM_UNIT>(item);
}
ContactRemoteHotKey* Base2HotKey(ContactRemoteItemBase* item) {
    return castByCode<ContactRemoteHotKey, REMOTE_ITEM_HOT_KEY>(item);
}
const ContactRemoteHotKey* Base2HotKey(const ContactRemoteItemBase* item) {
    return castByCode<const ContactRemoteHotKey, REMOTE_ITEM_HOT_KEY>(item);
}
ContactRemotePageKey* Base2PageKey(ContactRemoteItemBase* item) {
    return castByCode<ContactRemotePageKey, REMOTE_ITEM_PAGE_KEY>(item);
}
const ContactRemotePageKey* Base2PageKey(const ContactRemoteItemBase* item) {
    return castByCode<const ContactRemotePageKey, REMOTE_ITEM_PAGE_KEY>(item);
}

}  // namespace NS_DIRECTORY
