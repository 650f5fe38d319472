#include "kernel/trace.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/testing/trace_capture.h"

namespace platform::trace {
namespace {

struct Sink {
    std::mutex mutex;
    bool toStderr = false;
    bool capture = false;
    std::vector<std::string> captured;
    // Either of the two, readable without the lock: most runs trace nothing, and the
    // program traces on every event.
    std::atomic<bool> listening = false;
};

Sink& TheSink() {
    static auto* const sink = new Sink;  // never destroyed: threads may use it during exit
    return *sink;
}

}  // namespace

void SetStderr(bool on) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.toStderr = on;
    sink.listening = sink.toStderr || sink.capture;
}

void SetCapture(bool on) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.capture = on;
    sink.listening = sink.toStderr || sink.capture;
}

bool Listening() {
    return TheSink().listening.load(std::memory_order_relaxed);
}

std::vector<std::string> TakeCaptured() {
    std::lock_guard lock(TheSink().mutex);
    return std::exchange(TheSink().captured, {});
}

void Write(std::string_view utf8) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (sink.toStderr) {
        std::fwrite(utf8.data(), 1, utf8.size(), stderr);
        std::fflush(stderr);
    }
    if (sink.capture) {
        sink.captured.emplace_back(utf8);
    }
}

}  // namespace platform::trace
