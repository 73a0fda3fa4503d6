#pragma once
// Texts that reach a log line: player and character names among them come from outside, so a
// line break or another control character in them is written escaped ("\n", "\r", "\t", "\x1B")
// and can never forge or split a line. Escaping an escaped text changes nothing.
#include <string>
#include <string_view>

namespace KDR::Log {

std::string EscapeControlCharacters(std::string_view text);
// True when the text holds nothing to escape.
bool IsPrintableLogText(std::string_view text);

}  // namespace KDR::Log
