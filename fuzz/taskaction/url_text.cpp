// URL and header-token checks of the network transfers, over any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "UrlText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    bool ok = taskaction::isHttpUrl(text);
    std::string logged = taskaction::urlForLog(text);
    // The logged form never carries a line break, nor more than the input.
    if (logged.size() > text.size() || logged.find('\n') != std::string::npos) std::abort();
    if (ok && text.find_first_of(" \r\n\t") != std::string::npos) std::abort();
    (void)taskaction::isHeaderToken(text);
    return 0;
}
