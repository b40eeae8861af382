/*
 * Runs a private XMPP server as a child process. start() checks the tools and the port, makes the
 * folders, has openssl create the certificates, writes the configuration, registers the accounts
 * with prosodyctl and then launches prosody. The order matters because each stage reads files from
 * earlier ones: the configuration names the server key and certificate, and prosodyctl works from
 * that configuration. A stage that fails leaves its reason in m_why and ends start() with false.
 * m_pid is the handle on the child, and is -1 when there is none.
 */
#include "ProsodyServer.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ChildProcess.h"

namespace phonetest {

namespace {

// Tries each colon-separated folder of PATH for an executable of this name. The loop runs while
// start <= size so that the last folder is tried too: "/usr/bin:/bin" has 13 characters, gives the
// ranges 0-8 and 9-13, then start becomes 14 and the loop ends.
bool OnPath(const char* tool) {
    const char* path = getenv("PATH");
    std::string rest = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find(':', start);
        if (end == std::string::npos) end = rest.size();
        const std::string candidate = rest.substr(start, end - start) + "/" + tool;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// The lookup returns null when the effective user id has no passwd entry, which happens in
// containers, so a fallback name is needed.
std::string UserName() {
    const passwd* pw = getpwuid(geteuid());
    return pw != nullptr ? pw->pw_name : "root";
}

std::string GroupName() {
    const group* gr = getgrgid(getegid());
    return gr != nullptr ? gr->gr_name : "root";
}

}  // namespace

ProsodyServer::ProsodyServer(std::string folder) : m_folder(std::move(folder)) {}

ProsodyServer::~ProsodyServer() { stop(); }

void ProsodyServer::stop() {
    StopProcess(m_pid);
    // Forgetting the id makes running() false and keeps a later stop(), such as the destructor's,
    // from signalling a process id that may have been reused.
    m_pid = -1;
}

bool ProsodyServer::makeCertificates() {
    const std::string log = m_folder + "/openssl.log";
    const std::string d = m_folder + "/";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // openssl reads it. Signing takes the host name from this file through -extfile.
    std::ofstream(d + "server.ext") << "subjectAltName=DNS:localhost\n";
    // Order counts here: the last step signs server.csr with ca.key and ca.crt, so those must
    // exist by then. -nodes leaves the keys unencrypted, so neither openssl nor prosody asks for a
    // passphrase.
    const std::vector<std::vector<std::string>> steps = {
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-keyout", d + "ca.key", "-out", d + "ca.crt", "-days", "2", "-subj",
         "/CN=Phone Test CA"},
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-keyout", d + "other-ca.key", "-out", d + "other-ca.crt", "-days", "2", "-subj",
         "/CN=Other Test CA"},
        {"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-keyout", d + "server.key", "-out", d + "server.csr", "-subj", "/CN=localhost"},
        {"openssl", "x509", "-req", "-in", d + "server.csr", "-CA", d + "ca.crt", "-CAkey",
         d + "ca.key", "-CAcreateserial", "-out", d + "server.crt", "-days", "2", "-extfile",
         d + "server.ext"},
    };
    for (const auto& step : steps) {
        if (RunToEnd(step, log) != 0) {
            m_why = "openssl could not make the test certificates (see " + log + ")";
            return false;
        }
    }
    return true;
}

