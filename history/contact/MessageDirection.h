// Whether the user received a message from a contact or sent it to one.
#pragma once

#include <cstdint>

// One byte: a conversation keeps it with each of its messages.
enum class MessageDirection : std::uint8_t { Received, Sent };
