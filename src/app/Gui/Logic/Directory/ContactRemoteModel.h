// The remote XML phonebook: up to five configured phonebooks, downloaded
// page by page in the task-action worker into one keyed tree that the GUI
// thread reads. m_lock guards the tree, the contact count and the slots; each
// operation takes it for its own duration only.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ContactRemoteItem.h"
#include "RemotePhonebookDefine.h"
#include "TaskAction.h"
#include "TinyTree.h"
#include "orl_lock.h"
#include "orl_msg.h"

namespace NS_DIRECTORY {

class CContactRemoteSearchHelper;
class CContactRemoteAction;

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
    int MyFindStatusByUrl(const std::string& url);
    bool MySetStatusByUrl(const std::string& url, FileDownloadStatus status);

    // Limits.
    static constexpr int kMaxUnitCount = 5000;
    static constexpr int kMaxLevel = 4;
    // Pages one phonebook may make the phone fetch per refresh, its own first
    // page included.
    static constexpr int kMaxBookPages = 256;

private:
    friend class RemoteModelTestAccess;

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
    std::map<NS_TA::CTaskAction*, NS_TA::CTaskActionCallbackBase*> m_mapCallBack;
    std::string m_strSearchKey;
    FileDownloadStatus m_ePageStatus;
    std::list<ContactRemoteItemBase*> m_listPageItems;
    std::string m_strNextPageUrl;
    std::string m_strPrevPageUrl;
    CContactRemoteSearchHelper* m_pSearchHelper;
    // Pages fetched per phonebook (top-node key) since its last refresh.
    std::map<std::string, int> m_mapBookPages;

    static std::atomic<CContactRemoteModel*> s_pInstance;
    static std::mutex s_instanceMutex;
};

// Display order of a node's children: true when a comes before b.
bool CompareRemoteNode(CContactRemoteModel::RemoteNode* a, CContactRemoteModel::RemoteNode* b);

}  // namespace NS_DIRECTORY
