/*
 * Checks that processes share configuration through the file. Each child is forked, so it starts
 * with a copy of what the parent had loaded, and it reports by exit status because a failed
 * expectation inside it would not reach the parent's test result. The parent waits for the child
 * before it reads what the child wrote.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ConfigTestRoot.h"

namespace {

class ConfigProcesses : public ConfigTestRoot {
protected:
    // Runs body in a child process; true when it ended with status 0.
    template <typename Body>
    static bool inChild(Body body) {
        // Empties the stdio buffers, so the child does not inherit pending output and print it a
        // second time.
        fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            // _exit runs no destructors or exit handlers, so the child never tears down the
            // fixture and root folder that belong to the parent.
            _exit(body());
        }
        int status = 0;
        // A failed fork (pid -1) and a child ended by a signal both count as failure.
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }
};

TEST_F(ConfigProcesses, SecondProcessSeesTheFirstOnesValuesAndBack) {
    ASSERT_TRUE(configParser_SetConfigString("FromParent", "p1"));
    ASSERT_EQ("p1", configParser_GetConfigString("FromParent"));
    const bool childOk = inChild([] {
        if (configParser_GetConfigString("FromParent") != "p1") {
            return 1;
        }
        // Status 1 means the parent's value was not seen, 2 that a write failed.
        return configParser_SetConfigInt("FromChild", 7) &&
                       configParser_SetConfigString("FromParent", "changed by child")
                   ? 0
                   : 2;
    });
    ASSERT_TRUE(childOk);
    EXPECT_EQ(7, configParser_GetConfigInt("FromChild")) << "read again because the file changed";
    EXPECT_EQ("changed by child", configParser_GetConfigString("FromParent"));
}

TEST_F(ConfigProcesses, ProgramStartedLaterReadsTheFile) {
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:Sea.jpg"));
    // A fresh program has nothing loaded: what it reads comes from the file.
    const bool childOk = inChild([] {
        configParser_Uninit();
        return configParser_Init() &&
                       configParser_GetConfigString("CurrentWallpaper") == "Config:Sea.jpg"
                   ? 0
                   : 1;
    });
    EXPECT_TRUE(childOk);
}

TEST_F(ConfigProcesses, WritersInTwoProcessesLoseNothing) {
    // Both processes write 40 keys of their own to the same file. A writer that saved its loaded
    // copy without taking in the other's changes would drop some of them, so all 80 are checked at
    // the end.
    const int perProcess = 40;
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        int failures = 0;
        for (int i = 0; i < perProcess; ++i) {
            failures +=
                configParser_SetConfigInt(("child." + std::to_string(i)).c_str(), i) ? 0 : 1;
        }
        _exit(failures == 0 ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    for (int i = 0; i < perProcess; ++i) {
        EXPECT_TRUE(configParser_SetConfigInt(("parent." + std::to_string(i)).c_str(), i));
    }
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(0, WEXITSTATUS(status));
    for (int i = 0; i < perProcess; ++i) {
        EXPECT_EQ(i, configParser_GetConfigInt(("child." + std::to_string(i)).c_str())) << i;
        EXPECT_EQ(i, configParser_GetConfigInt(("parent." + std::to_string(i)).c_str())) << i;
    }
}

TEST_F(ConfigProcesses, FileReplacedOrRemovedBehindTheProcessIsReadAgain) {
    ASSERT_TRUE(configParser_SetConfigInt("a", 1));
    ASSERT_EQ(1, configParser_GetConfigInt("a"));
    // Another program replaces the file the way every writer does.
    {
        // The inner scope closes the stream, so the text is written out before the rename puts it
        // in place.
        std::ofstream out(filePath() + ".new");
        out << "a=2\nadded=yes\n";
    }
    ASSERT_EQ(0, rename((filePath() + ".new").c_str(), filePath().c_str()));
    EXPECT_EQ(2, configParser_GetConfigInt("a"));
    EXPECT_EQ("yes", configParser_GetConfigString("added"));
    ASSERT_EQ(0, unlink(filePath().c_str()));
    // A removed file counts as an empty configuration; the values loaded earlier are not kept.
    EXPECT_EQ(0, configParser_GetConfigInt("a"));
    EXPECT_EQ("", configParser_GetConfigString("added"));
}

}  // namespace
