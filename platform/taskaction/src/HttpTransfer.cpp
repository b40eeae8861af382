/*
 * Performs one blocking HTTP request with libcurl and turns its outcome into a task-action error
 * type. httpTransfer() makes a fresh handle, sets the common options and then those of the method,
 * and passes the reply body through onBody() to the caller's sink. The result holds both libcurl's
 * code and the HTTP status, because a completed transfer can still carry an error status;
 * errorTypeOf() combines the two. Handles are not shared between calls.
 */
#include "HttpTransfer.h"

#include <curl/curl.h>

#include <mutex>

#include "TaskAction.h"

namespace taskaction {

namespace {

// A sixth redirect ends the transfer with an error that errorTypeOf() maps to TA_HTTP_ERROR.
const long kMaxRedirects = 5;

}  // namespace

// May be called repeatedly and from several threads; a caller that arrives during the set-up waits
// for its end.
void httpGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

// libcurl takes a count other than the one offered as a failure, so a sink's false becomes 0 and
// ends the transfer with CURLE_WRITE_ERROR. For a piece of 4096 bytes, 4096 means go on.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    const BodySink* sink = static_cast<const BodySink*>(user);
    size_t bytes = size * count;
    if (bytes == 0) return 0;
    return (*sink)(data, bytes) ? bytes : 0;
}

// Frees what a transfer allocated on every way out.
struct EasyHandle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~EasyHandle() {
        if (headers) curl_slist_free_all(headers);
        if (curl) curl_easy_cleanup(curl);
    }
};

void setCommonOptions(CURL* curl, const HttpRequest& request) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Transfers run off the main thread, where libcurl's signal-based time-outs must not be used.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have a list of their own, so a reply cannot lead the transfer to another scheme
    // such as file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS,
                     static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // The phone talks to its servers directly; a proxy from the environment
    // would send the requests (and credentials) elsewhere.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "PhoneTaskAction/1.0");
    // libcurl can refuse by the announced length before any body arrives; a reply that announces
    // none may have to be counted in the sink.
    if (request.maxReplyBytes > 0) {
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.maxReplyBytes));
    }
    if (!request.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
    }
}

}  // namespace

HttpResult httpTransfer(const HttpRequest& request, const BodySink& sink) {
    httpGlobalInit();
    HttpResult result;
    EasyHandle easy;
    if (!easy.curl) {
        result.curlCode = CURLE_FAILED_INIT;
        return result;
    }
    CURL* curl = easy.curl;
    setCommonOptions(curl, request);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    // Only the pointer is kept, so the sink must live until the transfer returns.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    bool upload = request.method == "POST" || request.method == "PUT";
    if (upload) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The body is not copied, so the request must stay unchanged until curl_easy_perform()
        // returns. Its size is given separately, which lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        // PUT is a POST with the method name replaced, so both send the body from memory.
        if (request.method == "PUT") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        // The body goes at once; waiting for "100 Continue" only costs time.
        easy.headers = curl_slist_append(easy.headers, "Expect:");
        if (!request.contentType.empty()) {
            std::string header = "Content-Type: " + request.contentType;
            easy.headers = curl_slist_append(easy.headers, header.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.headers);
    } else if (request.method == "DELETE") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
    } else {
        // Any other method name ends up as a GET.
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    result.curlCode = curl_easy_perform(curl);
    // The status stays 0 when the transfer failed before a reply came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}

int errorTypeOf(int curlCode, long status) {
    switch (curlCode) {
        case CURLE_OK:
            // The status counts only once the transfer itself completed: 204 gives TA_NO_ERROR,
            // 401 TA_HTTP_AUTH_FAILED and 404 TA_HTTP_ERROR.
            if (status >= 200 && status <= 299) return NS_TA::TA_NO_ERROR;
            if (status == 401) return NS_TA::TA_HTTP_AUTH_FAILED;
            return NS_TA::TA_HTTP_ERROR;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return NS_TA::TA_URL_INVALID;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
            return NS_TA::TA_NETWORK_CONNECT_FAILED;
        // Covers both the connect limit and the total limit.
        case CURLE_OPERATION_TIMEDOUT:
            return NS_TA::TA_NETWORK_TIMEOUT;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return NS_TA::TA_NETWORK_TRANSFER_FAILED;
        // A sink that answers false ends here, so a caller that stops for a reason other than the
        // file must check that first.
        case CURLE_WRITE_ERROR:
        case CURLE_READ_ERROR:
            return NS_TA::TA_FILE_OPERATE_FAILED;
        // Includes too many redirects and an announced length above maxReplyBytes.
        default:
            return NS_TA::TA_HTTP_ERROR;
    }
}

const char* curlCodeText(int curlCode) {
    return curl_easy_strerror(static_cast<CURLcode>(curlCode));
}

}  // namespace taskaction
