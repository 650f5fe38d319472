// nuv [--headless] [--device-root DIR] [--vga] [--scale N] [--trace] [--script FILE]
//     [--screenshot FILE] [--account UIN@HOST:PORT]
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::runtime {

struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> deviceRoot;
    bool vga = false;
    int scale = 1;
    bool trace = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    // The ICQ account for this run, handed to the program on its command line. No password
    // is ever taken here.
    std::optional<std::string> account;
    bool help = false;
};

inline constexpr char kUsage[] =
    "usage: nuv [--headless] [--device-root DIR] [--vga] [--scale N] [--trace] "
    "[--script FILE] [--screenshot FILE] [--account UIN@HOST:PORT]";

// On a bad command line returns nullopt and sets `error` to one line.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments,
                                        std::string& error);

}  // namespace platform::runtime
