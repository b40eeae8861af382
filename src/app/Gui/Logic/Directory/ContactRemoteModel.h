// The remote XML phonebook: up to five configured phonebooks, downloaded
// page by page in the task-action worker into one keyed tree that the GUI
// thread reads. m_lock guards the tree, the contact count and the slots; each
// operation takes it for its own duration only.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string_view>
#include <unordered_map>
#include <mutex>
#include <string>
#include <vector>

#include "ContactRemoteItem.h"
#include "RemotePhonebookDefine.h"
#include "TaskAction.h"
#include "TinyTree.h"
#include "orl_lock.h"
#include "orl_msg.h"

struct ContactRemoteListData;
struct RemoteSearchListData;

namespace NS_DIRECTORY {

class CContactRemoteSearchHelper;
class CContactRemoteSearchAction;
class CContactRemoteAction;

// What EnterContactByIndex entered.
enum {
    REMOTE_ENTER_NOTHING = 0,
    REMOTE_ENTER_MENU = 1,
    REMOTE_ENTER_CONTACT = 2,  // a contact, or no entry at that index
    REMOTE_ENTER_SOFTKEY = 3,
};

class CContactRemoteModel : public NS_TA::CTaskActionCallbackBase {
public:
    // Payload of every tree node.
    struct ItemData {
        std::string strTitle;
        std::string strUrl;  // the node's key
        FileDownloadStatus eStatus;
        ContactRemoteItemBase* pItem;  // owned by the model; null for root and top nodes
        int nLevel;
        // The download whose page this node belongs to (for a page node being
        // fetched: that fetch); 0 when none.
        uint64_t uTicket;

        ItemData() { Reset(); }
        void Reset() {
            strTitle.clear();
            strUrl.clear();
            eStatus = static_cast<FileDownloadStatus>(0);
            pItem = nullptr;
            nLevel = -1;
            uTicket = 0;
        }
    };

    // One configured phonebook.
    struct RemoteConfigItem {
        std::string strName;
        std::string strUrl;  // for a search phonebook: cut just after "search.php"
        bool bSearch;
        std::string strFullUrl;  // a search phonebook's URL as configured

        RemoteConfigItem() { Reset(); }
        void Reset() {
            strName.clear();
            strUrl.clear();
            bSearch = false;
            strFullUrl.clear();
        }
    };

    typedef TinyTree<ItemData, std::string> RemoteTree;
    typedef RemoteTree::TinyNode RemoteNode;

    // Creates the model on the first call (the GUI thread); thread-safe.
    static CContactRemoteModel* GetInstance();
    // The model when it exists, without creating it (the worker's way in).
    static CContactRemoteModel* FindInstance();
    static void ReleaseInstance();

    bool ReloadConfigure();
    void ProcessAutoUpdate();
    int Update(bool all);
    // 2 started or running, 4 nothing started, 7 nothing to download, -14 offline.
    int ReDownload(const std::string& url);
    bool CancelDownload(const std::string& url);
    void OnTaskActionCallback(NS_TA::CTaskAction* action) override;
    static int OnMessage(ORL_MsgQueueHelper::msgObject& msg);
    int OnTimeout(ORL_MsgQueueHelper::msgObject& msg);

    // Task-action worker: parses a downloaded page into the tree.
    bool ParseDownloadedFile(const std::string& localPath, const std::string& remoteUrl,
                             const std::string& content);
    // The same for the download of the node nodeKey that ticket names:
    // refused, and nothing added, once that download was cancelled or
    // superseded.
    bool ParseDownloadedFile(const std::string& localPath, const std::string& remoteUrl,
                             const std::string& content, const std::string& nodeKey,
                             uint64_t ticket);

    // Configured phonebooks.
    int GetTotalConfigurableItemCount();
    bool IsItemConfigured(int index);
    bool IsRemotePhoneBookConfigured();
    std::string GetConfiguredItemName(int index);
    std::string GetConfiguredItemUrl(int index);
    std::string GetDisplayName();
    bool GetConfiguredList(std::list<std::string>* names);
    bool IsSearchType(const std::string& clickAction);

