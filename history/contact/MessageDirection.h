// Whether the user received a message from a contact or sent it to one.
#pragma once

enum class MessageDirection { Received, Sent };
