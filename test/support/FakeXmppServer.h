// Starts the scripted fake XMPP server (fake_xmpp_server.py) for one test on
// 127.0.0.1:5222 and reads what it received.
//
//   phonetest::FakeXmppServer server(root.path() + "/fake");
//   if (!server.start(scriptJson)) GTEST_SKIP() << server.why();
//   for (const auto& s : server.received()) ...
//
// Stopped by its process id in the destructor.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace phonetest {

// One stanza as the fake server logged it.
struct FakeStanza {
    std::string name, type, id, from, to, child, childNs, xml;
};

class FakeXmppServer {
public:
    static constexpr int kPort = 5222;

    explicit FakeXmppServer(std::string folder);
    ~FakeXmppServer();
    FakeXmppServer(const FakeXmppServer&) = delete;
    FakeXmppServer& operator=(const FakeXmppServer&) = delete;

    // The script as JSON text (see fake_xmpp_server.py).
    bool start(const std::string& script);
    void stop();
    const std::string& why() const { return m_why; }
    std::vector<FakeStanza> received() const;

private:
    std::string m_folder;
    std::string m_why;
    pid_t m_pid = -1;
};

}  // namespace phonetest
