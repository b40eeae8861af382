// A thread-safe log of posts with a hook called after each is recorded.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "account_testing.h"
#include "orl_recording.h"

namespace acctest {
namespace detail {

class PostLog {
public:
    void Record(const SipPost& post) {
        // Copied under the lock and called after its release, so a hook may itself call Posts,
        // Clear, SetHook or Record without deadlock.
        std::function<void(const SipPost&)> hook;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            // With recording off the post is not kept, yet the hook still runs.
            if (orl::isRecording()) m_posts.push_back(post);
            hook = m_hook;
        }
        // Runs on the posting thread; a hook replaced meanwhile can still get this post.
        if (hook) hook(post);
    }

    std::vector<SipPost> Posts() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_posts;
    }

    void Clear() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_posts.clear();
    }

    void SetHook(std::function<void(const SipPost&)> hook) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_hook = std::move(hook);
    }

    // Drops posts and hook under one lock, whereas Clear keeps the hook.
    void Reset() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_posts.clear();
        m_hook = nullptr;
    }

private:
    std::mutex m_lock;
    std::vector<SipPost> m_posts;
    std::function<void(const SipPost&)> m_hook;
};

}  // namespace detail
}  // namespace acctest
