// What the BroadSoft directory tests share: a private phone root, the GUI
// thread bound to the test, the virtual clock, a clean configuration and
// device, captured log lines, and an XSI server on 127.0.0.1.
#pragma once
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ContactBroadSoftModel.h"
#include "FixtureServer.h"
#include "PhoneTempRoot.h"
#include "orl_testing.h"

namespace bsfttest {

extern const char kUser[];      // the XSI user id of the tests
extern const char kPassword[];  // its password

// A broadcast 0x0780 as received.
struct Result {
    long index;
    long lParam;
    std::string url;
};

class BroadSoftTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets configuration keys (one value each).
    static void setKeys(const std::list<std::pair<std::string, std::string>>& keys);
    // BroadSoft on, the XSI account of kUser at host:port with the scheme.
    static void setAccount(const std::string& host, const std::string& port,
                           const std::string& scheme = "http");
    // Switches the fixed directories on ("Group", "Enterprise", ...).
    static void switchOn(const std::list<std::string>& directories);

    // Starts the XSI server (Basic authentication with kUser and kPassword on
    // every path) and points the account at it.
    void startServer();
    // The server's path of a directory word ("Group", "CustomContact/x").
    static std::string xsiPath(const std::string& word);
    // The model's URL of a directory word.
    std::string xsiUrl(const std::string& word) const;
    // Serves content as the directory's reply (every query gets the same).
    void serve(const std::string& word, const std::string& content);
    // Serves the pages of a directory: the first without a query, page i
    // (from 0) for "start=<50 i + 1>&results=50".
    void servePages(const std::string& word, const std::vector<std::string>& pages);
    // A rule for one directory (with the credentials of the tests unless the
    // rule names its own).
    void serveRule(const std::string& word, phonetest::FixtureRule rule);
    // The next request for the directory gets this status only.
    void failOnce(const std::string& word, int status);
    // The queries the server saw for a directory word, in order.
    std::vector<std::string> queriesFor(const std::string& word) const;
    // Requests the server saw for a directory word, in order.
    std::vector<phonetest::FixtureRequest> requestsFor(const std::string& word) const;

    // Lets every transfer in flight end, then runs their completions on this
    // thread; repeats until nothing is in flight and nothing is queued.
    void settle();
    // One round: the transfers in flight end, their completions run.
    void step();

    // The page broadcasts (0x0780) so far.
    static std::vector<Result> results();
    static bool logged(const std::string& text);
    // The last error id recorded, then reset to 0.
    static int takeLastError();

    std::unique_ptr<PhoneTempRoot> m_root;
    std::unique_ptr<phonetest::FixtureServer> m_server;
};

// The record's kind-independent summary "last,first" or "name" and number.
std::string describe(const NS_DIRECTORY::ContactBroadSoftItemBase* item);
std::vector<std::string> describeList(const NS_DIRECTORY::CContactBroadSoftModel::ListItemData*);
std::string readData(const std::string& name);  // a file of test/data

}  // namespace bsfttest
