#include "RemoteXmlFile.h"

#include <sys/stat.h>

#include "orl_root.h"

namespace NS_DIRECTORY {

pugi::xml_parse_result RemoteLoadXmlFile(pugi::xml_document& doc, const std::string& phonePath) {
    const std::string real = phoneRealPath(phonePath);
    struct stat st;
    if (::stat(real.c_str(), &st) != 0) {
        pugi::xml_parse_result missing;
        missing.status = pugi::status_file_not_found;
        return missing;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > kRemoteMaxXmlBytes) {
        pugi::xml_parse_result refused;
        refused.status = pugi::status_io_error;
        return refused;
    }
    return doc.load_file(real.c_str());
}

}  // namespace NS_DIRECTORY
