// The BroadSoft call log model: the configured lists from the account's XSI
// settings, the cache per request URL and the questions of the menu and UI.
#include "BSLedgerModel.h"

#include "BSLedgerLimits.h"
#include "CommonAPI.h"
#include "LedgerLog.h"
#include "configParser.h"

namespace NS_LEDGER {

namespace {

// Builds the request URLs of four call lists from the XSI settings of account 0 and owns both
// these configured lists and the cache of downloaded ones. MyInit loads the configuration when the
// singleton is created, and ReloadBSLedgerConfig replaces it later. The menu asks by position in
// m_vConfig, while downloads are cached by URL in m_mapCache. Both containers hold raw pointers
// that the model frees itself.
std::string accountKey(const char* key) {
    return configParser_GetConfigString(configParser_GetAccountConfigName(key, 0));
}

struct FixedList {
    const char* name;
    const char* word;
};

// The order is fixed: a list's position here is the index the UI asks by, and
// GetLogListByClickAction treats 0 and 2 as the lists that show missed calls.
const FixedList kFixedLists[] = {
    {"All Ledger", ""},
    {"Placed Ledger", "Placed"},
    {"Missed Ledger", "Missed"},
    {"Received Ledger", "Received"},
};

}  // namespace

// The list owns its entries, so they are deleted before the pointers are dropped.
void CBSLedgerModel::ListItemData::Reset() {
    for (LedgerDetailData* entry : m_listData) delete entry;
    m_listData.clear();
    m_iState = 0;
    m_iType = 0;
}

CBSLedgerModel::CBSLedgerModel() { MyInit(); }

CBSLedgerModel::~CBSLedgerModel() {
    MyClearMap();
    MyClearConfigVector();
}

CBSLedgerModel* CBSLedgerModel::GetInstance() {
    static CBSLedgerModel model;
    return &model;
}

void CBSLedgerModel::MyInit() {
    m_vConfig.reserve(6);
    if (configParser_GetConfigInt("NetworkLedgerSwitch") == 1) MyLoadDataFromConfig();
}

// Appends to m_vConfig without emptying it, so a reload has to call MyClearConfigVector first or
// the four lists would appear twice.
bool CBSLedgerModel::MyLoadDataFromConfig() {
    if (configParser_GetConfigInt("NetworkLedgerSwitch") == 0 ||
        configParser_GetConfigInt("BSFTActive") != 1) {
        return false;
    }
    const std::string host = accountKey("AccountBroadsoftXSIHostAddr");
    m_strUserId = accountKey("AccountBroadsoftXSIUserID");
    m_strPassword = accountKey("AccountBroadsoftXSIPassword");
    m_strPort = accountKey("AccountBroadsoftXSIPort");
    const std::string scheme = accountKey("AccountBroadsoftXSIServerType");
    // Incomplete settings are no failure: the result is true, but no list is added and the index
    // lookups return null.
    if (host.empty() || m_strUserId.empty() || m_strPassword.empty() || scheme.empty()) return true;

    // A port of 0 means the scheme's own port, as an empty one does.
    std::string base = scheme + "://" + host;
    if (!m_strPort.empty() && m_strPort != "0") base += ":" + m_strPort;
    // The user ID is encoded so that characters with a meaning in a URL stay part of the ID.
    base += "/com.broadsoft.xsi-actions/v2.0/user/" + CommonAPI_PercentEncode(m_strUserId) +
            "/directories/CallLogs/";
    for (const FixedList& fixed : kFixedLists) {
        BroadSoftConfigItem* item = new BroadSoftConfigItem();
        item->displayName = fixed.name;
        item->url = base + fixed.word;
        m_vConfig.push_back(item);
    }
    return true;
}

bool CBSLedgerModel::ReloadBSLedgerConfig() {
    const bool cleared = MyClearConfigVector();
    const bool loaded = MyLoadDataFromConfig();
    return cleared && loaded;
}

// Pointers handed out earlier by GetConfigDataByIndex are dangling after this.
bool CBSLedgerModel::MyClearConfigVector() {
    for (BroadSoftConfigItem* item : m_vConfig) delete item;
    m_vConfig.clear();
    return true;
}

int CBSLedgerModel::GetTotalConfigurableItemCount() { return static_cast<int>(m_vConfig.size()); }

BroadSoftConfigItem* CBSLedgerModel::GetConfigDataByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_vConfig.size())) return nullptr;
    return m_vConfig[index];
}

// Copies into the item the model owns; an index out of range is ignored.
void CBSLedgerModel::SetConfigDataByIndex(int index, const BroadSoftConfigItem& item) {
    BroadSoftConfigItem* target = GetConfigDataByIndex(index);
    if (target != nullptr) *target = item;
}

bool CBSLedgerModel::IsItemConfigured(int index) {
    const BroadSoftConfigItem* item = GetConfigDataByIndex(index);
    return item != nullptr && !item->displayName.empty();
}

std::string CBSLedgerModel::GetConfiguredItemName(int index) {
    const BroadSoftConfigItem* item = GetConfigDataByIndex(index);
    return item != nullptr ? item->displayName : std::string();
}

// BSFTActive is read anew each time, so switching it off hides the lists even while m_vConfig
// still holds them.
bool CBSLedgerModel::IsBroadSoftLedgerConfigured() {
    if (configParser_GetConfigInt("BSFTActive") != 1) return false;
    for (int i = 0; i < GetTotalConfigurableItemCount(); ++i) {
        if (IsItemConfigured(i)) return true;
    }
    return false;
}

void CBSLedgerModel::SetBSLedgerDisplayName(const char* name) {
    m_strDisplayName = name != nullptr ? name : "";
}

std::string CBSLedgerModel::GetBSLedgerDisplayName() { return m_strDisplayName; }

bool CBSLedgerModel::IsAddCountryCode() {
    return configParser_GetConfigInt("BSLedgerAddCountryCode") == 1;
}

// Keeps the URL in the map with a null list, which is why lookups test the pointer as well as the
// iterator. False only when the URL has no slot at all.
bool CBSLedgerModel::MyRemoveListByUrl(const std::string& url) {
    std::map<std::string, ListItemData*>::iterator it = m_mapCache.find(url);
    if (it == m_mapCache.end()) return false;
    if (it->second != nullptr) {
        m_mapRun.erase(it->second);
        it->second->Reset();
        delete it->second;
        it->second = nullptr;
    }
    return true;
}

bool CBSLedgerModel::MyClearMap() {
    for (auto& kv : m_mapCache) {
        if (kv.second == nullptr) continue;
        kv.second->Reset();
        delete kv.second;
    }
    m_mapCache.clear();
    // m_mapInFlight is kept on purpose: transfers still running need their record there to have
    // their files removed, and with no run left here their results are dropped.
    m_mapRun.clear();
    return true;
}

}  // namespace NS_LEDGER
