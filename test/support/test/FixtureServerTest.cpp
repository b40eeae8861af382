// The fixture server's rules, seen by a plain libcurl client.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

#include "FixtureServer.h"

namespace {

// Starts with status 0, which stays when no HTTP response arrives; check code to tell why.
struct Reply {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
};

// Appends because libcurl may call this several times per body; a return value other than the size
// given makes the transfer fail.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Makes one blocking request with a fresh handle, so no connection or credentials carry over
// between calls. Methods other than GET and POST are sent by name and ignore the body argument.
Reply fetch(const std::string& url, const std::string& method = "GET",
            const std::string& body = std::string(), const std::string& userPwd = std::string(),
            long timeoutMs = 5000, bool pathAsIs = false) {
    Reply reply;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    // Without this libcurl resolves "/../" itself before sending, and the server would never see
    // the path under test.
    if (pathAsIs) curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_slist* headers = nullptr;
    if (method == "POST") {
        // libcurl keeps this pointer without copying, so body must live until the transfer ends.
        // The explicit size lets a body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        // Replaces the form type libcurl sends with a POST by default. The list must live until
        // the transfer is done, hence the free after perform.
        headers = curl_slist_append(headers, "Content-Type: text/plain; charset=UTF-8");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    } else if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (!userPwd.empty()) curl_easy_setopt(curl, CURLOPT_USERPWD, userPwd.c_str());
    reply.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

class FixtureServerTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body. Each test gets its own server, so
    // rules and logs do not leak between tests.
    void SetUp() override { ASSERT_TRUE(server.isRunning()); }
    phonetest::FixtureServer server;
};

TEST_F(FixtureServerTest, ServesFilesOfItsRootOnly) {
    ASSERT_TRUE(server.putFile("book/page.xml", "<IPPhoneDirectory/>"));
    Reply page = fetch(server.url("/book/page.xml"));
    EXPECT_EQ(CURLE_OK, page.code);
    EXPECT_EQ(200, page.status);
    EXPECT_EQ("<IPPhoneDirectory/>", page.body);

    EXPECT_EQ(404, fetch(server.url("/book/none.xml")).status);
    EXPECT_EQ(403, fetch(server.url("/../etc/passwd"), "GET", "", "", 5000, true).status);
    // %2e is an encoded dot, so this is the same climb out of the root as the line above and must
    // be refused after decoding too.
    EXPECT_EQ(403, fetch(server.url("/%2e%2e/etc/passwd"), "GET", "", "", 5000, true).status);
    EXPECT_EQ(0u, server.url("/").find("http://127.0.0.1:"));
}

TEST_F(FixtureServerTest, BasicAuthenticationRule) {
    phonetest::FixtureRule rule;
    rule.path = "/private/*";
    rule.user = "bob";
    rule.password = "s3cret:pw";
    rule.withBody("inside");
    ASSERT_TRUE(server.setRule(rule));

    EXPECT_EQ(401, fetch(server.url("/private/a")).status);
    EXPECT_EQ(401, fetch(server.url("/private/a"), "GET", "", "bob:wrong").status);
    // libcurl splits the pair at the first colon, so the user is "bob" and the password
    // "s3cret:pw", colon included.
    Reply ok = fetch(server.url("/private/a"), "GET", "", "bob:s3cret:pw");
    EXPECT_EQ(200, ok.status);
    EXPECT_EQ("inside", ok.body);

    auto log = server.requests();
    // Exactly one entry per fetch: libcurl sends Basic credentials with the first request instead
    // of waiting for a 401.
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("", log[0].authUser);
    EXPECT_FALSE(log[0].authOk);
    EXPECT_EQ(401, log[0].status);
    EXPECT_EQ("bob", log[1].authUser);
    EXPECT_FALSE(log[1].authOk);
    EXPECT_TRUE(log[2].authOk);
    EXPECT_EQ(200, log[2].status);
    // The log may name the user and the outcome, but must hold neither the authorization header
    // nor the password in any header value.
    for (auto& r : log) {
        EXPECT_TRUE(r.header("authorization").empty());
        for (auto& h : r.headers) EXPECT_EQ(std::string::npos, h.second.find("s3cret"));
    }
}

// With count 1 the rule covers one request; the next one reaches the file at the same path.
TEST_F(FixtureServerTest, StatusRuleForACountOfRequests) {
    ASSERT_TRUE(server.putFile("busy.txt", "file"));
    phonetest::FixtureRule rule;
    rule.path = "/busy.txt";
    rule.status = 503;
    rule.count = 1;
    ASSERT_TRUE(server.setRule(rule));
    EXPECT_EQ(503, fetch(server.url("/busy.txt")).status);
    Reply second = fetch(server.url("/busy.txt"));
    EXPECT_EQ(200, second.status);
    EXPECT_EQ("file", second.body);
}

TEST_F(FixtureServerTest, LogsMethodPathQueryAndExactBody) {
    // The length is given because the text holds a zero byte: 6 for "line1" and its newline, 1 for
    // the zero, 1 for 0xff and 4 for the tag make 12.
    const std::string body("line1\n\0\xff<x/>", 12);
    Reply post = fetch(server.url("/xsi/user?a=1&b=two"), "POST", body);
    EXPECT_EQ(200, post.status);
    // No rule is set in this test, yet POST and DELETE are expected to get 200, whereas a GET for
    // a missing file gets 404.
    EXPECT_EQ(200, fetch(server.url("/xsi/item"), "DELETE").status);

    auto log = server.requests();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("POST", log[0].method);
    EXPECT_EQ("/xsi/user", log[0].path);
    EXPECT_EQ("a=1&b=two", log[0].query);
    EXPECT_EQ(body, log[0].body);
    EXPECT_EQ("text/plain; charset=UTF-8", log[0].header("content-type"));
    EXPECT_EQ("DELETE", log[1].method);
    EXPECT_EQ("", log[1].body);

    ASSERT_TRUE(server.clearRequests());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(FixtureServerTest, TruncatedAndSlowReplies) {
    phonetest::FixtureRule cut;
    cut.path = "/cut";
    cut.truncate = true;
    cut.withBody("partial");
    ASSERT_TRUE(server.setRule(cut));
    // libcurl reports this code when the connection closes before the announced length has
    // arrived.
    EXPECT_EQ(CURLE_PARTIAL_FILE, fetch(server.url("/cut")).code);

    phonetest::FixtureRule slow;
    slow.path = "/slow";
    slow.delayMs = 3000;
    ASSERT_TRUE(server.setRule(slow));
    // The client gives up after 300 ms, well before the rule's 3000 ms delay ends.
    EXPECT_EQ(CURLE_OPERATION_TIMEDOUT, fetch(server.url("/slow"), "GET", "", "", 300).code);

    ASSERT_TRUE(server.clearRules());
    // With the rule gone and no such file, the path is unknown again.
    EXPECT_EQ(404, fetch(server.url("/cut")).status);
}

TEST_F(FixtureServerTest, RedirectHeaderRule) {
    ASSERT_TRUE(server.putFile("target.txt", "here"));
    phonetest::FixtureRule moved;
    moved.path = "/old";
    moved.status = 302;
    moved.headers.push_back({"Location", "/target.txt"});
    ASSERT_TRUE(server.setRule(moved));
    Reply reply = fetch(server.url("/old"));
    // fetch does not turn on redirect following, so the 302 itself is seen and the log holds one
    // request, none for the target.
    EXPECT_EQ(302, reply.status);
    auto log = server.requests();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(302, log[0].status);
}

TEST_F(FixtureServerTest, StopEndsTheServer) {
    // The address is taken while the server runs, so the last fetch tries the port it had used.
    std::string url = server.url("/x");
    server.stop();
    EXPECT_FALSE(server.isRunning());
    EXPECT_EQ(CURLE_COULDNT_CONNECT, fetch(url).code);
}

// Covers escapes, a zero byte, an empty value, and plus as a space. Malformed escapes stay as
// written: "%zz%4" comes out unchanged.
TEST(FixtureFormLine, Decodes) {
    struct Case {
        const char* line;
        const char* key;
        // A std::string rather than a C string, so that the two-byte value starting with zero
        // compares in full.
        std::string value;
    } cases[] = {
        {"a=1&b=2", "b", "2"},
        {"path=%2Fx%20y", "path", "/x y"},
        {"body=%00%FF", "body", std::string("\0\xff", 2)},
        {"empty=&z=9", "empty", ""},
        {"bad=%zz%4", "bad", "%zz%4"},
        {"plus=a+b", "plus", "a b"},
    };
    for (auto& c : cases) {
        auto fields = phonetest::parseFormLine(c.line);
        EXPECT_EQ(c.value, fields[c.key]) << c.line;
    }
}

}  // namespace
