/*
 * Drives the UI for automation. It injects pointer, key and character input, waits on a virtual or
 * real clock, answers message boxes, composes the screen into a surface, and dumps the window
 * tree, drawn texts, sounds and message box as JSON. Every step runs through Execute, so that an
 * installed executor can carry it onto the UI thread; without one, it runs inline. After each
 * injected event Idle pumps messages until the UI is idle, so the next step sees the event's
 * effects.
 */
#include "platform/driver.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include "automation/input_names.h"
#include "automation/json_writer.h"
#include "automation/message_box_answer.h"
#include "platform/automation_error.h"
#include "platform/automation_parts.h"
#include "platform/clock.h"
#include "platform/hold_time.h"
#include "shell/navigation_bar.h"
#include "sound/sound_log.h"
#include "user/cursors.h"
#include "user/desktop.h"
#include "win32/user.h"

namespace platform::automation {

namespace {

// A hold must last longer than the tap-and-hold time; this much longer leaves no doubt.
constexpr std::uint32_t kHoldMarginMs = 100;
// How far a wait for a condition moves the virtual clock before it looks again, and how
// long it sleeps between looks on the real clock.
constexpr std::uint32_t kVirtualWaitStepMs = 100;
// Sleeping this short a time keeps real-clock waits responsive without spinning.
constexpr auto kRealWaitStep = std::chrono::milliseconds(10);

void WriteRect(JsonWriter& json, const RECT& rect) {
    json.Key("rect")
        .BeginObject()
        .Key("left")
        .Number(rect.left)
        .Key("top")
        .Number(rect.top)
        .Key("right")
        .Number(rect.right)
        .Key("bottom")
        .Number(rect.bottom)
        .EndObject();
}

// The pictures and other parts the window draws inside itself, when it names any.
void WriteParts(JsonWriter& json, HWND window) {
    AutomationParts parts;
    if (SendMessageW(window, WM_AUTOMATION_PARTS, 0, reinterpret_cast<LPARAM>(&parts)) == 0 ||
        parts.empty()) {
        return;
    }
    json.Key("parts").BeginArray();
    for (const AutomationPart& part : parts) {
        POINT corners[2] = {{part.rect.left, part.rect.top}, {part.rect.right, part.rect.bottom}};
        // Parts are reported in window coordinates; mapping them to the screen puts them in the
        // same space as the window rectangles.
        MapWindowPoints(window, nullptr, corners, 2);
        json.BeginObject().Key("text").String(part.text);
        WriteRect(json, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
        json.EndObject();
    }
    json.EndArray();
}

void WriteWindow(JsonWriter& json, const user::WindowSnapshot& window) {
    json.BeginObject().Key("class").String(window.className).Key("text").String(window.text);
    WriteRect(json, window.rect);
    json.Key("visible")
        .Bool(window.visible)
        .Key("enabled")
        .Bool(window.enabled)
        .Key("focus")
        .Bool(window.focused);
    WriteParts(json, window.hwnd);
    json.Key("children").BeginArray();
    for (const auto& child : window.children) {
        WriteWindow(json, child);
    }
    json.EndArray().EndObject();
}

std::string ColorText(COLORREF color) {
    // "#RRGGBB" is seven characters plus the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    return text;
}

void WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    // Flushing surfaces any write failure before the stream is destroyed, where it would otherwise
    // go unnoticed.
    if (!out.flush()) {
        throw AutomationError("cannot write " + file.string());
    }
}

// A person reads a wrapped text as one phrase: line breaks and runs of blanks count as
// one blank.
std::u16string AsRead(std::u16string_view text) {
    std::u16string read;
    bool blank = false;
    for (const char16_t ch : text) {
        if (ch == u' ' || ch == u'\n' || ch == u'\r' || ch == u'\t') {
            blank = true;
            continue;
        }
        // A blank run is written as one space, and only between words: leading and trailing blanks
        // are dropped. "a \n  b " reads as "a b".
        if (blank && !read.empty()) {
            read += u' ';
        }
        blank = false;
        read += ch;
    }
    return read;
}

}  // namespace

Driver::Driver() : screen_(gdi::Display().width, gdi::Display().height) {}

void Driver::Execute(const std::function<void()>& work) {
    if (executor_) {
        // The executor may return before the work has run, so any work that outlives its caller
        // must capture copies.
        executor_(work);
    } else {
        work();
    }
}

void Driver::Press(int x, int y, std::uint32_t holdMs) {
    const POINT point{x, y};
    user::InjectPointer(user::PointerAction::Down, point);
    Idle();
    // With no hold the pointer is released right after the first idle, which makes this a tap.
    if (holdMs > 0) {
        Wait(holdMs);
    }
    user::InjectPointer(user::PointerAction::Up, point);
    Idle();
}

void Driver::Tap(int x, int y) {
    Press(x, y, 0);
}

void Driver::Hold(int x, int y) {
    Press(x, y, shell::kTapAndHoldMs + kHoldMarginMs);
}

void Driver::DoubleTap(int x, int y) {
    Tap(x, y);
    // The two taps follow each other with no clock movement between them.
    Tap(x, y);
}

void Driver::Key(std::string_view name) {
    const auto key = VirtualKeyByName(name);
    if (!key) {
        throw AutomationError("unknown key '" + std::string(name) + "'");
    }
    // The work may still run after this call has returned (a key that opens a modal box
    // hands the caller back at the box's idle point): it keeps its own copies.
    Execute([this, key = *key] {
        user::InjectKey(key, true);
        Idle();
        user::InjectKey(key, false);
        Idle();
    });
}

void Driver::Type(std::u16string_view text) {
    Execute([this, text = std::u16string(text)] {
        for (const char16_t character : text) {
            user::InjectChar(character);
            Idle();
        }
    });
}

void Driver::Wait(std::uint32_t ms) {
    Clock& clock = Clock::Get();
    if (!clock.IsVirtual()) {
        // On the real clock, a condition that never holds makes WaitUntil sleep out the whole time
        // while still pumping messages.
        WaitUntil([] { return false; }, ms);
        return;
    }
    Execute([this, &clock, ms] {
        Idle();
        std::uint32_t remaining = ms;
        while (remaining > 0) {
            // Timers due now fired in Idle(); step to the next one, at least 1 ms on.
            std::uint32_t step = remaining;
            if (const auto due = user::NextTimerDueTick()) {
                // The tick difference is taken unsigned and then read as signed, so a timer
                // already due gives zero or a negative value instead of a huge step.
                const auto until = static_cast<std::int32_t>(*due - clock.TickMs());
                // Example: with 250 ms remaining and a timer due in 40, the clock moves 40 and
                // then idles; a due time already past moves it 1 ms.
                step = std::min(static_cast<std::uint32_t>(std::max(until, 1)), remaining);
            }
            clock.Advance(step);
            remaining -= step;
            Idle();
        }
    });
}

bool Driver::WaitUntil(const std::function<bool()>& condition, std::uint32_t ms) {
    bool held = false;
    Execute([&] {
        Idle();
        if (Clock::Get().IsVirtual()) {
            std::uint32_t waited = 0;
            // The condition is checked before each step, so a condition already true returns true
            // even when ms is 0. Example: ms 250 steps 100, 100, then 50.
            while (!(held = condition()) && waited < ms) {
                const std::uint32_t step = std::min(kVirtualWaitStepMs, ms - waited);
                Wait(step);
                waited += step;
            }
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!(held = condition()) && std::chrono::steady_clock::now() < deadline) {
            // Messages from other threads (a network's news) arrive on their own time.
            std::this_thread::sleep_for(kRealWaitStep);
            Idle();
        }
    });
    return held;
}

void Driver::Idle() {
    Execute([] {
        do {
            // Refreshing the navigation bar may post more messages, so pumping repeats until a
            // refresh reports that it changed nothing.
            user::PumpUntilIdle();
        } while (shell::RefreshNavigationBar());
    });
}

void Driver::Answer(std::string_view answer) {
    const auto id = AnswerIdByName(answer);
    if (!id) {
        throw AutomationError("unknown answer '" + std::string(answer) + "'");
    }
    // The answer name is copied because the lambda may run after the caller's view has gone.
    Execute([id = *id, answer = std::string(answer)] {
        if (!user::OpenMessageBox()) {
            throw AutomationError("no message box is open");
        }
        // No pumping here: the box's own loop has to see the answer and end.
        if (!AnswerOpenMessageBox(id)) {
            throw AutomationError("the message box has no '" + answer + "' button");
        }
    });
}

const gdi::Surface& Driver::Screen() {
    Execute([this] {
        const auto& display = gdi::Display();
        // The surface follows the display if the display's size changed since the last
        // composition.
        if (screen_.Width() != display.width || screen_.Height() != display.height) {
            screen_.Resize(display.width, display.height);
        }
        const RECT changed = user::ComposeScreen(screen_);
        if (onCompose_) {
            // The callback receives the composed surface together with the rectangle that
            // composition reports as changed.
            onCompose_(screen_, changed);
        }
    });
    return screen_;
}

void Driver::Screenshot(const std::filesystem::path& file) {
    if (!gdi::WritePng(Screen(), file)) {
        throw AutomationError("cannot write " + file.string());
    }
}

std::string Driver::Dump() {
    std::string text;
    // Dumping touches windows and the screen, so it runs through Execute like any other UI work.
    Execute([&] { text = DumpOnUiThread(); });
    return text;
}

std::string Driver::DumpOnUiThread() {
    // Paints what is pending first, so the window tree and the texts tell of one screen.
    Screen();
    JsonWriter json;
    json.BeginObject().Key("screen").BeginObject();
    json.Key("width").Number(gdi::Display().width).Key("height").Number(gdi::Display().height);
    json.EndObject().Key("windows").BeginArray();
    for (const auto& window : user::SnapshotTopLevel()) {
        WriteWindow(json, window);
    }
    json.EndArray().Key("texts").BeginArray();
    // Each text is written with its screen rectangle and its colour as "#RRGGBB".
    for (const auto& text : Screen().Texts()) {
        json.BeginObject().Key("text").String(text.text);
        WriteRect(json, text.rect);
        json.Key("color").String(ColorText(text.color)).EndObject();
    }
    json.EndArray().Key("sounds").BeginArray();
    // Each sound once: those played since the previous dump.
    soundsDumped_ = sound::VisitPlayedAfter(
        soundsDumped_, [&json](std::u16string_view file) { json.String(file); });
    json.EndArray().Key("waitCursor").Bool(user::WaitCursorShown()).Key("messageBox");
    if (const auto box = user::OpenMessageBox()) {
        json.BeginObject()
            .Key("caption")
            .String(box->caption)
            .Key("text")
            .String(box->text)
            .Key("type")
            .Number(box->type)
            .EndObject();
    } else {
        json.Null();
    }
    json.EndObject();
    return std::move(json).Text();
}

void Driver::DumpTo(const std::filesystem::path& file) {
    WriteFile(file, Dump() + "\n");
}

bool Driver::HasText(std::u16string_view text) {
    return FindText(text).has_value();
}

std::optional<RECT> Driver::FindText(std::u16string_view text) {
    const std::u16string wanted = AsRead(text);
    std::optional<RECT> found;
    Execute([&] {
        std::vector<const gdi::TextRecord*> inReadingOrder;
        for (const gdi::TextRecord& record : Screen().Texts()) {
            inReadingOrder.push_back(&record);
        }
        // Stable sort by top, then by left, gives reading order. Records on the same row and
        // column keep their drawing order.
        std::stable_sort(inReadingOrder.begin(), inReadingOrder.end(),
                         [](const gdi::TextRecord* a, const gdi::TextRecord* b) {
                             return a->rect.top != b->rect.top ? a->rect.top < b->rect.top
                                                               : a->rect.left < b->rect.left;
                         });
        for (const gdi::TextRecord* record : inReadingOrder) {
            const std::u16string read = AsRead(record->text);
            // A text that reads exactly as wanted wins at once, even if an earlier text only
            // contained it.
            if (read == wanted) {
                found = record->rect;
                return;
            }
            // Otherwise the first text in reading order that contains the wanted phrase is kept. A
            // wanted "Save" finds "Save as" only if no text reads exactly "Save".
            if (!found && read.find(wanted) != std::u16string::npos) {
                found = record->rect;
            }
        }
    });
    return found;
}

}  // namespace platform::automation
