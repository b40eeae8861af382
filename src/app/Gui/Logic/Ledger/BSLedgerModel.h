// The BroadSoft call logs: the lists a BroadSoft server keeps for the user,
// downloaded over XSI, cached per request URL and paged for the UI.
#pragma once
#include <ctime>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "ContactBroadSoftData.h"
#include "LedgerData.h"
#include "TaskAction.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace NS_LEDGER {

class CBSLedgerModel : public NS_TA::CTaskActionCallbackBase {
public:
    // One downloaded list.
    struct ListItemData {
        std::list<LedgerDetailData*> m_listData;  // owned
        int m_iState;
        int m_iType;  // 1 placed, 2 received, 3 missed, 4 all calls

        ListItemData() : m_iState(0), m_iType(0) {}
        void Reset();
    };

    // States of a list.
    enum {
        LIST_STATE_NEW = 0,
        LIST_STATE_READY = 1,
        LIST_STATE_DOWNLOADING = 2,
        LIST_STATE_LOADED = 3,
        LIST_STATE_FAILED = 4,
        LIST_STATE_CANCELLED = 5,
    };

    static CBSLedgerModel* GetInstance();

    // Result codes of GetLogListByClickAction.
    enum {
        BS_LEDGER_COPIED = 0,
        BS_LEDGER_DOWNLOADING = 1,
        BS_LEDGER_NOT_STARTED = 2,
        BS_LEDGER_NO_LIST = 6,
        BS_LEDGER_NETWORK_NOT_READY = 7,
        BS_LEDGER_BAD_REQUEST = 11,
    };
    int GetLogListByClickAction(LedgerSimpleListData* list, const std::string& clickAction,
                                const std::string& unused, bool refresh);
    bool GetLogDetailByIndex(LedgerDetailData* detail, int index);
    bool CancelDownload();

    int GetTotalConfigurableItemCount();
    BroadSoftConfigItem* GetConfigDataByIndex(int index);
    void SetConfigDataByIndex(int index, const BroadSoftConfigItem& item);
    bool IsItemConfigured(int index);
    std::string GetConfiguredItemName(int index);
    bool IsBroadSoftLedgerConfigured();
    bool ReloadBSLedgerConfig();
    bool MyClearConfigVector();

    void SetBSLedgerDisplayName(const char* name);
    std::string GetBSLedgerDisplayName();
    bool IsAddCountryCode();

    std::string LedgerTime2DisplayTime(const char* time, int withSeconds);
    std::string LedgerTime2DetailTime(const char* time, int withSeconds);
    time_t TransformTime2Time_t(const char* time, int withSeconds);

    bool MyRemoveListByUrl(const std::string& url);
    bool MyClearMap();

    ~CBSLedgerModel() override;
    void OnTaskActionCallback(NS_TA::CTaskAction* action) override;

private:
    CBSLedgerModel();
    CBSLedgerModel(const CBSLedgerModel&) = delete;
    CBSLedgerModel& operator=(const CBSLedgerModel&) = delete;

    void MyInit();
    bool MyLoadDataFromConfig();
    int MyMakeReadyForDownload(const std::string& url);
    int MyExecDownload(const std::string& url, bool sync);
    bool MyLoadDataFromFile(ListItemData* list, const std::string& path);
    bool MyParseXmlData(const pugi::xml_node& node, ListItemData* list, int type);
    bool MyCopyList(ListItemData* list, LedgerSimpleListData* out);

    std::map<std::string, ListItemData*> m_mapCache;
    std::vector<BroadSoftConfigItem*> m_vConfig;
    std::string m_strCurrentUrl;
    std::string m_strDisplayName;
    std::string m_strPassword;
    std::string m_strUserId;
    std::string m_strPort;

    // A download in flight: the list and the run of it that asked, so that a
    // completion for a list replaced, refreshed or cancelled since is dropped.
    struct InFlight {
        std::string url;
        const ListItemData* list = nullptr;
        unsigned run = 0;
    };
    std::map<const NS_TA::CTaskAction*, InFlight> m_mapInFlight;
    std::map<const ListItemData*, unsigned> m_mapRun;
    unsigned m_nRun = 0;
};

}  // namespace NS_LEDGER
