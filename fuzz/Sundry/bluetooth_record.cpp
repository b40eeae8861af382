// Driver event records of any length: copied within it, texts bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BlueToothRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The record as the driver hands it: exactly the bytes given.
    std::vector<uint8_t> record(data, data + size);
    BT_MSG msg;
    if (!BtCopyDriverRecord(record.empty() ? nullptr : record.data(), static_cast<int>(size),
                            &msg)) {
        return 0;
    }
    for (size_t offset = 0; offset <= sizeof msg.data; offset += 4) {
        if (BtEventMac(msg, offset).size() > BT_MAC_TEXT_LEN - 1) std::abort();
    }
    BT_DEVICE_PROPERTY property;
    std::memcpy(&property, msg.data, sizeof property);
    if (BtFieldText(property.name, sizeof property.name).size() > sizeof property.name)
        std::abort();
    return 0;
}
