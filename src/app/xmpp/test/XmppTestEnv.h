// What the xmpp tests share: settings records, the pushes the library
// delivered, and waiting for them within a bound.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "libxmpp.h"

namespace xmpptest {

// The accounts the Prosody tests make.
constexpr const char* kAlice = "alice@localhost";
constexpr const char* kBob = "bob@localhost";
constexpr const char* kAlicePass = "alice-pw-7f3a";
constexpr const char* kBobPass = "bob-pw-91c2";

// Pushes land here from the worker thread (the handlers take no user data).
class Pushes {
public:
    static Pushes& Get() {
        static Pushes instance;
        return instance;
    }
    static void OnIq(const char* text, int length) { Get().add(Get().m_iq, text, length); }
    static void OnPresence(const char* text, int length) {
        Get().add(Get().m_presence, text, length);
    }
    std::vector<std::string> iq() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_iq;
    }
    std::vector<std::string> presence() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_presence;
    }
    // Waits until some iq (or presence) push holds the text, at most ms.
    bool waitIq(const std::string& text, int ms = 10000) { return wait(m_iq, text, ms); }
    bool waitPresence(const std::string& text, int ms = 10000) {
        return wait(m_presence, text, ms);
    }

private:
    void add(std::vector<std::string>& to, const char* text, int length) {
        std::lock_guard<std::mutex> lock(m_mutex);
        to.emplace_back(text, static_cast<size_t>(length));
        m_changed.notify_all();
    }
    bool has(const std::vector<std::string>& in, const std::string& text) {
        for (const std::string& s : in) {
            if (s.find(text) != std::string::npos) return true;
        }
        return false;
    }
    bool wait(std::vector<std::string>& in, const std::string& text, int ms) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms),
                                  [&] { return has(in, text); });
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_iq;
    std::vector<std::string> m_presence;
};

inline xmpp_conn_info_t Info(const char* jid, const char* pass, int openTimeout = 10,
                             int requestTimeout = 10) {
    xmpp_conn_info_t info{};
    info.log_level = 1;
    info.log_output = 1;  // standard error, where the tests read the lines
    info.open_timeout = openTimeout;
    info.request_timeout = requestTimeout;
    info.jid = jid;
    info.pass = pass;
    info.push_handler = &Pushes::OnIq;
    info.push_handler_presence = &Pushes::OnPresence;
    return info;
}

// A reply buffer of the library, freed with free().
struct Reply {
    char* text = nullptr;
    int length = 0;
    ~Reply() { free(text); }
    std::string str() const { return text != nullptr ? std::string(text) : std::string(); }
};

inline long ElapsedMs(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - since)
                                 .count());
}

}  // namespace xmpptest
