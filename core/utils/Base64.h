#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <string>
#include <string_view>

namespace KDR::Base64 {

std::string Encode(std::string_view bytes);
// Blanks, tabs and line ends are skipped; false for any other character outside the alphabet, a
// length that is not a multiple of four, or misplaced padding.
bool TryDecode(std::string_view text, std::string& bytes);

}  // namespace KDR::Base64
