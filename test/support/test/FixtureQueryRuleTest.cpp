// Rules that answer one query of a path only.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

#include "FixtureServer.h"

namespace {

// libcurl may deliver a body in several pieces, so each is appended; returning another number than
// the bytes given would abort the transfer.
size_t keep(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Gives the bytes received and drops the transfer's result, so a failed request shows up only as a
// text that does not match.
std::string body(const std::string& url) {
    std::string text;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &text);
    curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return text;
}

}  // namespace

// Three rules share the path /dir and differ only in query, so the query must be part of what
// identifies a rule.
TEST(FixtureQueryRule, QueryRulesAnswerTheirQueryAndWinOverThePlainRule) {
    phonetest::FixtureServer server;
    ASSERT_TRUE(server.isRunning());
    phonetest::FixtureRule plain;
    plain.path = "/dir";
    plain.withBody("first");
    ASSERT_TRUE(server.setRule(plain));
    // Copying the plain rule keeps its path; only the query and body change.
    phonetest::FixtureRule second = plain;
    second.query = "start=51&results=50";
    second.withBody("second");
    ASSERT_TRUE(server.setRule(second));
    phonetest::FixtureRule third = plain;
    third.query = "start=101&results=50";
    third.withBody("third");
    ASSERT_TRUE(server.setRule(third));

    EXPECT_EQ(body(server.url("/dir")), "first");
    EXPECT_EQ(body(server.url("/dir?start=51&results=50")), "second");
    EXPECT_EQ(body(server.url("/dir?start=101&results=50")), "third");
    // No rule has start=151, so the request falls back to the plain rule.
    EXPECT_EQ(body(server.url("/dir?start=151&results=50")), "first");
    // Each query rule is its own rule: setting one again replaces only it.
    second.withBody("again");
    ASSERT_TRUE(server.setRule(second));
    EXPECT_EQ(body(server.url("/dir?start=51&results=50")), "again");
    EXPECT_EQ(body(server.url("/dir?start=101&results=50")), "third");
}
