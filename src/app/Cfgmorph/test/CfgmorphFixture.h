// A phone root of its own for each test, with the files the migration reads.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Cfgmorph.h"
#include "PhoneTempRoot.h"
#include "app_log.h"
#include "orl_testing.h"

class CfgmorphTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        orl::resetForTest();
        applog::startCapture();
    }
    void TearDown() override {
        applog::stopCapture();
        orl::resetForTest();
    }

    void write(const std::string& phonePath, const std::string& content) {
        ASSERT_TRUE(m_root.writeFile(phonePath, content)) << phonePath;
    }
    std::string read(const std::string& phonePath) const {
        std::ifstream in(m_root.real(phonePath), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool exists(const std::string& phonePath) const {
        struct stat info;
        return stat(m_root.real(phonePath).c_str(), &info) == 0;
    }
    static int run(const char* mode) {
        char name[] = "Cfgmorph";
        std::string copy = mode ? mode : "";
        char* argv[] = {name, mode ? &copy[0] : nullptr, nullptr};
        return CfgmorphMain(mode ? 2 : 1, argv);
    }
    // The program itself, in a process of its own on this root.
    static int runProgram(const char* mode) {
        const pid_t child = fork();
        if (child == 0) {
            execl(CFGMORPH_PROGRAM, "Cfgmorph", mode, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Every file under the root with its content, to show that a run
    // changed nothing.
    std::map<std::string, std::string> snapshot() const;

    static bool logged(const std::string& text) {
        for (const applog::Line& line : applog::captured()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    static bool anyLogContains(const std::string& text) { return logged(text); }

    PhoneTempRoot m_root;
};
