/*
 * Runs a program's entry routine on a thread of its own, so a test can drive it. The constructor
 * makes a temporary device root and puts the clock on virtual time and sound in headless mode. It
 * then starts the thread and blocks until the program first reaches an idle point or ends. The
 * driver's executor passes test work to OnProgramThread. That method queues a Request and wakes
 * the program's thread, whose idle hook OnIdle runs the work and marks it done. mutex_ guards all
 * shared fields, and changed_ signals every change. Close asks for shutdown through the same
 * queue, then joins the thread and rethrows any failure.
 */
#include "platform/testing/program_under_test.h"

#include <stdlib.h>

#include <stdexcept>
#include <utility>

#include "platform/automation_error.h"
#include "platform/clock.h"
#include "runtime/session.h"
#include "sound/sound_log.h"
#include "user/desktop.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::runtime {

namespace {

// mkdtemp replaces the XXXXXX in the writable buffer with the name of the folder it created.
std::filesystem::path MakeTemporaryRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nuv-ui-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary device root");
    }
    return pattern;
}

// Walks up from the executable's folder and returns the first "device-image" folder it finds. If
// the link cannot be read, the path is empty and the loop does not run.
std::optional<std::filesystem::path> FindBuildDeviceImage() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    for (auto folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / "device-image", error)) {
            return folder / "device-image";
        }
        // The root is its own parent, so without this the loop would never end.
        if (folder == folder.root_path()) {
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

// Returns only once the program has reached its first idle point or ended. A program that ended
// cleanly still yields an object, whose Close returns its result.
ProgramUnderTest::ProgramUnderTest(const ResourceModule& resources, EntryRoutine entry,
                                   ProgramTestOptions options)
    : deviceRoot_(MakeTemporaryRoot()) {
    Clock::Get().UseVirtual(options.startUnixMs);
    sound::UseHeadless();
    driver_.SetExecutor([this](const std::function<void()>& work) { OnProgramThread(work); });
    auto image = options.deviceImage ? options.deviceImage : FindBuildDeviceImage();
    // std::cref keeps std::thread from copying the resources, so the caller's module must outlive
    // the thread.
    thread_ = std::thread(&ProgramUnderTest::ProgramThread, this, std::cref(resources), entry,
                          options.vga, std::move(image));
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return idleReached_ || ended_; });
    // A throwing constructor gets no destructor call, so the clock, sound and temporary root are
    // restored here before rethrowing.
    if (ended_ && failure_) {
        lock.unlock();
        thread_.join();
        std::filesystem::remove_all(deviceRoot_);
        Clock::Get().UseReal();
        sound::UseAudioDevice();
        throw std::runtime_error(*failure_);
    }
}

ProgramUnderTest::~ProgramUnderTest() {
    // Not joinable once Close has already joined the thread.
    if (thread_.joinable()) {
        try {
            Close();
        } catch (const std::runtime_error&) {
            // The destructor only cleans up; a test that cares calls Close() itself.
        }
    }
    Clock::Get().UseReal();
    sound::UseAudioDevice();
    std::error_code error;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(deviceRoot_, error);
}

// Runs on the program's thread. The entry routine returns when the program quits, and its result
// or failure is stored under the lock.
void ProgramUnderTest::ProgramThread(const ResourceModule& resources, EntryRoutine entry, bool vga,
                                     std::optional<std::filesystem::path> deviceImage) {
    try {
        Session session(SessionSettings{deviceRoot_, std::move(deviceImage), vga}, resources);
        {
            std::lock_guard lock(mutex_);
            // Recorded only after the Session exists; OnProgramThread uses these ids to tell the
            // program's own thread from callers and to post wake messages.
            programThread_ = std::this_thread::get_id();
            programThreadId_ = GetCurrentThreadId();
        }
        user::SetIdleHook([this, &session] { return OnIdle(session); });
        std::u16string commandLine;
        // An empty string, so the program gets a pointer to a lone terminating zero.
        const int result = entry(session.Instance(), nullptr, commandLine.data(), SW_SHOW);
        std::lock_guard lock(mutex_);
        result_ = result;
        failure_ = session.CloseFailure();
    } catch (const std::runtime_error& error) {
        std::lock_guard lock(mutex_);
        failure_ = error.what();
    }
    // Runs on success and on failure. Queued requests fail with "the program has ended" so that no
    // caller waits forever, and ended_ releases the constructor's wait.
    std::lock_guard lock(mutex_);
    ended_ = true;
    for (const auto& request : requests_) {
        request->error =
            std::make_exception_ptr(automation::AutomationError("the program has ended"));
        request->done = true;
    }
    requests_.clear();
    changed_.notify_all();
}

