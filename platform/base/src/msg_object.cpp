/*
 * Holds a message together with its own copy of the extra bytes, and carries the answer back to a
 * waiting sender through the shared reply slot.
 */
#include <cstring>
#include <mutex>

#include "msg_internal.h"

namespace ORL_MsgQueueHelper {

msgObject::msgObject() : message(0), wParam(0), lParam(0), lResult(0) {}

msgObject::msgObject(UINT msg, WPARAM w, LPARAM l, const void* data, size_t size)
    : message(msg), wParam(w), lParam(l), lResult(0) {
    if (data && size > 0) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        m_vExtra.assign(bytes, bytes + size);
    }
}

void* msgObject::GetExtraData() { return m_vExtra.empty() ? nullptr : m_vExtra.data(); }
const void* msgObject::GetExtraData() const { return m_vExtra.empty() ? nullptr : m_vExtra.data(); }
size_t msgObject::GetExtraSize() const { return m_vExtra.size(); }

void msgObject::ReplyMessage(LRESULT result) {
    lResult = result;
    orl_internal::answer(*this, result);
}

}  // namespace ORL_MsgQueueHelper

namespace orl_internal {

void answer(msgObject& msg, LRESULT result) {
    // Posted messages have no slot. The local copy keeps the slot alive through the call.
    std::shared_ptr<ORL_MsgQueueHelper::msgReplySlot> slot = msg.m_pReply;
    if (!slot) return;
    msgThreadImpl* w = slot->waiter;
    std::lock_guard<std::mutex> lock(w->mu);
    // The first answer counts: after a handler has called ReplyMessage, the answer dispatchMessage
    // gives at the end changes nothing.
    if (slot->done) return;
    slot->done = true;
    slot->result = result;
    w->cv.notify_all();
}

}  // namespace orl_internal
