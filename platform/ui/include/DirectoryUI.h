// The directory UI: the directory pages and the contact choice that the
// programmable keys use.
#pragma once

// What the directory UI calls back with the contact picked while the choice
// is on; the directory UI's own business.
class CMenuCallback {
public:
    virtual ~CMenuCallback() = default;
};

// mode 1: the next contact picked goes to callback; 0: normal browsing.
bool DM_SetSelectMode(int mode, CMenuCallback* callback);
// (position, flag, third flag) of each page are the directory UI's own.
bool DM_EnterLocalDir(int index, bool flag, bool flag2);
bool DM_EnterLocalBlacklist(bool flag);
bool DM_EnterRemoteDir(int index, bool flag, bool flag2);
bool DM_EnterBroadSoftUI(int index, bool flag, bool flag2);
bool DM_EnterLDAPDir(int index, bool flag, bool flag2);
bool DM_ExitDirectory();
