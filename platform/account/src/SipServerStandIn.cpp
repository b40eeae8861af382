// The SIP server thread "app_sipServer" lives outside the process: here it is
// a named queue that nobody serves; what the libraries post waits there until
// a test takes it.
#include "AccountStore.h"
#include "PostLog.h"
#include "orl_testing.h"
#include "sipMsgDefine.h"

namespace acctest {
namespace {

detail::PostLog& server() {
    static detail::PostLog log;
    return log;
}

}  // namespace

namespace detail {
void resetSipServer() { server().Reset(); }
}  // namespace detail

bool startSipServer() { return orl::createQueue(SIP_SERVER_THREAD_NAME) != nullptr; }

int serveSipServer() {
    std::vector<ORL_MsgQueueHelper::msgObject> taken =
        orl::takeMessages(msgGetThreadByName(SIP_SERVER_THREAD_NAME));
    for (ORL_MsgQueueHelper::msgObject& msg : taken) {
        SipPost post{-1, msg.message, msg.wParam, msg.lParam, msg.GetExtraData() != nullptr, {}};
        if (const void* data = msg.GetExtraData()) {
            const unsigned char* bytes = static_cast<const unsigned char*>(data);
            post.data.assign(bytes, bytes + msg.GetExtraSize());
        }
        server().Record(post);
    }
    return static_cast<int>(taken.size());
}

std::vector<SipPost> sipServerPosts() {
    serveSipServer();
    return server().Posts();
}

void clearSipServerPosts() {
    serveSipServer();
    server().Clear();
}

void setSipServerHook(std::function<void(const SipPost&)> hook) {
    server().SetHook(std::move(hook));
}

}  // namespace acctest
