/*
 * Runs a Python HTTP server as a child process on a port of its own choosing, and steers it
 * through control requests sent with libcurl. The constructor starts it and waits for the port
 * file; after that, rules and the request log travel as form-encoded text over the same port the
 * tests use. Everything that talks to the server goes through control, which refuses while no port
 * is known. A failed start throws nothing: it is printed to standard error. The destructor stops
 * the server first and then removes the temporary folders.
 */
#include "FixtureServer.h"

#include <curl/curl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace phonetest {

namespace fs = std::filesystem;

namespace {

const int kStartTimeoutMs = 10000;
const int kStopTimeoutMs = 3000;
const long kControlTimeoutMs = 5000;

std::string makeTempDir(const char* stem) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (std::string(stem) + ".XXXXXX")).string();
    // mkdtemp writes the final name over the X characters, so it needs a writable copy with its
    // own terminating zero. An empty result means failure.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return std::string();
    return buf.data();
}

int readPortFile(const std::string& path) {
    std::ifstream in(path);
    int port = 0;
    // 0 stands for no usable port yet, be it a missing file, an empty one or a number out of
    // range, so the caller can simply poll.
    if (in >> port && port > 0 && port < 65536) return port;
    return 0;
}

// Waits up to ms for the child to end; true when it was reaped.
bool reap(pid_t pid, int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // ECHILD counts as done: the child was already collected elsewhere and there is nothing
        // left to wait for.
        if (r == pid || (r < 0 && errno == ECHILD)) return true;
        // Checked after waitpid, so the child is looked at once more even when the time has just
        // run out.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

size_t appendReply(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // libcurl takes any other count than the one it passed in as an error and aborts the transfer.
    return size * count;
}

std::string formEscape(CURL* curl, const std::string& text) {
    char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    // A failed escape comes back as null and must not reach the string constructor; curl_free
    // accepts null.
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses form encoding: a plus is a space, and %41 gives 4 * 16 + 1 = 65, the letter A, after
// which the two digits are skipped. A percent sign without two hex digits behind it stays as it
// is.
std::string percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::map<std::string, std::string> parseFormLine(const std::string& line) {
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // The last pair has no ampersand, so the end of the line stands in for it. For a=1&b, 5
    // characters long, the first pass ends at 3 and start becomes 4; the second ends at 5 and
    // start becomes 6, which ends the loop.
    while (start <= line.size()) {
        size_t amp = line.find('&', start);
        if (amp == std::string::npos) amp = line.size();
        std::string pair = line.substr(start, amp - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            // Decoded only after splitting, so an encoded ampersand or equals sign inside a value
            // does not cut it. A name that occurs twice keeps its last value.
            std::string name = percentDecode(pair.substr(0, eq));
            std::string value = eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1));
            fields[name] = value;
        }
        start = amp + 1;
    }
    return fields;
}

