// The text of a single-line edit control with its caret and selection, and what typing,
// deleting and moving do to them. Kept apart from the window so the rules can be tested
// on their own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace platform::dialog {

// The most characters an edit holds unless EM_LIMITTEXT says otherwise.
inline constexpr std::size_t kDefaultEditLimit = 0x7FFFFFFE;

struct EditRules {
    bool digitsOnly = false;  // ES_NUMBER
    bool upperCase = false;   // ES_UPPERCASE
    bool lowerCase = false;   // ES_LOWERCASE
    std::size_t limit = kDefaultEditLimit;
};

enum class EditResult {
    Changed,
    Unchanged,  // nothing to do (a backspace at the start ...)
    Refused,    // not allowed here (a letter in a number field)
    Full,       // the limit leaves no room
};

class EditModel {
  public:
    const std::u16string& Text() const { return text_; }
    std::size_t Caret() const { return caret_; }
    // Start and end, in order.
    std::pair<std::size_t, std::size_t> Selection() const;

    // The whole text replaced; the caret goes to its start, as after WM_SETTEXT.
    void SetText(std::u16string_view text);
    // A typed character replaces the selection.
    EditResult Type(char16_t character, const EditRules& rules);
    // Text put in place of the selection, cut to the limit (EM_REPLACESEL).
    EditResult Replace(std::u16string_view text, const EditRules& rules);
    EditResult Backspace();
    EditResult Delete();

    // The caret moves `step` characters (negative: left); with `extend` the selection
    // grows from where it was anchored, otherwise it collapses.
    void Move(long step, bool extend);
    void Home(bool extend);
    void End(bool extend);
    // EM_SETSEL: -1 as `end` is the end of the text; -1 as `start` removes the selection.
    void Select(long start, long end);

  private:
    void MoveTo(std::size_t position, bool extend);
    void EraseSelection();

    std::u16string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;  // the other end of the selection
};

}  // namespace platform::dialog
