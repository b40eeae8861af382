// The XML browser.
#pragma once
#include <string>

// Opens the page at url; the flag is the browser's own.
bool xmlbrowser_Enter(const std::string& url, bool flag);
enum EXMLBrowserDefaultIconType {
    XB_ICON_FORWARD = 0,
    XB_ICON_DND,
    XB_ICON_TEXT_MESSAGE,
    XB_ICON_NOTE,
    XB_ICON_WARNING,
    XB_ICON_NONE,
};
void xmlbrowser_Init();
void xmlbrowser_SetDefaultIcon(EXMLBrowserDefaultIconType type, const std::string& path);
std::string xmlbrowser_GetDefaultIcon(EXMLBrowserDefaultIconType type);
