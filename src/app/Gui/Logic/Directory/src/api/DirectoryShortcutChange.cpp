// The shortcut list is reread whenever a directory it names may have been
// switched on or off, and the UI is told to show it again.
#include "DirectoryChanges.h"
#include "DirectoryMessage.h"
#include "DirectoryShortcut.h"

namespace NS_DIRECTORY {

void MyReloadShortcuts() {
    CDirectoryShortcut::GetInstance().ReloadConfigure();
    OrlMsgHandler_NotifyApp(false, DIRECTORY_SHORTCUT_CHANGED, 0, 0);
}

int MyOnShortcutsChanged() {
    MyReloadShortcuts();
    return 0;
}

}  // namespace NS_DIRECTORY
