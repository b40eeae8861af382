// The texts of the stream-error conditions a server may end the stream with.
#include "xmpp_internal.h"

namespace {

// In the order of the XMPP library's stream-error conditions.
const char* const kStreamErrorTexts[] = {
    "Bad format",
    "Bad name space prefix",
    "Conflict",
    "Connection timeout",
    "Host gone",
    "Host unknown",
    "Improper address",
    "Internal server error",
    "Invalid from",
    "invalid jabber ID",
    "Invalid name space",
    "Invalid XML stream",
    "Not authorized",
    "Policy violation",
    "Remote connection failed",
    "Resource constraint",
    "Restricted XML",
    "See other host",
    "System shutdown",
    "Undefined condition",
    "Unsupported encoding",
    "Unsupported stanza type",
    "Unsupported version",
    "XML not well formed",
};
static_assert(sizeof(kStreamErrorTexts) / sizeof(kStreamErrorTexts[0]) ==
                  XMPP_SE_XML_NOT_WELL_FORMED + 1,
              "one text per stream-error condition");

}  // namespace

namespace xmppc {

const char* StreamErrorText(int condition) {
    if (condition < 0) {
        return nullptr;
    }
    if (condition >= static_cast<int>(sizeof(kStreamErrorTexts) / sizeof(kStreamErrorTexts[0]))) {
        return "Unknown error";
    }
    return kStreamErrorTexts[condition];
}

}  // namespace xmppc
