/*
 * Turns the program's argument vector into Options in one pass. Flags set booleans, and options
 * that take a value consume the next argument, which must be present and not empty. --scale and
 * --account values are also checked. The first problem ends the parse with nullopt and a one-line
 * message in `error`. When an option repeats, the last value wins.
 */
#include "runtime/command_line.h"

#include <algorithm>
#include <charconv>

#include "platform/host_port.h"

namespace platform::runtime {

namespace {

constexpr int kMaxScale = 8;

// from_chars must consume the whole text, so "2x", " 3" and "" are rejected, and so are 0 and
// anything above kMaxScale; "4" gives 4.
std::optional<int> ParseScale(const std::string& text) {
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > kMaxScale) {
        return std::nullopt;
    }
    return value;
}

// "UIN@HOST:PORT": a UIN of digits and a server with its port.
bool IsAccountArgument(std::string_view text) {
    // Splits at the first '@'. An '@' at the start means an empty UIN, which is rejected.
    const auto at = text.find('@');
    if (at == std::string_view::npos || at == 0) {
        return false;
    }
    const std::string_view uin = text.substr(0, at);
    return std::all_of(uin.begin(), uin.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           inet::ParseHostPort(text.substr(at + 1), std::nullopt).has_value();
}

}  // namespace

std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments,
                                        std::string& error) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Deciding up front which options take a value lets one check cover a missing or empty
        // value for all of them, including when the option is the last argument.
        const bool takesValue = option == "--device-root" || option == "--scale" ||
                                option == "--script" || option == "--screenshot" ||
                                option == "--account";
        // An empty value names nothing: "--device-root ''" must not become the current
        // folder or a failure deep inside the start-up.
        if (takesValue && (i + 1 == arguments.size() || arguments[i + 1].empty())) {
            error = option + " needs a value";
            return std::nullopt;
        }
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--vga") {
            options.vga = true;
        } else if (option == "--trace") {
            options.trace = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--device-root") {
            // The pre-increment moves past the value so the loop does not read it as an option.
            // The value is not checked further, so "--script --vga" takes "--vga" as the file
            // name.
            options.deviceRoot = arguments[++i];
        } else if (option == "--script") {
            options.script = arguments[++i];
        } else if (option == "--screenshot") {
            options.screenshot = arguments[++i];
        } else if (option == "--account") {
            if (!IsAccountArgument(arguments[++i])) {
                // `i` already points at the value here.
                error = "--account needs UIN@HOST:PORT, not '" + arguments[i] + "'";
                return std::nullopt;
            }
            options.account = arguments[i];
        } else if (option == "--scale") {
            const auto scale = ParseScale(arguments[++i]);
            if (!scale) {
                error = "--scale needs a whole number from 1 to " + std::to_string(kMaxScale) +
                        ", not '" + arguments[i] + "'";
                return std::nullopt;
            }
            options.scale = *scale;
        } else {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace platform::runtime
