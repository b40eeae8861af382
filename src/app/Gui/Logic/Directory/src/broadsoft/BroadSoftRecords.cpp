// Life of the BroadSoft directory records and their checked casts.
#include "ContactBroadSoftData.h"

namespace NS_DIRECTORY {

ContactBroadSoftItemBase::~ContactBroadSoftItemBase() {}

// Each Reset assigns a freshly constructed object, so a field added later returns to its
// constructed value without being listed here.
void BroadSoftPersonFields::Reset() { *this = BroadSoftPersonFields(); }

void BroadSoftNameFields::Reset() { *this = BroadSoftNameFields(); }

void BroadSoftCustomFields::Reset() { *this = BroadSoftCustomFields(); }

namespace {

// The type tag decides, since static_cast itself checks nothing: a record must carry the tag of
// the class it was created as. Null and records of another kind both give null, which lets loops
// such as the one in MyInsertPersonal skip foreign records.
template <class Kind>
Kind* castTo(ContactBroadSoftItemBase* item) {
    return item != nullptr && item->type == Kind::kKind ? static_cast<Kind*>(item) : nullptr;
}

// The const twin serves read-only walks, such as MyIsNameTaken over a const list, without casting
// const away.
template <class Kind>
const Kind* castTo(const ContactBroadSoftItemBase* item) {
    return item != nullptr && item->type == Kind::kKind ? static_cast<const Kind*>(item) : nullptr;
}

}  // namespace

// The templates are local to this source, so other sources cast through these named pairs, and a
// new record kind needs its own pair here.
ContactBroadSoftGroup* Base2Group(ContactBroadSoftItemBase* item) {
    return castTo<ContactBroadSoftGroup>(item);
}
const ContactBroadSoftGroup* Base2Group(const ContactBroadSoftItemBase* item) {
    return castTo<ContactBroadSoftGroup>(item);
}
ContactBroadSoftPersonal* Base2Personal(ContactBroadSoftItemBase* item) {
    return castTo<ContactBroadSoftPersonal>(item);
}
const ContactBroadSoftPersonal* Base2Personal(const ContactBroadSoftItemBase* item) {
    return castTo<ContactBroadSoftPersonal>(item);
}
ContactBroadSoftCommon* Base2Common(ContactBroadSoftItemBase* item) {
    return castTo<ContactBroadSoftCommon>(item);
}
const ContactBroadSoftCommon* Base2Common(const ContactBroadSoftItemBase* item) {
    return castTo<ContactBroadSoftCommon>(item);
}
ContactBroadSoftEnterprise* Base2Enterprise(ContactBroadSoftItemBase* item) {
    return castTo<ContactBroadSoftEnterprise>(item);
}
const ContactBroadSoftEnterprise* Base2Enterprise(const ContactBroadSoftItemBase* item) {
    return castTo<ContactBroadSoftEnterprise>(item);
}
ContactBroadSoftCustom* Base2Custom(ContactBroadSoftItemBase* item) {
    return castTo<ContactBroadSoftCustom>(item);
}
const ContactBroadSoftCustom* Base2Custom(const ContactBroadSoftItemBase* item) {
    return castTo<ContactBroadSoftCustom>(item);
}

}  // namespace NS_DIRECTORY
