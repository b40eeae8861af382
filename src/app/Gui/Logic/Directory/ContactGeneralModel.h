// The local directory: contacts and groups kept in memory on the GUI thread,
// loaded from and saved to /config/data/contact_group_list.xml and
// /config/data/contact_list.xml.
#pragma once
#include <list>
#include <string>
#include <vector>

#include "ContactGeneralData.h"
#include "ContactGeneralListData.h"
#include "TaskAction.h"
#include "orl_lock.h"

struct MenuItemData;

namespace NS_DIRECTORY {

class CRIdGenerator;
class CContactGeneralSearchHelper;
class CLocalContactSearchAction;
class CLocalSearchQueue;
class CContactLocalSaveAction;

class CContactGeneralModel : public NS_TA::CTaskActionCallbackBase {
public:
    // A stored contact. Ring and photo are real paths; the name key is the
    // keypad-digit form of the display name.
    struct ItemData {
        std::string m_strDisplayName;
        std::string m_strOfficeNumber;
        std::string m_strMobileNumber;
        std::string m_strOtherNumber;
        std::string m_strRing;
        std::string m_strPhoto;
        std::string m_strNameKey;
        int m_iLine;
        int m_iSelectedPhoto;
        int m_iGroupId;
        bool m_bFavorite;

        ItemData() { Reset(); }
        void Reset();
    };

    // A stored group. Creators set every field; the defaults only keep an
    // unset record harmless.
    struct GroupData {
        int m_iId = -1;
        std::string m_strDisplayName;
        std::string m_strRing;
        bool m_bReadOnly = false;

        void Reset();
    };

    typedef std::list<ItemData> ItemList;
    typedef std::list<GroupData> GroupList;

    static CContactGeneralModel* GetInstance();
    static void ReleaseInstance();
    // The model if it exists, without creating it (for the search worker).
    static CContactGeneralModel* PeekInstance() { return m_pInst; }

    bool MyInit();
    bool MyFinal();

    // True while an asynchronous reload runs.
    bool IsReloadGroupAndItemByHttp() const { return m_bSyncing; }

    // Conversions between the stored records and the UI records.
    static bool MyIsGroupReadOnly(int id) { return id == 0 || id == 1; }
    std::string MyGId2Name(int id) const;
    bool MyCGID2ID(ItemData* out, int groupId, const ContactGeneralItemData& in,
                   bool favorite) const;
    bool MyID2CGID(ContactGeneralItemData* out, const ItemData& in) const;
    bool MyCGD2GD(GroupData* out, int id, const ContactGroupData& in) const;
    bool MyGD2CGD(ContactGroupData* out, const GroupData& in) const;

    // The insertions every load and change rests on. Result: the position,
    // or -1 (with the last error id set, except where noted).
    int MyInsertContactNoCheckGroup(const ItemData& item, bool setDirty);
    int MyInsertContact(const ItemData& item, bool setDirty);
    int MyInsertGroup(const GroupData& group, bool setDirty);
    bool MyCreateDefaultGroup();

    // Marking a list dirty writes its file at once and broadcasts the change.
    void MySetContactDirty(bool dirty);
    void MySetGroupDirty(bool dirty);
    bool MyGetContactDirty() const { return m_bContactDirty; }
    bool MyGetGroupDirty() const { return m_bGroupDirty; }

    // Write the file when its list is dirty; false when it could not be
    // written (the list then stays dirty and the save timer retries).
    bool SaveContactToXml();
    bool SaveGroupToXml();
    bool OnTimeoutSaveContact(unsigned int id);
    bool OnTimeoutSaveGroup(unsigned int id);
    void SetContactUpdateMark(int bits);

    // Synchronous loaders; fileName is a name under /config/data/.
    bool MyLoadGroupFromXmlFile(const std::string& fileName);
    bool MyLoadContactFromXmlFile(const std::string& fileName);
    bool CreateContactGroupList(const std::string& path);
    bool ReloadGroupXml();
    bool ReloadContactXml();

    bool MyClearGroupList();
    bool MyClearContactList();

    // Rereads both files in the task-action worker; changes and searches are
    // refused (-13) until the result has been taken over.
    bool ReloadGroupAndItemByHttp();
    void OnTaskActionCallback(NS_TA::CTaskAction* action) override;

