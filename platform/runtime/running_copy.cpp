#include "runtime/running_copy.h"

#include <chrono>
#include <thread>

#include "user/instance_service.h"

namespace platform::runtime {

namespace {

// A copy that has just taken the root has its window within a fraction of a second; one
// that is busy answers within the service's own time limit of a second per question.
constexpr auto kPatience = std::chrono::seconds(5);
constexpr auto kBetweenQuestions = std::chrono::milliseconds(50);

}  // namespace

bool BringRunningCopyForward() {
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    do {
        if (HWND main = user::FindRemoteMainWindow()) {
            return user::RequestRemoteForeground(main, true);
        }
        std::this_thread::sleep_for(kBetweenQuestions);
    } while (std::chrono::steady_clock::now() < giveUp);
    return false;
}

}  // namespace platform::runtime
