// URL macros of server-search phonebooks.
#include "CommonAPI.h"
#include "ContactRemoteModel.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParserText.h"
#include "RemoteUrl.h"
#include "devNetwork.h"

namespace NS_DIRECTORY {

// The first slot with this URL decides, and an unknown URL counts as no search. The caller holds
// m_lock because the slots are read directly.
bool CContactRemoteModel::MyIsSearchContactLocked(const std::string& url) const {
    for (const RemoteConfigItem* slot : m_vecConfigItems) {
        if (slot->strUrl == url) return slot->bSearch;
    }
    return false;
}

bool CContactRemoteModel::IsSearchContact(const std::string& url) {
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "CContactRemoteModel::IsSearchContact\n");
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    return MyIsSearchContactLocked(url);
}

// Gives the slot's full URL for a configured phonebook; a URL that belongs to no slot, such as a
// page further down, comes back as it was.
std::string CContactRemoteModel::GetFulUrl(const std::string& url) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    for (const RemoteConfigItem* slot : m_vecConfigItems) {
        if (slot->strUrl == url) return slot->strFullUrl;
    }
    return url;
}

// Rewrites the caller's string in place and also returns it.
std::string CContactRemoteModel::RepalceUrl(std::string& url) {
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "CContactRemoteModel::RepalceUrl\n");
    // The full URL has to be in place first, as the macros are then replaced in it.
    url = GetFulUrl(url);
    // The values come from the network and the user: encoded, they cannot
    // change the URL's shape.
    CommonAPI_TranslateString(url, "#IP", CommonAPI_PercentEncode(netGetWanIP()));
    CommonAPI_TranslateString(url, "#MAC", CommonAPI_PercentEncode(netGetMACText(':', 0)));
    // Last in order, so the user's text is not itself searched for the other macros.
    CommonAPI_TranslateString(url, "#SEARCH", CommonAPI_PercentEncode(m_strSearchKey));
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "After repalce:strUrl = %s\n",
            RemoteUrlForLog(url).c_str());
    return url;
}

}  // namespace NS_DIRECTORY
