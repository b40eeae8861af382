// What tests use to play the outside configuration services: change keys,
// then tell the GUI thread which section changed.
#include <mutex>

#include "ConfigStore.h"
#include "IniKeys.h"
#include "configParser.h"
#include "orl_msg.h"
#include "orl_trace.h"

namespace {
// Guards g_uninitHook against a thread that sets it while another runs it.
std::mutex g_hookLock;
std::function<void()> g_uninitHook;
}  // namespace

namespace configparser {

void RunUninitHook() {
    // Copied under the lock but called after its release, so that a hook calling setUninitHook or
    // reset does not deadlock on this non-recursive mutex.
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(g_hookLock);
        hook = g_uninitHook;
    }
    if (hook) hook();
}

}  // namespace configparser

namespace configtest {

void setAndNotify(int section, const std::list<std::pair<std::string, std::string>>& values,
                  long lParam) {
    // Written before the message is posted, so that a handler reads the new values. A failure
    // posts nothing, although ini file pairs ahead of the failing one stay written.
    if (!configparser::SetValues(values)) {
        chWARNING("configuration: section %d not written, change not sent", section);
        return;
    }
    notifyChange(section, lParam);
}

void notifyChange(int section, long lParam) {
    msgThread gui = msgGetThreadByName(ORL_GUI_THREAD_NAME);
    if (!msgPostMsgToThread(gui, BROAD_MSG_CONFIG_CHANGE, static_cast<WPARAM>(section),
                            static_cast<LPARAM>(lParam))) {
        chWARNING("configuration: change of section %d not delivered, no GUI thread", section);
    }
}

void reset() {
    // Dropped too, because a hook may hold references to locals of the test that set it.
    setUninitHook(nullptr);
    configparser::ConfigStore::GetInstance().Clear();
}

void setUninitHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(g_hookLock);
    g_uninitHook = std::move(hook);
}

}  // namespace configtest
