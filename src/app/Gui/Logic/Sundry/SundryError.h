// The phone's last-error registry: the id of the last failure a library
// reported, and the fixed English texts the UI shows for error ids.
#pragma once
#include <string>

// Error ids set by the directory library before an operation returns failure.
enum DIRECTORY_ERROR_ID {
    DIR_ERR_GROUP_EXISTED = -1,
    DIR_ERR_CONTACT_EXISTED = -2,
    DIR_ERR_INVALID_GROUP_ID = -3,
    DIR_ERR_GROUP_NOT_EXISTED = -4,
    DIR_ERR_CONTACT_NOT_EXISTED = -5,
    DIR_ERR_GROUP_READ_ONLY = -6,
    DIR_ERR_CONTACT_LIST_FULL = -7,
    DIR_ERR_BLACKLIST_FULL = -8,
    DIR_ERR_GROUP_LIST_FULL = -9,
    DIR_ERR_NOT_LOCAL = -10,
    DIR_ERR_NOT_BLACK = -12,
    DIR_ERR_SYNCING = -13,
    DIR_ERR_NETWORK_NOT_READY = -14,
    DIR_ERR_NO_MEMORY = -50,
    DIR_ERR_ARGS = -100,
};

// Stores id (any int) as the last error id; returns the previous one.
int Sundry_SetErrorId(int id);
// The text of id, or "Undefined Error!" when id has none.
std::string Sundry_RGetStringByErrorId(int id);
// The text of the last error id, or the empty text when it has none.
std::string Sundry_GetErrorInfo();
