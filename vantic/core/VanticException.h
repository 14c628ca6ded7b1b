#pragma once
// The library's one exception type: thrown only for missing configuration.
#include <stdexcept>
#include <string>

namespace Vantic {

class VanticException : public std::runtime_error {
 public:
  explicit VanticException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Vantic
