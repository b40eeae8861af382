// Media tests: a private phone root per test case, with helpers to lay out
// media folders and folder lists; every Sundry singleton of these tests is
// released afterwards.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "PhoneTempRoot.h"
#include "orl_root.h"
#include "orl_testing.h"

namespace sundry_media_test {

class MediaRootTest : public ::testing::Test {
protected:
    // A clean configuration and message state, the test's thread as the GUI
    // thread.
    void SetUp() override;
    // Releases the singletons, so that the cases also pass in one process.
    void TearDown() override;

    // Copies test/data/<fixture> to /phone/resource/mediafile/<name>.
    void InstallList(const std::string& fixture, const std::string& name) {
        std::ifstream in(std::string(PHONE_TEST_DATA_DIR) + "/" + fixture, std::ios::binary);
        ASSERT_TRUE(in) << fixture;
        std::ostringstream text;
        text << in.rdbuf();
        WriteFile("/phone/resource/mediafile/" + name, text.str());
    }

    // Writes a phone file, making its folders.
    void WriteFile(const std::string& phonePath, const std::string& content = "x") {
        ASSERT_TRUE(m_root.writeFile(phonePath, content)) << phonePath;
    }

    void MakeFolder(const std::string& phonePath) { ASSERT_TRUE(m_root.makeDirs(phonePath)); }

    void DeleteFile(const std::string& phonePath) {
        ASSERT_EQ(::remove(m_root.real(phonePath).c_str()), 0) << phonePath;
    }

    bool Exists(const std::string& phonePath) const {
        struct stat info;
        return stat(m_root.real(phonePath).c_str(), &info) == 0;
    }

    PhoneTempRoot m_root;
};

}  // namespace sundry_media_test