std::string FixtureRequest::header(const std::string& lowerName) const {
    // The lookup is exact, so the caller has to pass the name in lower case.
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

FixtureServer::FixtureServer(const std::string& rootDir) {
    static std::once_flag curlInit;
    // libcurl's global setup has to come before its handles; once per process is enough for all
    // servers, also when they are created on several threads.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    m_stateDir = makeTempDir("fixture-state");
    if (rootDir.empty()) {
        m_root = makeTempDir("fixture-root");
        // Only a root made here is deleted in the destructor; a folder passed in by the caller
        // stays.
        m_ownRoot = !m_root.empty();
    } else {
        m_root = rootDir;
    }
    if (m_stateDir.empty() || m_root.empty()) {
        std::fprintf(stderr, "FixtureServer: cannot make temporary folders\n");
        return;
    }
    const std::string portFile = m_stateDir + "/port";
    const std::string parent = std::to_string(getpid());
    std::vector<std::string> args = {"python3",       PHONE_FIXTURE_SERVER,
                                     "--root",        m_root,
                                     "--port",        "0",
                                     "--port-file",   portFile,
                                     "--log",         m_stateDir + "/requests.jsonl",
                                     "--parent-pid",  parent,
                                     "--max-seconds", "600"};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // These pointers lead into the strings of args, which must stay unchanged until the spawn has
    // returned.
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    if (posix_spawnp(&m_pid, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "FixtureServer: cannot start python3\n");
        m_pid = -1;
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // The server was asked for port 0, so the number it really listens on is known only from
        // this file.
        m_port = readPortFile(portFile);
        if (m_port > 0) return;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            std::fprintf(stderr, "FixtureServer: the server ended at start\n");
            // waitpid has just reaped the child, so its pid may be given to another process;
            // clearing it keeps stop from signalling that one.
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::fprintf(stderr, "FixtureServer: no port within %d ms\n", kStartTimeoutMs);
    // No port is known here, so stop leaves out the shutdown request and goes straight to waiting
    // and signals.
    stop();
}

FixtureServer::~FixtureServer() {
    // The server keeps its log and port file in the state folder, so it has to be gone before the
    // folders are.
    stop();
    std::error_code ec;
    if (m_ownRoot) fs::remove_all(m_root, ec);
    if (!m_stateDir.empty()) fs::remove_all(m_stateDir, ec);
}

// Goes from a polite request to TERM to KILL, with up to 3 seconds of waiting after each. With the
// 5 second limit on the request, a server that does not react can hold this up for about 14
// seconds. Later calls return at once because the pid is cleared.
void FixtureServer::stop() {
    if (m_pid <= 0) return;
    if (m_port > 0) control("POST", "/__shutdown", "", nullptr);
    if (!reap(m_pid, kStopTimeoutMs)) {
        kill(m_pid, SIGTERM);
        if (!reap(m_pid, kStopTimeoutMs)) {
            kill(m_pid, SIGKILL);
            reap(m_pid, kStopTimeoutMs);
        }
    }
    m_pid = -1;
    m_port = 0;
}

std::string FixtureServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

std::string FixtureServer::url(const std::string& path) const { return baseUrl() + path; }

bool FixtureServer::putFile(const std::string& relativePath, const std::string& content) const {
    // Two dots anywhere refuse the path, so a plain name such as a..b is turned down too.
    if (m_root.empty() || relativePath.empty() || relativePath.find("..") != std::string::npos) {
        return false;
    }
    fs::path target = fs::path(m_root) / relativePath;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // The one place where errors show: a folder that could not be made or a file that did not open
    // leaves the stream failed, and the flush brings out late write errors.
    return static_cast<bool>(out.flush());
}

bool FixtureServer::control(const std::string& method, const std::string& path,
                            const std::string& body, std::string* reply) const {
    if (m_port <= 0) return false;
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    std::string received;
    std::string target = url(path);
    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
    // Keeps libcurl from using signals for its timeouts, which matters in a test program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kControlTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        // With the size given, a body holding zero bytes is sent whole. libcurl does not copy the
        // body, so it has to live until the transfer is done.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Filled with whatever arrived even when the call fails, so the return value must be checked
    // before the text is used.
    if (reply) reply->swap(received);
    // Only status 200 is a success; other 2xx answers count as failures.
    return code == CURLE_OK && status == 200;
}

bool FixtureServer::setRule(const FixtureRule& rule) const {
    // This handle serves only the escaping; control opens its own for the request.
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    std::ostringstream form;
    auto field = [&](const std::string& name, const std::string& value) {
        // Nothing has been written before the first field, so the ampersand goes in front of each
        // field but that one.
        if (form.tellp() > 0) form << '&';
        form << formEscape(curl, name) << '=' << formEscape(curl, value);
    };
    field("path", rule.path);
    if (!rule.method.empty()) field("method", rule.method);
    if (!rule.query.empty()) field("query", rule.query);
    if (rule.status) field("status", std::to_string(rule.status));
    // The flag alone also sends both fields, so a rule can ask for a login with an empty user
    // name.
    if (rule.requireAuth || !rule.user.empty()) {
        field("user", rule.user);
        field("password", rule.password);
    }
    if (rule.delayMs) field("delay_ms", std::to_string(rule.delayMs));
    // Decided by the flag and not by the text, so an empty body can be told from no body at all.
    if (rule.hasBody) field("body", rule.body);
    if (!rule.contentType.empty()) field("content_type", rule.contentType);
    if (rule.truncate) field("truncate", "1");
    for (auto& h : rule.headers) field("header." + h.first, h.second);
    if (rule.count) field("count", std::to_string(rule.count));
    curl_easy_cleanup(curl);
    return control("POST", "/__rules", form.str(), nullptr);
}

bool FixtureServer::clearRules() const { return control("DELETE", "/__rules", "", nullptr); }

bool FixtureServer::clearRequests() const { return control("DELETE", "/__log", "", nullptr); }

std::vector<FixtureRequest> FixtureServer::requests() const {
    std::vector<FixtureRequest> out;
    std::string text;
    // A failed call gives an empty list, just like a server that has received nothing.
    if (!control("GET", "/__log?format=form", "", &text)) return out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        std::map<std::string, std::string> f = parseFormLine(line);
        FixtureRequest r;
        // Looking up a missing field adds an empty one, which atoi reads as 0, so an incomplete
        // line still gives a request.
        r.seq = std::atoi(f["seq"].c_str());
        r.method = f["method"];
        r.path = f["path"];
        r.query = f["query"];
        r.body = f["body"];
        r.authUser = f["auth_user"];
        r.authOk = f["auth_ok"] == "1";
        r.status = std::atoi(f["status"].c_str());
        for (auto& kv : f) {
            // The 7 is the length of the prefix: header.host is stored under host, the form in
            // which FixtureRequest::header looks it up.
            if (kv.first.compare(0, 7, "header.") == 0) r.headers[kv.first.substr(7)] = kv.second;
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace phonetest
