// The directory library's two message handlers, the configuration sections
// it reloads and the broadcasts it sends from them.
#pragma once
#include "orl_msg.h"

// Sections of BROAD_MSG_CONFIG_CHANGE (wParam) that the directory reloads.
// Other libraries name some of the same sections; the values are fixed.
#ifndef ST_LOCAL_CONTACT
#define ST_LOCAL_CONTACT 8
#endif
#ifndef ST_LDAP
#define ST_LDAP 35
#endif
#ifndef ST_CONTACT_XPORT
#define ST_CONTACT_XPORT 46
#endif
#ifndef ST_REMOTE_PHONEBOOK
#define ST_REMOTE_PHONEBOOK 47
#endif
#ifndef ST_BS_DIRECTORY
#define ST_BS_DIRECTORY 49
#endif
#ifndef ST_BLACKLIST
#define ST_BLACKLIST 50
#endif
#ifndef ST_SUPERSEARCH
#define ST_SUPERSEARCH 52
#endif
#ifndef ST_BS_XSI
#define ST_BS_XSI 54
#endif
#ifndef ST_SECTION_55
#define ST_SECTION_55 55
#endif
#ifndef ST_FAVORITE_CONFIG
#define ST_FAVORITE_CONFIG 56
#endif

// lParam of ST_CONTACT_XPORT: what to do with the exchange file.
enum {
    DIRECTORY_XPORT_IMPORT = 0,          // replace the directory by the file
    DIRECTORY_XPORT_EXPORT = 1,          // write the file
    DIRECTORY_XPORT_APPEND = 2,          // add the file to the directory
    DIRECTORY_XPORT_INSERT = 3,          // replace the directory by the file
    DIRECTORY_XPORT_CHECKED_IMPORT = 4,  // replace the directory by the file
};
// Answer of ST_CONTACT_XPORT while the contacts are being reloaded.
#define DIRECTORY_XPORT_BUSY 12

// lParam of ST_REMOTE_PHONEBOOK.
enum {
    DIRECTORY_REMOTE_RELOAD = 0,       // the phonebook list changed
    DIRECTORY_REMOTE_AUTO_UPDATE = 1,  // the refresh interval changed
};

// Broadcasts to the UI (wParam 0, lParam 0).
#define DIRECTORY_SHORTCUT_CHANGED 0x06B9
#define BROADSOFT_DIRECTORY_CONFIG_RELOADED 0x0781

// Page titles that the configuration handler keeps up to date.
#define DIRECTORY_REMOTE_PAGE_ACTION "OpenDirectoryPage(remote_contact_list.xml)"
#define DIRECTORY_BROADSOFT_PAGE_ACTION "OpenDirectoryPage(broadsoft_contact_list.xml)"

namespace NS_DIRECTORY {

// BROAD_MSG_CONFIG_CHANGE: reloads the section named by wParam, replies with
// the result and returns it.
int OnDirectoryMessage(ORL_MsgQueueHelper::msgObject& msg);
// ORL_MSG_TIMER: offers the id to the group and contact savers; 0 when both
// saved, -1 otherwise (also for any other message).
int OnTimerOut(ORL_MsgQueueHelper::msgObject& msg);

}  // namespace NS_DIRECTORY
