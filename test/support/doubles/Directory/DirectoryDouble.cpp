/*
 * Answers directory lookups from a map and a flag that tests fill in. One mutex guards both, so
 * the code under test may ask from another thread while a test changes them.
 */
#include <map>
#include <mutex>

#include "directory_double.h"

namespace {
std::mutex g_mu;
std::map<std::string, std::string> g_names;
bool g_ldap = false;
}  // namespace

std::string Directory_GetContactNameByNumber(const char* number) {
    // Checked first because the map lookup builds a std::string from the pointer.
    if (number == nullptr) return std::string();
    std::lock_guard<std::mutex> lock(g_mu);
    auto it = g_names.find(number);
    // Numbers match as exact text, with no normalising.
    return it == g_names.end() ? std::string() : it->second;
}

bool Directory_IsLdapContactConfigured() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_ldap;
}

namespace directory_double {

void setContactName(const std::string& number, const std::string& name) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_names[number] = name;
}

void setLdapConfigured(bool on) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_ldap = on;
}

void reset() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_names.clear();
    g_ldap = false;
}

}  // namespace directory_double
