// An https server whose certificate nobody signed: the request fails rather
// than talking to it. The server is openssl's test server with a
// certificate made for this test, on 127.0.0.1, stopped by its pid.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ReqpilotTestEnv.h"
#include "orl_root.h"

namespace reqtest {
namespace {

const char kOpenssl[] = "/usr/bin/openssl";

// Binding with port 0 lets the kernel pick an unused port, which getsockname then reads back.
// Closing the socket releases the number for the server to use; 0 means failure.
int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    close(fd);
    return port;
}

// A plain TCP connect is enough to show that the server listens; no TLS is spoken.
bool accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// With wait, the result is the pid only if the program exited with 0, otherwise -1. Without it the
// child is still running, and the caller has to stop and reap it.
pid_t run(const std::vector<std::string>& args, bool wait) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream flushing that
        // the child inherited from the test process.
        _exit(127);
    }
    if (pid > 0 && wait) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? pid : -1;
    }
    return pid;
}

TEST_F(ReqpilotTest, HttpsRefusesAnUnsignedCertificate) {
    if (access(kOpenssl, X_OK) != 0) GTEST_SKIP() << "no openssl program";
    const std::string dir = phoneRealPath("/tls");
    ASSERT_TRUE(phoneMakeDirs("/tls"));
    // The -x509 option makes the certificate self-signed, so no authority vouches for it.
    ASSERT_GT(run({kOpenssl, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                   "/CN=127.0.0.1", "-keyout", dir + "/key.pem", "-out", dir + "/cert.pem"},
                  true),
              0);
    const int port = freePort();
    ASSERT_GT(port, 0);
    const pid_t server =
        run({kOpenssl, "s_server", "-accept", "127.0.0.1:" + std::to_string(port), "-cert",
             dir + "/cert.pem", "-key", dir + "/key.pem", "-www", "-quiet"},
            false);
    ASSERT_GT(server, 0);
    bool up = false;
    // Tries up to 100 times with 50 ms pauses, about 5 seconds in all, and stops at the first
    // accepted connection.
    for (int i = 0; i < 100 && !(up = accepts(port)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (up) {
        setLine("https", "127.0.0.1", port);
        // From here to the kill the checks are EXPECT, because an ASSERT would return early and
        // leave the server process running.
        EXPECT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "profile")));
        EXPECT_TRUE(waitAllEnded());
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    ASSERT_TRUE(up) << "the TLS server did not start";
    const CmdEvents e = journal().get(1);
    // This server does speak TLS, so the expected connect failure comes from the certificate and
    // not from a peer that cannot answer the handshake.
    EXPECT_EQ(std::vector<int>{NS_TA::TA_NETWORK_CONNECT_FAILED}, e.failures);
    EXPECT_TRUE(e.answers.empty());
}

}  // namespace
}  // namespace reqtest
