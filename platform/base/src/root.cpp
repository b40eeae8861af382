// Phone paths under the root folder of $PHONE_ROOT.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "orl_root.h"

std::string phoneRoot() {
    const char* env = getenv("PHONE_ROOT");
    // Unset and empty both mean "/". Slashes at the end are cut, so "/data/phone//" becomes
    // "/data/phone", but a lone "/" stays.
    std::string root = env && *env ? env : "/";
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

std::string phoneRealPath(const std::string& phonePath) {
    std::string root = phoneRoot();
    if (root == "/") return phonePath;
    if (phonePath.empty()) return root;
    // Under "/data/phone", both "/tmp" and "tmp" become "/data/phone/tmp".
    if (phonePath[0] == '/') return root + phonePath;
    return root + "/" + phonePath;
}

bool phoneMakeDirs(const std::string& phoneDir) {
    std::string real = phoneRealPath(phoneDir);
    if (real.empty()) return false;
    // Starting at 1 skips a leading slash. For "/a/b" this makes "/a", then "/a/b".
    size_t pos = 1;
    for (;;) {
        pos = real.find('/', pos);
        std::string part = pos == std::string::npos ? real : real.substr(0, pos);
        if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) break;
        ++pos;
    }
    struct stat st;
    // EEXIST is also what a plain file gives, so the last part is checked to be a folder.
    return stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
