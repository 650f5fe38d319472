// Fixed-width numbers in byte buffers. Both widths are big-endian, the order of every
// number in the settings and history files.
#pragma once

#include "win32/types.h"

class CBuffer {
  public:
    static void Pack32(BYTE* out, DWORD value) {
        out[0] = static_cast<BYTE>(value >> 24);
        out[1] = static_cast<BYTE>(value >> 16);
        out[2] = static_cast<BYTE>(value >> 8);
        out[3] = static_cast<BYTE>(value);
    }
    static DWORD Unpack32(const BYTE* in) {
        return (static_cast<DWORD>(in[0]) << 24) | (static_cast<DWORD>(in[1]) << 16) |
               (static_cast<DWORD>(in[2]) << 8) | static_cast<DWORD>(in[3]);
    }
    static void Pack16(BYTE* out, WORD value) {
        out[0] = static_cast<BYTE>(value >> 8);
        out[1] = static_cast<BYTE>(value);
    }
    static WORD Unpack16(const BYTE* in) {
        return static_cast<WORD>((static_cast<unsigned>(in[0]) << 8) | in[1]);
    }
};
