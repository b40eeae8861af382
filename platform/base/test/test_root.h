// A private root folder per test case.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// PHONE_ROOT belongs to the whole process, so two of these must not overlap: the first one
// destroyed unsets it for both.
class TempRoot {
public:
    TempRoot() {
        // mkdtemp writes the final name over the X's, hence a writable array.
        char tmpl[] = "/tmp/orlbase_test_XXXXXX";
        const char* dir = mkdtemp(tmpl);
        EXPECT_NE(dir, nullptr);
        m_path = dir ? dir : "/tmp";
        setenv("PHONE_ROOT", m_path.c_str(), 1);
    }
    ~TempRoot() {
        std::string cmd = "rm -rf '" + m_path + "'";
        if (system(cmd.c_str()) != 0) ADD_FAILURE() << "could not remove " << m_path;
        unsetenv("PHONE_ROOT");
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
