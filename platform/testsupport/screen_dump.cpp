/*
 * Turns the JSON text of a screen dump into ScreenDump values. ParseJson builds the tree,
 * ReadWindow recurses over each window and its children, and the texts, sounds, wait cursor and
 * message box are read at the top level. A missing required member or a value of the wrong kind
 * throws JsonError from the reader, so no partly filled dump is returned.
 */
#include "screen_dump.h"

#include "json_reader.h"

namespace platform::testing {

namespace {

// The reader gives long long, which is narrowed to LONG by a cast.
LONG Coordinate(const JsonValue& rect, std::string_view name) {
    return static_cast<LONG>(rect[name].Number());
}

RECT ReadRect(const JsonValue& owner) {
    const JsonValue& rect = owner["rect"];
    return {Coordinate(rect, "left"), Coordinate(rect, "top"), Coordinate(rect, "right"),
            Coordinate(rect, "bottom")};
}

DumpWindow ReadWindow(const JsonValue& json) {
    DumpWindow window;
    window.className = json["class"].String();
    window.text = json["text"].String();
    window.rect = ReadRect(json);
    window.visible = json["visible"].Bool();
    window.enabled = json["enabled"].Bool();
    window.focus = json["focus"].Bool();
    // Only a window that names parts has the member.
    if (const JsonValue* parts = json.Find("parts")) {
        for (const JsonValue& part : parts->Items()) {
            window.parts.push_back({part["text"].String(), ReadRect(part)});
        }
    }
    for (const JsonValue& child : json["children"].Items()) {
        window.children.push_back(ReadWindow(child));
    }
    return window;
}

// Depth-first in stored order: a window is checked before its children, and the first focused
// window found wins.
const DumpWindow* FocusAmong(const std::vector<DumpWindow>& windows) {
    for (const DumpWindow& window : windows) {
        if (window.focus) {
            return &window;
        }
        if (const DumpWindow* inside = FocusAmong(window.children)) {
            return inside;
        }
    }
    return nullptr;
}

}  // namespace

const DumpText* ScreenDump::FirstText(std::string_view text) const {
    for (const DumpText& drawn : texts) {
        if (drawn.text == text) {
            return &drawn;
        }
    }
    return nullptr;
}

const DumpWindow* ScreenDump::FocusWindow() const {
    return FocusAmong(windows);
}

ScreenDump ParseScreenDump(std::string_view json) {
    const JsonValue root = ParseJson(json);
    ScreenDump dump;
    for (const JsonValue& window : root["windows"].Items()) {
        dump.windows.push_back(ReadWindow(window));
    }
    for (const JsonValue& text : root["texts"].Items()) {
        dump.texts.push_back({text["text"].String(), ReadRect(text), text["color"].String()});
    }
    for (const JsonValue& sound : root["sounds"].Items()) {
        dump.sounds.push_back(sound.String());
    }
    dump.waitCursor = root["waitCursor"].Bool();
    // A messageBox member that is absent or null leaves messageBoxText empty; when it is present,
    // its text member is required.
    if (const JsonValue* box = root.Find("messageBox"); box != nullptr && !box->IsNull()) {
        dump.messageBoxText = (*box)["text"].String();
    }
    return dump;
}

}  // namespace platform::testing
