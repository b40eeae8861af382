// The XML browser.
#pragma once
#include <string>

// Opens the page at url; the flag is the browser's own.
bool xmlbrowser_Enter(const std::string& url, bool flag);