    // Limits and counts.
    int SetMaxGroupCount(int count);
    int SetMaxContactCount(int count);
    int SetMaxBlackCount(int count);
    int GetMaxGroupCount() const { return m_iMaxGroupCount; }
    int GetMaxContactCount() const { return m_iMaxContactCount; }
    int GetMaxBlackCount() const { return m_iMaxBlackCount; }
    int GetCurrentGroupCount() const { return static_cast<int>(m_listGroup.size()); }
    int GetCurrentContactCount() const {
        return static_cast<int>(m_listContact.size()) - m_iBlackCount;
    }
    int GetCurrentBlackCount() const { return m_iBlackCount; }
    int GetCurrentFavorateCount() const { return m_iFavoriteCount; }

    // Adding a contact to a group (0: no user group, 1: the blacklist).
    int AddContactById(int groupId, const ContactGeneralItemData& contact);
    int AddBlackContact(const ContactGeneralItemData& contact);

    // Lookups.
    const GroupData* MyFindGroupById(int id) const;
    const ItemData* MyFindContactByNumber(const std::string& number, const std::string& name) const;
    std::string GetContactNameByPhoneNumber(const char* number) const;

    // ---- Changes: each saves its file at once and broadcasts; a refusal
    // sets the last error id and changes nothing.
    int AddContact(const ContactGeneralItemData& contact);
    int UpdateContactData(const std::string& oldName, const ContactGeneralItemData& contact);
    bool SetContactGroupId(const std::string& name, int groupId);
    bool Local2Black(const std::string& name);
    bool Black2Local(const std::string& name);
    int IsListCanMove(const std::list<std::string>& names, const std::string& groupName);
    int MoveListToGroup(const std::list<std::string>& names, const std::string& groupName);
    bool ToFavorateList(const std::list<std::string>& names);
    bool RemoveFavorateList(const std::list<std::string>& names);
    bool RemoveAllFavorates();
    bool RemoveContact(const std::string& name);
    bool RemoveContactList(const std::list<std::string>& names);
    bool RemoveAllContactsByClickAction(const std::string& clickAction);
    int AddGroup(const ContactGroupData& group);
    int MyAddGroup(const ContactGroupData& group, int id);
    int UpdateGroupData(const std::string& oldName, const ContactGroupData& group);
    bool RemoveGroup(const std::string& name);
    bool RemoveAllGroup();
    // Writes the exchange file (empty path: the default one); false when it
    // could not be written.
    bool ExportContactAndGroup(std::string path);
    // The talk logic's result, negative when no call was started.
    int CallOut(const std::string& number, const std::string& name, int line);
    // A new group id, -1 without an id generator.
    int MyGenGroupId();

    // ---- Lookups; they answer from the lists as they are, also while a
    // reload runs.
    bool IsContactExist(const std::string& name) const;
    bool GetContactData(ContactGeneralItemData* out, const std::string& name) const;
    int GetContactGroupId(const std::string& name) const;
    std::string GetGroupRingByContact(const std::string& name) const;
    bool GetContactDataByNumber(ContactGeneralItemData* out, const char* number) const;
    std::string GetContactImageByNumber(const char* number, const char* name) const;
    std::string GetContactRingByNumber(const char* number, const char* name) const;
    bool IsBlackContactNumber(const char* number) const;
    const GroupData* MyFindGroupByDisplayName(const std::string& name) const;
    int MyGName2Id(const std::string& name) const;
    int GetGroupIdByGroupName(const std::string& name) const { return MyGName2Id(name); }
    int GetGIdByGName(const std::string& name) const { return MyGName2Id(name); }
    bool IsGroupExist(const std::string& name) const;
    bool GetGroupDataById(ContactGroupData* out, int id) const;
    const GroupData* MyFindGDataByIndex(int index) const;
    std::string GetGroupNameByIndex(int index) const;
    bool IsBlacklistIndex(int index) const;
    int MyGetContactCountByGroupId(int id) const;

    // Paged lists: the caller sets the begin index and count, the model
    // appends the rows and writes the total.
    bool GetGroupList(ContactGroupListData* page, bool withBlacklist) const;
    bool GetGroupSimpleList(ContactGroupSimpleListData* page) const;
    bool GetContactListById(ContactGeneralItemListData* page, int groupId) const;
    bool GetContactList(ContactGeneralItemListData* page, const std::string& groupName) const;
    bool GetContactListByClickAction(ContactGeneralItemListData* page,
                                     const std::string& clickAction) const;
    bool GetFavorateList(ContactGeneralItemListData* page) const;