    // Pages and navigation for the UI; the list queries answer the
    // REMOTE_LIST_ codes of ContactRemoteListData.h.
    static int FileDownStatus2GetListStatus(int status);
    int GetContactList(ContactRemoteListData* list, const std::string& url);
    int GetContactListByClickAction(ContactRemoteListData* list, const std::string& clickAction,
                                    const std::string& unused, bool unusedFlag);
    int GetSearchListByClickAction(ContactRemoteListData* list, const std::string& clickAction,
                                   const std::string& key, bool download);
    int GetContactListBySoftkey(ContactRemoteListData* list, int key);
    int EnterContactByIndex(int index, int* listStatus, const std::string& url);
    bool LeaveBack(int all);
    bool LeaveOut();
    std::string GetTitle();
    const std::string& GetCurrentUrl() const { return m_strCurUrl; }
    bool GetUnitContactByIndex(ContactRemoteUnit* unit, int index, const std::string& url);
    bool GetUnitContactByIndex(ContactRemoteItemData* row, int index);
    bool GetFailedMissonList(std::list<std::string>* urls);
    void SetSelectedIndex(int index) { (void)index; }
    int GetSelectedIndex() { return 0; }

    // Paged directories.
    bool ReqPagingList(bool next);
    int MyExecLoadPaging(const std::string& url, bool synchronous);
    bool MyPrasePageFile(const std::string& path);
    bool GetPageListData(ContactRemoteListData* list);

    // Searches, the caller-name lookup and copies to the local directory.
    bool Search(RemoteSearchListData* result, int index, bool all);
    bool SearchAsync(const std::string& key, int from, int count,
                     NS_TA::CTaskActionCallbackBase* callback, std::string& clickAction, bool all);
    // A receiver that is destroyed needs nothing: its answers are dropped.
    // One that stays but wants no more answers calls this; every task-action
    // completion still due to it is dropped.
    void CancelSearchAsync(NS_TA::CTaskActionCallbackBase* callback);
    bool SearchWithOneNumber(RemoteSearchListData* result);
    bool SearchWithMultNumber(RemoteSearchListData* result);
    std::string GetContactNameByNumber(const std::string& number);
    bool IsSearchOn();
    int Remote2Local(int index);
    int Remote2Black(int index);
    // The talk logic's answer.
    int CallOut(const std::string& number, const std::string& name, int line);

    // Called by the page parsers (worker); each takes m_lock itself.
    int MyAddMenuContact(ContactRemoteMenu& menu, FileDownloadStatus status,
                         const std::string& parentUrl);
    int MyAddHotKeyContact(ContactRemoteHotKey& hotKey, FileDownloadStatus status,
                           const std::string& parentUrl);
    int MyAddPageKeyContact(const ContactRemotePageKey& pageKey, FileDownloadStatus status,
                            const std::string& parentUrl);
    int MyAddUnitContact(ContactRemoteUnit& unit, const std::string& parentUrl);
    int MySetTitle(const std::string& title, const std::string& url);
    void MySortChildrenByUrl(const std::string& url);
    FileDownloadStatus MyExecDownload(const std::string& url, bool synchronous);
    int MyFindMixedUrlTimes(const std::string& url);
    bool MyCountBookNodeLocked(RemoteNode* book);
    // Tree lookups made by MyFindMixedUrlTimes so far (it must stay linear in
    // the number of same-named menus).
    uint64_t MyMixedUrlLookups() const { return m_uMixedLookups.load(); }
    int MyFindStatusByUrl(const std::string& url);
    bool MySetStatusByUrl(const std::string& url, FileDownloadStatus status);

    // Limits.
    static constexpr int kMaxUnitCount = 5000;
    static constexpr int kMaxLevel = 4;
    // Pages one phonebook may make the phone fetch per refresh, its own first
    // page included.
    static constexpr int kMaxBookPages = 256;
    // Nodes of one phonebook's tree (menus, soft keys, page keys and
    // contacts together) kept from its pages.
    static constexpr int kMaxBookNodes = 10000;

private:
    friend class RemoteModelTestAccess;
    friend class CContactRemoteSearchHelper;

    CContactRemoteModel();
    ~CContactRemoteModel() override;
    CContactRemoteModel(const CContactRemoteModel&) = delete;
    CContactRemoteModel& operator=(const CContactRemoteModel&) = delete;

