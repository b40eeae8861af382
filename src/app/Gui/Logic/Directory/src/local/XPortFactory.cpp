#include "CommonAPI.h"
#include "XPortRead.h"
#include "XPort.h"

namespace NS_DIRECTORY {

int XPortFactory::ExportToPath(const char* path) {
    CXPortV50 exporter;
    return exporter.Export(path && *path ? path : GetDefaultXportPath().c_str());
}

int XPortFactory::ImportByPath(const char* path, bool keepContacts, bool keepGroups, bool check) {
    const std::string file = path && *path ? std::string(path) : GetDefaultXportPath();
    // The dialect is told by a reader that takes any file; a folder, a pipe
    // or a huge file never reaches it.
    if (!IsXportFileReadable(file)) return XPORT_FAILED;
    switch (CommonAPI_ParseContactFileType(file)) {
        case CONTACT_FILE_BRIN: {
            CXPortBrin reader;
            return reader.Import(file.c_str(), keepContacts, keepGroups, check);
        }
        case CONTACT_FILE_V40: {
            CXPortV40 reader;
            return reader.Import(file.c_str(), keepContacts, keepGroups, check);
        }
        case CONTACT_FILE_V50: {
            CXPortV50 reader;
            return reader.Import(file.c_str(), keepContacts, keepGroups, check);
        }
        default:
            return XPORT_FAILED;
    }
}

}  // namespace NS_DIRECTORY
