// The style images and default icons the shell hands to the libraries.
#include <string>

#include "DirectoryDefaultIcon.h"
#include "LedgerApi.h"
#include "MenuDefaultIcon.h"
#include "PhoneShell.h"
#include "Setting.h"
#include "SundryDefaultIcon.h"
#include "XmlBrowser.h"
#include "myPxCache.h"

namespace {

// Both roots end in a slash, because paths are joined by plain concatenation. They are built
// during static initialisation, so the register functions must not be called from another file's
// static initialisers.
const std::string kThemeRoot = "/phone/resource/theme/MarloImage/";
const std::string kXmlPictures = "/phone/resource/xml_pic/";

// One row of a table: the library's own icon type and a path relative to the root that setIcons
// puts before it.
template <typename Type>
struct Icon {
    Type type;
    const char* path;
};

// Sets every icon of a table through the library's setter; paths are under
// the root given.
template <typename Type, size_t N>
void setIcons(void (*setter)(Type, const std::string&), const Icon<Type> (&icons)[N],
              const std::string& root) {
    // The joined path is a temporary that lives only for this call, so a setter that keeps it has
    // to copy it. Rows are set in table order; if a type stood twice, the setter would be called
    // for both.
    for (const Icon<Type>& icon : icons) setter(icon.type, root + icon.path);
}

}  // namespace

// Start-up calls this first, before the application style is created. The images go by plain int
// ids to the picture cache, so the table has its own row type and loop instead of using setIcons.
void RegisterStyleImages() {
    // Each row carries its id, so the order of the rows and the gaps between the ids do not
    // matter.
    static const struct {
        int id;
        const char* path;
    } kImages[] = {
        {1, "common/arrows/combox_icon.png"},      {15, "common/widget/option_background.png"},
        {16, "common/widget/option_selected.png"}, {2, "common/widget/radio_on.png"},
        {3, "common/widget/radio_off.png"},        {14, "common/menu/menu_cover.png"},
        {7, "common/arrows/scroll_up.png"},        {8, "common/arrows/scroll_down.png"},
        {6, "common/scroll/scroll_bar.png"},       {9, "common/scroll/scroll_block.png"},
    };
    for (const auto& image : kImages) myPxCache::RegisterImage(image.id, kThemeRoot + image.path);
}

void RegisterSettingDefaultIcons() {
    static const Icon<ESettingDefaultIconType> kIcons[] = {
        {SETTING_ICON_MESSAGE_IN_UNREAD, "common/general/message_in_unread.png"},
        {SETTING_ICON_MESSAGE_IN_READ, "common/general/message_in_read.png"},
        {SETTING_ICON_MESSAGE_OUT_DRAFT, "common/general/message_out_draft.png"},
        {SETTING_ICON_MESSAGE_OUT_SENDING, "common/general/message_out_sending.png"},
        {SETTING_ICON_MESSAGE_OUT_SENT, "common/general/message_out_sent.png"},
    };
    // The setter and the table must name the same enum, as the template deduces its type from
    // both; a table meant for another library does not compile.
    setIcons(Setting_SetDefaultIcon, kIcons, kThemeRoot);
}

// The types are given as numbers cast to the enum. The compiler cannot notice if the library
// renumbers them, so the numbers here must be kept in step with its enum.
void RegisterLedgerDefaultIcons() {
    static const Icon<ELedgerDefaultIconType> kIcons[] = {
        {static_cast<ELedgerDefaultIconType>(0), "common/icon/call_out.png"},
        {static_cast<ELedgerDefaultIconType>(1), "common/icon/missedcall_big.png"},
        {static_cast<ELedgerDefaultIconType>(2), "common/icon/call_in.png"},
        {static_cast<ELedgerDefaultIconType>(3), "common/icon/forward_big.png"},
    };
    setIcons(Ledger_SetDefaultIcon, kIcons, kThemeRoot);
}

