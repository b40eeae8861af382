// The configuration-change handler: one sub-code per section the directory
// owns; the others pass by with the result 0.
#include "DirectoryApiLog.h"
#include "DirectoryChanges.h"
#include "DirectoryMessage.h"

namespace NS_DIRECTORY {

namespace {

// Turns one configuration-change message into a call of the handler that owns the section and
// sends that handler's result back as the reply. OnDirectoryMessage is the way in; MyDispatch
// picks the handler by wParam and passes lParam on only for the exchange file and the remote
// phonebook, whose sections carry a request of their own.
int MyDispatch(WPARAM section, LPARAM detail) {
    switch (section) {
        case ST_LOCAL_CONTACT:
            return MyOnLocalContactChanged();
        case ST_LDAP:
        case ST_SUPERSEARCH:
            DIR_API_LOG_INFO("OnDirectoryMessage Handle ST_SUPERSEARCH\n");
            return MyOnShortcutsChanged();
        case ST_CONTACT_XPORT:
            return MyOnContactXport(detail);
        case ST_REMOTE_PHONEBOOK:
            return MyOnRemotePhonebookChanged(detail);
        // These two reload the BroadSoft directory and keep the chosen custom list; ST_BS_XSI
        // passes true, which empties BsftCustomListUse before the reload.
        case ST_BS_DIRECTORY:
        case ST_SECTION_55:
            return MyOnBroadSoftChanged(false);
        case ST_BLACKLIST:
            return MyOnBlacklistChanged();
        case ST_BS_XSI:
            DIR_API_LOG_INFO("Begin to reload broadsoft config file!\n");
            return MyOnBroadSoftChanged(true);
        case ST_FAVORITE_CONFIG:
            DIR_API_LOG_INFO("OnDirectoryMessage ST_FAVORITE_CONFIG\n");
            return MyOnShortcutsChanged();
        default:
            return 0;
    }
}

}  // namespace

int OnDirectoryMessage(ORL_MsgQueueHelper::msgObject& msg) {
    DIR_API_LOG_INFO("message(0x%x), wparam(0x%x), lparam(0x%x)\n", msg.message,
                     static_cast<unsigned int>(msg.wParam), static_cast<unsigned int>(msg.lParam));
    const int result = MyDispatch(msg.wParam, msg.lParam);
    // The reply carries the handler's result, so it has to follow the dispatch.
    msg.ReplyMessage(result);
    DIR_API_LOG_INFO("Directory:refObj.lResult: %d\n", static_cast<int>(msg.lResult));
    return result;
}

}  // namespace NS_DIRECTORY
