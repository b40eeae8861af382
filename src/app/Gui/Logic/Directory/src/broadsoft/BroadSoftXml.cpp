// Reading the XSI response files.
#include "BroadSoftXml.h"

#include <cerrno>
#include <pugixml.hpp>

#include "BroadSoftLog.h"
#include "orl_file.h"
#include "orl_root.h"

namespace NS_DIRECTORY {

// Loads a response file into memory and turns its bytes into a pugixml tree; both steps answer
// false on failure, and the caller runs the parse on the bytes it has read.
bool BsftReadFile(const std::string& phonePath, std::string& out) {
    if (ORL_FileHelper::orlReadRealFile(phoneRealPath(phonePath), out, kBsftMaxResponseBytes))
        return true;
    // errno must still be the one the read left, so nothing may come between the two calls.
    if (errno == EFBIG)
        BSFT_LOG_WARN("BroadSoft: [%s] is larger than %zu bytes, not read\n", phonePath.c_str(),
                      kBsftMaxResponseBytes);
    return false;
}

bool BsftParseXml(pugi::xml_document& doc, const char* data, size_t size) {
    const unsigned int options = pugi::parse_default | pugi::parse_declaration;
    pugi::xml_parse_result result = doc.load_buffer(data, size, options, pugi::encoding_auto);
    // The first parse serves to find the declaration, kept in the tree by parse_declaration.
    // Loading again replaces the whole tree and leaves node dangling, so the loop has to end
    // there.
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_declaration) continue;
        if (std::string(node.attribute("encoding").value()) == "ISO-8859-1") {
            result = doc.load_buffer(data, size, options, pugi::encoding_latin1);
        }
        break;
    }
    if (result.status != pugi::status_ok) {
        BSFT_LOG_WARN("BroadSoft: response refused: %s at offset %td\n", result.description(),
                      result.offset);
        return false;
    }
    return true;
}

}  // namespace NS_DIRECTORY
