/*
 * Maps the names that scripts use for keys and message-box answers to virtual-key codes and dialog
 * ids by searching two small fixed tables. Only an exact, case-sensitive match counts, and any
 * other name gives nullopt.
 */
#include "input_names.h"

#include <array>
#include <utility>

#include "win32/user.h"

namespace platform::automation {

namespace {

// Scans the table in order and returns the value of the first pair whose key equals name, or
// nullopt when no key does.
template <typename Value, std::size_t N>
std::optional<Value> Find(const std::array<std::pair<std::string_view, Value>, N>& table,
                          std::string_view name) {
    for (const auto& [key, value] : table) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, int>, 8> kKeys{{
    {"up", VK_TUP},
    {"down", VK_TDOWN},
    {"left", VK_TLEFT},
    {"right", VK_TRIGHT},
    {"enter", VK_TACTION},
    {"back", VK_TBACK},
    {"soft1", VK_TSOFT1},
    {"soft2", VK_TSOFT2},
}};

constexpr std::array<std::pair<std::string_view, int>, 4> kAnswers{{
    {"ok", IDOK},
    {"yes", IDYES},
    {"no", IDNO},
    {"cancel", IDCANCEL},
}};

}  // namespace

std::optional<UINT> VirtualKeyByName(std::string_view name) {
    const auto key = Find(kKeys, name);
    return key ? std::optional<UINT>(static_cast<UINT>(*key)) : std::nullopt;
}

std::optional<int> AnswerIdByName(std::string_view name) {
    return Find(kAnswers, name);
}

}  // namespace platform::automation
