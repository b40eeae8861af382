// Any bytes as the configuration file: what is read must write back and
// read again to the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    configparser::ConfigValues values;
    configparser::DecodeConfig(std::string(reinterpret_cast<const char*>(data), size), values);
    configparser::ConfigValues again;
    configparser::DecodeConfig(configparser::EncodeConfig(values), again);
    if (again != values) {
        __builtin_trap();
    }
    return 0;
}
