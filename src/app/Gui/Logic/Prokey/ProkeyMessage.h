// Message numbers and configuration sub-codes the key library handles.
#pragma once
#include "orl_msg.h"
#include "sipMsgDefine.h"

#define PROKEY_NOOP_MSG 7
#ifndef NETWORK_CABLE_CONNECTED
#define NETWORK_CABLE_CONNECTED 0x2003
#define NETWORK_CABLE_DISCONNECTED 0x2004
#endif
#define PHONE_MSG_EXP_INSERTED 0x40002
#define PHONE_MSG_EXP_REMOVED 0x40003
#define PHONE_MSG_ENUM_EXTENSION 0x3000E
#define PHONE_MSG_EXP_KEY 0xA8006
#define PHONE_MSG_REMOTE_STATUS 0xA0012
#define PHONE_MSG_A001B 0xA001B
#define PHONE_MSG_BLF_LIST_UPDATE 0xA0024

// Sub-codes of BROAD_MSG_CONFIG_CHANGE the key library owns or sends.
enum {
    ST_PROKEY = 2,
    ST_SECTION_10 = 10,
    ST_EXP_KEY = 25,
    ST_ACD = 39,
    ST_BLACKLIST = 50,
    ST_PAGE_TIPS = 91,
    ST_AUTO_BLF_LIST = 92,
};
