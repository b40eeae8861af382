// The accounts' SIP clients: every post is recorded with its exact bytes.
#include <mutex>
#include <set>

#include "AccountStore.h"
#include "PostLog.h"

namespace acctest {
namespace {

// A function-local static is built on first use, so code running during static initialisation
// elsewhere can already reach the log.
detail::PostLog& clients() {
    static detail::PostLog log;
    return log;
}

// Accounts whose client refuses posts.
struct Refusing {
    std::mutex lock;
    std::set<int> ids;
};

Refusing& refusing() {
    static Refusing r;
    return r;
}

}  // namespace

namespace detail {

bool recordSipClientPost(int account, UINT msg, WPARAM wParam, LPARAM lParam, bool hasData,
                         const void* data, int size) {
    {
        // The inner scope drops the lock before Record, so code reached from there can call
        // setSipClientAccepts without blocking on this mutex. A refused post returns here and
        // leaves no entry.
        std::lock_guard<std::mutex> guard(refusing().lock);
        if (refusing().ids.count(account) != 0) return false;
    }
    SipPost post{account, msg, wParam, lParam, hasData, {}};
    // With a size of zero or less the bytes stay empty, while hasData still carries what the
    // caller passed.
    if (size > 0) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        post.data.assign(bytes, bytes + size);
    }
    clients().Record(post);
    return true;
}

void resetSipClients() {
    clients().Reset();
    std::lock_guard<std::mutex> guard(refusing().lock);
    refusing().ids.clear();
}

}  // namespace detail

std::vector<SipPost> sipClientPosts() { return clients().Posts(); }

std::vector<SipPost> sipClientPosts(UINT msg) {
    std::vector<SipPost> out;
    for (const SipPost& post : sipClientPosts()) {
        if (post.msg == msg) out.push_back(post);
    }
    return out;
}

void clearSipClientPosts() { clients().Clear(); }

void setSipClientHook(std::function<void(const SipPost&)> hook) {
    clients().SetHook(std::move(hook));
}

// The set holds just the refusing accounts, so an id never mentioned accepts, and repeating a
// setting changes nothing.
void setSipClientAccepts(int id, bool accepts) {
    std::lock_guard<std::mutex> guard(refusing().lock);
    if (accepts) {
        refusing().ids.erase(id);
    } else {
        refusing().ids.insert(id);
    }
}

}  // namespace acctest
