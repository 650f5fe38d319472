// One character of UTF-8 read where it lies, for readers that walk message texts byte by
// byte without decoding them whole.
#pragma once

#include <cstddef>
#include <span>
#include <utility>

#include "win32/types.h"

// The code point of the valid multi-byte sequence at `at` and its length; a length of 0
// for anything else (an ASCII byte, a byte that does not start a valid sequence, an
// overlong form, a surrogate, a sequence cut at the end).
std::pair<char32_t, std::size_t> DecodeUtf8Sequence(std::span<const BYTE> utf8, std::size_t at);
