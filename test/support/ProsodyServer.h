// A Prosody XMPP server for one test on 127.0.0.1:5222, virtual host
// "localhost", with a private configuration, data folder, certificate
// authority and server certificate under a folder of the test. Accounts are
// made with prosodyctl against that configuration. Stopped by its process id.
//
//   phonetest::ProsodyServer server(root.path() + "/prosody");
//   if (!server.start({{"alice", pass}, {"bob", pass2}})) GTEST_SKIP() << server.why();
//   setenv("SSL_CERT_FILE", server.caFile().c_str(), 1);
#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace phonetest {

class ProsodyServer {
public:
    static constexpr int kPort = 5222;

    explicit ProsodyServer(std::string folder);
    ~ProsodyServer();
    ProsodyServer(const ProsodyServer&) = delete;
    ProsodyServer& operator=(const ProsodyServer&) = delete;

    // Makes the certificates, the configuration and the accounts (user,
    // password) and starts the server. false with why() when the port is
    // taken, a tool is missing or the server did not come up.
    bool start(const std::vector<std::pair<std::string, std::string>>& accounts);
    void stop();
    bool running() const { return m_pid > 0; }
    const std::string& why() const { return m_why; }
    const std::string& folder() const { return m_folder; }
    // The certificate authority that signed the server's certificate.
    std::string caFile() const { return m_folder + "/ca.crt"; }
    // A second authority that signed nothing the server shows.
    std::string otherCaFile() const { return m_folder + "/other-ca.crt"; }

private:
    bool makeCertificates();
    bool writeConfiguration();

    std::string m_folder;
    std::string m_why;
    pid_t m_pid = -1;
};

}  // namespace phonetest
