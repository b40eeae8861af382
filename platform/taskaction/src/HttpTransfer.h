// One HTTP request over libcurl, and the error types its outcomes map to.
#pragma once
#include <functional>
#include <string>

namespace taskaction {

struct HttpRequest {
    std::string method;  // "GET", "POST", "PUT" or "DELETE"
    std::string url;
    std::string user;      // Basic authentication when not empty
    std::string password;  // never logged
    std::string body;      // POST and PUT
    std::string contentType;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 60000;
    long long maxReplyBytes = 0;  // 0: no limit
};

struct HttpResult {
    int curlCode = 0;  // CURLcode
    long status = 0;   // HTTP status of the last reply, 0 when none came
};

// Receives the reply body in pieces; false stops the transfer.
typedef std::function<bool(const char* data, size_t size)> BodySink;

// libcurl's one-time set-up. The worker's starter calls it on its own thread
// before the worker exists: done on the worker, the TLS library's state of
// that thread is never freed.
void httpGlobalInit();

HttpResult httpTransfer(const HttpRequest& request, const BodySink& sink);

// The task-action error type of an outcome (0 for an HTTP 2xx).
int errorTypeOf(int curlCode, long status);
const char* curlCodeText(int curlCode);

}  // namespace taskaction
