/*
 * Checks that a default icon is stored per type and that asking for a type without one gives an
 * empty string, even for a value outside the named enumerators.
 */
#include "MediaTestRoot.h"
#include "SundryDefaultIcon.h"

namespace sundry_media_test {
namespace {

using SundryDefaultIconTest = MediaRootTest;

TEST_F(SundryDefaultIconTest, AnUnregisteredIconIsEmpty) {
    // This relies on no registration being left over from another test.
    EXPECT_EQ(Sundry_GetDefaultIcon(SUNDRY_DEFAULT_ICON_CONTACT_IMAGE), "");
    EXPECT_EQ(Sundry_GetDefaultIcon(static_cast<ESundryDefaultIconType>(7)), "");
}

TEST_F(SundryDefaultIconTest, ALaterRegistrationReplacesTheEarlier) {
    Sundry_SetDefaultIcon(SUNDRY_DEFAULT_ICON_CONTACT_IMAGE, "/phone/a.png");
    EXPECT_EQ(Sundry_GetDefaultIcon(SUNDRY_DEFAULT_ICON_CONTACT_IMAGE), "/phone/a.png");
    Sundry_SetDefaultIcon(
        SUNDRY_DEFAULT_ICON_CONTACT_IMAGE,
        "/phone/resource/theme/MarloImage/common/contacts/default_contact_image.png");
    EXPECT_EQ(Sundry_GetDefaultIcon(SUNDRY_DEFAULT_ICON_CONTACT_IMAGE),
              "/phone/resource/theme/MarloImage/common/contacts/default_contact_image.png");
    // Registering one type leaves type 1 empty.
    EXPECT_EQ(Sundry_GetDefaultIcon(static_cast<ESundryDefaultIconType>(1)), "");
}

}  // namespace
}  // namespace sundry_media_test
