/*
 * Starts helper programs with fork and exec, and polls them, loopback ports and files against
 * deadlines on the monotonic clock. Both ways of starting go through Spawn; a background pid then
 * belongs to the caller, who ends it with StopProcess. Checking whether a process runs also reaps
 * it once it has ended, and the two waits do this too, so its exit status cannot be collected
 * afterwards.
 */
#include "ChildProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace phonetest {

namespace {

pid_t Spawn(const std::vector<std::string>& argv, const std::string& logFile) {
    if (argv.empty()) {
        return -1;
    }
    // Built before the fork, so that the child allocates nothing between fork and exec. The
    // pointers lead into argv, which outlives the call.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    // A test that crashes takes its server with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out >= 0) {
        // The copies made by dup2 do not carry the close-on-exec flag, so the program keeps its
        // standard streams while the two original descriptors close at exec.
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    if (in >= 0) {
        dup2(in, STDIN_FILENO);
    }
    execvp(args[0], args.data());
    // Reached only when exec fails, which RunToEnd then reports as 127, not -1. _exit skips the
    // exit handlers and buffered output copied from the test.
    _exit(127);
}

long NowMs() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

}  // namespace

int RunToEnd(const std::vector<std::string>& argv, const std::string& logFile) {
    const pid_t pid = Spawn(argv, logFile);
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t StartInBackground(const std::vector<std::string>& argv, const std::string& logFile) {
    return Spawn(argv, logFile);
}

bool ProcessRunning(pid_t pid) {
    if (pid <= 0) {
        return false;
    }
    int status = 0;
    // Zero means still running. An ended child is reaped here, and a pid that is no child gives
    // -1; both count as not running.
    return waitpid(pid, &status, WNOHANG) == 0;
}

void StopProcess(pid_t pid) {
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    const long deadline = NowMs() + 5000;
    int status = 0;
    while (NowMs() < deadline) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // A negative result means there is no such child left to wait for, for example because
        // ProcessRunning has reaped it.
        if (done == pid || done < 0) {
            return;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    // May block, since KILL cannot be caught or ignored.
    waitpid(pid, &status, 0);
}

bool LoopbackPortOpen(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool open = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    close(fd);
    return open;
}

bool WaitForLoopbackPort(int port, pid_t pid, int timeoutMs) {
    const long deadline = NowMs() + timeoutMs;
    while (NowMs() < deadline) {
        if (LoopbackPortOpen(port)) {
            return true;
        }
        if (pid > 0 && !ProcessRunning(pid)) {
            return false;
        }
        usleep(20000);
    }
    return false;
}

int WaitForFileText(const std::string& file, const std::vector<std::string>& texts, pid_t pid,
                    int timeoutMs) {
    const long deadline = NowMs() + timeoutMs;
    while (NowMs() < deadline) {
        std::ifstream in(file);
        const std::string content((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        // The order of texts decides, not their place in the file: when several are present, the
        // lowest index wins.
        for (size_t i = 0; i < texts.size(); ++i) {
            if (content.find(texts[i]) != std::string::npos) {
                return static_cast<int>(i);
            }
        }
        if (pid > 0 && !ProcessRunning(pid)) {
            return -1;
        }
        usleep(20000);
    }
    return -1;
}

}  // namespace phonetest
