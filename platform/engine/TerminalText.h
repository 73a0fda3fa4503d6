#pragma once
// What the console writes to the terminal: the windows' rich-text tags that some lines carry (a
// colour, bold, a size) would show as they are there, so they are left out. The listeners get the
// line as it was written.
#include <string>
#include <string_view>

namespace platform {

// `text` without its rich-text tags (<color=...>, </color>, <b>, <i>, <u>, <s>, <size=...>, <sup>,
// <sub>, <mark=...>, <alpha=...> and their ends, in any case); anything else in angle brackets stays.
std::string TerminalText(std::string_view text);

}  // namespace platform
