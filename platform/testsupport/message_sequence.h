// Message-sequence tests: the messages a window must receive for an action, written as
// named, reusable sequences and compared with what a recorder saw.
//
//     const Sequence kShowSeq = {{WM_SHOWWINDOW, kSent | kWParam, TRUE},
//                                {WM_WINDOWPOSCHANGING, kSent},
//                                {WM_WINDOWPOSCHANGED, kSent}};
//     ShowWindow(hwnd, SW_SHOW);
//     EXPECT_SEQUENCE(recorder, "show", To(hwnd, kShowSeq));
//
// A recording window procedure reports each message it wants to talk about with
// Recorder::Received and answers the rest through Recorder::DefWindowProc; a test's own
// message loop reports what it takes from the queue with Recorder::Posted.
#pragma once

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "win32/windows.h"

namespace message_sequence {

// How a message arrived; recorded messages carry one of kSent and kPosted, and kDefWinProc
// on top, and an expected entry must name the same.
inline constexpr unsigned kSent = 1u << 0;        // a window procedure received it
inline constexpr unsigned kPosted = 1u << 1;      // the test's loop took it from the queue
inline constexpr unsigned kDefWinProc = 1u << 2;  // caused by the default window procedure
// What to check of an expected entry.
inline constexpr unsigned kOptional = 1u << 3;  // may be missing
inline constexpr unsigned kWParam = 1u << 4;    // wParam must be equal
inline constexpr unsigned kLParam = 1u << 5;    // lParam must be equal

struct Message {
    UINT message = 0;
    unsigned flags = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HWND hwnd = nullptr;  // recorded: the window; expected: the window, or nullptr for any
    DWORD tick = 0;       // recorded: GetTickCount() when it arrived
};

using Sequence = std::vector<Message>;

// `sequence` with every entry expected at `hwnd`.
Sequence To(HWND hwnd, Sequence sequence);
// One sequence after the other.
Sequence operator+(Sequence first, const Sequence& second);

class Recorder {
  public:
    // From a window procedure, for a message it received (sent to it, or dispatched from
    // the queue).
    void Received(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // From a test's own message loop, for a message it took from the queue.
    void Posted(const MSG& msg);
    // DefWindowProcW for a recording procedure: what the window system sends on this thread
    // meanwhile is recorded with kDefWinProc.
    LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    Sequence Messages() const;
    // Only the messages of these kinds, in order.
    Sequence Only(std::initializer_list<UINT> kinds) const;
    void Clear();

  private:
    void Add(Message message);

    mutable std::mutex mutex_;
    Sequence messages_;
};

// A report of the first difference between `actual` and `expected` and both sequences side
// by side, or the empty string when they match. Entries match in order: same message, same
// window when the entry names one, same kSent/kPosted/kDefWinProc, and wParam and lParam
// when flagged; an optional entry that does not match is passed over.
std::string CompareSequences(const Sequence& actual, const Sequence& expected);

// The check: a test failure at `file`:`line` that names `context` and shows the report when
// the messages differ. The recorder is cleared for the next step.
void CheckSequence(Recorder& recorder, const Sequence& expected, const std::string& context,
                   const char* file, int line);
void CheckSequence(const Sequence& actual, const Sequence& expected, const std::string& context,
                   const char* file, int line);

// A readable name of `message` ("WM_SIZE", "WM_USER+2", or its number in hex).
std::string MessageName(UINT message);

}  // namespace message_sequence

// `actual` is a Recorder (checked and cleared) or a Sequence (such as Recorder::Only); the
// expected sequence comes last, so that it may be a braced list.
#define EXPECT_SEQUENCE(actual, context, ...)                                              \
    ::message_sequence::CheckSequence((actual), ::message_sequence::Sequence(__VA_ARGS__), \
                                      (context), __FILE__, __LINE__)
