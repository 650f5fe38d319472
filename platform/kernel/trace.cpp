#include "kernel/trace.h"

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
};

Sink& TheSink() {
    static auto* const sink = new Sink;  // never destroyed: threads may use it during exit
    return *sink;
}

}  // namespace

void SetStderr(bool on) {
    std::lock_guard lock(TheSink().mutex);
    TheSink().toStderr = on;
}

void SetCapture(bool on) {
    std::lock_guard lock(TheSink().mutex);
    TheSink().capture = on;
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
