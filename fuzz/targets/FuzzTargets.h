// The fuzz targets: each takes one input and returns 0, as LLVMFuzzerTestOneInput does.
// They run under libFuzzer (fuzz/) and over their seed corpus in the ordinary tests.
// The file targets expect a device root whose program folder holds a "History" folder.
#pragma once

#include <cstddef>
#include <cstdint>

// CTLVCol::Unpack of the input; what it parsed must serialise back to the same bytes.
int FuzzTlvUnpack(const std::uint8_t* data, std::size_t size);
// The input as the settings file: LoadSettings, the getters, then a save and a reload
// that must give the same collection.
int FuzzLoadSettings(const std::uint8_t* data, std::size_t size);
// The input as a history file: LoadHistory, then an append and another load.
int FuzzLoadHistory(const std::uint8_t* data, std::size_t size);
// The input as a history file the viewer shows: every message's outline and the message.
int FuzzShowHistory(const std::uint8_t* data, std::size_t size);
// The input as a GIF file: CGIFImage::Load, then the first and last frames drawn.
int FuzzLoadGif(const std::uint8_t* data, std::size_t size);
// The input as what an OSCAR server sends: every command parser on it, then the bytes of a
// signing-on session's connection and of a signed-on one.
int FuzzOscarStream(const std::uint8_t* data, std::size_t size);
