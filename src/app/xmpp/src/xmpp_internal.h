// What the library's files share: the log macro, the work items handed to the
// worker, and the helpers of the reply parsing.
#pragma once
#include <stddef.h>
#include <strophe.h>
#include <time.h>

#include "libxmpp.h"

#define XLOG(level, ...) __xmpp_log(level, __FILE__, __func__, __LINE__, __VA_ARGS__)

// The library's own lock calls: a failure is logged with the line it came from.
#define XLOCK(mutex)                                                                 \
    do {                                                                             \
        if (pthread_mutex_lock(mutex) != 0)                                          \
            XLOG(XMPP_LOG_ERROR, "pthread_mutex_lock() error in line %d", __LINE__); \
    } while (0)
#define XUNLOCK(mutex)                                                                 \
    do {                                                                               \
        if (pthread_mutex_unlock(mutex) != 0)                                          \
            XLOG(XMPP_LOG_ERROR, "pthread_mutex_unlock() error in line %d", __LINE__); \
    } while (0)
#define XSIGNAL(cond)                                                                 \
    do {                                                                              \
        if (pthread_cond_broadcast(cond) != 0)                                        \
            XLOG(XMPP_LOG_ERROR, "pthread_cond_signal() error in line %d", __LINE__); \
    } while (0)

namespace xmppc {

constexpr unsigned int kHandleMagic = 0x19871007u;
constexpr unsigned int kStateRunning = 0x12345678u;
constexpr unsigned int kStateFailed = 0x12345679u;
constexpr int kInitialRequestFlags = 0x11111111;

// Every id of our requests starts with these 12 characters.
constexpr char kIdPrefix[] = "xmpp.client.";
constexpr size_t kIdPrefixLen = sizeof(kIdPrefix) - 1;
static_assert(kIdPrefixLen == 12, "the id prefix is 12 characters");
constexpr size_t kIdSize = 64;

// How long the worker's event loop waits on the sockets before it looks at
// its queue again, while connections are open.
constexpr unsigned long kLoopTickMs = 5;

enum WorkKind { WORK_CONNECT, WORK_SEND, WORK_CLOSE };

// One piece of work for the worker. It lives on the stack of the caller, who
// waits on the handle's condition until done is set (under the handle lock).
struct Request {
    int flags = 0;          // the single kind being sent
    const char* kind = "";  // the kind word of the id
    char id[kIdSize] = {};
    const char* to = nullptr;  // addressee or null
    int status = -1;           // presence status id
    bool waitsReply = false;
    int timeoutSec = 30;  // bounds the wait for an empty send queue
};

}  // namespace xmppc

struct xmpp_work_t {
    xmppc::WorkKind kind;
    libxmpp_conn_t* handle;
    const xmpp_conn_info_t* info;  // connect
    xmppc::Request* request;       // send
    int result;
    int done;
    xmpp_work_t* next;
};

namespace xmppc {

// worker.cpp
int StartWorkerLocked();  // with ctx.lock held: 0 or an error code
// Queues the work and waits (on the handle) until the worker has done it.
int RunOnWorker(xmpp_work_t* work);
void StopWorker();
// Now plus the seconds on the real-time clock, for pthread_cond_timedwait.
struct timespec DeadlineIn(int seconds);
// With the handle lock held: waits on the handle's condition while waiting()
// holds, until the deadline or a close begins (then the closing thread is
// told this caller left). The result of the last wait: 0 or ETIMEDOUT.
int WaitWhileLocked(libxmpp_conn_t* conn, const struct timespec& deadline,
                    bool (*waiting)(const libxmpp_conn_t*));
// Marks the work done with its result and wakes its caller (worker thread).
void CompleteWork(xmpp_work_t* work, int result);
xmpp_ctx_t* StropheContext();

// connection.cpp (worker thread)
void ConnectOnWorker(xmpp_work_t* work);
void CloseOnWorker(xmpp_work_t* work);
void ReapOnWorker();  // releases connections the server ended, finishes closes
bool WorkerHasConnections();
void ShutdownConnectionsOnWorker();
void NoteAuthRefused();

// request.cpp (worker thread)
void SendOnWorker(xmpp_work_t* work);
void CheckDrainsOnWorker();
void DropDrainsOf(libxmpp_conn_t* handle);

// reply.cpp (worker thread)
int IqHandler(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* userdata);
int PresenceHandler(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* userdata);

// reply_parse.cpp: pure helpers, also driven by the fuzz target.
// Reads the sequence number of one of our ids, within len bytes: 0 and *seq,
// or -1 when the id is not ours or carries no number.
int ParseReplySeq(const char* id, size_t len, int* seq);
bool HasOurPrefix(const char* id);
// Builds the caller's buffer from a reply stanza for the request flags:
// 0 and *buffer/*length, or the error code (4, 7, 8).
int BuildReplyBuffer(xmpp_stanza_t* stanza, int requestFlags, char** buffer, int* length);
// The avatar buffer from the TYPE and BINVAL texts.
int BuildAvatarBuffer(const char* type, const char* binval, char** buffer, int* length);
// Length of the bare part of a jid (up to the first '/').
size_t BareLength(const char* jid);
bool SameBareJid(const char* a, const char* b);
// Whether a reply's sender fits the request: its addressee, or for requests
// to the account itself none, the bare or the full own jid.
bool SenderMatches(const char* from, const char* to, const char* ownJid);
// Whether a roster push comes from the account's own server side.
bool RosterPushSenderOk(const char* from, const char* ownJid);
// Whether the jid's server is this host itself, where neither TLS nor a DNS
// look-up of the server is needed.
bool IsLoopbackDomain(const char* jid);
// The text of a stream-error condition, or null.
const char* StreamErrorText(int condition);

// A caller's stay inside a call on a handle: a close frees the handle's lock
// only once every caller that got past the validity check has left.
class EnterGuard {
public:
    explicit EnterGuard(libxmpp_conn_t* conn) : m_conn(conn) {
        if (m_conn != nullptr) __atomic_add_fetch(&m_conn->entered, 1, __ATOMIC_ACQ_REL);
    }
    ~EnterGuard() {
        if (m_conn != nullptr) __atomic_sub_fetch(&m_conn->entered, 1, __ATOMIC_ACQ_REL);
    }
    bool valid() const {
        return m_conn != nullptr &&
               __atomic_load_n(&m_conn->magic, __ATOMIC_ACQUIRE) == kHandleMagic;
    }
    EnterGuard(const EnterGuard&) = delete;
    EnterGuard& operator=(const EnterGuard&) = delete;

private:
    libxmpp_conn_t* m_conn;
};

// log.cpp
int LogLevel();
void SetLogSettings(int level, int output);

}  // namespace xmppc
