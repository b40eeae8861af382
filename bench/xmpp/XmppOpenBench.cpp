// xmpp_open + xmpp_close against a Prosody started here on 127.0.0.1:5222.
// Floors: a TCP connect and close to the same server, and the whole login
// (TLS, SASL, bind) on libstrophe alone, so the ratio shows what the
// library's worker and hand-over add.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <strophe.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "ProsodyServer.h"
#include "libxmpp.h"

namespace {

// Times one open and close against a local XMPP server at three depths: a bare TCP connection, a
// login made directly with libstrophe, and the same login through xmpp_open. main starts the
// server with the account that these two constants name, then points SSL_CERT_FILE at the server's
// CA file so that the TLS handshake can verify its certificate. Both must happen before the
// benchmarks run.
const char* const kJid = "bench@localhost";
const char* const kPass = "bench-pw-55d1";

void TcpConnectFloor(benchmark::State& state) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(5222);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (auto _ : state) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        // connect returns once the kernel has finished the TCP handshake, so this floor does not
        // wait for a byte from the server.
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            state.SkipWithError("no server");
        }
        close(fd);
    }
}

// Links OnConn to the waiting loops. The callback runs inside xmpp_run_once on the same thread, so
// plain bools are enough.
struct StropheLogin {
    bool done = false;
    bool ok = false;
};

void OnConn(xmpp_conn_t* conn, xmpp_conn_event_t event, int, xmpp_stream_error_t*, void* data) {
    StropheLogin* login = static_cast<StropheLogin*>(data);
    // An event other than a connect clears ok but still sets done, so a refused login ends the
    // wait too.
    login->ok = event == XMPP_CONN_CONNECT;
    login->done = true;
}

void StropheLoginFloor(benchmark::State& state) {
    xmpp_initialize();
    xmpp_ctx_t* strophe = xmpp_ctx_new(nullptr, nullptr);
    for (auto _ : state) {
        xmpp_conn_t* conn = xmpp_conn_new(strophe);
        xmpp_conn_set_jid(conn, kJid);
        xmpp_conn_set_pass(conn, kPass);
        // With this flag the login fails rather than going on unencrypted, so a successful one
        // includes the TLS handshake.
        xmpp_conn_set_flags(conn, XMPP_CONN_FLAG_MANDATORY_TLS);
        StropheLogin login;
        xmpp_connect_client(conn, "localhost", 0, OnConn, &login);
        while (!login.done) xmpp_run_once(strophe, 1);
        if (!login.ok) state.SkipWithError("login failed");
        // Cleared so that the second loop waits for the disconnect event. Left true, it would let
        // the connection be released before the stream has closed.
        login.done = false;
        xmpp_disconnect(conn);
        while (!login.done) xmpp_run_once(strophe, 1);
        xmpp_conn_release(conn);
    }
    xmpp_ctx_free(strophe);
}

void LibraryOpen(benchmark::State& state) {
    xmpp_conn_info_t info{};
    info.log_level = 4;
    info.log_output = 1;
    info.jid = kJid;
    info.pass = kPass;
    for (auto _ : state) {
        libxmpp_conn_t conn{};
        if (xmpp_open(&conn, &info) != 0) state.SkipWithError("open failed");
        xmpp_close(&conn);
    }
    xmpp_destroy();
}

BENCHMARK(TcpConnectFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(StropheLoginFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    char folder[] = "/tmp/xmpp-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    phonetest::ProsodyServer server(std::string(folder) + "/prosody");
    // A server that does not start gives a message and exit code 0, so the run counts as skipped
    // rather than failed.
    if (!server.start({{"bench", kPass}})) {
        fprintf(stderr, "no server: %s\n", server.why().c_str());
        return 0;
    }
    setenv("SSL_CERT_FILE", server.caFile().c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.stop();
    std::string cleanup = std::string("rm -rf ") + folder;
    return system(cleanup.c_str()) == 0 ? 0 : 1;
}
