/*
 * Maps a pickup kind to a configuration key and reads that key for the line.
 */
#include "AccountPickup.h"

#include "configParser.h"

std::string acc_GetPickupCodeByType(int line, int kind) {
    const char* key = nullptr;
    if (kind == PICKUP_CODE_DIRECTED) key = "DirectedPickupCode";
    if (kind == PICKUP_CODE_GROUP) key = "GroupPickupCode";
    // Returns before the configuration is read.
    if (key == nullptr || line < 0) return std::string();
    return configParser_GetConfigString(configParser_GetAccountConfigName(key, line));
}
