// The device file "/config/data//bluetoothconfig.xml": the paired devices
// with their names and auto-connect switches, in the user's order.
#pragma once
#include <list>
#include <string>

#include "SundryBluetooth.h"

#define BT_CONFIG_FILE "/config/data//bluetoothconfig.xml"

// The devices of a file's bytes, in file order: an element without an
// address is skipped, an address is cut to 17 characters, a device listed
// twice is kept once (its first element). False when the bytes are no such
// document.
bool BtParseDeviceFile(const char* data, size_t size, std::list<DeviceInfo>& out);
// The document of the devices in a paired state with an address.
std::string BtFormatDeviceFile(const std::list<DeviceInfo>& devices);
