/*
 * Encodes and decodes the binary dialog template through WordWriter and WordReader. The layout is
 * a header with style, item count, rectangle, empty menu and class fields and a title, then the
 * point size and face only under DS_SETFONT, then each item starting on a four-byte boundary. The
 * six standard control classes travel as ordinal pairs and other class names as strings, so
 * decoding gives back the standard name in its stored case.
 */
#include "platform/dialog_template.h"

#include <array>

#include "kernel/case_fold.h"
#include "resource_forms/word_stream.h"

namespace platform::dialog {

namespace {

using menu::WordReader;
using menu::WordWriter;

// A name field that starts with this word holds a 16-bit ordinal in the next word.
constexpr WORD kOrdinalMark = 0xFFFF;

struct ClassAtom {
    WORD atom;
    const char16_t* name;
};
// The same table maps names to ordinals when writing and ordinals to names when reading.
constexpr std::array<ClassAtom, 6> kClassAtoms{{
    {0x0080, kButtonClass},
    {0x0081, kEditClass},
    {0x0082, kStaticClass},
    {0x0083, kListBoxClass},
    {0x0084, kScrollBarClass},
    {0x0085, kComboBoxClass},
}};

// Matches without regard to case. Any other name is written as a zero-terminated string.
void WriteClass(const std::u16string& name, WordWriter& out) {
    for (const ClassAtom& entry : kClassAtoms) {
        if (kernel::CompareNoCase(name, entry.name) == 0) {
            out.Word(kOrdinalMark);
            out.Word(entry.atom);
            return;
        }
    }
    out.String(name);
}

// A name field: none, an ordinal, or a string. Ordinals come back in `ordinal`.
bool ReadNameField(WordReader& in, std::u16string& text, WORD& ordinal) {
    // A first word of 0 is an empty field. Any other word that is not the mark is the first
    // character of a string, so it is kept and the rest is read up to its terminator; for example
    // the words 'O', 'K', 0 give "OK".
    WORD first = 0;
    if (!in.Word(first)) {
        return false;
    }
    text.clear();
    ordinal = 0;
    if (first == 0) {
        return true;
    }
    if (first == kOrdinalMark) {
        return in.Word(ordinal);
    }
    std::u16string rest;
    if (!in.String(rest)) {
        return false;
    }
    text.push_back(static_cast<char16_t>(first));
    text += rest;
    return true;
}

// A class must be a non-empty string or one of the six known ordinals; an empty field or any other
// ordinal fails.
bool ReadClass(WordReader& in, std::u16string& name) {
    WORD atom = 0;
    if (!ReadNameField(in, name, atom)) {
        return false;
    }
    if (atom == 0) {
        return !name.empty();
    }
    for (const ClassAtom& entry : kClassAtoms) {
        if (entry.atom == atom) {
            name = entry.name;
            return true;
        }
    }
    return false;
}

// Reinterprets the word as signed, so 0xFFFF reads as -1.
bool ReadShort(WordReader& in, short& value) {
    WORD word = 0;
    if (!in.Word(word)) {
        return false;
    }
    value = static_cast<short>(word);
    return true;
}

bool ReadRect(WordReader& in, short& x, short& y, short& cx, short& cy) {
    return ReadShort(in, x) && ReadShort(in, y) && ReadShort(in, cx) && ReadShort(in, cy);
}

// Aligns first to match the writer. The item's creation data is skipped by its stated byte count.
bool ReadItem(WordReader& in, DialogItemTemplate& item) {
    in.AlignToDoubleWord();
    WORD extraBytes = 0;
    std::u16string ignored;
    return in.DoubleWord(item.style) && in.DoubleWord(item.exStyle) &&
           ReadRect(in, item.x, item.y, item.cx, item.cy) && in.Word(item.id) &&
           ReadClass(in, item.className) && ReadNameField(in, item.text, item.textResource) &&
           in.Word(extraBytes) && in.Skip(extraBytes);
}

}  // namespace

// DS_SETFONT is added exactly when a face is given, and the point size and face are written only
// then. The item count is written as 16 bits. A non-zero text resource is written as an ordinal in
// place of the text.
std::vector<BYTE> EncodeDialogTemplate(const DialogTemplate& dialog) {
    WordWriter out;
    const DWORD style = dialog.style | (dialog.fontFace.empty() ? 0 : DS_SETFONT);
    out.DoubleWord(style);
    out.DoubleWord(dialog.exStyle);
    out.Word(static_cast<WORD>(dialog.items.size()));
    for (short value : {dialog.x, dialog.y, dialog.cx, dialog.cy}) {
        out.Word(static_cast<WORD>(value));
    }
    out.Word(0);  // no menu
    out.Word(0);  // the standard dialog class
    out.String(dialog.title);
    if (style & DS_SETFONT) {
        out.Word(dialog.pointSize);
        out.String(dialog.fontFace);
    }
    for (const DialogItemTemplate& item : dialog.items) {
        out.AlignToDoubleWord();
        out.DoubleWord(item.style);
        out.DoubleWord(item.exStyle);
        for (short value : {item.x, item.y, item.cx, item.cy}) {
            out.Word(static_cast<WORD>(value));
        }
        out.Word(item.id);
        WriteClass(item.className, out);
        if (item.textResource != 0) {
            out.Word(kOrdinalMark);
            out.Word(item.textResource);
        } else {
            out.String(item.text);
        }
        out.Word(0);  // no creation data
    }
    return out.Take();
}

// The menu and class names are read only to step past them. A template cut anywhere, or holding an
// unknown class ordinal, gives nullopt and no partial dialog.
std::optional<DialogTemplate> DecodeDialogTemplate(const BYTE* data, std::size_t size) {
    WordReader in(data, size);
    DialogTemplate dialog;
    WORD count = 0;
    std::u16string menuName;
    std::u16string className;
    WORD ordinal = 0;
    if (!in.DoubleWord(dialog.style) || !in.DoubleWord(dialog.exStyle) || !in.Word(count) ||
        !ReadRect(in, dialog.x, dialog.y, dialog.cx, dialog.cy) ||
        !ReadNameField(in, menuName, ordinal) || !ReadNameField(in, className, ordinal) ||
        !in.String(dialog.title)) {
        return std::nullopt;
    }
    if ((dialog.style & DS_SETFONT) &&
        (!in.Word(dialog.pointSize) || !in.String(dialog.fontFace))) {
        return std::nullopt;
    }
    dialog.items.resize(count);
    for (DialogItemTemplate& item : dialog.items) {
        if (!ReadItem(in, item)) {
            return std::nullopt;
        }
    }
    return dialog;
}

}  // namespace platform::dialog
