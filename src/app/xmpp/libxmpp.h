// The xmpp client library: authenticated XMPP connections for programs that
// need an account, a fixed set of requests with blocking replies, and server
// pushes handed to callbacks. One worker thread runs the XMPP event loop for
// every connection of the process; the callers' threads only queue work for it
// and wait on their handle.
#pragma once
#include <pthread.h>

#ifdef __cplusplus
extern "C" {
#endif

#define XMPP_EXPORT __attribute__((visibility("default")))

// Error codes of every call, with the texts of xmpp_strerror.
enum {
    XMPP_ERR_NONE = 0,
    XMPP_ERR_NOT_CONNECTED = 1,
    XMPP_ERR_CONNECTION = 2,
    XMPP_ERR_INVALID_REQUEST = 3,
    XMPP_ERR_SERVER_REPLY = 4,
    XMPP_ERR_INVALID_ACCOUNT = 5,
    XMPP_ERR_TIMEOUT = 6,
    XMPP_ERR_INTERNAL = 7,
    XMPP_ERR_MEMORY = 8,
    XMPP_ERR_INVALID_ARGUMENT = 9
};

// Request flags of xmpp_request, tested in this order; only the first kind
// present is sent.
enum {
    XMPP_REQ_ROSTER = 0x01,
    XMPP_REQ_PRESENCE = 0x02,
    XMPP_REQ_AVATAR = 0x04,
    XMPP_REQ_VCARD = 0x08,
    XMPP_REQ_ADDRESSBOOK = 0x10,
    XMPP_REQ_PRESENCE_STATUS = 0x20
};

// Log levels of __xmpp_log.
enum { XMPP_LOG_DEBUG = 1, XMPP_LOG_INFO = 2, XMPP_LOG_WARN = 3, XMPP_LOG_ERROR = 4 };

// The avatar reply: the photo's TYPE text in this many bytes (cut to one less
// and zero-terminated), then the BINVAL text as sent.
#define XMPP_AVATAR_TYPE_SIZE 32

// Receives a server push as XML text; the text is freed when it returns.
typedef void (*xmpp_push_handler_t)(const char* text, int length);

typedef struct libxmpp_list_t {
    struct libxmpp_list_t* next;
    struct libxmpp_list_t* prev;
} libxmpp_list_t;

// The settings of one connection, read by xmpp_open only.
typedef struct xmpp_conn_info_t {
    int log_level;                              // 1 to 4 sets the log threshold, anything else 3
    int log_output;                             // 1 standard error, anything else syslog
    int open_timeout;                           // seconds, used when above 0 (default 30)
    int request_timeout;                        // seconds, used when above 0 (default 30)
    int reserved1;                              // not read
    int reserved2;                              // not read
    const char* jid;                            // required, not empty
    const char* pass;                           // required; never logged
    xmpp_push_handler_t push_handler;           // iq pushes; may be null
    xmpp_push_handler_t push_handler_presence;  // presence stanzas; may be null
    int idle_timeout;  // keep-alive seconds, used when above 0 (default 300)
} xmpp_conn_info_t;

struct libxmpp_ctx_t;

// One connection. The caller owns the memory and keeps it until xmpp_close;
// xmpp_open fills it. The fields are the library's: read none of them.
typedef struct libxmpp_conn_t {
    unsigned int magic;  // 0x19871007 while valid
    libxmpp_list_t list;
    struct libxmpp_ctx_t* ctx;
    void* conn;  // the XMPP connection; touched by the worker thread only
    int error;
    pthread_mutex_t lock;
    pthread_cond_t signal;
    int open_timeout;
    int request_timeout;
    int reserved0;
    int request_timeout_flag;
    int idle_timeout;
    char* reply;
    int reply_len;
    int seq;
    int request_flags;
    int reserved1[2];
    char* jid;           // the bound jid, copied when the connection is up
    int conn_state;      // 0 none, 1 connected, 2 closed, 3 failed
    int reply_state;     // 0 waiting, 1 reply ready, 2 reply failed
    int pending_action;  // 0 none, 1 opening, 2 closing by the caller
    xmpp_push_handler_t push_handler;
    xmpp_push_handler_t push_handler_presence;
    // Bookkeeping between the callers and the worker, under lock.
    int waiters;          // caller threads waiting on signal
    int entered;          // caller threads inside a call on this handle (atomic)
    int closing;          // a close has begun: waiters leave
    int stream_error;     // the server's stream-error condition, -1 none
    int auth_refused;     // the server refused the credentials while opening
    char pending_id[64];  // id of the request that waits for its reply
    char* pending_to;     // its addressee, null for the account itself
} libxmpp_conn_t;

// The process-wide context.
typedef struct libxmpp_ctx_t {
    unsigned int state;  // 0 not started, 0x12345678 running, 0x12345679 start failed
    void* xmpp_ctx;      // the XMPP library's context, created by the worker
    int reserved;
    pthread_mutex_t lock;  // the state, the connection list, the work queue
    pthread_t worker;
    libxmpp_list_t connections;
    int stanza_counter;
    int log_level;   // lines below it are not written (initial 3)
    int log_output;  // 1 standard error, 2 syslog (initial 2)
    // Work handed to the worker, under lock.
    pthread_cond_t wake;
    struct xmpp_work_t* queue_head;
    struct xmpp_work_t* queue_tail;
    int stop;
} libxmpp_ctx_t;

// One row of the presence-status table; a null text is sent as an empty element.
typedef struct presence_state_t {
    int id;
    const char* status;
    const char* show;
    const char* priority;
} presence_state_t;

XMPP_EXPORT extern libxmpp_ctx_t ctx;
XMPP_EXPORT extern const presence_state_t presence_state_set_t[7];

XMPP_EXPORT int xmpp_open(libxmpp_conn_t* conn, const xmpp_conn_info_t* conn_info);
// Extra argument: const char* jid for 0x08 and 0x04 (null: the account's own),
// int status id 0-6 for 0x20.
XMPP_EXPORT int xmpp_request(libxmpp_conn_t* conn, int flags, char** reply, int* reply_len, ...);
XMPP_EXPORT int xmpp_close(libxmpp_conn_t* conn);
XMPP_EXPORT int xmpp_destroy(void);
XMPP_EXPORT int xmpp_errno(libxmpp_conn_t* conn);
XMPP_EXPORT const char* xmpp_strerror(libxmpp_conn_t* conn);
XMPP_EXPORT int xmpp_perror(libxmpp_conn_t* conn);
XMPP_EXPORT const char* xmpp_strerror_internal(libxmpp_conn_t* conn);
XMPP_EXPORT void xmpp_set_idle_timeout(libxmpp_conn_t* conn, int seconds);
XMPP_EXPORT const char* xmpp_get_version(void);
XMPP_EXPORT unsigned int xmpp_log_set_level(unsigned int level);
XMPP_EXPORT void xmpp_log_set_print(void);
XMPP_EXPORT void xmpp_log_set_syslog(void);
// The names with two underscores are the library's published interface.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
XMPP_EXPORT void __xmpp_log(int level, const char* file, const char* function, int line,
                            const char* format, ...) __attribute__((format(printf, 5, 6)));
XMPP_EXPORT void __xmpp_thread_cleanup(void);  // NOLINT(bugprone-reserved-identifier)
XMPP_EXPORT void __main_thread_cleanup(void);  // NOLINT(bugprone-reserved-identifier)

#ifdef __cplusplus
}
#endif
