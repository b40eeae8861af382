// The network file action's transfer: GET into the local file, POST or PUT
// of the local file, DELETE.
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "HttpTransfer.h"
#include "LocalFile.h"
#include "TaskAction.h"
#include "UrlText.h"
#include "app_log.h"
#include "orl_file.h"
#include "orl_root.h"

namespace {

const long kDefaultConnectMs = 10000;
const long kDefaultTotalMs = 60000;
const long long kMaxDownload = static_cast<long long>(taskaction::kMaxLocalFileBytes);
// 1 MiB, the part of a POST, PUT or DELETE reply that is kept.
const size_t kMaxReplyContent = size_t{1} << 20;

// Atomic because they may be set on one thread while Exec() reads them on another.
std::atomic<long> g_connectMs(kDefaultConnectMs);
std::atomic<long> g_totalMs(kDefaultTotalMs);

// Deletion is asked first, so it wins over the read and put flags.
const char* methodOf(const NS_TA::CNetworkFileAction& action) {
    if (action.IsDelete()) return "DELETE";
    if (action.IsRead()) return "GET";
    return action.IsPut() ? "PUT" : "POST";
}

std::string reasonOf(const taskaction::HttpResult& result) {
    if (result.curlCode != 0) return taskaction::curlCodeText(result.curlCode);
    char text[32];
    std::snprintf(text, sizeof text, "HTTP %ld", result.status);
    return text;
}

}  // namespace

// Zero or a negative value brings the default back: (0, 5000) gives 10000 ms to connect and 5000
// ms in all. A transfer already under way keeps its limits.
void TaskAction_SetTransferTimeouts(int connectMs, int totalMs) {
    g_connectMs = connectMs > 0 ? connectMs : kDefaultConnectMs;
    g_totalMs = totalMs > 0 ? totalMs : kDefaultTotalMs;
}

namespace NS_TA {

// Checks the URL, builds the request and then takes one of two ways: uploads and DELETE keep the
// reply in memory, GET streams it into a file. Every way out passes through finish(), which sets
// the error type, logs the outcome and gives the return value.
bool CNetworkFileAction::Exec() {
    const std::string method = methodOf(*this);
    const std::string logUrl = taskaction::urlForLog(m_strFilePathRemote);
    auto finish = [&](int type, const std::string& why) {
        SetTaskActionErrorType(type);
        if (type == TA_NO_ERROR) {
            app_log(0, 6, "TaskAction: %s [%s] done\n", method.c_str(), logUrl.c_str());
        } else {
            app_log(0, 3, "TaskAction: %s [%s] failed, error type %d (%s)\n", method.c_str(),
                    logUrl.c_str(), type, why.c_str());
        }
        return type == TA_NO_ERROR;
    };

    if (!taskaction::isHttpUrl(m_strFilePathRemote)) return finish(TA_URL_INVALID, "bad URL");

    taskaction::HttpRequest request;
    request.method = method;
    request.url = m_strFilePathRemote;
    request.user = m_strUsername;
    request.password = m_strPassword;
    request.connectTimeoutMs = g_connectMs;
    request.totalTimeoutMs = g_totalMs;

    const bool upload = method == "POST" || method == "PUT";
    if (upload) {
        // The whole file is loaded before connecting, so an unreadable file causes no network
        // traffic.
        if (m_strFilePath.empty() ||
            !ORL_FileHelper::orlReadRealFile(phoneRealPath(m_strFilePath), request.body,
                                             taskaction::kMaxLocalFileBytes)) {
            app_log(0, 3, "TaskAction: cannot read [%s] for upload\n", m_strFilePath.c_str());
            return finish(TA_FILE_OPERATE_FAILED, "local file");
        }
        request.contentType = "application/xml";
        if (!m_strCharset.empty()) {
            // A character set that fails the check is left out of the header, and the upload still
            // goes ahead.
            if (taskaction::isHeaderToken(m_strCharset)) {
                request.contentType += "; charset=" + m_strCharset;
            } else {
                app_log(0, 4, "TaskAction: character set of [%s] ignored: not a token\n",
                        logUrl.c_str());
            }
        }
    }

    if (method != "GET") {
        // The reply's body, bounded, for the owner to read.
        std::string reply;
        taskaction::HttpResult result =
            taskaction::httpTransfer(request, [&reply](const char* data, size_t size) {
                if (reply.size() < kMaxReplyContent) {
                    // With 1040000 bytes kept and a piece of 16384, only 8576 more are added,
                    // which makes exactly 1048576.
                    reply.append(data, std::min(size, kMaxReplyContent - reply.size()));
                }
                // The surplus is dropped but the transfer goes on, so the server's status decides
                // the result instead of a write error.
                return true;
            });
        // Stored before the outcome is judged, so the text of an error reply can be read too.
        m_strFileContent.swap(reply);
        return finish(taskaction::errorTypeOf(result.curlCode, result.status), reasonOf(result));
    }

    if (m_strFilePath.empty()) return finish(TA_FILE_OPERATE_FAILED, "no local file");
    const std::string target = phoneRealPath(m_strFilePath);
    // The reply goes to a separate file first; each return before Commit() leaves the target as it
    // was.
    ORL_FileHelper::orlAtomicFile file(target);
    if (!file.IsOpen()) {
        app_log(0, 3, "TaskAction: cannot create a file beside [%s]\n", m_strFilePath.c_str());
        return finish(TA_FILE_OPERATE_FAILED, "local file");
    }
    long long received = 0;
    bool tooLarge = false;
    request.maxReplyBytes = kMaxDownload;
    taskaction::HttpResult result =
        taskaction::httpTransfer(request, [&](const char* data, size_t size) {
            // Counted here as well as limited in the request, since a reply may come without an
            // announced length.
            received += static_cast<long long>(size);
            if (received > kMaxDownload) {
                tooLarge = true;
                return false;
            }
            return file.Write(data, size);
        });
    // Must come before errorTypeOf(): the sink's false shows up as a write error, which would be
    // reported as a local file failure.
    if (tooLarge) return finish(TA_HTTP_ERROR, "reply too large");
    int type = taskaction::errorTypeOf(result.curlCode, result.status);
    // The body of an error reply such as a 404 was written to the temporary file as well, and is
    // not committed.
    if (type != TA_NO_ERROR) return finish(type, reasonOf(result));
    if (!file.Commit()) {
        app_log(0, 3, "TaskAction: cannot save [%s]\n", m_strFilePath.c_str());
        return finish(TA_FILE_OPERATE_FAILED, "local file");
    }
    return finish(TA_NO_ERROR, "");
}

}  // namespace NS_TA
