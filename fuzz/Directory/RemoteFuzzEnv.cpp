#include "RemoteFuzzEnv.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RemoteTreeInvariants.h"
#include "SundryError.h"
#include "SundryStatus.h"
#include "TaskAction.h"
#include "app_log.h"
#include "device_testing.h"
#include "orl_root.h"
#include "orl_testing.h"

// No transfer is ever started: a refused start makes the model fail the node.
int TaskAction_ExecAction(NS_TA::CTaskAction* action) {
    (void)action;
    return 0;
}

// The status list is not part of these targets.
void Sundry_RemoveStatus(int id) { (void)id; }
// Nor is the last-error registry, which the BroadSoft directories set.
int Sundry_SetErrorId(int id) { return id; }

namespace NS_DIRECTORY {
class RemoteModelTestAccess {
public:
    static std::string check(CContactRemoteModel* model) {
        ORL_BaseHelper::chCriticalSectionGuard guard(model->m_lock);
        return RemoteTreeInvariantError(model->m_tree, model->m_nUnitCount);
    }
};
}  // namespace NS_DIRECTORY

namespace remotefuzz {

namespace {
std::string g_root;
// The root goes with the process.
void removeRoot() {
    std::error_code ignored;
    if (!g_root.empty()) std::filesystem::remove_all(g_root, ignored);
}
}  // namespace

NS_DIRECTORY::CContactRemoteModel* setUp() {
    static NS_DIRECTORY::CContactRemoteModel* model = [] {
        char pattern[] = "/tmp/remote-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) abort();
        setenv("PHONE_ROOT", pattern, 1);
        g_root = pattern;
        atexit(removeRoot);
        phoneMakeDirs("/config/data");
        phoneMakeDirs("/tmp");
        app_log_set_output(APP_LOG_QUIET);
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        devtest::setNetworkReady(false);
        return NS_DIRECTORY::CContactRemoteModel::GetInstance();
    }();
    return model;
}

void writeFile(const std::string& phonePath, const uint8_t* data, size_t size) {
    std::ofstream out(phoneRealPath(phonePath), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string treeError(NS_DIRECTORY::CContactRemoteModel* model) {
    return NS_DIRECTORY::RemoteModelTestAccess::check(model);
}

}  // namespace remotefuzz
