// The incoming-message chime: two soft bell notes a fifth apart.
#pragma once

#include <cstdint>
#include <vector>

namespace nuv::tools {

constexpr int kChimeSampleRate = 22050;
std::vector<std::int16_t> MakeChime();

}  // namespace nuv::tools
