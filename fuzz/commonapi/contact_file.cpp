// Any bytes as a contact exchange file: the dialect probe and the import
// check must answer without crashing or reading past the document.
#include <cstddef>
#include <cstdint>

#include "CommonAPI.h"
#include "ContactFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) {
        return 0;
    }
    const int type = commonapi::ContactFileType(doc);
    const int code = commonapi::ContactFileCheck(doc, 50, 1000, 30);
    if ((type == CONTACT_FILE_UNKNOWN) != (code == CONTACT_IMPORT_BAD_FILE)) {
        __builtin_trap();  // the check must refuse exactly the files the probe cannot name
    }
    return 0;
}