    bool MyInit();
    bool MyFinal();
    bool MyLoadDataFromConfigXml(const std::string& fileName);
    bool MyPreLoadConfigure(const std::string& path);
    bool MyCreateConfigure(const std::string& path);
    void MyClearConfigVector();
    bool MyInitTopChildren();
    bool MyExecDownloadTopChildren();
    // A contact (isUnit) also counts against the contact limit, checked and
    // counted in the same locked step as the insertion.
    bool MyAddNodeByUrl(const std::string& parentUrl, const ItemData& payload,
                        bool isUnit = false);
    int MyAddItemNode(ContactRemoteItemBase* copy, const std::string& key,
                      FileDownloadStatus status, const std::string& parentUrl);
    bool MyReleaseTree(const std::string& url);
    bool MyClear1stLevelChildren();
    bool MyCancelDownload(const std::string& url);
    std::string MyGetTopChildUrl(const std::string& url);
    bool MyLoadDataFromFile(const std::string& localPath, const std::string& remoteUrl,
                            const std::string& content);
    void MyDownloadCallBack(CContactRemoteAction* action);
    bool MyHandleQueryCallBack(NS_TA::CTaskAction* action);
    void MyResetSearchKey();
    void MyCreateSearchHelper();
    void MyDeleteSearchHelper();
    bool MyGetSlotByClickAction(const std::string& clickAction, RemoteConfigItem* slot);
    std::string MyGetUrl(const std::string& url) const;
    bool MyCopyItemList(ContactRemoteListData* list, const RemoteNode* node);
    static bool MyCRM2CRID(ContactRemoteItemData* row, const ContactRemoteMenu* menu);
    static bool MyCRU2CRID(ContactRemoteItemData* row, const ContactRemoteUnit* unit);
    static bool MyCRP2CRID(ContactRemoteItemData* row, const ContactRemotePageKey* key);
    bool MySearchLocal(const std::string& key, int from, int count,
                       NS_TA::CTaskActionCallbackBase* callback, const std::string& url);
    bool MySearchCallBack(CContactRemoteSearchAction* action);
    void MyPageLoadCallBack(NS_TA::CNetworkFileAction* action);
    void MyClearPageItems();
    template <class OnMatch>
    bool MyWalkDownloadedUnits(RemoteSearchListData* result, OnMatch onMatch);
    int MyCopyToLocal(int index, bool black);
    std::string RepalceUrl(std::string& url);
    std::string GetFulUrl(const std::string& url);
    bool IsSearchContact(const std::string& url);
    bool MyIsSearchContactLocked(const std::string& url) const;
    const RemoteConfigItem* MyGetConfigLocked(int index) const;
    // Under m_lock: whether the current parse (if any) may still change the tree.
    bool MyParseStillCurrentLocked() const;
    RemoteNode* MyGetBookNodeLocked(RemoteNode* node) const;
    void MyFreeSubtreeItemsLocked(RemoteNode* node);

    RemoteTree m_tree;
    std::vector<RemoteConfigItem*> m_vecConfigItems;
    std::string m_strCurUrl;
    std::string m_strDisplayName;
    int m_nUnitCount;
    int m_nMaxUnitCount;
    int m_nMaxLevel;
    ORL_BaseHelper::chCriticalSection m_lock;
    std::string m_strSearchKey;
    FileDownloadStatus m_ePageStatus;
    std::list<ContactRemoteItemBase*> m_listPageItems;
    std::string m_strNextPageUrl;
    std::string m_strPrevPageUrl;
    CContactRemoteSearchHelper* m_pSearchHelper;
    // Pages fetched per phonebook (top-node key) since its last refresh.
    std::map<std::string, int> m_mapBookPages;
    // Grows, under m_lock, whenever nodes of the tree are freed: search hits
    // taken before belong to a tree that is gone.
    std::atomic<uint64_t> m_uTreeGeneration;
    // Where the search for the next free "(n)" of a name goes on, valid for
    // one tree generation (nodes are only added within one).
    std::map<std::string, int> m_mapMixedNext;
    uint64_t m_uMixedGeneration = 0;
    std::atomic<uint64_t> m_uMixedLookups{0};
    // Nodes held under each phonebook's node (by its URL).
    std::map<std::string, int> m_mapBookNodes;
    // Every change of the tree (a node added or freed, a status set) counts
    // here; the caller-name index is good for the count it was made at. Its
    // keys point into the units' numbers, which live as long as the tree
    // stays unchanged.
    uint64_t m_uTreeChanges = 0;
    uint64_t m_uIndexedChanges = 0;
    bool m_bNumberIndexValid = false;
    std::unordered_map<std::string_view, const ContactRemoteUnit*> m_mapNumberIndex;
    void MyIndexNumbersLocked();

    static std::atomic<CContactRemoteModel*> s_pInstance;
    static std::mutex s_instanceMutex;
};

// Display order of a node's children: true when a comes before b.
bool CompareRemoteNode(CContactRemoteModel::RemoteNode* a, CContactRemoteModel::RemoteNode* b);

}  // namespace NS_DIRECTORY
