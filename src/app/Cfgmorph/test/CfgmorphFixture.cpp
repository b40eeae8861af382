/*
 * Walks the test's root and maps the phone path of each regular file, the root prefix cut off, to
 * its content.
 */
#include "CfgmorphFixture.h"

#include <filesystem>

std::map<std::string, std::string> CfgmorphTest::snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root.path())) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string().substr(m_root.path().size());
        files[path] = read(path);
    }
    return files;
}
