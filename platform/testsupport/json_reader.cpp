/*
 * Parses JSON text into JsonValue trees by recursive descent: Value looks at the next character
 * and hands off to the object, array, string, word or number readers, which call Value again for
 * nested values. Every syntax error throws JsonError with the byte offset reached, and Document
 * also fails if anything but blanks follows the value. Numbers are held as long long only. The
 * JsonValue accessors return the held kind or throw JsonError naming the kind wanted.
 */
#include "json_reader.h"

#include <algorithm>
#include <charconv>

#include "platform/utf.h"

namespace platform::testing {

namespace {

class Parser {
  public:
    // The parser keeps only a view, so the text must outlive it.
    explicit Parser(std::string_view text) : text_(text) {}

    // For example "1 2" reads 1, skips the blank, and fails with "text after the value at offset
    // 2".
    JsonValue Document() {
        JsonValue value = Value();
        SkipBlanks();
        if (at_ != text_.size()) {
            Fail("text after the value");
        }
        return value;
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw JsonError("JSON: " + what + " at offset " + std::to_string(at_));
    }

    // Only these four characters count as blanks, as in JSON.
    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    // Skips blanks first, so callers need not before looking for punctuation.
    bool Take(char expected) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == expected) {
            ++at_;
            return true;
        }
        return false;
    }

    void Expect(char expected) {
        if (!Take(expected)) {
            Fail(std::string("'") + expected + "' expected");
        }
    }

    // Does not look at what follows, so "trueX" takes "true" and the leftover "X" fails later in
    // the caller.
    bool TakeWord(std::string_view word) {
        if (text_.substr(at_, word.size()) == word) {
            at_ += word.size();
            return true;
        }
        return false;
    }

    JsonValue Value() {
        SkipBlanks();
        if (at_ == text_.size()) {
            Fail("value expected");
        }
        switch (text_[at_]) {
            case '{':
                return ObjectValue();
            case '[':
                return ArrayValue();
            case '"':
                return JsonValue(StringValue());
            // Anything else is tried as a word and then as a number, whose failure reports "value
            // expected".
            default:
                break;
        }
        if (TakeWord("true")) {
            return JsonValue(true);
        }
        if (TakeWord("false")) {
            return JsonValue(false);
        }
        if (TakeWord("null")) {
            return JsonValue();
        }
        return NumberValue();
    }

    // Members are kept in text order; a repeated name is kept twice and Find returns the first. A
    // trailing comma fails because StringValue then sees '}'.
    JsonValue ObjectValue() {
        Expect('{');
        JsonValue::Object members;
        if (Take('}')) {
            return JsonValue(std::move(members));
        }
        do {
            // StringValue does not skip blanks itself, unlike Take.
            SkipBlanks();
            std::string name = StringValue();
            Expect(':');
            members.emplace_back(std::move(name), Value());
        } while (Take(','));
        Expect('}');
        return JsonValue(std::move(members));
    }

    // "[1,]" fails: after the comma Value sees ']' and NumberValue reports "value expected".
    JsonValue ArrayValue() {
        Expect('[');
        JsonValue::Array items;
        if (Take(']')) {
            return JsonValue(std::move(items));
        }
        do {
            items.push_back(Value());
        } while (Take(','));
        Expect(']');
        return JsonValue(std::move(items));
    }

    // Whole numbers only: the driver writes no others.
    JsonValue NumberValue() {
        long long number = 0;
        const char* begin = text_.data() + at_;
        // from_chars takes a leading '-' but not '+'; a number beyond long long gives
        // result_out_of_range and fails too.
        const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), number);
        if (error != std::errc{}) {
            Fail("value expected");
        }
        at_ += static_cast<std::size_t>(end - begin);
        // "1.5" reads 1 and then fails here at the '.', instead of leaving ".5" for the caller.
        if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) {
            Fail("whole number expected");
        }
        return JsonValue(number);
    }

    char16_t HexUnit() {
        unsigned unit = 0;
        const char* begin = text_.data() + at_;
        const auto [end, error] =
            std::from_chars(begin, begin + std::min<std::size_t>(4, text_.size() - at_), unit, 16);
        if (error != std::errc{} || end != begin + 4) {
            Fail("four hex digits expected");
        }
        at_ += 4;
        return static_cast<char16_t>(unit);
    }

    // Escaped units are gathered until the run ends, so that a surrogate pair becomes one
    // character.
    std::string StringValue() {
        if (at_ == text_.size() || text_[at_] != '"') {
            Fail("string expected");
        }
        ++at_;
        std::string text;
        std::u16string escaped;
        const auto endEscapes = [&] {
            text += ToUtf8(escaped);
            escaped.clear();
        };
        for (;;) {
            if (at_ == text_.size()) {
                Fail("unterminated string");
            }
            const char c = text_[at_++];
            if (c == '"') {
                endEscapes();
                return text;
            }
            // Bytes from 0x80 up are copied unchanged, so UTF-8 in the text passes through as is.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("control character in a string");
            }
            if (c != '\\') {
                endEscapes();
                text += c;
                continue;
            }
            if (at_ == text_.size()) {
                Fail("unterminated string");
            }
            const char kind = text_[at_++];
            if (kind == 'u') {
                escaped += HexUnit();
                continue;
            }
            endEscapes();
            switch (kind) {
                case '"':
                case '\\':
                case '/':
                    text += kind;
                    break;
                case 'b':
                    text += '\b';
                    break;
                case 'f':
                    text += '\f';
                    break;
                case 'n':
                    text += '\n';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 't':
                    text += '\t';
                    break;
                default:
                    Fail("unknown escape");
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

[[noreturn]] void WrongKind(const char* wanted) {
    // No offset here: the value was already parsed and the error is in how it is used.
    throw JsonError(std::string("JSON: not ") + wanted);
}

}  // namespace

// Each accessor returns the held alternative or throws through WrongKind, which never returns.
bool JsonValue::Bool() const {
    if (const bool* value = std::get_if<bool>(&value_)) {
        return *value;
    }
    WrongKind("a boolean");
}

long long JsonValue::Number() const {
    if (const long long* value = std::get_if<long long>(&value_)) {
        return *value;
    }
    WrongKind("a number");
}

const std::string& JsonValue::String() const {
    if (const std::string* value = std::get_if<std::string>(&value_)) {
        return *value;
    }
    WrongKind("a string");
}

const JsonValue::Array& JsonValue::Items() const {
    if (const Array* value = std::get_if<Array>(&value_)) {
        return *value;
    }
    WrongKind("an array");
}

// Returns nullptr both for a value that is not an object and for a missing name, scanning members
// in order.
const JsonValue* JsonValue::Find(std::string_view name) const {
    const Object* members = std::get_if<Object>(&value_);
    if (members == nullptr) {
        return nullptr;
    }
    for (const auto& [memberName, value] : *members) {
        if (memberName == name) {
            return &value;
        }
    }
    return nullptr;
}

// Unlike Find, a missing member or a non-object throws.
const JsonValue& JsonValue::operator[](std::string_view name) const {
    if (const JsonValue* value = Find(name)) {
        return *value;
    }
    throw JsonError("JSON: no member \"" + std::string(name) + "\"");
}

JsonValue ParseJson(std::string_view text) {
    return Parser(text).Document();
}

}  // namespace platform::testing
