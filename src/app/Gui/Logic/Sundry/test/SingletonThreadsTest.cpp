// First uses of the keypad map and the path hider from two threads at once,
// as the directory's task-action worker and the GUI thread make them.
#include <atomic>
#include <string>
#include <thread>

#include "MediaTestRoot.h"
#include "SundryCharMap.h"
#include "SundryPathHider.h"
#include "src/CharMap.h"
#include "src/PathHider.h"

namespace sundry_media_test {
namespace {

using SundrySingletonThreadsTest = MediaRootTest;

struct Answers {
    std::string keys;
    std::string hidden;
};

Answers Ask(std::atomic<int>& ready) {
    ready.fetch_add(1);
    while (ready.load() < 2) {
    }
    Answers answers;
    answers.keys = Sundry_ToKeyString("Anna");
    std::string path = "/data/userdata/sound/Ring7.wav";
    answers.hidden = Sundry_Real2Hide(path, PHFileType_Ring);
    return answers;
}

// Each round releases both, so each round is a first use again; no thread
// may see an instance that is not filled yet.
TEST_F(SundrySingletonThreadsTest, FirstUsesFromTwoThreadsGiveTheFilledInstance) {
    for (int round = 0; round < 300; ++round) {
        NS_SUNDRY::CCharMap::ReleaseInstance();
        NS_SUNDRY::CPathHider::ReleaseInstance();
        std::atomic<int> ready{0};
        Answers worker;
        std::thread other([&] { worker = Ask(ready); });
        Answers gui = Ask(ready);
        other.join();
        ASSERT_EQ(gui.keys, "2662") << "round " << round;
        ASSERT_EQ(worker.keys, "2662") << "round " << round;
        ASSERT_EQ(gui.hidden, "Config:Ring7.wav") << "round " << round;
        ASSERT_EQ(worker.hidden, "Config:Ring7.wav") << "round " << round;
    }
}

}  // namespace
}  // namespace sundry_media_test
