// Queries on the configured-directory table.
#include "BroadSoftLog.h"
#include "CommonAPI.h"
#include "ContactBroadSoftModel.h"
#include "configParser.h"

namespace NS_DIRECTORY {

namespace {

// Only the text is lowered, so word has to be given in lower case.
bool lowerContains(const std::string& text, const char* word) {
    return CommonAPI_StringConvert(text, COMMONAPI_CONVERT_LOWER).find(word) != std::string::npos;
}

}  // namespace

int CContactBroadSoftModel::GetTotalConfigurableItemCount() const {
    return static_cast<int>(m_vecConfig.size());
}

// Zero-based; nullptr outside the table. The entry still belongs to the table, and the pointer
// dies with MyClearConfigVector.
BroadSoftConfigItem* CContactBroadSoftModel::GetConfigDataByIndex(int index) {
    if (index < 0 || index >= GetTotalConfigurableItemCount()) return nullptr;
    return m_vecConfig[static_cast<size_t>(index)];
}

// Overwrites an existing entry in place, so pointers to it stay valid; an index outside the table
// is ignored.
void CContactBroadSoftModel::SetConfigDataByIndex(int index, const BroadSoftConfigItem& item) {
    BroadSoftConfigItem* entry = GetConfigDataByIndex(index);
    if (entry != nullptr && entry != &item) *entry = item;
}

bool CContactBroadSoftModel::IsItemConfigured(int index) const {
    if (index < 0 || index >= GetTotalConfigurableItemCount()) return false;
    return !m_vecConfig[static_cast<size_t>(index)]->displayName.empty();
}

// Compares the whole URL, query included, and does not look at the display name as the index form
// does. MyClearMap relies on it to decide which cached lists stay, so a search list with its query
// is not taken for its directory.
bool CContactBroadSoftModel::IsItemConfigured(const std::string& url) const {
    for (const BroadSoftConfigItem* entry : m_vecConfig) {
        if (entry->url == url) return true;
    }
    return false;
}

BroadSoftConfigItem* CContactBroadSoftModel::GetConfigDataByUrl(const std::string& url) {
    for (BroadSoftConfigItem* entry : m_vecConfig) {
        if (entry->url == url) return entry;
    }
    return nullptr;
}

// Every entry is compared: the custom directories past the seventh entry get
// their own index in the page broadcasts like the others.
int CContactBroadSoftModel::GetCofigIndexByFullUrl(const std::string& fullUrl) const {
    // Without a "?" find gives npos and substr keeps the whole text.
    const std::string url = fullUrl.substr(0, fullUrl.find('?'));
    for (size_t i = 0; i < m_vecConfig.size(); ++i) {
        // One-based, unlike GetConfigDataByIndex: the entry at position 2 is reported as 3.
        if (m_vecConfig[i]->url == url) return static_cast<int>(i) + 1;
    }
    return -1;
}

std::string CContactBroadSoftModel::GetConfiguredItemName(int index) const {
    if (index < 0 || index >= GetTotalConfigurableItemCount()) return std::string();
    return m_vecConfig[static_cast<size_t>(index)]->displayName;
}

// The index counts named entries only. With the names "A", "" and "B", index 1 gives "B" here but
// an empty text from GetConfiguredItemName.
std::string CContactBroadSoftModel::GetConfiguredItemNameInConfigured(int index) const {
    if (index < 0) return std::string();
    int seen = 0;
    for (const BroadSoftConfigItem* entry : m_vecConfig) {
        if (entry->displayName.empty()) continue;
        if (seen++ == index) return entry->displayName;
    }
    return std::string();
}

// Appends to *out without clearing it; the merged list's name is included.
bool CContactBroadSoftModel::GetConfiguredList(std::list<std::string>* out) const {
    if (out == nullptr) return false;
    for (const BroadSoftConfigItem* entry : m_vecConfig) {
        if (!entry->displayName.empty()) out->push_back(entry->displayName);
    }
    return true;
}

// Leaves out the merged list, whose URL is a marker and not an address to download from.
bool CContactBroadSoftModel::GetConfigureUrlList(std::list<std::string>* out) const {
    if (out == nullptr) return false;
    for (const BroadSoftConfigItem* entry : m_vecConfig) {
        if (!entry->url.empty() && entry->url != BSFT_ALL_CONTACT) out->push_back(entry->url);
    }
    return true;
}

// The merged list alone does not count, as it has nothing to show without another directory. The
// switch is read afresh, so turning it off takes effect even while the table is still filled.
bool CContactBroadSoftModel::IsBroadSoftPhoneBookConfigured() const {
    if (configParser_GetConfigInt("BSFTActive") != 1) return false;
    for (const BroadSoftConfigItem* entry : m_vecConfig) {
        if (!entry->displayName.empty() && entry->displayName != BSFT_ALL_CONTACT) {
            BSFT_LOG_INFO("BroadSoft, has configred!\n");
            return true;
        }
    }
    return false;
}

// The id in the click action is used as a zero-based table index; one outside the table gives an
// empty URL.
std::string CContactBroadSoftModel::GetCofigUrl(const std::string& clickAction) {
    const BroadSoftConfigItem* entry =
        GetConfigDataByIndex(CommonAPI_ParseIdByClickAction(clickAction, BSFT_CLICK_ACTION_ID));
    return entry != nullptr ? entry->url : std::string();
}

// Looks for the word MyCatalogueUrl puts into the URL of custom directories, in exactly this case.
bool CContactBroadSoftModel::IsCustomContact(const std::string& clickAction) {
    const BroadSoftConfigItem* entry =
        GetConfigDataByIndex(CommonAPI_ParseIdByClickAction(clickAction, BSFT_CLICK_ACTION_ID));
    return entry != nullptr && entry->url.find("CustomContact") != std::string::npos;
}

// A personal directory counts as V2 when its URL lacks "v1.0"; the version is not looked for by
// its own number.
bool CContactBroadSoftModel::IsPersonalV2(const std::string& clickAction) {
    const BroadSoftConfigItem* entry =
        GetConfigDataByIndex(CommonAPI_ParseIdByClickAction(clickAction, BSFT_CLICK_ACTION_ID));
    return entry != nullptr && IsPersonal(entry->url) && !IsV1_0(entry->url);
}

bool CContactBroadSoftModel::IsPersonal(const std::string& url) {
    return lowerContains(url, "personal");
}

bool CContactBroadSoftModel::IsV1_0(const std::string& url) { return lowerContains(url, "v1.0"); }

// Matches both "GroupCommon" and "EnterpriseCommon", since the URL is lowered first.
bool CContactBroadSoftModel::IsCommonDir(const std::string& url) {
    return lowerContains(url, "common");
}

// Frees the entries, so pointers handed out by GetConfigDataByIndex or GetConfigDataByUrl must not
// be used after this.
bool CContactBroadSoftModel::MyClearConfigVector() {
    for (BroadSoftConfigItem* entry : m_vecConfig) delete entry;
    m_vecConfig.clear();
    return true;
}

// Emptying the full list is enough to make the next MyLoadCustomConfig fetch the catalogue; the
// use list goes only on request, so that the user's choice can outlast the refresh.
void CContactBroadSoftModel::ClearCustomList(bool clearUse) {
    configParser_SetConfigString("BsftCustomListAll", "");
    if (clearUse) configParser_SetConfigString("BsftCustomListUse", "");
}

void CContactBroadSoftModel::ResetCustomListStatus() {
    configParser_SetConfigString("BsftCustomListFailReason", "");
    configParser_SetConfigInt("BsftCustomListStatus", 0);
}

}  // namespace NS_DIRECTORY
