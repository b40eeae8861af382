/*
 * Copies the Bluetooth library's raw event bytes into a zero-padded BT_MSG and reads texts from it
 * within explicit bounds, so a missing NUL cannot lead past the field.
 */
#include "BlueToothRecord.h"

#include <cstddef>
#include <cstring>

bool BtCopyDriverRecord(const void* record, int length, BT_MSG* out) {
    if (!record || !out || length < static_cast<int>(offsetof(BT_MSG, data))) return false;
    std::memset(out, 0, sizeof *out);
    const size_t size =
        static_cast<size_t>(length) < sizeof *out ? static_cast<size_t>(length) : sizeof *out;
    std::memcpy(out, record, size);
    return true;
}

std::string BtFieldText(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

std::string BtEventMac(const BT_MSG& msg, size_t offset) {
    // Without this check the unsigned subtraction below would wrap to a huge size.
    if (offset >= sizeof msg.data) return std::string();
    const size_t room = sizeof msg.data - offset;
    return BtFieldText(reinterpret_cast<const char*>(msg.data) + offset,
                       room < BT_MAC_TEXT_LEN - 1 ? room : BT_MAC_TEXT_LEN - 1);
}
