// A small JSON reader for tests, the counterpart of the automation driver's writer: objects,
// arrays, strings (escapes decoded, the text kept as UTF-8), whole numbers, booleans and
// null. Tests read what the program wrote through it instead of searching its text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::testing {

// Malformed text, or a value read as what it is not; says where.
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class JsonValue {
  public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;  // null
    explicit JsonValue(bool value) : value_(value) {}
    explicit JsonValue(long long value) : value_(value) {}
    explicit JsonValue(std::string value) : value_(std::move(value)) {}
    explicit JsonValue(Array value) : value_(std::move(value)) {}
    explicit JsonValue(Object value) : value_(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    // Each throws JsonError when the value is of another kind.
    bool Bool() const;
    long long Number() const;
    const std::string& String() const;
    const Array& Items() const;
    // The member `name` of an object; throws JsonError when there is none.
    const JsonValue& operator[](std::string_view name) const;
    // The member `name` of an object, or nullptr.
    const JsonValue* Find(std::string_view name) const;

  private:
    std::variant<std::monostate, bool, long long, std::string, Array, Object> value_;
};

// The one value `text` holds, with nothing but white space around it.
JsonValue ParseJson(std::string_view text);

}  // namespace platform::testing
