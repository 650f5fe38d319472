/*
 * Records window messages and compares recorded sequences with expected ones for tests. A
 * recording procedure calls Received and the test's loop calls Posted. Both append through Add
 * under the recorder's mutex, stamping the delivery flags and the tick. CompareSequences walks
 * both sequences in step, passes over unmatched optional entries, and on the first difference
 * builds a report with Describe and SideBySide. CheckSequence turns a non-empty report into a
 * gtest failure and, given a recorder, clears it afterwards.
 */
#include "message_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace message_sequence {
namespace {

// Only these bits take part in matching; kOptional, kWParam and kLParam are instructions on the
// expected side and are masked out.
constexpr unsigned kDelivery = kSent | kPosted | kDefWinProc;

// How deep this thread is in DefWindowProc calls of recording procedures.
thread_local int defWinProcDepth = 0;

// The delivery bits must be equal, so an expected plain kSent does not match a record marked kSent
// | kDefWinProc.
bool Matches(const Message& expected, const Message& actual) {
    return expected.message == actual.message &&
           (expected.hwnd == nullptr || expected.hwnd == actual.hwnd) &&
           (expected.flags & kDelivery) == (actual.flags & kDelivery) &&
           ((expected.flags & kWParam) == 0 || expected.wParam == actual.wParam) &&
           ((expected.flags & kLParam) == 0 || expected.lParam == actual.lParam);
}

// `expected` selects the side. An expected entry prints only the parameters it checks, while a
// recorded entry always prints both. lParam goes through unsigned long long so that a negative
// value prints as hex without a sign.
std::string Describe(const Message& entry, bool expected) {
    std::ostringstream out;
    out << MessageName(entry.message);
    for (const auto& [flag, name] : {std::pair{kSent, " sent"},
                                     {kPosted, " posted"},
                                     {kDefWinProc, " defwinproc"},
                                     {kOptional, " optional"}}) {
        if ((entry.flags & flag) != 0) {
            out << name;
        }
    }
    out << std::hex;
    if (!expected || (entry.flags & kWParam) != 0) {
        out << " w=0x" << entry.wParam;
    }
    if (!expected || (entry.flags & kLParam) != 0) {
        out << " l=0x" << static_cast<unsigned long long>(entry.lParam);
    }
    if (entry.hwnd != nullptr) {
        out << " at " << static_cast<const void*>(entry.hwnd);
    }
    return out.str();
}

// markE and markA are the rows of the differing entries: the expected row gets a leading "> " and
// the actual row gets ">" as its separator. Rows run to the longer sequence, and the shorter side
// is padded with blanks.
std::string SideBySide(const Sequence& actual, const Sequence& expected, std::size_t markE,
                       std::size_t markA) {
    constexpr int kColumn = 56;
    std::ostringstream out;
    out << "   " << std::left << std::setw(kColumn) << "expected"
        << "| actual\n";
    const std::size_t rows = std::max(actual.size(), expected.size());
    for (std::size_t row = 0; row < rows; ++row) {
        out << (row == markE ? "> " : "  ") << ' ' << std::left << std::setw(kColumn)
            << (row < expected.size() ? Describe(expected[row], true) : "")
            << (row == markA ? ">" : "|") << ' '
            << (row < actual.size() ? Describe(actual[row], false) : "") << '\n';
    }
    return out.str();
}

}  // namespace

// Takes the sequence by value, so a named sequence keeps its nullptr windows and can be reused
// with other windows.
Sequence To(HWND hwnd, Sequence sequence) {
    for (Message& entry : sequence) {
        entry.hwnd = hwnd;
    }
    return sequence;
}

Sequence operator+(Sequence first, const Sequence& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A depth above zero means this thread is inside Recorder::DefWindowProc, so the message came from
// the default handling.
void Recorder::Received(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Add({message, kSent | (defWinProcDepth > 0 ? kDefWinProc : 0u), wParam, lParam, hwnd,
         GetTickCount()});
}

void Recorder::Posted(const MSG& msg) {
    Add({msg.message, kPosted, msg.wParam, msg.lParam, msg.hwnd, GetTickCount()});
}

// The counter is per thread, so only messages sent on this thread during the call get marked;
// nested calls count up and back down.
LRESULT Recorder::DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ++defWinProcDepth;
    const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
    --defWinProcDepth;
    return result;
}

// Returns a copy taken under the lock, so windows can keep recording while the caller reads it.
Sequence Recorder::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

Sequence Recorder::Only(std::initializer_list<UINT> kinds) const {
    std::lock_guard lock(mutex_);
    Sequence picked;
    std::copy_if(messages_.begin(), messages_.end(), std::back_inserter(picked),
                 [&](const Message& entry) {
                     return std::find(kinds.begin(), kinds.end(), entry.message) != kinds.end();
                 });
    return picked;
}

void Recorder::Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}

void Recorder::Add(Message message) {
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
}

// Matching is greedy: an optional entry that matches is always consumed. Example: actual
// {SHOWWINDOW, SIZE} against expected {SHOWWINDOW, MOVE optional, SIZE}. SHOWWINDOW matches (a=1,
// e=1). MOVE fails against SIZE and, being optional, only e moves to 2. SIZE then matches, and the
// empty result means a match.
std::string CompareSequences(const Sequence& actual, const Sequence& expected) {
    std::size_t a = 0;
    std::size_t e = 0;
    while (e < expected.size()) {
        if (a < actual.size() && Matches(expected[e], actual[a])) {
            ++a;
            ++e;
        } else if ((expected[e].flags & kOptional) != 0) {
            ++e;
        } else {
            const std::string got =
                a < actual.size() ? Describe(actual[a], false) : std::string("nothing more");
            return "expected " + Describe(expected[e], true) + " (entry " + std::to_string(e) +
                   "), got " + got + " (entry " + std::to_string(a) + ")\n" +
                   SideBySide(actual, expected, e, a);
        }
    }
    // All expected entries are used up but recorded ones remain; e equals expected.size(), so no
    // expected row is marked.
    if (a < actual.size()) {
        return "got " + Describe(actual[a], false) + " (entry " + std::to_string(a) +
               ") after the last expected message\n" + SideBySide(actual, expected, e, a);
    }
    return {};
}

// The recorder is cleared whether or not the check failed, so each step of a test starts empty.
void CheckSequence(Recorder& recorder, const Sequence& expected, const std::string& context,
                   const char* file, int line) {
    CheckSequence(recorder.Messages(), expected, context, file, line);
    recorder.Clear();
}

void CheckSequence(const Sequence& actual, const Sequence& expected, const std::string& context,
                   const char* file, int line) {
    const std::string difference = CompareSequences(actual, expected);
    if (!difference.empty()) {
        ADD_FAILURE_AT(file, line) << context << ": " << difference;
    }
}

}  // namespace message_sequence
