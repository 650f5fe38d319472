// A compile-time check for visitors of a variant: each of its kinds has a handler.
#pragma once

#include <type_traits>
#include <variant>

namespace protocol {

template <typename Visitor, typename Variant>
struct HandlesEveryKind;

template <typename Visitor, typename... Kinds>
struct HandlesEveryKind<Visitor, std::variant<Kinds...>>
    : std::bool_constant<(std::is_invocable_v<Visitor, const Kinds&> && ...)> {};

template <typename Visitor, typename Variant>
inline constexpr bool kHandlesEveryKind = HandlesEveryKind<Visitor, Variant>::value;

}  // namespace protocol
