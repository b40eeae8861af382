/*
 * Loads phonebook XML through the shared bounded loader, with this module's own size limit.
 */
#include "RemoteXmlFile.h"

#include "BoundedXmlFile.h"

namespace NS_DIRECTORY {

pugi::xml_parse_result RemoteLoadXmlFile(pugi::xml_document& doc, const std::string& phonePath) {
    return LoadBoundedXmlFile(doc, phonePath, kRemoteMaxXmlBytes);
}

}  // namespace NS_DIRECTORY