// Guarded by `done` because a nested idle point may already have released the caller.
void ProgramUnderTest::Complete(Request& request, std::exception_ptr error) {
    std::lock_guard lock(mutex_);
    // A failure after the test was told the work is done has nobody left to hear it.
    if (!request.done) {
        request.error = std::move(error);
        request.done = true;
    }
    changed_.notify_all();
}

// Returns true after handling something: a navigation-bar refresh, a request or a close step.
// Returns false when there is no request and no close in progress.
bool ProgramUnderTest::OnIdle(Session& session) {
    if (session.AtIdlePoint()) {
        return true;
    }
    std::shared_ptr<Request> request;
    {
        std::lock_guard lock(mutex_);
        idleReached_ = true;
        // Work that reached this (nested) idle point is done as far as the test can tell:
        // a tap that opened a message box returns while the box waits for an answer.
        if (current_ && !current_->done) {
            current_->done = true;
        }
        changed_.notify_all();
        if (closing_) {
            // While closing, queued requests are not started; they fail when the thread ends.
            request = nullptr;
        } else if (!requests_.empty()) {
            request = requests_.front();
            requests_.pop_front();
        }
    }
    if (!request) {
        // closing_ is read without the lock because only work run on this thread sets it.
        return closing_ && session.CloseStep();
    }
    // Saving the outer request lets nested idle points run further requests and restore it
    // afterwards.
    const auto outer = std::exchange(current_, request);
    std::exception_ptr error;
    try {
        request->work();
    } catch (...) {
        error = std::current_exception();
    }
    current_ = outer;
    Complete(*request, std::move(error));
    return true;
}

// Called from the program's own thread, the work runs inline, because waiting for its own idle
// point would deadlock. From any other thread, the call blocks until the work has run or the
// program has ended.
void ProgramUnderTest::OnProgramThread(const std::function<void()>& work) {
    auto request = std::make_shared<Request>();
    request->work = work;
    DWORD threadId = 0;
    {
        std::lock_guard lock(mutex_);
        if (std::this_thread::get_id() != programThread_) {
            if (ended_) {
                throw automation::AutomationError("the program has ended");
            }
            requests_.push_back(request);
            threadId = programThreadId_;
        }
    }
    if (threadId == 0) {
        work();
        return;
    }
    // Wakes the program's thread if it is waiting for messages.
    PostThreadMessageW(threadId, WM_NULL, 0, 0);
    std::unique_lock lock(mutex_);
    // `done` is set by Complete, by a nested idle point or by the end of the thread.
    changed_.wait(lock, [&request] { return request->done; });
    if (request->error) {
        std::rethrow_exception(request->error);
    }
}

bool ProgramUnderTest::Running() {
    std::lock_guard lock(mutex_);
    return !ended_;
}

// The queued work sets closing_ on the program's thread, so the next idle points drive
// Session::CloseStep until the program quits. A second call returns the same result, since the
// thread has already ended.
int ProgramUnderTest::Close() {
    try {
        OnProgramThread([this] {
            std::lock_guard lock(mutex_);
            closing_ = true;
        });
    } catch (const automation::AutomationError&) {
        // It ended by itself before it was asked to.
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    if (failure_) {
        throw std::runtime_error(*failure_);
    }
    return result_;
}

}  // namespace platform::runtime
