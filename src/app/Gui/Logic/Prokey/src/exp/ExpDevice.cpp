/*
 * Sends requests to the expansion device for callers that hold no descriptor. ExpIndexIoctl and
 * ExpQuery fill a zeroed block and pass it to ExpBlockIoctl, which reads the helper's handle anew
 * each time and so stops once ShutdownEXP has cleared it.
 */
#include "ExpDevice.h"

#include <cstring>

#include "ProkeyApi.h"
#include "expDevice.h"

int ExpBlockIoctl(unsigned long request, ExpIoctlData& data) {
    const int fd = GetEXPHelperInstance()->GetEXPHandle();
    if (fd < 0) return EXP_NOT_OPEN;
    return expdev_ioctl(fd, request, &data);
}

int ExpIndexIoctl(unsigned long request, int index, int page, uint32_t value) {
    ExpIoctlData data;
    std::memset(&data, 0, sizeof(data));
    data.index = static_cast<uint16_t>(index);
    data.page = static_cast<uint16_t>(page);
    data.value = value;
    return ExpBlockIoctl(request, data);
}

int ExpQuery(unsigned long request, int index) {
    ExpIoctlData data;
    std::memset(&data, 0, sizeof(data));
    data.index = static_cast<uint16_t>(index);
    // The device writes its answer into the value field of the same block, which is read only
    // after success.
    if (ExpBlockIoctl(request, data) != 0) return 0;
    return static_cast<int>(data.value);
}

// Each mode except 0 has its own bit, clear of the position bit, so the two results can be
// combined with OR.
int MapGradMode(int mode) {
    switch (mode) {
        case 0: return 0x000;
        case 1: return 0x100;
        case 2: return 0x200;
        case 3: return 0x400;
        default: return 0;
    }
}

int MapDisplayPosition(int position) {
    switch (position) {
        case 0: return 0x0000;
        case 1: return 0x1000;
        default: return -1;
    }
}
