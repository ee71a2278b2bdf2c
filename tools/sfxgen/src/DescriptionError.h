#pragma once

#include <stdexcept>

namespace tw::sfxgen {

// Raised for a description that cannot be rendered; the message names file and line.
class DescriptionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tw::sfxgen
