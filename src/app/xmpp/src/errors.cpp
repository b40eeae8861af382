// Error texts, the stream-error texts, the version and the presence-status
// table: constant data the callers read.
#include <stdio.h>

#include "xmpp_internal.h"

namespace {

// Indexed by error code, so the order must match the XMPP_ERR_ values. A new code needs a text
// here and a higher limit in xmpp_strerror.
const char* const kErrorTexts[] = {
    "none",
    "not connected",
    "connection error",
    "invalid request",
    "server reply error",
    "invalid account",
    "operation timeout",
    "internal error",
    "memory error",
    "invalid argument",
};

}  // namespace

extern "C" {

// Each row's id equals its index, so ids run from 0 to 6.
const presence_state_t presence_state_set_t[7] = {
    {0, "AtDesk", nullptr, "-20"},       {1, "Chatty", "chat", nullptr},
    {2, "Away", "away", "-30"},          {3, "Extended Away", "xa", "0"},
    {4, "UserBusy(No IM)", "dnd", "98"}, {5, "Invisible", nullptr, nullptr},
    {6, "Unknown", nullptr, nullptr},
};

int xmpp_errno(libxmpp_conn_t* conn) {
    xmppc::EnterGuard guard(conn);
    if (!guard.valid()) {
        // Reads the field without the lock, which may already be destroyed. A failed xmpp_open
        // leaves its code here.
        return conn != nullptr ? conn->error : XMPP_ERR_INVALID_ARGUMENT;
    }
    XLOCK(&conn->lock);
    const int error = conn->error;
    XUNLOCK(&conn->lock);
    return error;
}

const char* xmpp_strerror(libxmpp_conn_t* conn) {
    const int error = xmpp_errno(conn);
    // Keeps a stray value from indexing past the table. Either way the text is constant and must
    // not be freed.
    if (error < 0 || error > 9) {
        return "unknown error";
    }
    return kErrorTexts[error];
}

int xmpp_perror(libxmpp_conn_t* conn) {
    return fprintf(stderr, "error: %s\n", xmpp_strerror(conn));
}

// Null stands for an invalid handle.
const char* xmpp_strerror_internal(libxmpp_conn_t* conn) {
    xmppc::EnterGuard guard(conn);
    if (!guard.valid()) {
        return nullptr;
    }
    XLOCK(&conn->lock);
    const int condition = conn->stream_error;
    XUNLOCK(&conn->lock);
    return xmppc::StreamErrorText(condition);
}

const char* xmpp_get_version(void) { return "1.0.0.7"; }

}  // extern "C"
