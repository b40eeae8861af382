/*
 * Runs the Python fake XMPP server as a child process and reads back the stanzas it logged. The
 * script, the log, the ready file and the server's output share one folder; start writes the
 * script there before launching, and received parses the log as it stands at that moment.
 */
#include "FakeXmppServer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ChildProcess.h"

namespace phonetest {

FakeXmppServer::FakeXmppServer(std::string folder) : m_folder(std::move(folder)) {}

FakeXmppServer::~FakeXmppServer() { stop(); }

void FakeXmppServer::stop() {
    // A pid of -1 is ignored, so stopping twice or without a start does nothing.
    StopProcess(m_pid);
    m_pid = -1;
}

bool FakeXmppServer::start(const std::string& script) {
    if (LoopbackPortOpen(kPort)) {
        m_why = "127.0.0.1:5222 is taken by another program; the XMPP tests need it";
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    std::ofstream(m_folder + "/script.json") << script;
    m_pid = StartInBackground({"python3", PHONE_FAKE_XMPP_SERVER, "--port", std::to_string(kPort),
                               "--script", m_folder + "/script.json", "--log",
                               m_folder + "/received.tsv", "--ready", m_folder + "/ready"},
                              m_folder + "/server.out");
    // Its own ready file, not just an open port: another test run on this
    // machine may have taken the port in the meantime.
    if (m_pid < 0 || WaitForFileText(m_folder + "/ready", {"ready"}, m_pid, 10000) != 0) {
        // Stopped before the port is probed: with this server gone, a port that is still open must
        // belong to another program.
        stop();
        m_why = LoopbackPortOpen(kPort)
                    ? "127.0.0.1:5222 was taken by another program; the XMPP tests need it"
                    : "the fake XMPP server did not start (see " + m_folder + "/server.out)";
        return false;
    }
    return true;
}

std::vector<FakeStanza> FakeXmppServer::received() const {
    std::vector<FakeStanza> out;
    std::ifstream in(m_folder + "/received.tsv");
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t')) {
            fields.push_back(field);
        }
        // Splitting yields no field after a final tab, so a line with empty last columns comes out
        // short; padding to 8 keeps the indexes below valid.
        fields.resize(8);
        out.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6],
                       fields[7]});
    }
    return out;
}

}  // namespace phonetest
