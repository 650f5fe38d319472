/*
 * Applies edits to a UTF-16 string with a caret and an anchor; the selection is the range between
 * them. Typed characters go through Replace, which applies the limit and the case rules. Backspace
 * and Delete widen an empty selection by one character and then erase it, and the move methods
 * share MoveTo's clamping.
 */
#include "dialog/edit_model.h"

#include <algorithm>

namespace platform::dialog {

namespace {

char16_t Cased(char16_t c, const EditRules& rules) {
    // Only ASCII letters change case; all other characters pass through as they are.
    if (rules.upperCase && c >= u'a' && c <= u'z') {
        return static_cast<char16_t>(c - u'a' + u'A');
    }
    if (rules.lowerCase && c >= u'A' && c <= u'Z') {
        return static_cast<char16_t>(c - u'A' + u'a');
    }
    return c;
}

}  // namespace

std::pair<std::size_t, std::size_t> EditModel::Selection() const {
    return {std::min(caret_, anchor_), std::max(caret_, anchor_)};
}

void EditModel::SetText(std::u16string_view text) {
    text_ = text;
    caret_ = anchor_ = 0;
}

void EditModel::EraseSelection() {
    const auto [start, end] = Selection();
    text_.erase(start, end - start);
    caret_ = anchor_ = start;
}

EditResult EditModel::Type(char16_t character, const EditRules& rules) {
    if (rules.digitsOnly && (character < u'0' || character > u'9')) {
        return EditResult::Refused;
    }
    return Replace(std::u16string_view(&character, 1), rules);
}

EditResult EditModel::Replace(std::u16string_view text, const EditRules& rules) {
    const auto [start, end] = Selection();
    // `kept` is what remains once the selection goes. With limit 5 and "abcd" with "bc" selected,
    // kept is 2 and room is 3, so replacing with "wxyz" inserts "wxy" and returns Full.
    const std::size_t kept = text_.size() - (end - start);
    const std::size_t room = rules.limit > kept ? rules.limit - kept : 0;
    if (room == 0 && !text.empty()) {
        return EditResult::Full;
    }
    std::u16string inserted(text.substr(0, room));
    std::transform(inserted.begin(), inserted.end(), inserted.begin(),
                   [&rules](char16_t c) { return Cased(c, rules); });
    // An empty replacement over an empty selection changes nothing; over a selection, it erases
    // the selection and reports Changed.
    if (inserted.empty() && start == end) {
        return EditResult::Unchanged;
    }
    EraseSelection();
    text_.insert(caret_, inserted);
    caret_ = anchor_ = caret_ + inserted.size();
    return inserted.size() < text.size() ? EditResult::Full : EditResult::Changed;
}

EditResult EditModel::Backspace() {
    if (caret_ == anchor_) {
        if (caret_ == 0) {
            return EditResult::Unchanged;
        }
        // Moving the anchor one left makes EraseSelection remove the character before the caret.
        anchor_ = caret_ - 1;
    }
    EraseSelection();
    return EditResult::Changed;
}

EditResult EditModel::Delete() {
    if (caret_ == anchor_) {
        if (caret_ == text_.size()) {
            return EditResult::Unchanged;
        }
        anchor_ = caret_ + 1;
    }
    EraseSelection();
    return EditResult::Changed;
}

void EditModel::MoveTo(std::size_t position, bool extend) {
    caret_ = std::min(position, text_.size());
    if (!extend) {
        anchor_ = caret_;
    }
}

void EditModel::Move(long step, bool extend) {
    if (!extend && caret_ != anchor_) {
        // A selection collapses to the side the caret moves to.
        const auto [start, end] = Selection();
        // Collapsing ignores the step size: the caret lands on the selection's edge and moves no
        // further.
        MoveTo(step < 0 ? start : end, false);
        return;
    }
    const long target = static_cast<long>(caret_) + step;
    // The left end is clamped at 0 here; MoveTo clamps the right end at the text size.
    MoveTo(static_cast<std::size_t>(std::max(0L, target)), extend);
}

void EditModel::Home(bool extend) {
    MoveTo(0, extend);
}

void EditModel::End(bool extend) {
    MoveTo(text_.size(), extend);
}

void EditModel::Select(long start, long end) {
    // A negative start keeps the caret and drops only the anchor.
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    const std::size_t size = text_.size();
    anchor_ = std::min(static_cast<std::size_t>(start), size);
    caret_ = end < 0 ? size : std::min(static_cast<std::size_t>(end), size);
}

}  // namespace platform::dialog
