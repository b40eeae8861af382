// The pickup codes of an account.
#pragma once
#include <string>

enum { PICKUP_CODE_GROUP = 0, PICKUP_CODE_DIRECTED = 1 };

// The account's directed (kind 1) or group (kind 0) pickup code, from its
// configuration keys "DirectedPickupCode" and "GroupPickupCode"; "" for
// another kind or a line without one.
std::string acc_GetPickupCodeByType(int line, int kind);
