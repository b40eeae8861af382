// Message numbers of the SIP side: commands to the SIP server thread
// ("app_sipServer") and to the accounts' SIP clients, and what the SIP server
// sends back to the GUI thread.
#pragma once

// Name of the SIP server's message thread.
#define SIP_SERVER_THREAD_NAME "app_sipServer"

// Commands (to the SIP server or an account's SIP client).
#define SIP_CMD_CALL_OUT 0x40003
#define SIP_CMD_HANG_UP 0x40004
#define SIP_CMD_BLIND_TRANSFER 0x4000A
#define SIP_CMD_QUERY_BLF_STATUS 0x4000E
#define SIP_CMD_EXP_COUNT 0x40015
#define SIP_CMD_FEATURE_SYNC 0x4001C

// Messages from the SIP server to the GUI thread.
#define PHONE_MSG_SIP_FIRST 0xA0000
#define PHONE_MSG_SIP_LAST 0xA0049
#define PHONE_MSG_A0002 0xA0002
#define PHONE_MSG_A0005 0xA0005
#define PHONE_MSG_FEATURE_SUBSCRIBE_RESULT 0xA0022
#define PHONE_MSG_FEATURE_SYNC_NOTIFY 0xA0023
