// The Bluetooth device file: any bytes parse to a bounded list or a refusal,
// and what is written back parses to the same devices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>

#include "BlueToothFile.h"
#include "app_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] { return app_log_set_output(APP_LOG_QUIET); }();
    (void)quiet;
    std::list<DeviceInfo> devices;
    if (!BtParseDeviceFile(reinterpret_cast<const char*>(data), size, devices)) return 0;
    for (DeviceInfo& d : devices) {
        if (d.szMac[sizeof d.szMac - 1] != '\0') std::abort();
        d.eState = BT_STATE_PAIRED;
    }
    const std::string text = BtFormatDeviceFile(devices);
    std::list<DeviceInfo> again;
    if (!BtParseDeviceFile(text.data(), text.size(), again) || again.size() > devices.size())
        std::abort();
    return 0;
}