void RegisterDirectoryDefaultIcons() {
    static const Icon<EDirectoryDefaultIconType> kIcons[] = {
        {static_cast<EDirectoryDefaultIconType>(0), "common/contacts/contact_icon.png"},
        {static_cast<EDirectoryDefaultIconType>(1), "common/contacts/contact_group.png"},
        {static_cast<EDirectoryDefaultIconType>(2), "common/contacts/default_photo.png"},
    };
    setIcons(Directory_SetDefaultIcon, kIcons, kThemeRoot);
}

// Start-up runs this twice, before Sundry_Init and again after CallCompletion_Init. It has to stay
// repeatable: it only sets the same path again.
void RegisterSundryDefaultIcons() {
    static const Icon<ESundryDefaultIconType> kIcons[] = {
        {static_cast<ESundryDefaultIconType>(0), "common/contacts/default_contact_image.png"},
    };
    setIcons(Sundry_SetDefaultIcon, kIcons, kThemeRoot);
}

void RegisterXmlBrowserDefaultIcons() {
    static const Icon<EXMLBrowserDefaultIconType> kIcons[] = {
        {XB_ICON_FORWARD, "FWD-Icon.png"},         {XB_ICON_DND, "DND.png"},
        {XB_ICON_TEXT_MESSAGE, "TextMessage.png"}, {XB_ICON_NOTE, "note.png"},
        {XB_ICON_WARNING, "warning.png"},
    };
    // These pictures lie in the XML picture folder, not under the theme. The first row becomes
    // "/phone/resource/xml_pic/FWD-Icon.png".
    setIcons(xmlbrowser_SetDefaultIcon, kIcons, kXmlPictures);
    // Set directly, because setIcons would put the picture folder before the path.
    xmlbrowser_SetDefaultIcon(XB_ICON_NONE, "");
}

// Start-up fetches the menu controller in the step right after this one, so the table has to be
// complete here. Types 16 and 17 share the pictures of 2 and 6.
void RegisterMenuDefaultIcons() {
    // Icon 7 has no picture; 18 is the folder of the menu icons itself.
    static const Icon<EMenuDefaultIconType> kIcons[] = {
        {static_cast<EMenuDefaultIconType>(0), "common/menu/menu_local_directory.png"},
        {static_cast<EMenuDefaultIconType>(1), "common/menu/menu_xmlphonebook.png"},
        {static_cast<EMenuDefaultIconType>(2), "common/menu/menu_broadsoft_directory.png"},
        {static_cast<EMenuDefaultIconType>(3), "common/menu/menu_ldap_phonebook.png"},
        {static_cast<EMenuDefaultIconType>(4), "common/menu/menu_uc_contact.png"},
        {static_cast<EMenuDefaultIconType>(5), "common/menu/menu_local_call_log.png"},
        {static_cast<EMenuDefaultIconType>(6), "common/menu/menu_broadsoft_call_log.png"},
        {static_cast<EMenuDefaultIconType>(8), "common/menu/menu_call_forward.png"},
        {static_cast<EMenuDefaultIconType>(9), "common/menu/menu_call_waiting.png"},
        {static_cast<EMenuDefaultIconType>(10), "common/menu/menu_aa.png"},
        {static_cast<EMenuDefaultIconType>(11), "common/menu/menu_dss.png"},
        {static_cast<EMenuDefaultIconType>(12), "common/menu/menu_dnd.png"},
        {static_cast<EMenuDefaultIconType>(13), "common/menu/menu_intercom.png"},
        {static_cast<EMenuDefaultIconType>(14), "common/menu/menu_anonymous.png"},
        {static_cast<EMenuDefaultIconType>(15), "common/menu/menu_advanced.png"},
        {static_cast<EMenuDefaultIconType>(16), "common/menu/menu_broadsoft_directory.png"},
        {static_cast<EMenuDefaultIconType>(17), "common/menu/menu_broadsoft_call_log.png"},
        {static_cast<EMenuDefaultIconType>(18), "common/menu/"},
    };
    // With the root in front, type 18 becomes "/phone/resource/theme/MarloImage/common/menu/". Its
    // closing slash must stay if file names are to be appended to it.
    setIcons(Menu_SetDefaultIcon, kIcons, kThemeRoot);
}
