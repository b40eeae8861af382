// Reading what the server sends: our ids and their sequence numbers, the
// reply buffers handed to the caller, and the checks of senders. Every
// function bounds its reads; the fuzz target drives them with any bytes.
#include <arpa/inet.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>

#include "xmpp_internal.h"

namespace {

// Where the search for the dot before the number starts: after the first
// letter of the kind word.
constexpr size_t kSeqDotSearchStart = 13;

// Folds only ASCII letters and leaves other bytes as they are, so the result does not depend on
// the locale.
std::string Lower(const char* text, size_t len) {
    std::string out(text, len);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The length test comes first, so a text that merely begins with the other does not match.
bool EqualNoCase(const char* a, size_t alen, const char* b, size_t blen) {
    return alen == blen && strncasecmp(a, b, alen) == 0;
}

// Copies an element's text; null when it has none or on no memory.
char* TextOf(xmpp_stanza_t* element) {
    // The library allocates this text, so BuildReplyBuffer has to give it back with xmpp_free.
    char* text = xmpp_stanza_get_text(element);
    return text;
}

}  // namespace

namespace xmppc {

bool HasOurPrefix(const char* id) {
    return id != nullptr && strncmp(id, kIdPrefix, kIdPrefixLen) == 0;
}

// For "xmpp.client.roster.7" the search starts at index 13, finds the dot at 18 and reads 7 from
// index 19. *seq is written only on success.
int ParseReplySeq(const char* id, size_t len, int* seq) {
    if (id == nullptr || seq == nullptr) {
        return -1;
    }
    // An id that ends before len bytes counts at its real length; the length test below then keeps
    // the 12-byte memcmp inside it.
    len = strnlen(id, len);
    if (len <= kSeqDotSearchStart || memcmp(id, kIdPrefix, kIdPrefixLen) != 0) {
        return -1;
    }
    const void* dot = memchr(id + kSeqDotSearchStart, '.', len - kSeqDotSearchStart);
    if (dot == nullptr) {
        return -1;
    }
    size_t i = static_cast<const char*>(dot) - id + 1;
    if (i >= len) {
        return -1;
    }
    long long value = 0;
    for (; i < len; ++i) {
        if (id[i] < '0' || id[i] > '9') {
            return -1;
        }
        value = value * 10 + (id[i] - '0');
        // Checked after each digit, so value never passes INT_MAX * 10 + 9, which a long long
        // holds.
        if (value > INT_MAX) {
            return -1;
        }
    }
    *seq = static_cast<int>(value);
    return 0;
}

// The buffer is a fixed slot for the type, then the BINVAL text with its zero. *length counts the
// BINVAL text alone, not the slot. Both arguments must be non-null; BuildReplyBuffer checks that.
int BuildAvatarBuffer(const char* type, const char* binval, char** buffer, int* length) {
    const size_t binLen = strlen(binval);
    // Keeps the whole allocation within INT_MAX, so neither the sum nor the cast to int can
    // overflow.
    if (binLen > static_cast<size_t>(INT_MAX) - XMPP_AVATAR_TYPE_SIZE - 1) {
        return XMPP_ERR_MEMORY;
    }
    char* out = static_cast<char*>(calloc(1, XMPP_AVATAR_TYPE_SIZE + binLen + 1));
    if (out == nullptr) {
        return XMPP_ERR_MEMORY;
    }
    // The TYPE text is cut to fit its slot with its terminating zero.
    strncpy(out, type, XMPP_AVATAR_TYPE_SIZE - 1);
    memcpy(out + XMPP_AVATAR_TYPE_SIZE, binval, binLen + 1);
    *buffer = out;
    *length = static_cast<int>(binLen);
    return XMPP_ERR_NONE;
}

// With the avatar flag set, only the photo's TYPE and BINVAL are returned; otherwise the whole
// stanza is returned as text. The buffer comes from calloc or malloc, so it can be released with
// free() and without the library's context.
int BuildReplyBuffer(xmpp_stanza_t* stanza, int requestFlags, char** buffer, int* length) {
    const char* id = xmpp_stanza_get_id(stanza);
    if (id == nullptr) id = "";
    if (requestFlags & XMPP_REQ_AVATAR) {
        XLOG(XMPP_LOG_INFO, "handle reply of previous avatar request, id=%s", id);
        xmpp_stanza_t* vcard = xmpp_stanza_get_child_by_name(stanza, "vCard");
        xmpp_stanza_t* photo =
            vcard != nullptr ? xmpp_stanza_get_child_by_name(vcard, "PHOTO") : nullptr;
        xmpp_stanza_t* type =
            photo != nullptr ? xmpp_stanza_get_child_by_name(photo, "TYPE") : nullptr;
        xmpp_stanza_t* binval =
            photo != nullptr ? xmpp_stanza_get_child_by_name(photo, "BINVAL") : nullptr;
        if (type == nullptr || binval == nullptr) {
            return XMPP_ERR_INTERNAL;
        }
        char* typeText = TextOf(type);
        char* binText = TextOf(binval);
        // Stays the result when either text is null, since an element without text looks the same
        // here as a failed allocation.
        int code = XMPP_ERR_MEMORY;
        if (typeText != nullptr && binText != nullptr) {
            code = BuildAvatarBuffer(typeText, binText, buffer, length);
        }
        xmpp_ctx_t* strophe = xmpp_stanza_get_context(stanza);
        xmpp_free(strophe, typeText);
        xmpp_free(strophe, binText);
        return code;
    }
    XLOG(XMPP_LOG_INFO, "handle reply of previous request, id=%s", id);
    char* text = nullptr;
    size_t textLen = 0;
    if (xmpp_stanza_to_text(stanza, &text, &textLen) != XMPP_EOK || text == nullptr) {
        XLOG(XMPP_LOG_ERROR, "handle reply of previous request, id=%s; stanza to text error", id);
        return XMPP_ERR_INTERNAL;
    }
    int code = XMPP_ERR_MEMORY;
    // Leaves room for the added zero and lets the length fit the caller's int.
    if (textLen <= static_cast<size_t>(INT_MAX) - 1) {
        char* out = static_cast<char*>(malloc(textLen + 1));
        if (out != nullptr) {
            memcpy(out, text, textLen);
            out[textLen] = '\0';
            *buffer = out;
            *length = static_cast<int>(textLen);
            code = XMPP_ERR_NONE;
        }
    }
    xmpp_free(xmpp_stanza_get_context(stanza), text);
    return code;
}

size_t BareLength(const char* jid) {
    const char* slash = strchr(jid, '/');
    return slash != nullptr ? static_cast<size_t>(slash - jid) : strlen(jid);
}

// Ignores the resource on both sides: "Ann@host/desk" and "ann@host" are the same. A null never
// matches, not even another null.
bool SameBareJid(const char* a, const char* b) {
    return a != nullptr && b != nullptr && EqualNoCase(a, BareLength(a), b, BareLength(b));
}

// With the own jid "ann@host/desk" and no addressee, a missing sender, "ann@host" and
// "ann@host/desk" pass, while "ann@host/phone" does not.
bool SenderMatches(const char* from, const char* to, const char* ownJid) {
    const bool toSelf = to == nullptr || (ownJid != nullptr && SameBareJid(to, ownJid) &&
                                          strchr(to, '/') == nullptr);
    if (toSelf) {
        if (from == nullptr) {
            return true;
        }
        // Without an own jid there is nothing to compare with, so a named sender is refused.
        if (ownJid == nullptr) {
            return false;
        }
        // The account's bare jid, or exactly this session's full jid.
        if (strchr(from, '/') == nullptr) {
            return SameBareJid(from, ownJid);
        }
        return EqualNoCase(from, strlen(from), ownJid, strlen(ownJid));
    }
    // A request to someone else needs a sender equal to the whole addressee, resource included.
    return from != nullptr && EqualNoCase(from, strlen(from), to, strlen(to));
}

bool RosterPushSenderOk(const char* from, const char* ownJid) {
    if (from == nullptr) {
        return true;
    }
    // A sender with a resource is refused even when its bare part is our own.
    return ownJid != nullptr && strchr(from, '/') == nullptr && SameBareJid(from, ownJid);
}

bool IsLoopbackDomain(const char* jid) {
    if (jid == nullptr) {
        return false;
    }
    const char* at = strchr(jid, '@');
    const char* start = at != nullptr ? at + 1 : jid;
    const std::string domain = Lower(start, BareLength(start));
    if (domain == "localhost" ||
        (domain.size() > 10 && domain.compare(domain.size() - 10, 10, ".localhost") == 0)) {
        return true;
    }
    if (domain == "[::1]" || domain == "::1") {
        return true;
    }
    struct in_addr v4;
    return inet_pton(AF_INET, domain.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace xmppc