bool ProsodyServer::writeConfiguration() {
    const std::string d = m_folder;
    std::ofstream cfg(d + "/prosody.cfg.lua");
    // prosodyctl and prosody are both given this file, so accounts registered beforehand land in
    // the same data_path the server reads. Empty port lists open no listener of that kind.
    cfg << "-- A private server for one test: loopback only, no server-to-server, no HTTP.\n"
        << "prosody_user = \"" << UserName() << "\"\n"
        << "prosody_group = \"" << GroupName() << "\"\n"
        << "run_as_root = true\n"
        << "pidfile = \"" << d << "/prosody.pid\"\n"
        << "data_path = \"" << d << "/data\"\n"
        << "certificates = \"" << d << "/certs\"\n"
        << "interfaces = { \"127.0.0.1\" }\n"
        << "local_interfaces = { \"127.0.0.1\" }\n"
        << "c2s_ports = { " << kPort << " }\n"
        << "c2s_interfaces = { \"127.0.0.1\" }\n"
        << "c2s_direct_tls_ports = { }\n"
        << "s2s_ports = { }\n"
        << "http_ports = { }\n"
        << "https_ports = { }\n"
        << "modules_enabled = { \"roster\", \"saslauth\", \"tls\", \"disco\", \"private\", "
           "\"vcard\", \"ping\" }\n"
        << "modules_disabled = { \"s2s\", \"offline\", \"c2s_bidi\", \"posix\" }\n"
        << "authentication = \"internal_hashed\"\n"
        << "c2s_require_encryption = true\n"
        << "allow_registration = false\n"
        << "log = { { levels = { min = \"info\" }, to = \"file\", filename = \"" << d
        << "/prosody.log\" } }\n"
        << "VirtualHost \"localhost\"\n"
        << "  ssl = { key = \"" << d << "/server.key\", certificate = \"" << d
        << "/server.crt\" }\n";
    // Flushing here brings out write errors still hidden in the buffer; a file that could not be
    // opened also gives false.
    return static_cast<bool>(cfg.flush());
}

bool ProsodyServer::start(const std::vector<std::pair<std::string, std::string>>& accounts) {
    if (!OnPath("prosody") || !OnPath("prosodyctl") || !OnPath("openssl")) {
        m_why = "prosody, prosodyctl or openssl is not installed (scripts/install-deps.sh)";
        return false;
    }
    // The port is fixed, so a server already listening there would answer the test's clients in
    // place of this one.
    if (LoopbackPortOpen(kPort)) {
        m_why = "127.0.0.1:5222 is taken by another program; the XMPP server tests need it";
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(m_folder + "/data", error);
    std::filesystem::create_directories(m_folder + "/certs", error);
    if (error || !makeCertificates() || !writeConfiguration()) {
        // makeCertificates() sets its own, more exact reason; this text covers the folders and the
        // configuration file.
        if (m_why.empty()) m_why = "could not write the server's folder " + m_folder;
        return false;
    }
    const std::string config = m_folder + "/prosody.cfg.lua";
    const std::string log = m_folder + "/prosodyctl.log";
    for (const auto& account : accounts) {
        // The password goes on prosodyctl's command line only, never to output.
        if (RunToEnd({"prosodyctl", "--config", config, "register", account.first, "localhost",
                      account.second},
                     log) != 0) {
            m_why = "prosodyctl could not make the account " + account.first + " (see " + log + ")";
            return false;
        }
    }
    // -F keeps prosody in the foreground, so m_pid is the server itself and not a parent that
    // exits after forking. stop() depends on that.
    m_pid = StartInBackground({"prosody", "--config", config, "-F"}, m_folder + "/prosody.out");
    // Its own log says whether it has the port: another test run on this
    // machine may have taken it in the meantime.
    const int listening = WaitForFileText(
        m_folder + "/prosody.log",
        {"Activated service 'c2s' on [127.0.0.1]:5222", "Failed to open server port"}, m_pid,
        15000);
    // A log line alone is not enough: the port must also accept a connection. On failure the child
    // is stopped before returning, so running() is false whenever start() fails here.
    if (listening != 0 || !WaitForLoopbackPort(kPort, m_pid, 5000)) {
        stop();
        m_why = listening == 1
                    ? "127.0.0.1:5222 was taken by another program; the XMPP tests need it"
                    : "prosody did not listen on 127.0.0.1:5222 (see " + m_folder + "/prosody.log)";
        return false;
    }
    return true;
}

}  // namespace phonetest
