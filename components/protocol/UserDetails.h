// What an ICQ account tells about its owner: held by the server, shown to everybody who
// asks, and changed by the owner alone.
#pragma once

#include <cstdint>
#include <string>

namespace protocol {

enum class Gender : std::uint8_t {
    Unknown,
    Female,
    Male,
};

struct UserDetails {
    std::u16string nickname;
    std::u16string firstName;
    std::u16string lastName;
    std::u16string email;
    std::u16string city;
    std::u16string state;
    std::u16string homepage;
    std::u16string about;  // may hold line breaks
    Gender gender = Gender::Unknown;
    std::uint16_t birthYear = 0;  // 0: not told, as are the month and day
    std::uint8_t birthMonth = 0;
    std::uint8_t birthDay = 0;

    bool operator==(const UserDetails&) const = default;
};

// The longest field that is shown or stored, in UTF-16 units: the server's record may be
// longer, but a small screen has no use for more.
inline constexpr std::size_t kMaxDetailsFieldUnits = 100;
inline constexpr std::size_t kMaxAboutUnits = 1000;

}  // namespace protocol
