// The line's XSI settings and the URLs built from them.
#include <strings.h>

#include "CommonAPI.h"
#include "Reqpilot.h"
#include "app_log.h"
#include "configParser.h"

namespace {

std::string lineKey(const char* key, int lineId) {
    return configParser_GetAccountConfigName(key, lineId);
}

bool isHttps(const char* host) { return strncasecmp(host, "https://", 8) == 0; }

}  // namespace

// The user id is part of the prefix, so the prefix is rebuilt; the password is not, and its setter
// skips this.
void CReqpilot::SetUserId(const char* userId) {
    m_strUserId = userId ? userId : "";
    UpdateCmdURLPrefix();
}

void CReqpilot::SetPassword(const char* password) { m_strPassword = password ? password : ""; }

void CReqpilot::SetHost(const char* host) {
    m_strHost = host ? host : "";
    UpdateCmdURLPrefix();
}

void CReqpilot::SetPort(unsigned int port) {
    m_uPort = port;
    UpdateCmdURLPrefix();
}

// Null or empty gives "/tmp/", and the stored path ends in a slash: "/data" becomes "/data/".
void CReqpilot::SetTemporalDirPath(const char* path) {
    std::string dir = path && *path ? path : "/tmp/";
    if (dir.back() != '/') dir += '/';
    m_strTempDir = dir.c_str();
}

// Replaces the user, password, host and port with those of the given line. The server type is
// checked before any member is written, so a false return leaves the earlier settings and prefix
// as they were.
bool CReqpilot::GetUserInfo(int lineId) {
    app_log(REQPILOT_LOG_MODULE, 6, "CReqpilot::GetUserInfo(int nLineID = %d)\n", lineId);
    const std::string type =
        configParser_GetConfigString(lineKey("AccountBroadsoftXSIServerType", lineId));
    const bool known =
        strcasecmp(type.c_str(), "http") == 0 || strcasecmp(type.c_str(), "https") == 0;
    if (!known) {
        app_log(REQPILOT_LOG_MODULE, 6,
                "CReqpilot::GetUserInfo: server type \"%.16s\" of line %d is neither http nor "
                "https.\n",
                type.c_str(), lineId);
        return false;
    }
    m_strUserId =
        configParser_GetConfigString(lineKey("AccountBroadsoftXSIUserID", lineId)).c_str();
    m_strPassword =
        configParser_GetConfigString(lineKey("AccountBroadsoftXSIPassword", lineId)).c_str();
    const std::string host =
        configParser_GetConfigString(lineKey("AccountBroadsoftXSIHostAddr", lineId));
    m_strHost.Format("%s://%s", strcasecmp(type.c_str(), "https") == 0 ? "https" : "http",
                     host.c_str());
    // Read as a signed int so that -1 or 70000 can be told from a real port; both become 0.
    const int port = configParser_GetConfigInt(lineKey("AccountBroadsoftXSIPort", lineId));
    // 0 (or nonsense) is the scheme's own port, chosen when the prefix is built.
    m_uPort = port > 0 && port <= 65535 ? static_cast<unsigned int>(port) : 0;
    UpdateCmdURLPrefix();
    return true;
}

void CReqpilot::UpdateCmdURLPrefix() {
    String host = m_strHost;
    const int length = host.GetLength();
    if (length > 0 && (host[length - 1] == '/' || host[length - 1] == '\\')) {
        host.DeleteLetters(length - 1, 1);
    }
    const unsigned int port = m_uPort != 0 ? m_uPort : (isHttps(host) ? 443u : 80u);
    String prefix;
    prefix.Format("%s:%u/", static_cast<const char*>(host), port);
    prefix += "com.broadsoft.xsi-actions/v2.0/user/";
    // The user id is one path segment: what would end it or start a query
    // is escaped, the characters XSI ids use ('@', '+', ...) stay.
    prefix +=
        CommonAPI_PercentEncode(static_cast<const char*>(m_strUserId), COMMONAPI_URL_SEGMENT_KEPT)
            .c_str();
    // An empty user id leaves the prefix ending in "user/", which must not get a second slash.
    if (prefix[prefix.GetLength() - 1] != '/') prefix += "/";
    m_strURLPrefix = prefix;
}

// Appends the command's relative URL to the prefix, which ends in a slash; a null command gives
// the prefix alone.
CReqpilot::String CReqpilot::GetFullURL(CXSIActionCmdBase* cmd) {
    String url = m_strURLPrefix;
    if (cmd) url += cmd->GetRelativeURL();
    return url;
}
