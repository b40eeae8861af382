#include "myPxCache.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

#include "app_log.h"
#include "orl_root.h"
#include "qtgui_record.h"

namespace {
std::mutex g_mu;
std::map<int, std::string> g_paths;
}  // namespace

bool myPxCache::RegisterImage(int id, const std::string& path) {
    qtguiinternal::record("RegisterImage(" + std::to_string(id) + "," + path + ")");
    {
        std::lock_guard<std::mutex> lock(g_mu);
        g_paths[id] = path;
    }
    // The style registers its images before the application exists, so only
    // the file is looked at here; it is drawn once a widget needs it.
    struct stat info;
    if (stat(phoneRealPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
    app_log(0, 4, "pixmap cache: image %d [%s] cannot be read\n", id, path.c_str());
    return false;
}

std::string myPxCache::GetImagePath(int id) {
    std::lock_guard<std::mutex> lock(g_mu);
    auto it = g_paths.find(id);
    return it == g_paths.end() ? std::string() : it->second;
}

void qtguiinternal::resetPixmapCache() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_paths.clear();
}