    bool SearchWithMutlNumber(ContactGeneralSearchItemListData* page,
                              const std::string& clickAction, const std::string& key);
    bool SearchWithMutlNumberAsync(ContactGeneralSearchItemListData* page,
                                   const std::string& groupName, const std::string& key,
                                   NS_TA::CTaskActionCallbackBase* callback);

    // One menu row per group but the blacklist.
    std::list<MenuItemData*>* MyGenLocalMenuList();
    bool MyClearMenuList();

    // Searches of a group named by its click action ("local_contact_x").
    bool Search(ContactGeneralSearchItemListData* page, const std::string& clickAction,
                const std::string& key);
    // Runs in the task-action worker; the receiver's OnTaskActionCallback gets
    // the search action (its result page) on the GUI thread. A search asked
    // for while one runs waits for it and then runs with the latest request.
    bool SearchAsync(const std::string& clickAction, const std::string& key, int begin, int count,
                     NS_TA::CTaskActionCallbackBase* callback);
    // A receiver that is destroyed needs nothing: its answers are dropped.
    // One that stays but wants no more answers calls this; every task-action
    // completion still due to it is dropped.
    void CancelSearchAsync(NS_TA::CTaskActionCallbackBase* callback);

    // For the searches: the lists and the lock that guards them across the
    // GUI thread and the task-action worker.
    const ItemList& GetContactList() const { return m_listContact; }
    const GroupList& GetGroupList() const { return m_listGroup; }
    ORL_BaseHelper::chCriticalSection& GetContactListLock() const { return m_lockContactList; }
    const CRIdGenerator* GetIdGenerator() const { return m_pIdGenerator; }
    CContactGeneralSearchHelper* GetSearchHelper() const { return m_pSearchHelper; }
    CLocalContactSearchAction* GetSearchAction() const { return m_pSearchAction; }

private:
    CContactGeneralModel();
    ~CContactGeneralModel() override;
    CContactGeneralModel(const CContactGeneralModel&) = delete;
    CContactGeneralModel& operator=(const CContactGeneralModel&) = delete;

    GroupData MyMakeFixedGroup(int id) const;
    // Shared by the synchronous loaders and the reload's take-over.
    bool MyAcceptGroups(GroupList&& groups, bool* renamed);
    void MyDropUnsavedGroups();
    void MyDropUnsavedContacts();
    bool MyAcceptContacts(ItemList&& items, std::list<SuperSearchItemData>* collectNames);
    void MyTakeOverReload(CContactLocalSaveAction* action);
    bool MyStartReload();
    void MyResetSearchKeys();
    bool MyIsSyncingRefused() const;
    // The first contact of that name, ignoring case.
    ItemList::iterator MyFindContactIt(const std::string& name);
    const ItemData* MyFindContact(const std::string& name) const;
    // Whether count more contacts fit into groupId (blacklist or the rest);
    // the refusal's error id, or 0.
    int MyRoomRefusal(int groupId, int count) const;
    void MyMoveContact(ItemData& item, int groupId);
    void MyEraseContact(ItemList::iterator it, bool tellLedger);
    bool MyUpdateAllContactGroupId(int fromId, int toId);
    bool MyRemoveGroup(GroupList::iterator it);
    int MySetFavorite(const std::list<std::string>& names, bool favorite);

    static CContactGeneralModel* m_pInst;

    GroupList m_listGroup;
    ItemList m_listContact;
    CRIdGenerator* m_pIdGenerator;
    CContactGeneralSearchHelper* m_pSearchHelper;
    CLocalContactSearchAction* m_pSearchAction;
    CLocalSearchQueue* m_pSearchQueue;
    int m_iMaxGroupCount;
    int m_iMaxContactCount;
    int m_iMaxBlackCount;
    int m_iBlackCount;
    int m_iFavoriteCount;
    bool m_bGroupDirty;
    bool m_bContactDirty;
    bool m_bSyncing;
    // A reload asked for while one runs; started when that one completes.
    bool m_bReloadPending;
    CContactLocalSaveAction* m_pReloadAction;
    std::list<MenuItemData*>* m_pMenuList = nullptr;
    // Guards the contact list, the group list and the counts against the
    // searches running in the task-action worker.
    mutable ORL_BaseHelper::chCriticalSection m_lockContactList;
};

}  // namespace NS_DIRECTORY
