#pragma once
// The three ways a check of the test-support library fails. Tests tell them apart by type; the
// two argument errors also name the argument.
#include <stdexcept>
#include <string>

namespace Corvane::Testing {

// The checked thing is in the wrong state.
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class InvalidArgumentError : public std::invalid_argument {
 public:
  InvalidArgumentError(const std::string& message, std::string paramName)
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// A required object is absent.
class MissingArgumentError : public InvalidArgumentError {
 public:
  explicit MissingArgumentError(std::string paramName)
      : InvalidArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

}  // namespace Corvane::Testing
