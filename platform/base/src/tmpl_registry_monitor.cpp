// The ini-section monitor: one registry change listener per monitor; each
// change of a watched section posts a call of the member to the thread that
// asked for it. The listener and the posted calls find their monitor through
// a token, so neither touches a monitor that is gone.

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "_chString.h"
#include "chRegistryMonitor.h"
#include "orl_msg.h"
#include "orl_registry.h"

using ORL_MsgQueueHelper::msgEntryPair;
using ORL_RegistryHelper::chRegistryMonitor;
using ORL_RegistryHelper::regSection;

namespace {

// The token is the number that the listener and the posted calls carry. It is never given out
// twice, so a late call cannot reach a newer monitor that happens to have the same address.
struct MonitorRecord {
    uintptr_t token;
    int listenerId;
};

// Never destroyed: monitors may outlive static destruction.
struct MonitorTable {
    // Guards both maps and also the section lists of the monitors, which the listener walks on
    // whichever thread reports the change.
    std::mutex lock;
    std::unordered_map<const chRegistryMonitor*, MonitorRecord> byMonitor;
    std::unordered_map<uintptr_t, chRegistryMonitor*> byToken;
    uintptr_t nextToken = 1;
};

MonitorTable& Table() {
    static MonitorTable* s_pTable = new MonitorTable;
    return *s_pTable;
}

bool SameSection(const regSection& s, const std::string& file, const std::string& section) {
    return s.strFile == file && s.strSection == section;
}

// Runs on the thread that asked for the section. Target and member are copied under the lock and
// called after it is released, because the member may call MonitorSection or RemoveAllSections,
// which take the same non-recursive mutex.
void DeliverChange(uintptr_t token, regSection* pSection) {
    ORL_MsgQueueHelper::chMsgProcesser* pTarget = nullptr;
    ORL_MsgQueueHelper::msgProcFunc pMember = nullptr;
    {
        MonitorTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.byToken.find(token);
        if (it == table.byToken.end()) {
            return;
        }
        msgEntryPair* pEntry = nullptr;
        if (!it->second->Lookup(pSection, pEntry) || pEntry == nullptr) {
            return;
        }
        pTarget = pEntry->pTarget;
        pMember = pEntry->pMember;
    }
    ORL_MsgQueueHelper::msgObject msg(ORL_MSG_REGISTRY_CHANGED, 0, 0);
    (pTarget->*pMember)(msg);
}

// Collects the matching entries under the lock and posts after releasing it, so no queue code runs
// with the table locked. A posted call carries the token and the section, and DeliverChange looks
// the monitor up again when it runs.
void OnRegistryChange(const std::string& file, const std::string& section, void* context) {
    uintptr_t token = reinterpret_cast<uintptr_t>(context);
    std::vector<std::pair<msgThread, regSection*> > calls;
    {
        MonitorTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.byToken.find(token);
        if (it == table.byToken.end()) {
            return;
        }
        chRegistryMonitor& monitor = *it->second;
        for (auto entry = monitor.begin(); entry != monitor.end(); ++entry) {
            if (SameSection(*entry->key, file, section)) {
                calls.emplace_back(entry->value->hThread, entry->key);
            }
        }
    }
    for (const auto& call : calls) {
        regSection* pSection = call.second;
        msgPostCallToThread(call.first, [token, pSection]() { DeliverChange(token, pSection); });
    }
}

}  // namespace

namespace ORL_RegistryHelper {

// Asking again for a section already watched replaces its target, member and thread instead of
// adding a second entry, so one change gives one call per monitor.
bool chRegistryMonitor::MonitorSection(const char* file, const char* section,
                                       ORL_MsgQueueHelper::chMsgProcesser* target,
                                       ORL_MsgQueueHelper::msgProcFunc member) {
    if (!chCHECK(!textEMPTY(file) && !textEMPTY(section) && target != NULL && member != NULL)) {
        return false;
    }
    // The calling thread is where the member will later be called, so it needs a message queue
    // that runs.
    msgThread hThread = msgGetCurrentThread();
    // Writes by other processes count as much as this process's own.
    registryWatchFile(file);
    MonitorTable& table = Table();
    bool bListening;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        bListening = table.byMonitor.count(this) != 0;
    }
    if (!bListening) {
        // Registered outside the table's lock: the registry may hold its own
        // lock while it calls listeners, which take the table's lock.
        uintptr_t token;
        {
            std::lock_guard<std::mutex> guard(table.lock);
            token = table.nextToken++;
        }
        // Until the token is in byToken below, a change reported to the new listener finds no
        // monitor and is dropped.
        int listenerId =
            registryAddChangeListener(&OnRegistryChange, reinterpret_cast<void*>(token));
        std::lock_guard<std::mutex> guard(table.lock);
        table.byMonitor[this] = MonitorRecord{token, listenerId};
        table.byToken[token] = this;
    }
    std::lock_guard<std::mutex> guard(table.lock);
    for (iterator it = begin(); it != end(); ++it) {
        if (SameSection(*it->key, file, section)) {
            it->value->pTarget = target;
            it->value->pMember = member;
            it->value->hThread = hThread;
            return true;
        }
    }
    // Once SetAt succeeds, the monitor owns both objects and RemoveAllSections deletes them; when
    // it fails they are deleted here.
    regSection* pSection = new regSection{file, section};
    msgEntryPair* pEntry = new msgEntryPair{target, member, hThread};
    if (SetAt(pSection, pEntry) == end()) {
        delete pSection;
        delete pEntry;
        return false;
    }
    return true;
}

// The token goes first, under the lock, so a listener or posted call that comes later finds
// nothing. A second call finds no record and no entries, and does nothing.
void chRegistryMonitor::RemoveAllSections() {
    MonitorTable& table = Table();
    int listenerId = -1;
    bool bListening = false;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.byMonitor.find(this);
        if (it != table.byMonitor.end()) {
            bListening = true;
            listenerId = it->second.listenerId;
            table.byToken.erase(it->second.token);
            table.byMonitor.erase(it);
        }
        // The entries hold plain pointers, so the objects are deleted here before clear() drops
        // the entries.
        for (iterator entry = begin(); entry != end(); ++entry) {
            delete entry->key;
            delete entry->value;
        }
        clear();
    }
    // Done without the table's lock, for the same reason as the registration: the registry may
    // hold its own lock while a listener waits for this one.
    if (bListening) {
        registryRemoveChangeListener(listenerId);
    }
}

}  // namespace ORL_RegistryHelper
