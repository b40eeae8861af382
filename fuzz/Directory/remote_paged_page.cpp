// A page of a paged remote directory of any bytes, as the page loader reads
// it: only named contacts and complete links are kept.
#include <cstdlib>

#include "RemoteFuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NS_DIRECTORY::CContactRemoteModel* model = remotefuzz::setUp();
    remotefuzz::writeFile("/tmp/paged.xml", data, size);
    if (!model->MyPrasePageFile("/tmp/paged.xml")) std::abort();
    return 0;
}
