// Another program editing the key files: takes the named lock "ProkeyFile"
// under $PHONE_ROOT, says "locked" on standard output and keeps the lock
// until it is stopped (by its process id).
#include <unistd.h>

#include <cstdio>

#include "orl_lock.h"

int main() {
    ORL_BaseHelper::chMutex lock("ProkeyFile");
    if (!lock.Lock()) {
        std::printf("failed\n");
        return 1;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    for (;;) pause();
}
