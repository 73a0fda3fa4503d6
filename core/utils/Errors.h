#pragma once
// Failures that the game's utilities raise where the platform would: a text that is not in the
// expected form, and an integer division by zero.
#include <stdexcept>

namespace KDR {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DivideByZeroError : public std::domain_error {
 public:
  DivideByZeroError() : std::domain_error("Attempted to divide by zero.") {}
};

}  // namespace KDR
