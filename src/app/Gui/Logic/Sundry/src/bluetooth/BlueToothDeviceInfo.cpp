/*
 * Value operations of a device entry, which keep the address a terminated text and start a new
 * entry in the initial state with auto-connect on.
 */
#include <cstring>

#include "SundryBluetooth.h"

DeviceInfo::DeviceInfo() { Reset(); }

DeviceInfo::DeviceInfo(const DeviceInfo& other) { *this = other; }

DeviceInfo& DeviceInfo::operator=(const DeviceInfo& other) {
    if (this == &other) return *this;
    strName = other.strName;
    std::memcpy(szMac, other.szMac, sizeof szMac);
    szMac[sizeof szMac - 1] = '\0';
    eType = other.eType;
    eState = other.eState;
    bAutoConnect = other.bAutoConnect;
    return *this;
}

void DeviceInfo::Reset() {
    strName.clear();
    std::memset(szMac, 0, sizeof szMac);
    eType = 0;
    eState = BT_STATE_INIT;
    bAutoConnect = true;
}

void DeviceInfo::SetMac(const char* mac) {
    std::memset(szMac, 0, sizeof szMac);
    // The last byte is not written, so the zero set above ends an address that was cut.
    if (mac) std::strncpy(szMac, mac, sizeof szMac - 1);
}
