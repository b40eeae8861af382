// Feeds any bytes, read as one stanza, to the library's stanza handlers with
// a handle that waits for a reply: the first byte picks the waiting request
// (its kind and whether it was sent to a contact), the rest is the XML.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "xmpp_internal.h"

namespace {

xmpp_ctx_t* Context() {
    static xmpp_ctx_t* strophe = [] {
        xmpp_initialize();
        ctx.log_level = 5;  // nothing is written
        return xmpp_ctx_new(nullptr, nullptr);
    }();
    return strophe;
}

void Ignore(const char*, int) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    static const int kFlags[] = {XMPP_REQ_ROSTER, XMPP_REQ_AVATAR, XMPP_REQ_VCARD | XMPP_REQ_AVATAR,
                                 XMPP_REQ_VCARD, XMPP_REQ_ADDRESSBOOK};
    static const char* const kKinds[] = {"roster", "avatar", "vcard", "vcard", "addressbook"};
    const int pick = data[0] % 5;
    const bool toContact = (data[0] & 0x80) != 0;
    const std::string xml(reinterpret_cast<const char*>(data + 1), size - 1);

    xmpp_ctx_t* strophe = Context();
    xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(strophe, xml.c_str());
    if (stanza == nullptr) {
        return 0;
    }
    xmpp_conn_t* conn = xmpp_conn_new(strophe);  // never connected: answers go nowhere

    libxmpp_conn_t handle{};
    pthread_mutex_init(&handle.lock, nullptr);
    pthread_cond_init(&handle.signal, nullptr);
    handle.magic = xmppc::kHandleMagic;
    handle.conn_state = 1;
    handle.seq = 1;
    handle.request_flags = kFlags[pick];
    handle.stream_error = -1;
    handle.jid = strdup("alice@localhost/desk");
    handle.pending_to = toContact ? strdup("bob@localhost") : nullptr;
    snprintf(handle.pending_id, sizeof(handle.pending_id), "%s%s.1", xmppc::kIdPrefix,
             kKinds[pick]);
    handle.push_handler = Ignore;
    handle.push_handler_presence = (data[0] & 0x40) != 0 ? Ignore : nullptr;

    const char* name = xmpp_stanza_get_name(stanza);
    if (name != nullptr && strcmp(name, "presence") == 0) {
        xmppc::PresenceHandler(conn, stanza, &handle);
    } else {
        xmppc::IqHandler(conn, stanza, &handle);
    }
    if (handle.reply_state == 1 && handle.reply != nullptr) {
        // A built buffer is as long as it says.
        if (kFlags[pick] & XMPP_REQ_AVATAR) {
            if (strlen(handle.reply) >= XMPP_AVATAR_TYPE_SIZE ||
                strlen(handle.reply + XMPP_AVATAR_TYPE_SIZE) !=
                    static_cast<size_t>(handle.reply_len)) {
                abort();
            }
        } else if (strlen(handle.reply) != static_cast<size_t>(handle.reply_len)) {
            abort();
        }
    }
    free(handle.reply);
    free(handle.jid);
    free(handle.pending_to);
    pthread_cond_destroy(&handle.signal);
    pthread_mutex_destroy(&handle.lock);
    xmpp_conn_release(conn);
    xmpp_stanza_release(stanza);
    return 0;
}
