/*
 * Exercises the ini registry through real files below a temporary root: handles that collect
 * values until a flush, the one-call read and write functions, change listeners and the iniFile
 * object. Writes go through the framework or straight to the file, and the tests then compare the
 * file's exact bytes, the values read back or the events a listener collected. Two tests fork, one
 * to have another process write the file and one to contain a possible deadlock. The last test
 * writes one file from several threads.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "orl_registry.h"
#include "orl_root.h"
#include "test_root.h"

namespace {

class IniTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(phoneMakeDirs("/config/user")); }
    // Turns a phone path into the host path, for the system calls that bypass the framework.
    std::string real(const std::string& phone) { return root.path() + phone; }
    // Reads in binary, so line ends are compared as they are. A missing file gives an empty text.
    std::string slurp(const std::string& phone) {
        std::ifstream in(real(phone), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void write(const std::string& phone, const std::string& text) {
        std::ofstream(real(phone), std::ios::binary) << text;
    }
    // Works on a copy below the root, so the tests that rewrite the sample leave the original
    // alone.
    void copySample(const std::string& phone) {
        std::ifstream in(std::string(PHONE_TEST_DATA_DIR) + "/sample.ini", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        write(phone, ss.str());
    }
    TempRoot root;
};

// SetUp makes the folder but not this file, so a test starts without it.
const char* kUser = "/config/user/user.ini";

// A value set on a handle is visible to that handle at once, and to others only after the flush.
TEST_F(IniTest, ValueSetByOneHandleIsReadByAnotherAfterFlush) {
    HREGISTRY writer = registryOpen(kUser, "Account0");
    ASSERT_NE(writer, nullptr);
    // Opened before anything is written, to show that an open handle picks up a later flush and
    // does not stay with what it saw first.
    HREGISTRY early = registryOpen(kUser, "Account0");
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(registrySetInt(writer, "AlwaysFwdEnable", 1));
    EXPECT_TRUE(registrySetString(writer, "AlwaysFwdTarget", "1234"));
    EXPECT_EQ(registryGetInt(writer, "AlwaysFwdEnable", 0), 1);  // its own value
    EXPECT_EQ(registryGetInt(early, "AlwaysFwdEnable", 0), 0);   // not flushed yet
    EXPECT_TRUE(registryFlush(writer));
    EXPECT_EQ(registryGetInt(early, "AlwaysFwdEnable", 0), 1);  // re-read
    HREGISTRY reader = registryOpen(kUser, "Account0");
    EXPECT_EQ(registryGetString(reader, "AlwaysFwdTarget", ""), "1234");
    EXPECT_EQ(orlGetProfileInt(kUser, "Account0", "AlwaysFwdEnable", 0), 1);
    // A new file gets its section header first, then the keys in the order they were set, without
    // spaces around the equals sign.
    EXPECT_EQ(slurp(kUser), "[Account0]\nAlwaysFwdEnable=1\nAlwaysFwdTarget=1234\n");
    registryClose(writer);
    registryClose(early);
    registryClose(reader);
}

TEST_F(IniTest, CloseWithoutFlushWritesNothing) {
    HREGISTRY h = registryOpen(kUser, "Account1");
    ASSERT_NE(h, nullptr);
    registrySetInt(h, "x", 5);
    registryClose(h);
    struct stat st;
    // The file must not exist at all: neither opening a handle nor setting a value creates it.
    EXPECT_NE(stat(real(kUser).c_str(), &st), 0);
    HREGISTRY again = registryOpen(kUser, "Account1");
    EXPECT_EQ(registryGetInt(again, "x", -1), -1);
    // A flush with no pending values counts as a success.
    EXPECT_TRUE(registryFlush(again));  // nothing to write
    registryClose(again);
}

// Changes one value, adds a key to an existing section and adds a new section, then compares the
// whole file.
TEST_F(IniTest, RewriteKeepsCommentsUnknownLinesAndOrder) {
    copySample("/config/user/sample.ini");
    ASSERT_TRUE(orlSetRegistryInt("/config/user/sample.ini", "WatchDog", "WatchDogTime", 3));
    ASSERT_TRUE(orlSetRegistryString("/config/user/sample.ini", "WatchDog", "New", "v"));
    ASSERT_TRUE(orlSetProfileString("/config/user/sample.ini", "Extra", "k", " spaced "));
    // Untouched lines keep their form, such as the spaces in "EnLock = 1". The new key goes behind
    // the section's last key, ahead of the blank line; the new section goes to the end, and its
    // value loses the outer spaces.
    EXPECT_EQ(slurp("/config/user/sample.ini"),
              "; phone settings\n# written by hand\n[PhoneSetting]\nEnLock = 1\nUnknown line "
              "here\n\n[WatchDog]\nEnableWatchDog=1\nWatchDogTime=3\nNew=v\n\n; trailing "
              "comment\n[Extra]\nk=spaced\n");
    EXPECT_EQ(orlGetRegistryInt("/config/user/sample.ini", "PhoneSetting", "EnLock", 0), 1);
    EXPECT_EQ(ORL_SubClass::orlGetRegistryString("/config/user/sample.ini", "Extra", "k", "d"),
              "spaced");
    std::string buffer;
    // The result is the length of the text put in the buffer, here the four characters of the
    // default.
    EXPECT_EQ(orlGetRegistryString("/config/user/sample.ini", "Extra", "none", buffer, "dflt"), 4);
    EXPECT_EQ(buffer, "dflt");
}

struct IntCase {
    const char* text;
    int expected;
};

// Reading stops at the first character that is no digit, so "12abc" gives 12. Text without a
// leading number gives the default, and a number out of range is held at the nearest int limit.
TEST_F(IniTest, IntValuesAndDefaults) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would have a wider type.
    const IntCase cases[] = {{"12", 12},    {" -7", -7},
                             {"12abc", 12}, {"abc", 99},
                             {"", 99},      {"99999999999", 2147483647},
                             {"+3", 3},     {"-99999999999", -2147483647 - 1}};
    for (const IntCase& c : cases) {
        ASSERT_TRUE(orlSetProfileString(kUser, "S", "k", c.text));
        EXPECT_EQ(orlGetProfileInt(kUser, "S", "k", 99), c.expected) << c.text;
    }
    // The defaults differ from line to line, so a mismatch shows which lookup went wrong.
    EXPECT_EQ(orlGetProfileInt(kUser, "S", "absent", 99), 99);
    EXPECT_EQ(orlGetProfileInt(kUser, "Absent", "k", 98), 98);
    EXPECT_EQ(orlGetProfileInt("/config/user/none.ini", "S", "k", 97), 97);
    EXPECT_EQ(orlGetProfileString(kUser, "S", "absent", nullptr), "");
    EXPECT_EQ(orlGetProfileInt(nullptr, "S", "k", 96), 96);
}

// Such names and values would not survive a write and a read: an equals sign splits the key, a
// semicolon starts a comment, a bracket ends the section name and a line break starts a new line.
TEST_F(IniTest, BadNamesAndValuesAreRefused) {
    EXPECT_FALSE(orlSetProfileString(kUser, "S", "a=b", "v"));
    EXPECT_FALSE(orlSetProfileString(kUser, "S", "", "v"));
    EXPECT_FALSE(orlSetProfileString(kUser, "S", ";c", "v"));
    EXPECT_FALSE(orlSetProfileString(kUser, "S", "k", "line\nbreak"));
    EXPECT_FALSE(orlSetProfileString(kUser, "S]x", "k", "v"));
    EXPECT_FALSE(orlSetProfileString(kUser, "S", "k", nullptr));
    EXPECT_EQ(registryOpen(nullptr, "S"), nullptr);
    EXPECT_EQ(registryOpen("", "S"), nullptr);
    EXPECT_EQ(registryOpen(kUser, nullptr), nullptr);
    // A file that does not exist yet can be opened, but its folder must be there.
    EXPECT_EQ(registryOpen("/no/such/folder/x.ini", "S"), nullptr);
    HREGISTRY h = registryOpen(kUser, "S");
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(registrySetString(h, "k", "a\r\nb"));
    EXPECT_FALSE(registrySetString(h, nullptr, "v"));
    registryClose(h);
    // A handle given back is no handle any more.
    EXPECT_FALSE(registrySetInt(h, "k", 1));
    EXPECT_EQ(registryGetInt(h, "k", 5), 5);
    EXPECT_FALSE(registryFlush(h));
    registryClose(h);
    EXPECT_FALSE(orlSetProfileString("/no/such/folder/x.ini", "S", "k", "v"));
}

// Replaces the file behind the framework's back by renaming another over it, then checks that
// reads and flushes use the new content.
TEST_F(IniTest, ChangesByOtherWritersAreSeen) {
    write(kUser, "[A]\nk=1\n");
    EXPECT_EQ(orlGetProfileInt(kUser, "A", "k", 0), 1);
    // Same length as the old text, so a change of size alone would not reveal the replacement.
    write("/config/user/tmp.ini", "[A]\nk=2\n");
    ASSERT_EQ(rename(real("/config/user/tmp.ini").c_str(), real(kUser).c_str()), 0);
    EXPECT_EQ(orlGetProfileInt(kUser, "A", "k", 0), 2);
    // A flush merges its values into what the file holds now.
    HREGISTRY h = registryOpen(kUser, "A");
    // The handle holds only this pending value when the file is replaced, so the flush must keep
    // k=4 from the new file and add other=3.
    registrySetInt(h, "other", 3);
    write("/config/user/tmp.ini", "[A]\nk=4\n");
    ASSERT_EQ(rename(real("/config/user/tmp.ini").c_str(), real(kUser).c_str()), 0);
    ASSERT_TRUE(registryFlush(h));
    registryClose(h);
    EXPECT_EQ(slurp(kUser), "[A]\nk=4\nother=3\n");
}

// The first call fails because SetUp makes only the user folder, so this file is missing until it
// is written below.
TEST_F(IniTest, ProfileOpenNeedsAReadableFile) {
    EXPECT_FALSE(profileOpen("/config/system/autop_code.cfg"));
    ASSERT_TRUE(phoneMakeDirs("/config/system"));
    write("/config/system/autop_code.cfg", "[autoprovision1]\ncode=*11\n");
    EXPECT_TRUE(profileOpen("/config/system/autop_code.cfg"));
    HREGISTRY one = registryOpen("/config/system/autop_code.cfg", "autoprovision1");
    // A section that is not in the file still opens, and its keys read as their defaults.
    HREGISTRY two = registryOpen("/config/system/autop_code.cfg", "autoprovision2");
    EXPECT_EQ(registryGetString(one, "code", ""), "*11");
    EXPECT_EQ(registryGetString(two, "code", ""), "");
    registryClose(one);
    registryClose(two);
    profileClose("/config/system/autop_code.cfg");
}

// Takes no lock: the tests that use it write on their own thread and expect the event by the time
// the write returns.
struct Heard {
    std::vector<std::string> events;
};
void listen(const std::string& file, const std::string& section, void* context) {
    static_cast<Heard*>(context)->events.push_back(file + "|" + section);
}

// Events come from a flush, a direct write and a save of an iniFile, in the order of the writes.
TEST_F(IniTest, ListenersHearWrittenSections) {
    Heard heard;
    int id = registryAddChangeListener(listen, &heard);
    ASSERT_NE(id, 0);
    HREGISTRY h = registryOpen(kUser, "WatchDog");
    registrySetInt(h, "WatchDogTime", 5);
    // Setting a value tells nobody; the event comes with the flush.
    EXPECT_TRUE(heard.events.empty());
    registryFlush(h);
    registryClose(h);
    orlSetRegistryInt(kUser, "Other", "k", 1);
    ORL_FileHelper::iniFile file;
    ASSERT_TRUE(file.LoadFromFile(kUser));
    file.SetTextValue("Third", "k", "v");
    // The file already holds 5 here, so the save reports only the section Third.
    file.SetIntValue("WatchDog", "WatchDogTime", 5);  // unchanged value
    ASSERT_TRUE(file.SaveToFile(kUser));
    EXPECT_EQ(heard.events, (std::vector<std::string>{std::string(kUser) + "|WatchDog",
                                                      std::string(kUser) + "|Other",
                                                      std::string(kUser) + "|Third"}));
    // The write after this must leave the count at three.
    registryRemoveChangeListener(id);
    orlSetRegistryInt(kUser, "Other", "k", 2);
    EXPECT_EQ(heard.events.size(), 3u);
    // Zero is the answer to a refused registration, which is why the first check compares the id
    // with it.
    EXPECT_EQ(registryAddChangeListener(nullptr, nullptr), 0);
}

// Only the first write changes the file. The same number again, the same value as text and a flush
// of an equal value must all succeed without an event.
TEST_F(IniTest, WritesThatChangeNothingTellNobody) {
    Heard heard;
    int id = registryAddChangeListener(listen, &heard);
    ASSERT_TRUE(orlSetRegistryInt(kUser, "WatchDog", "WatchDogTime", 5));
    ASSERT_TRUE(orlSetRegistryInt(kUser, "WatchDog", "WatchDogTime", 5));
    ASSERT_TRUE(orlSetRegistryString(kUser, "WatchDog", "WatchDogTime", "5"));
    HREGISTRY h = registryOpen(kUser, "WatchDog");
    ASSERT_TRUE(registrySetInt(h, "WatchDogTime", 5));
    EXPECT_TRUE(registryFlush(h));
    registryClose(h);
    EXPECT_EQ(heard.events, (std::vector<std::string>{std::string(kUser) + "|WatchDog"}));
    registryRemoveChangeListener(id);
}

// The event may arrive on another thread while the test polls, so the vector is touched only with
// the mutex held.
struct HeardAcrossThreads {
    std::mutex mu;
    std::vector<std::string> events;
};
void listenLocked(const std::string& file, const std::string& section, void* context) {
    HeardAcrossThreads* heard = static_cast<HeardAcrossThreads*>(context);
    std::lock_guard<std::mutex> lock(heard->mu);
    heard->events.push_back(file + "|" + section);
}

// Another process replaces the file as the web configuration does: only the
// section whose values differ is told, without this process reading first.
TEST_F(IniTest, WriteByAnotherProcessIsHeardForTheChangedSection) {
    write(kUser, "[WatchDog]\nWatchDogTime=5\n[Other]\nk=1\n");
    HeardAcrossThreads heard;
    int id = registryAddChangeListener(listenLocked, &heard);
    // Needed because the write comes from outside this process, and nothing here reads the file
    // before the event is expected.
    registryWatchFile(kUser);
    const std::string path = real(kUser);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status only; a failed test assertion here would return
    // into the copied test run.
    if (child == 0) {
        const char text[] = "[WatchDog]\nWatchDogTime=7\n[Other]\nk=1\n";
        // Written under another name and renamed into place, so a reader sees either the old file
        // or the new one, never half of it.
        const std::string temp = path + ".web";
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 &&
                  ::write(fd, text, sizeof(text) - 1) == static_cast<ssize_t>(sizeof(text) - 1);
        // The file is closed even when the write failed, but it is renamed only when all the steps
        // before succeeded.
        ok = fd >= 0 && close(fd) == 0 && ok && rename(temp.c_str(), path.c_str()) == 0;
        // _exit skips the exit handlers and the buffered output inherited from the parent, which
        // would otherwise run or appear twice.
        _exit(ok ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Notice of the change comes at its own time, so the test polls, for at most five seconds. The
    // lock is released on each round, or the listener could never add its event.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(heard.mu);
            if (!heard.events.empty() || std::chrono::steady_clock::now() > until) break;
        }
        std::this_thread::yield();
    }
    // Removed before heard goes out of scope, since the listener holds a pointer to it.
    registryRemoveChangeListener(id);
    std::lock_guard<std::mutex> lock(heard.mu);
    // Section Other was rewritten with the same value, so it must not appear.
    EXPECT_EQ(heard.events, (std::vector<std::string>{std::string(kUser) + "|WatchDog"}));
    EXPECT_EQ(orlGetProfileInt(kUser, "WatchDog", "WatchDogTime", -1), 7);
}

// The starting values fail the final check, so a listener that was never called is noticed.
struct ToldFromInside {
    int seen = -1;
    bool wrote = false;
};
void readAndWriteFromInside(const std::string& file, const std::string& section, void* context) {
    // The write to B below can cause another call of this listener; ignoring other sections keeps
    // it from going round again.
    if (section != "A") return;
    ToldFromInside* told = static_cast<ToldFromInside*>(context);
    told->seen = orlGetProfileInt(file.c_str(), "A", "k", -1);
    told->wrote = orlSetRegistryInt(file.c_str(), "B", "told", told->seen);
}

// A listener may read and write the file it is told about: nobody is told
// while the file's cache lock is held. The work runs in a child process, so a
// listener that waits on a lock its own caller holds fails the test by the
// time limit instead of hanging it.
TEST_F(IniTest, ListenerReadsAndWritesTheFileItIsToldAbout) {
    write(kUser, "[A]\nk=1\n");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ToldFromInside told;
        registryAddChangeListener(readAndWriteFromInside, &told);
        // The first read gives the framework the old values, against which the replaced file then
        // shows a change in A.
        bool ok = orlGetProfileInt(kUser, "A", "k", 0) == 1;
        // Another writer replaces the file; the next read notices it.
        write("/config/user/tmp.ini", "[A]\nk=2\n");
        ok = ok && rename(real("/config/user/tmp.ini").c_str(), real(kUser).c_str()) == 0;
        ok = ok && orlGetProfileInt(kUser, "A", "k", 0) == 2;
        // Succeeds only when the listener read the new value 2 from inside its call and its own
        // write was accepted.
        _exit(ok && told.seen == 2 && told.wrote ? 0 : 1);
    }
    int status = -1;
    pid_t done = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop can watch the time
    // limit as well.
    while ((done = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == 0) {
        kill(child, SIGKILL);
        // Collects the killed child, so it does not stay behind as a zombie.
        waitpid(child, &status, 0);
        FAIL() << "the listener waited on the file's lock";
    }
    ASSERT_EQ(done, child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Read in the parent, so the listener's write must have reached the file and not just the
    // child's memory.
    EXPECT_EQ(orlGetProfileInt(kUser, "B", "told", -1), 2);
}

// Loads the sample, changes it in memory and saves it under another name.
TEST_F(IniTest, IniFileLoadsEditsAndSaves) {
    copySample("/config/user/sample.ini");
    ORL_FileHelper::iniFile file;
    EXPECT_FALSE(file.LoadFromFile("/config/user/none.ini"));
    ASSERT_TRUE(file.LoadFromFile("/config/user/sample.ini"));
    EXPECT_TRUE(file.HasSection("WatchDog"));
    EXPECT_FALSE(file.HasSection("Nope"));
    EXPECT_EQ(file.GetIntValue("WatchDog", "WatchDogTime", 0), 20);
    EXPECT_EQ(file.GetTextValue("PhoneSetting", "EnLock", ""), "1");
    // A line without an equals sign is kept in the file but is no key, so asking for it gives the
    // default.
    EXPECT_EQ(file.GetTextValue("PhoneSetting", "Unknown line here", "d"), "d");
    EXPECT_TRUE(file.SetTextValue("PhoneSetting", "EnLock", "0"));
    EXPECT_FALSE(file.SetTextValue("PhoneSetting", "bad\nkey", "0"));
    ASSERT_TRUE(file.SaveToFile("/config/user/copy.ini"));
    // The default of 9 tells a missing key from the saved 0.
    EXPECT_EQ(orlGetProfileInt("/config/user/copy.ini", "PhoneSetting", "EnLock", 9), 0);
    EXPECT_NE(slurp("/config/user/copy.ini").find("Unknown line here\n"), std::string::npos);
    EXPECT_FALSE(file.SaveToFile("/missing/dir/copy.ini"));
}

// Four threads make 25 flushes each into one file, and each thread has its own section. If a flush
// wrote back an outdated copy, another thread's key would vanish and read as -1.
TEST_F(IniTest, ThreadsWritingOneFileLoseNothing) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 25; ++i) {
                // A new handle for each value, so each of the 100 values goes through its own
                // open, merge and write.
                HREGISTRY h = registryOpen(kUser, ("T" + std::to_string(t)).c_str());
                registrySetInt(h, ("k" + std::to_string(i)).c_str(), i);
                registryFlush(h);
                registryClose(h);
            }
        });
    // The threads are joined before the checks, so the values are read only after the last flush.
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(orlGetProfileInt(kUser, ("T" + std::to_string(t)).c_str(),
                                       ("k" + std::to_string(i)).c_str(), -1),
                      i);
}

}  // namespace
