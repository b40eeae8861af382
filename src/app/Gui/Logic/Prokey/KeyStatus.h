// The state of one BLF-list (or BLF) key as the key library posts it to the
// pickup menu and the UI: fixed records of 212 bytes, back to back.
#pragma once
#include <cstddef>
#include <cstdint>

#define PHONE_MSG_BLF_KEY_STATUS 0xA0041
#define PHONE_MSG_WEB_BLFLIST_QUERY 0x3001E
#define PHONE_MSG_WEB_BLFLISTCONFIG_CHANGE 0x30029

enum { KEY_STATUS_TEXT_BYTES = 100 };

struct key_status {
    int32_t key;                         // absolute key index
    int32_t line_id;                     // line (account) id
    int32_t status;                      // BLF status code; the pickup menu reads its low 7 bits
    char remote[KEY_STATUS_TEXT_BYTES];  // remote party, NUL-terminated
    char localn[KEY_STATUS_TEXT_BYTES];  // monitored member, NUL-terminated
};
static_assert(sizeof(key_status) == 212, "key_status is a 212-byte wire record");
static_assert(offsetof(key_status, remote) == 12 && offsetof(key_status, localn) == 112,
              "key_status field offsets are fixed");
