// A private root folder for one test case: made under $TMPDIR (or /tmp), set
// as PHONE_ROOT while the object lives, then removed with its content.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class PhoneTempRoot {
public:
    PhoneTempRoot() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/phone-root-XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr) {
            m_strPath = pattern;
            setenv("PHONE_ROOT", m_strPath.c_str(), 1);
        }
    }
    ~PhoneTempRoot() {
        if (!m_strPath.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_strPath, ignored);
            unsetenv("PHONE_ROOT");
        }
    }
    PhoneTempRoot(const PhoneTempRoot&) = delete;
    PhoneTempRoot& operator=(const PhoneTempRoot&) = delete;

    bool ok() const { return !m_strPath.empty(); }
    const std::string& path() const { return m_strPath; }
    // The real path of a phone path under this root.
    std::string real(const std::string& phonePath) const { return m_strPath + phonePath; }

    // Writes a file at a phone path, making its folders.
    bool writeFile(const std::string& phonePath, const std::string& content) const {
        const std::filesystem::path target = real(phonePath);
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << content;
        return static_cast<bool>(out.flush());
    }
    bool makeDirs(const std::string& phoneDir) const {
        std::error_code error;
        std::filesystem::create_directories(real(phoneDir), error);
        return !error;
    }

private:
    std::string m_strPath;
};
