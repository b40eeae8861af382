// Starts the HTTP fixture server (fixture_server.py) for one test on
// 127.0.0.1 with a free port, scripts its answers and reads its request log.
//
//   phonetest::FixtureServer server;           // fresh temporary root
//   ASSERT_TRUE(server.isRunning());
//   server.putFile("dir/book.xml", "<x/>");    // served as /dir/book.xml
//   phonetest::FixtureRule rule;
//   rule.path = "/secret"; rule.user = "u"; rule.password = "p";
//   server.setRule(rule);
//   ... url = server.url("/secret") ...
//   for (auto& r : server.requests()) ...
//
// The server stops (and a temporary root is removed) in the destructor.
#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace phonetest {

// What the server does for requests to one path (see fixture_server.py).
struct FixtureRule {
    std::string path;          // exact path without query, or a prefix ending in '*'
    std::string method;        // "GET", "POST", ...; empty: every method
    std::string query;         // the exact raw query (without '?'); empty: any query
    int status = 0;            // 0: the default answer's status (200 when a body is given)
    bool requireAuth = false;  // also implied by a non-empty user
    std::string user;
    std::string password;
    int delayMs = 0;  // wait before answering (the server caps it at 30 s)
    bool hasBody = false;
    std::string body;  // the reply body when hasBody
    std::string contentType;
    bool truncate = false;  // Content-Length larger than the body, then close
    std::vector<std::pair<std::string, std::string>> headers;  // extra reply headers
    int count = 0;  // applies to the next count requests only; 0: always

    FixtureRule& withBody(const std::string& text) {
        hasBody = true;
        body = text;
        return *this;
    }
};

// One request as the server logged it.
struct FixtureRequest {
    int seq = 0;
    std::string method;
    std::string path;
    std::string query;  // raw, without '?'
    std::string body;   // exact bytes
    std::string authUser;
    bool authOk = false;
    int status = 0;                              // the status the server answered
    std::map<std::string, std::string> headers;  // lower-case names; no Authorization

    std::string header(const std::string& lowerName) const;
};

class FixtureServer {
public:
    // rootDir empty: a fresh temporary folder, removed by the destructor.
    explicit FixtureServer(const std::string& rootDir = std::string());
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    std::string baseUrl() const;                        // "http://127.0.0.1:<port>"
    std::string url(const std::string& path) const;     // baseUrl() + path
    const std::string& root() const { return m_root; }  // the folder served

    // Writes a file under the root (parent folders made).
    bool putFile(const std::string& relativePath, const std::string& content) const;
    bool setRule(const FixtureRule& rule) const;
    bool clearRules() const;
    std::vector<FixtureRequest> requests() const;
    bool clearRequests() const;
    // Stops the server; the destructor calls it.
    void stop();

private:
    bool control(const std::string& method, const std::string& path, const std::string& body,
                 std::string* reply) const;

    std::string m_root;
    bool m_ownRoot = false;
    std::string m_stateDir;
    pid_t m_pid = -1;
    int m_port = 0;
};

// Decodes one form-encoded line ("a=1&b=%20") into its fields.
std::map<std::string, std::string> parseFormLine(const std::string& line);

}  // namespace phonetest
