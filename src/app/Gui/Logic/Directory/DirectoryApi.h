// The directory library's exported functions: what the UI libraries, the
// phone shell and the other logic libraries call. Each finds the model it
// needs and forwards to it; when the model cannot be had it answers its
// fallback (empty text, false, -1 or null). GUI main thread only.
//
// The header stands on its own (records are only named here), so that the
// libraries that merely call it need none of the directory's other headers.
#pragma once
#include <list>
#include <string>

#include "DirectoryDefaultIcon.h"

struct ContactGroupListData;
struct ContactGeneralItemData;
struct ContactGeneralSearchItemListData;
struct RemoteSearchListData;
struct DirShortcutListData;

namespace NS_TA {
class CTaskActionCallbackBase;
}  // namespace NS_TA

namespace NS_DIRECTORY {
class CContactLocalSaveAction;
class CContactRemoteAction;
}  // namespace NS_DIRECTORY

// ---- Plain C linkage: exported under their bare names ---------------------
extern "C" {

// Creates the BroadSoft directory model, then the local contacts model (which
// loads the group and contact files); true when the local model exists.
bool Directory_PreLoadConfigureFile();
// Registers the configuration-change and the timer handler; always true.
bool Directory_RegisterMessage();
// Saves the groups, then the contacts; both run, true only when both saved.
bool Directory_UnInit();
// Rereads the group file, then the contact file; both run, true only when
// both succeeded.
bool Directory_ReloadConfigureFile();

// Whether the LDAP directory is switched on.
bool Directory_IsLdapContactConfigured();
bool Directory_IsBroadSoftContactConfigured();
bool Directory_IsRemoteContactConfigured();
// Remote, else BroadSoft, else LDAP: true as soon as one is configured.
bool Directory_IsOtherLocalContactConfigured();

// Whether a blacklisted contact has exactly that number.
bool Directory_IsBlackContact(const char* number);
// One page of the local groups without the blacklist; false for a null page.
bool Directory_GetGroupList(ContactGroupListData* page);

}  // extern "C"

// ---- Icons and the shortcut list ------------------------------------------
// Directory_SetDefaultIcon and Directory_GetDefaultIcon: DirectoryDefaultIcon.h.
// The group icon, Directory_GetDefaultIcon(1).
std::string Directory_GetGroupGeneralImage();
// The default contact photo, Directory_GetDefaultIcon(2).
std::string Directory_GetContactGeneralImage();
bool Directory_GetShortcutList(DirShortcutListData* page);

// ---- Local contacts and groups --------------------------------------------
// Every group, "All Contacts" and "Blacklist" included; -1 without a model.
int Directory_GetLocalGroupCount();
std::string Directory_GetGroupNameByIndex(int index);
int Directory_GetGIdByGName(const std::string& name);
bool Directory_IsBlacklistIndex(int index);
// The name of a local contact with that number; "" when none (also for null).
std::string Directory_GetContactNameByNumber(const char* number);
bool Directory_GetContactDataByNumber(ContactGeneralItemData* out, const char* number);
bool Directory_GetContactDataByName(ContactGeneralItemData* out, const char* name);
// The ring of the contact with that number, else its group's; "" when none.
// The second text is handed on and not used.
std::string Directory_GetContactRingByNumber(const char* number, const char* name);
// The photo of the contact with that number when its file exists, else the
// default contact picture. The second text is handed on and not used.
std::string Directory_GetContactImageByNumber(const char* number, const char* name);
// Starts a search of a group (by display name) in the task-action worker;
// the callback gets the result. False for any null argument.
bool Directory_SearchWithMutlNumberAsync(ContactGeneralSearchItemListData* page,
                                         const char* groupName, const char* key,
                                         NS_TA::CTaskActionCallbackBase* callback);
// Directory_CreateLocalSaveAction and Directory_DestroyLocalSaveAction:
// ContactLocalSaveAction.h.

// ---- Remote phonebook -----------------------------------------------------
std::string Directory_GetRemoteDisplayName();
std::string Directory_GetRemoteGroupName(int index);
// Replaces the list by the names of the configured phonebooks, in slot order;
// false for a null list.
bool Directory_GetAllConfiguredItemName(std::list<std::string>* names);
std::string Directory_GetRemoteContactNameByNumber(const std::string& number);
bool Directory_SearchRemoteWithOneNumber(RemoteSearchListData* result);
bool Directory_SearchRemoteWithMultNumber(RemoteSearchListData* result);
// Directory_CreateContactRemoteAction and Directory_DestroyContactRemoteAction:
// ContactRemoteAction.h.

// ---- BroadSoft directory --------------------------------------------------
std::string Directory_GetBroadSoftDisplayName();
std::string Directory_GetBroadSoftGroupName(int index);
std::string Directory_GetBroadSoftConfiguredItemNameInConfigured(int index);
bool Directory_IsBroadSoftPersonal(const std::string& clickAction);
std::string Directory_GetBstContactNameByNumber(const std::string& number);
