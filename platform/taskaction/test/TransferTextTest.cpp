// The library's text checks and its table of transfer outcomes.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include "TaskAction.h"
#include "src/HttpTransfer.h"
#include "src/UrlText.h"

namespace {

TEST(TransferOutcome, MapsToErrorTypes) {
    struct Case {
        long code;
        long status;
        long expected;
    } cases[] = {
        {CURLE_OK, 200, NS_TA::TA_NO_ERROR},
        {CURLE_OK, 204, NS_TA::TA_NO_ERROR},
        {CURLE_OK, 299, NS_TA::TA_NO_ERROR},
        {CURLE_OK, 401, NS_TA::TA_HTTP_AUTH_FAILED},
        {CURLE_OK, 403, NS_TA::TA_HTTP_ERROR},
        {CURLE_OK, 404, NS_TA::TA_HTTP_ERROR},
        {CURLE_OK, 500, NS_TA::TA_HTTP_ERROR},
        {CURLE_OK, 302, NS_TA::TA_HTTP_ERROR},
        {CURLE_OK, 0, NS_TA::TA_HTTP_ERROR},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, NS_TA::TA_URL_INVALID},
        {CURLE_URL_MALFORMAT, 0, NS_TA::TA_URL_INVALID},
        {CURLE_COULDNT_RESOLVE_HOST, 0, NS_TA::TA_NETWORK_CONNECT_FAILED},
        {CURLE_COULDNT_CONNECT, 0, NS_TA::TA_NETWORK_CONNECT_FAILED},
        {CURLE_SSL_CONNECT_ERROR, 0, NS_TA::TA_NETWORK_CONNECT_FAILED},
        {CURLE_PEER_FAILED_VERIFICATION, 0, NS_TA::TA_NETWORK_CONNECT_FAILED},
        {CURLE_OPERATION_TIMEDOUT, 0, NS_TA::TA_NETWORK_TIMEOUT},
        {CURLE_OPERATION_TIMEDOUT, 200, NS_TA::TA_NETWORK_TIMEOUT},
        {CURLE_PARTIAL_FILE, 200, NS_TA::TA_NETWORK_TRANSFER_FAILED},
        {CURLE_RECV_ERROR, 0, NS_TA::TA_NETWORK_TRANSFER_FAILED},
        {CURLE_SEND_ERROR, 0, NS_TA::TA_NETWORK_TRANSFER_FAILED},
        {CURLE_GOT_NOTHING, 0, NS_TA::TA_NETWORK_TRANSFER_FAILED},
        {CURLE_WRITE_ERROR, 200, NS_TA::TA_FILE_OPERATE_FAILED},
        {CURLE_TOO_MANY_REDIRECTS, 302, NS_TA::TA_HTTP_ERROR},
        {CURLE_FILESIZE_EXCEEDED, 200, NS_TA::TA_HTTP_ERROR},
        {CURLE_WEIRD_SERVER_REPLY, 0, NS_TA::TA_HTTP_ERROR},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.expected, taskaction::errorTypeOf(static_cast<int>(c.code), c.status))
            << "curl " << c.code << " HTTP " << c.status;
    }
}

TEST(TransferText, HttpUrls) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://10.0.0.1/a", true},
        {"HTTPS://server:8443/xsi?q=1", true},
        {"http://user:pw@host/", true},
        {"http://host", true},
        {"", false},
        {"http://", false},
        {"http:///x", false},
        {"http://user@/x", false},
        {"http://:80/x", false},
        {"ftp://host/x", false},
        {"file:///etc/passwd", false},
        {"host/x", false},
        {"http://host/a b", false},
        {"http://host/a\tb", false},
        {"http://host/\x7f", false},
    };
    for (auto& c : cases) EXPECT_EQ(c.ok, taskaction::isHttpUrl(c.url)) << c.url;
}

TEST(TransferText, UrlForLogDropsCredentials) {
    struct Case {
        const char* url;
        const char* logged;
    } cases[] = {
        {"http://u:secret@host:80/p?x=1", "http://host:80/p?x=1"},
        {"https://a@b:c@host/p", "https://host/p"},
        {"http://host/p@q", "http://host/p@q"},
        {"http://host", "http://host"},
        {"no scheme", "no scheme"},
        {"http://h/x\r\nX: y", "http://h/x??X: y"},
        {"http://u:p@h", "http://h"},
    };
    for (auto& c : cases) EXPECT_EQ(c.logged, taskaction::urlForLog(c.url)) << c.url;
}

TEST(TransferText, HeaderTokens) {
    EXPECT_TRUE(taskaction::isHeaderToken("UTF-8"));
    EXPECT_TRUE(taskaction::isHeaderToken("iso-8859-1"));
    EXPECT_FALSE(taskaction::isHeaderToken(""));
    EXPECT_FALSE(taskaction::isHeaderToken("utf-8; x=1"));
    EXPECT_FALSE(taskaction::isHeaderToken("a\r\nb"));
    EXPECT_FALSE(taskaction::isHeaderToken(std::string("a\0b", 3)));
    EXPECT_FALSE(taskaction::isHeaderToken(std::string(41, 'a')));
}

}  // namespace
