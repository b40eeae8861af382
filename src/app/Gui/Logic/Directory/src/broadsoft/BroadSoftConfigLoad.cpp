// Building the configured-directory table from the configuration.
#include "BroadSoftLog.h"
#include "BroadSoftUrl.h"
#include "CommonAPI.h"
#include "ContactBroadSoftModel.h"
#include "configParser.h"

namespace NS_DIRECTORY {

namespace {

// One built-in directory: word ends its URL, switchKey must be set to 1 for it to appear, and
// defaultName stands in when the text under nameKey is empty.
struct FixedDirectory {
    const char* word;
    const char* switchKey;
    const char* nameKey;
    const char* defaultName;
};

// The order here is the order of the entries in the table, and so decides their indexes.
const FixedDirectory kFixedDirectories[] = {
    {"Group", "BsftGroup", "NetworkDirectoryGroupDisplayname", "Group"},
    {"Enterprise", "BsftEnterprise", "NetworkDirectoryEnterpriseDisplayname", "Enterprise"},
    {"GroupCommon", "BsftGroupCommon", "NetworkDirectoryGroupCommonDisplayname", "G-Common"},
    {"EnterpriseCommon", "BsftEnterpriseCommon", "NetworkDirectoryEnterpriseCommonDisplayname",
     "E-Common"},
    {"Personal", "BsftPersonal", "NetworkDirectoryPersonalDisplayname", "Personal"},
};

std::string accountKey(const char* key) {
    return configParser_GetConfigString(configParser_GetAccountConfigName(key, 0));
}

bool switchedOn(const char* key) { return configParser_GetConfigInt(key) == 1; }

// The table owns the new entry; MyClearConfigVector deletes it.
void appendEntry(std::vector<BroadSoftConfigItem*>& table, const std::string& name,
                 const std::string& url) {
    BroadSoftConfigItem* entry = new BroadSoftConfigItem();
    entry->displayName = name;
    entry->url = url;
    table.push_back(entry);
}

}  // namespace

// Returns 0 when the feature is switched off, 1 when host, user or scheme is missing, and 2 when
// the entries were added. MyLoadDataFromConfig goes on to the custom directories only after 2,
// since their URLs need the full base.
int CContactBroadSoftModel::MyLoadFixedConfig() {
    if (!switchedOn("BSFTActive")) return 0;
    // Holds the bare host for now; the full base URL replaces it further down, once the account
    // data is known to be complete.
    m_strBaseUrl = accountKey("AccountBroadsoftXSIHostAddr");
    m_strUserId = accountKey("AccountBroadsoftXSIUserID");
    m_strPassword = accountKey("AccountBroadsoftXSIPassword");
    m_strPort = accountKey("AccountBroadsoftXSIPort");
    const std::string scheme = accountKey("AccountBroadsoftXSIServerType");
    if (m_strBaseUrl.empty() || m_strUserId.empty() || scheme.empty()) return 1;

    m_bEnterpriseConfigured = false;
    std::string base = scheme + "://" + m_strBaseUrl;
    if (!m_strPort.empty()) base += ":" + m_strPort;
    // The closing slash matters: directory words and "CustomContact" are appended straight to this
    // base.
    base += "/com.broadsoft.xsi-actions/v2.0/user/" + BsftEncodePathSegment(m_strUserId) +
            "/directories/";
    m_strBaseUrl = base;

    // The merged list comes first and has the same constant as name and URL, by which the table
    // queries recognise it. It is at index 0 only if the table was empty before.
    appendEntry(m_vecConfig, BSFT_ALL_CONTACT, BSFT_ALL_CONTACT);
    for (const FixedDirectory& dir : kFixedDirectories) {
        // A directory that is off takes no place: with Group off and Enterprise on, Enterprise
        // directly follows the merged list.
        if (!switchedOn(dir.switchKey)) continue;
        std::string name = configParser_GetConfigString(dir.nameKey);
        if (name.empty()) name = dir.defaultName;
        appendEntry(m_vecConfig, name, m_strBaseUrl + dir.word);
        if (std::string(dir.word) == "Enterprise") m_bEnterpriseConfigured = true;
    }
    return 2;
}

std::string CContactBroadSoftModel::MyCatalogueUrl() const {
    return m_strBaseUrl + "CustomContact";
}

// False means only that the feature is off. Incomplete account data still returns true, though no
// entry was added.
bool CContactBroadSoftModel::MyLoadDataFromConfig() {
    m_bCatalogueStarted = false;
    const int built = MyLoadFixedConfig();
    if (built == 0) return false;
    if (built == 2 && switchedOn("BsftCustom")) MyLoadCustomConfig();
    return true;
}

// The catalogue status lives in the configuration and so outlives the
// program: "loading" only holds back a new catalogue request while this model
// really has that catalogue download in flight.
void CContactBroadSoftModel::MyLoadCustomConfig() {
    const std::string useList = configParser_GetConfigString("BsftCustomListUse");
    const std::string allList =
        useList.empty() ? std::string() : configParser_GetConfigString("BsftCustomListAll");
    const std::string catalogue = MyCatalogueUrl();
    const bool loading = configParser_GetConfigInt("BsftCustomListStatus") == 2;
    // The URL is compared as well, so a catalogue still coming from an earlier server or user does
    // not hold back the request for the present one.
    const bool inFlight = m_pCatalogue != nullptr && m_strCatalogueUrl == catalogue;
    if (loading && !inFlight) {
        BSFT_LOG_INFO(
            "BroadSoft: custom list status \"loading\" left by an earlier run, ignored\n");
    }
    const bool busy = loading && inFlight;
    if (busy) return;  // the catalogue that arrives adds the custom entries

    // Both lists are needed to skip the download. Emptying just the stored full list, as
    // ClearCustomList(false) does, thus fetches a new catalogue and keeps the user's choice for
    // BsftReconcileUseList.
    if (useList.empty() || allList.empty()) {
        ResetCustomListStatus();
        if (MyStartCatalogue()) {
            // Set after a successful start. If the start fails, the status stays at the 0 just
            // written and the next load asks again.
            configParser_SetConfigInt("BsftCustomListStatus", 2);
            m_strCurrentUrl = catalogue;
            m_bCatalogueStarted = true;
        }
        return;
    }
    MyInsertCustomConfig(catalogue, useList);
}

// Adds one entry per name, with the plain name for display and the encoded one in the URL.
// "Sales,,Lab" gives two entries, the second ending in "/Lab". Names already in the table are not
// looked for, so a second call would list them twice.
void CContactBroadSoftModel::MyInsertCustomConfig(const std::string& prefix,
                                                  const std::string& names) {
    std::list<std::string> parts;
    if (names.empty() || !CommonAPI_ParseStringBySeparator(names, ',', parts)) return;
    for (const std::string& name : parts) {
        if (!name.empty())
            appendEntry(m_vecConfig, name, prefix + "/" + BsftEncodePathSegment(name));
    }
}

}  // namespace NS_DIRECTORY
