// A small streaming JSON writer for the driver's dumps: objects, arrays, strings, numbers
// and booleans, commas placed automatically.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::automation {

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // Inside an object: the next value's name.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view utf8);
    JsonWriter& String(std::u16string_view text);
    JsonWriter& Number(long long value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    const std::string& Text() const& { return text_; }
    // The text itself, without a copy, when the writer is done.
    std::string Text() && { return std::move(text_); }

  private:
    void BeforeValue();
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);

    std::string text_;
    std::vector<bool> first_;  // per open container: no element written yet
    bool afterKey_ = false;
};

}  // namespace platform::automation
