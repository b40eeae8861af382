// The Reqpilot library's log module, results and failure codes.
#pragma once

#define REQPILOT_LOG_MODULE 41

// Results of Reqpilot_DoAction.
enum {
    REQPILOT_STARTED = 1,
    REQPILOT_REFUSED = 2,
    REQPILOT_FAILED = 3,
};

// Failure codes given to a command besides the transfer's own error types.
enum {
    // The request could not be built: unknown method, body not written, no
    // action, unusable server settings, or too many requests pending.
    REQPILOT_ERR_NOT_BUILT = 80,
    // The network was not ready at the start or went down meanwhile.
    REQPILOT_ERR_NETWORK = 41,
};

// Requests that may be pending at once, counting those cancelled whose
// transfer has not ended yet: each holds a body file and a transfer.
#define REQPILOT_MAX_PENDING 64
