/*
 * Finds control bytes in log text and rewrites them as visible escapes, working byte by byte.
 */
#include "core/log/LogText.h"

namespace KDR::Log {

namespace {

// Bytes from 0x80 up pass, so UTF-8 names stay intact. The parameter is unsigned because a
// negative char would count as below 0x20.
bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

bool IsPrintableLogText(std::string_view text) {
  for (const char c : text)
    if (IsControlByte(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string EscapeControlCharacters(std::string_view text) {
  if (IsPrintableLogText(text)) return std::string(text);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() + 8);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!IsControlByte(c)) {
      out += ch;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      // High digit first: 0x1B gives 1 and then 11, written as "\x1B".
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace KDR::Log
