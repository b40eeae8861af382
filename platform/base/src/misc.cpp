/*
 * Tests whether a phone path exists on the real file system, and sleeps for a given number of
 * milliseconds.
 */
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "orl_misc.h"
#include "orl_root.h"

namespace ORL_MiscHelper {

bool pathFileExist(const char* path) {
    if (!path || !*path) return false;
    struct stat st;
    return stat(phoneRealPath(path).c_str(), &st) == 0;
}

}  // namespace ORL_MiscHelper

void orlSleep(int ms) {
    if (ms <= 0) return;
    struct timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // A signal ends nanosleep early with the remaining time in ts, so the loop sleeps just the
    // rest.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}
