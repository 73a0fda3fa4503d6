#pragma once
// Lets a test assert on the text of a method in the source code (a guard is there, a call stays in
// a method), with the comments left out.
#include <string>
#include <string_view>

namespace Corvane::Testing {

class SourceContractReader {
 public:
  // The text from the `occurrence`-th hit of `methodToken` (0 for the first; overlapping hits count)
  // through the closing brace of the body that follows. Fails with InvalidOperationError when the
  // token, the body or its end is missing.
  static std::string ReadMethod(const std::string& path, std::string_view methodToken, int occurrence);
  // Comments removed; the line feeds inside them kept, so line numbers survive.
  static std::string StripComments(std::string_view source);
};

}  // namespace Corvane::Testing
