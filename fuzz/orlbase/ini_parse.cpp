// Ini documents from any bytes: parsing, lookups, edits and rewriting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ini_doc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    orl_internal::IniDoc doc;
    doc.Parse(text);
    std::string once = doc.Serialize();
    for (const std::string& name : doc.SectionNames()) {
        for (const auto& entry : doc.Values(name)) {
            std::string value;
            if (!doc.Get(name, entry.first, value)) abort();
            int n = 0;
            orl_internal::ParseIniInt(value, n);
        }
    }
    doc.Set("Fuzz", "key", "value");
    doc.Set("", "top", text.substr(0, 16));
    orl_internal::IniDoc again;
    again.Parse(once);
    // Writing what was read and reading it back gives the same document.
    if (again.Serialize() != once) abort();
    return 0;
}
