// The text-message UI's pages.
#pragma once
#include <string>

bool MessageUI_GotoNewMessageDlg();
bool MessageUI_CreateSubPage(const std::string& action, int index);
// The inbox; onlyOne: a single unread message.
bool MessageUI_GotoInboxMessageDlg(bool onlyOne);
