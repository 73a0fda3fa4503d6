#pragma once
// Regular expressions with look-behind, lazy quantifiers and explicit captures (PCRE2), with the
// semantics the game's texts were written for: UTF-8 texts, "\s" and "\d" on Unicode classes, "$"
// also before one final line feed, and splitting that keeps captured text. Compiled once, then
// shared read-only by any thread. Replacement texts are literal ("$1" is not expanded).
//
// Positions are byte offsets into the UTF-8 text. A text with invalid UTF-8 is matched as if each
// bad sequence were U+FFFD; positions then refer to that repaired text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KDR {

class Regex {
 public:
  enum Options : uint32_t {
    kNone = 0,
    kIgnoreCase = 1u << 0,
    kMultiline = 1u << 1,        // ^ and $ at every line
    kExplicitCapture = 1u << 2,  // only named groups capture
    kSingleline = 1u << 3,       // "." also matches a line feed
  };

  struct Group {
    bool success = false;
    std::size_t index = 0;
    std::size_t length = 0;
    std::string value;
  };
  struct Match {
    bool success = false;
    std::size_t index = 0;
    std::size_t length = 0;
    std::string value;
    std::vector<Group> groups;  // groups[0] is the whole match
  };

  // Throws std::invalid_argument for a pattern that does not compile.
  explicit Regex(std::string_view pattern, uint32_t options = kNone);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  bool IsMatch(std::string_view input) const;
  // The first match at or after byte `start`.
  Match FindFirst(std::string_view input, std::size_t start = 0) const;
  // Every match, left to right, without overlaps; after an empty match the search resumes one
  // character later.
  std::vector<Match> FindAll(std::string_view input) const;
  std::string Replace(std::string_view input, std::string_view replacement) const;
  // The pieces between the matches, empty ones included; the text of every group that took part
  // in a match is inserted after the piece before it. No match gives the whole input.
  std::vector<std::string> Split(std::string_view input) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace KDR
