/*
 * Writes a fuzz input over a device file, returning false if opening, writing or closing fails.
 */
#include "FuzzFileInput.h"

#include "FileHandle.h"

bool WriteFuzzInput(LPCWSTR path, const std::uint8_t* data, std::size_t size) {
    FileHandle file = FileHandle::Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    return file.IsOpen() && file.WriteAll(data, static_cast<DWORD>(size)) && file.Close();
}
