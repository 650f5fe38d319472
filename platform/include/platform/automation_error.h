// The one error type of the automation layer: a bad script line, a failed expectation or a
// driver action that cannot be done (no message box to answer, unknown key name...).
#pragma once

#include <stdexcept>
#include <string>

namespace platform::automation {

class AutomationError : public std::runtime_error {
  public:
    explicit AutomationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform::automation
