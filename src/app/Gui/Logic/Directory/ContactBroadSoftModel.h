// The BroadSoft XSI network directories: the configured-directory table, one
// cached list of records per downloaded URL, the merged "All Contact" list,
// the page-by-page downloads and the refresh timer. Everything runs on the GUI
// main thread; the task-action worker only transfers the files.
#pragma once
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BroadSoftDirectoryDefine.h"
#include "ContactBroadSoftData.h"
#include "TaskAction.h"
#include "orl_lock.h"
#include "orl_thread.h"

namespace pugi {
class xml_node;
}

namespace NS_DIRECTORY {

class CContactBSTSearchHelper;

// Download states of a list.
enum {
    BSFT_LIST_NEW = 0,
    BSFT_LIST_WANTED = 1,
    BSFT_LIST_DOWNLOADING = 2,
    BSFT_LIST_LOADED = 3,
    BSFT_LIST_FAILED = 4,
    BSFT_LIST_CANCELLED = 5,
};

// The timer's processor comes first: the member timer calls OnTimeoutMessage
// through a pointer to a member of that base, which then needs no offset.
class CContactBroadSoftModel : public ORL_MsgQueueHelper::chMsgProcesser,
                               public NS_TA::CTaskActionCallbackBase {
public:
    // The cached list of one URL.
    struct ListItemData {
        std::list<ContactBroadSoftItemBase*> items;
        int status;
        int totalAvailableRecords;
        int numberOfRecords;

        // Bookkeeping: serial names this list for its whole life (never
        // reused), version changes with every change of items (call Touch()),
        // epoch changes when the list is cancelled. A page is only taken by
        // the list, and the epoch, that asked for it.
        unsigned long serial;
        unsigned long version;
        unsigned int epoch;

        ListItemData();
        // Forgets the records without deleting them.
        void Reset();
        void Touch() { ++version; }
    };

    typedef std::map<std::string, ListItemData*> UrlListMap;

    // The singleton; the first call constructs it, which starts the probe.
    static CContactBroadSoftModel* GetInstance();

    ~CContactBroadSoftModel() override;

    // ---- Lifecycle and downloads ----------------------------------------
    bool MyInit();
    bool MyFinal();
    // -14 when the network is not connected (nothing changed); else 0.
    int ReloadConfigure(bool probe);
    void PreLoad(bool probe);
    bool Update();
    bool CancelDownload();
    int MyMakeReadyForDownload(const std::string& url);
    // BSFT_LIST_DOWNLOADING when started, BSFT_LIST_FAILED when not.
    int MyExecDownload(const std::string& url, bool notifyUi, bool sync);
    bool MyLoadDataFromFile(const std::string& url, const std::string& path);
    // Parses one page held in memory into the list of url and takes its
    // paging counts; asks for no further page.
    bool MyLoadDataFromBuffer(const std::string& url, const char* data, size_t size);
    bool MyClearMap(bool keepConfigured);
    ListItemData* MyFindItemData(const std::string& url);
    bool MyRemoveListByUrl(const std::string& url);
    // Server-search lists kept in the cache at most.
    static constexpr int kMaxSearchLists = 16;
    void OnTaskActionCallback(NS_TA::CTaskAction* action) override;
    BOOL OnTimeoutMessage(ORL_MsgQueueHelper::msgObject& msg);

    // Record additions of the parsers: the new position, -1 when url is
    // empty, has no list, or its list is full.
    int MyAddGroupItem(const std::string& url, const ContactBroadSoftGroup& item);
    int MyAddPersonalItem(const std::string& url, const ContactBroadSoftPersonal& item);
    int MyAddCommonItem(const std::string& url, const ContactBroadSoftCommon& item);
    int MyAddEnterpriseItem(const std::string& url, const ContactBroadSoftEnterprise& item);
    int MyAddCustomItem(const std::string& url, const ContactBroadSoftCustom& item);
    // Deletes one record of the list of url, also out of the merged list.
    bool MyEraseRecord(const std::string& url, ContactBroadSoftItemBase* item);

    std::string GetDisplayName() const { return m_strDisplayName; }
    int CallOut(const std::string& first, const std::string& second);
    bool IsGroupCoveredByEnterprise(const std::string& url);

    // ---- Response parsers -----------------------------------------------
    bool MyLoadGroupXml(const std::string& url, pugi::xml_node root);
    bool MyLoadEnterpriseXml(const std::string& url, pugi::xml_node root);
    bool MyLoadCommonXml(const std::string& url, pugi::xml_node root);
    bool MyLoadPersonalXml(const std::string& url, pugi::xml_node root);
    bool MyLoadCustomXml(const std::string& url, pugi::xml_node root);

    // ---- Configured-directory table -------------------------------------
    int GetTotalConfigurableItemCount() const;
    BroadSoftConfigItem* GetConfigDataByIndex(int index);
    void SetConfigDataByIndex(int index, const BroadSoftConfigItem& item);
    bool IsItemConfigured(int index) const;
    bool IsItemConfigured(const std::string& url) const;
    BroadSoftConfigItem* GetConfigDataByUrl(const std::string& url);
    int GetCofigIndexByFullUrl(const std::string& fullUrl) const;
    std::string GetConfiguredItemName(int index) const;
    std::string GetConfiguredItemNameInConfigured(int index) const;
    bool GetConfiguredList(std::list<std::string>* out) const;
    bool GetConfigureUrlList(std::list<std::string>* out) const;
    bool IsBroadSoftPhoneBookConfigured() const;
    std::string GetCofigUrl(const std::string& clickAction);
    bool IsCustomContact(const std::string& clickAction);
    bool IsPersonalV2(const std::string& clickAction);
    static bool IsPersonal(const std::string& url);
    static bool IsV1_0(const std::string& url);
    static bool IsCommonDir(const std::string& url);
    bool MyClearConfigVector();
    void ClearCustomList(bool clearUse);
    void ResetCustomListStatus();
    static void FilterParameters(std::string& url);
    static void AddUrlParameter(std::string& url, const std::string& key, const std::string& value,
                                bool wildcard, bool exact);
    static void SetSearchCriteriaModeOr(std::string& url, bool on);
    bool MyLoadDataFromConfig();
    void MyInsertCustomConfig(const std::string& prefix, const std::string& names);
    bool MyLoadCustomListFromFile(std::list<std::string>& names, const std::string& path);
    bool MyLoadCustomListFromBuffer(std::list<std::string>& names, const char* data, size_t size);

    // ---- Lists for the UI -----------------------------------------------
    int GetContactListByClickAction(ContactBroadSoftListData* page, const std::string& clickAction,
                                    const ContactBroadSoftItemData& searchItem, bool clearCache,
                                    bool search);
    bool MyCopyList(ContactBroadSoftListData* page, ListItemData* list);
    bool MyCopyList(ContactBroadSoftListData* page, const std::list<std::string>& urls);
    void ReCreatAllContactList(const std::list<std::string>& urls);
    // The row of a record; false (row reset) for null or an unknown kind.
    static bool MyItemToRow(const ContactBroadSoftItemBase* item, ContactBroadSoftItemData& row);

    // ---- Server and local search ------------------------------------------
    // Appends the query of the criteria to url; false (url unchanged) when
    // this directory cannot be searched with them.
    bool PreSearchProcess(std::string& url, const ContactBroadSoftItemData& criteria);
    void AddParameters(std::string& url, const ContactBroadSoftItemData& criteria);
    bool SearchLocal(ContactBroadSoftListData* page, const std::string& clickAction,
                     const std::string& key);
    bool Search(ContactBroadSoftListData* page, const std::string& url, const std::string& key);
    CContactBSTSearchHelper* GetSearchHelper() const { return m_pSearcher; }
    // Search helpers whose kept rows point into the records: each is told
    // before the records of a list go, and when the model goes.
    void MyAttachSearcher(CContactBSTSearchHelper* helper);
    void MyDetachSearcher(CContactBSTSearchHelper* helper);
    // The serials of the lists the merged list was last made from.
    void GetMergedSerials(std::vector<unsigned long>* out) const;

    // ---- Personal directory editing -------------------------------------
    // The list changes when the server has accepted a request; every
    // finished request is broadcast as a page result of the directory
    // (lParam 1 accepted, 0 refused, 401 credentials refused).
    bool AddContact2Personal(const ContactBroadSoftPersonal* entry);
    bool AddPersonal(const std::string& url, const ContactBroadSoftPersonal& entry);
    bool SaveToFile(const ContactBroadSoftPersonal& entry);
    bool MyExecPost(const std::string& url, const std::string& fileName,
                    const ContactBroadSoftPersonal& entry);
    bool DeleteContactsInPersonal(const std::list<std::string>& names,
                                  const std::string& clickAction);
    bool BeforeDeleteList(const std::string& url, const std::list<std::string>& names);
    bool DeletePersonal(const std::string& url);
    void MyDeleteNext(const std::string& remoteUrl);
    bool MyExecDelete(const std::string& url, const std::string& name, bool forEdit = false);
    bool EditPersonalContact(const std::string& clickAction, const std::string& oldName,
                             const ContactBroadSoftPersonal& entry);
    bool EditPersonal(const std::string& url, const std::string& oldName,
                      const ContactBroadSoftPersonal& entry);
    // Copies of an entry of the current list: the index of the new local
    // (blacklist) contact, or -1.
    int BroadSoft2Local(const std::string& name);
    int BroadSoft2Black(const std::string& name);
    // The URL of an entry of a Personal directory (the name encoded).
    static std::string MyPersonalEntryUrl(const std::string& url, const std::string& name);

    // ---- Caller-name lookup ---------------------------------------------
    std::string GetContactNameByNumber(const std::string& number);
    ContactBroadSoftItemBase* GetBroadSoftContactByName(const std::string& name);

    // ---- For tests and the phone shell ----------------------------------
    const std::string& GetCurrentUrl() const { return m_strCurrentUrl; }
    void SetCurrentUrl(const std::string& url) { m_strCurrentUrl = url; }
    bool IsServerReady() const { return m_bServerReady; }
    const std::string& GetBaseUrl() const { return m_strBaseUrl; }
    ListItemData* GetAllContactList() { return m_pAllContactList; }
    bool IsUpdateTimerRunning() const { return m_timerUpdate.IsTimerRuning(); }

private:
    CContactBroadSoftModel();
    CContactBroadSoftModel(const CContactBroadSoftModel&) = delete;
    CContactBroadSoftModel& operator=(const CContactBroadSoftModel&) = delete;

    // What a download in flight was started for.
    enum { FLIGHT_PROBE, FLIGHT_CATALOGUE, FLIGHT_PAGE };
    struct InFlight {
        int kind;
        unsigned long listSerial;
        unsigned int epoch;
    };

    // Fixed part of the table (steps shared by the probe and the full build):
    // 0 not active, 1 account incomplete, 2 built.
    int MyLoadFixedConfig();
    void MyLoadCustomConfig();
    std::string MyCatalogueUrl() const;
    bool MyStartCatalogue();
    void MyOnCatalogueDone(NS_TA::CNetworkFileAction* action);
    void MyStartProbe();
    void MyArmUpdateTimer();
    // A fresh download action for url with the credentials, tracked as kind;
    // null when it cannot be created.
    NS_TA::CNetworkFileAction* MyCreateRead(const std::string& url, int kind, ListItemData* list);
    bool MyStart(NS_TA::CNetworkFileAction* action);
    bool MyTakeFlight(NS_TA::CTaskAction* action, InFlight* flight);
    void MyOnProbeDone(NS_TA::CNetworkFileAction* action, bool current);
    void MyOnPageDone(NS_TA::CNetworkFileAction* action, const std::string& key, bool tracked,
                      const InFlight& flight);
    // A Personal directory request: an upload of one entry, a DELETE of the
    // queue, or the DELETE that opens an edit.
    struct PersonalRequest {
        int kind = 0;
        std::string url;                 // the Personal directory
        std::string name;                // the entry a DELETE removes
        ContactBroadSoftPersonal entry;  // the entry an upload adds
        bool edit = false;               // the upload that ends an edit
    };
    bool MyStartPersonalRequest(const std::string& localPath, const std::string& remoteUrl,
                                const PersonalRequest& request);
    void MyOnPersonalDone(NS_TA::CNetworkFileAction* action);
    void MyOnUploadDone(const PersonalRequest& request, bool accepted, int error);
    void MyOnDeleteDone(const PersonalRequest& request, bool accepted, int error,
                        const std::string& remoteUrl);
    void MyOnEditDeleteDone(const PersonalRequest& request, bool accepted, int error,
                            const std::string& remoteUrl);
    bool MyStartNextUpload(bool reportFailures);
    bool MyIsRequestInFlight(int kind) const;
    bool MyIsNameTaken(const std::string& url, const ListItemData* list, const std::string& name,
                       const std::string& except) const;
    bool MyIsDeletePending(const std::string& name) const;
    void MyInsertPersonal(const std::string& url, const ContactBroadSoftPersonal& entry);
    bool MyErasePersonal(const std::string& url, const std::string& name, bool last);
    int MyCopyToLocal(const std::string& name, bool black);
    // A new, empty download file (a phone path), "" when none can be made;
    // removing one, once its download has been dealt with.
    std::string MyCreateTempFile();
    static void MyRemoveTempFile(const std::string& phonePath);
    // What one parsed page said about paging.
    struct PageInfo {
        size_t added = 0;
        std::string numberText;
        std::string totalText;
    };
    bool MyParsePage(const std::string& url, const char* data, size_t size, PageInfo* info);
    void MyRequestNextPage(const std::string& url, ListItemData* list, const PageInfo& info);
    void MyForgetRecords(ListItemData* list);
    // Before the records of list are freed or replaced.
    void MyRecordsGoing(const ListItemData* list);
    void MyNotifyPage(const std::string& key, const std::string& fullUrl, int status, int error);
    void MyDeleteList(ListItemData* list);
    template <class Record>
    int MyAddItem(const std::string& url, const Record& item);
    void MyDropMerged();

public:
    // Fields, in the order of the model's record.
    UrlListMap m_mapUrlList;
    std::vector<BroadSoftConfigItem*> m_vecConfig;
    std::string m_strDisplayName;
    std::string m_strCurrentUrl;
    CContactBSTSearchHelper* m_pSearcher;
    ListItemData* m_pAllContactList;
    int m_nTempFileIndex;
    std::list<std::string> m_listPendingDelete;
    std::map<std::string, ContactBroadSoftPersonal> m_mapPendingEdit;
    std::string m_strUserId;
    std::string m_strPassword;
    std::string m_strPort;
    std::string m_strBaseUrl;
    ORL_MsgQueueHelper::chThreadTimer m_timerUpdate;
    bool m_bEnterpriseConfigured;
    ORL_BaseHelper::chCriticalSection m_csLock;
    bool m_bServerReady;

private:
    static CContactBroadSoftModel* m_pInst;

    std::map<const NS_TA::CTaskAction*, InFlight> m_mapInFlight;
    const NS_TA::CTaskAction* m_pProbe;      // the probe whose result counts
    const NS_TA::CTaskAction* m_pCatalogue;  // the catalogue download in flight
    std::string m_strCatalogueUrl;           // its URL
    bool m_bCatalogueStarted;                // by the last table build
    std::vector<std::pair<unsigned long, unsigned long>> m_vecMergedFrom;  // serial, version
    bool m_bMergedValid;
    // Caller names by number over the merged list as last rebuilt (serial
    // and version of it): the first Personal record of the number, else the
    // last other record, in merged order. The keys point into the records,
    // which live as long as the merged list is that version.
    struct NumberOwners {
        const ContactBroadSoftItemBase* personal = nullptr;
        const ContactBroadSoftItemBase* last = nullptr;
    };
    std::unordered_map<std::string_view, NumberOwners> m_mapNumberOwners;
    unsigned long m_nOwnersSerial = 0;
    unsigned long m_nOwnersVersion = 0;
    bool m_bOwnersValid = false;
    void MyIndexNumbersLocked();
    // Server-search lists in the cache, oldest first.
    std::list<std::string> m_listSearchUrls;
    void MyKeepSearchList(const std::string& url);
    // Personal directory requests in flight, and the uploads waiting for the
    // one in flight (one upload document at a time).
    std::map<const NS_TA::CTaskAction*, PersonalRequest> m_mapPersonalInFlight;
    std::list<PersonalRequest> m_listPendingUpload;
    std::string m_strPendingDeleteUrl;  // the directory of m_listPendingDelete
    std::vector<CContactBSTSearchHelper*> m_vecAttachedSearchers;
};

}  // namespace NS_DIRECTORY
