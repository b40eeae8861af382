// The paging, shared-line and multicast calls of the call keys.
#include "talkKeyCalls.h"

#include <arpa/inet.h>

#include <atomic>
#include <cstdlib>

#include "TalkInternal.h"
#include "talkSession.h"

namespace {
// Each answer is read and written on its own, so atomics do without a lock. The starting values
// must match those in resetKeyCalls.
std::atomic<bool> g_pagingResult{true};
std::atomic<bool> g_scaResult{true};
std::atomic<int> g_scaIndex{0};
}  // namespace

bool talkLogic_CallPagingOut(const std::string& label, const std::string& address, CProkey* key) {
    // The label and address are not logged; -1 fills the number slot of a call that has none.
    talkinternal::record("talkLogic_CallPagingOut", nullptr, key, -1);
    return g_pagingResult.load();
}

bool talkLogic_CallOutBySCALine(CAccount* account, int index) {
    talkinternal::record("talkLogic_CallOutBySCALine", account, nullptr, index);
    return g_scaResult.load();
}

bool talkLogic_EnterRetrieveParkUI(const std::string& slot, int line) {
    talkinternal::record("talkLogic_EnterRetrieveParkUI", nullptr, nullptr, line);
    (void)slot;
    return true;
}

void bsSCA_UpdateLightInfo(CAccount* account) {
    talkinternal::record("bsSCA_UpdateLightInfo", account, nullptr, -1);
}

int bsSCA_GetFirstIndexByStatus(int status, CAccount* account) {
    // The status asked for goes into the number slot, but the answer is the scripted index
    // whatever the status.
    talkinternal::record("bsSCA_GetFirstIndexByStatus", account, nullptr, status);
    return g_scaIndex.load();
}

CMulticastPage* CMulticastPage::GetInstance() {
    static CMulticastPage page;
    return &page;
}

bool CMulticastPage::BeMulticastIP(const std::string& address) const {
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon + 1 >= address.size()) return false;
    const std::string host = address.substr(0, colon);
    const std::string port = address.substr(colon + 1);
    // Digits only, because strtol would also take a sign or leading spaces. Five digits at most
    // keeps the value within 99999, so it cannot overflow; 0 and 65536 upwards fall to the range
    // check below.
    if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5) return false;
    const long number = std::strtol(port.c_str(), nullptr, 10);
    in_addr ip;
    if (number < 1 || number > 65535 || inet_pton(AF_INET, host.c_str(), &ip) != 1) return false;
    // In host order the first octet is on top, and IPv4 multicast runs from 224 (0xE0) to 239
    // (0xEF), so the top four bits are 0xE. A first octet of 192 (0xC0) gives 0xC and is turned
    // down.
    return (ntohl(ip.s_addr) >> 28) == 0xE;
}

namespace talktest {
void setPagingOutResult(bool result) { g_pagingResult.store(result); }
void setSCACallOutResult(bool result) { g_scaResult.store(result); }
void setSCAFirstIndex(int index) { g_scaIndex.store(index); }
}  // namespace talktest

void talkinternal::resetKeyCalls() {
    g_pagingResult.store(true);
    g_scaResult.store(true);
    g_scaIndex.store(0);
}
