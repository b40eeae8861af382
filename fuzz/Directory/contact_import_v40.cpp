/*
 * Runs the shared import, merge and export harness with CXPortV40 as the reader.
 */
#include "ContactImportFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    contact_import_fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return contact_import_fuzz::Run<NS_DIRECTORY::CXPortV40>(data, size);
}
