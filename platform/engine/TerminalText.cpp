#include "platform/engine/TerminalText.h"

#include <array>

namespace platform {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

// The inside of <...>: a tag of rich text, opening (with a value for those that take one) or closing.
bool IsRichTextTag(std::string_view inside) {
  static constexpr std::array<std::string_view, 6> plain = {"b", "i", "u", "s", "sup", "sub"};
  static constexpr std::array<std::string_view, 4> valued = {"color", "size", "mark", "alpha"};
  const bool closing = !inside.empty() && inside.front() == '/';
  if (closing) inside.remove_prefix(1);
  const std::size_t equals = inside.find('=');
  const std::string_view name = inside.substr(0, equals);
  if (name.empty()) return false;
  for (std::string_view tag : valued)
    if (SameLetters(name, tag)) return closing ? equals == std::string_view::npos : equals != std::string_view::npos;
  for (std::string_view tag : plain)
    if (SameLetters(name, tag)) return equals == std::string_view::npos;
  return false;
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<')
      if (const std::size_t end = text.find('>', i + 1);
          end != std::string_view::npos && IsRichTextTag(text.substr(i + 1, end - i - 1))) {
        i = end + 1;
        continue;
      }
    out += text[i++];
  }
  return out;
}

}  // namespace platform
