/*
 * Cuts one method out of a source file by scanning text, not by parsing the language. ReadMethod
 * strips the comments first, so that tokens and braces inside them are not seen, then finds the
 * token and counts braces from the next opening one to its match.
 */
#include "tools/e2e/SourceContractReader.h"

#include <fstream>
#include <sstream>

#include "tools/e2e/TestingErrors.h"

namespace Corvane::Testing {

std::string SourceContractReader::StripComments(std::string_view source) {
  enum class State { Normal, String, LineComment, BlockComment };
  State state = State::Normal;
  bool escaped = false;
  std::string out;
  out.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    const char next = i + 1 < source.size() ? source[i + 1] : '\0';
    switch (state) {
      case State::Normal:
        if (c == '"') {
          // String contents are copied unchanged, so "//" inside a literal does not start a
          // comment.
          out += c;
          state = State::String;
          escaped = false;
        } else if (c == '/' && next == '/') {
          state = State::LineComment;
          ++i;
        } else if (c == '/' && next == '*') {
          state = State::BlockComment;
          ++i;
        } else {
          out += c;
        }
        break;
      case State::String:
        out += c;
        if (c == '"' && !escaped) {
          state = State::Normal;
        } else {
          // A backslash that is itself escaped does not escape what follows, so in "a\\" the last
          // quote closes the string.
          escaped = c == '\\' && !escaped;
        }
        break;
      case State::LineComment:
        if (c == '\n') {
          out += c;
          state = State::Normal;
        }
        break;
      case State::BlockComment:
        if (c == '\n') {
          // Line breaks inside a block comment are kept, so the remaining code stays on its
          // original lines.
          out += c;
        } else if (c == '*' && next == '/') {
          state = State::Normal;
          ++i;
        }
        break;
    }
  }
  return out;
}

std::string SourceContractReader::ReadMethod(const std::string& path, std::string_view methodToken, int occurrence) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InvalidOperationError("Cannot read source file: " + path);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string source = StripComments(text.str());
  const std::string token(methodToken);
  std::size_t hit = source.find(token);
  // The occurrence counts from zero: 0 takes the first hit, 1 the next.
  for (int k = 0; k < occurrence && hit != std::string::npos; ++k) hit = source.find(token, hit + 1);
  if (hit == std::string::npos || token.empty()) throw InvalidOperationError("Missing method token: " + token);
  const std::size_t open = source.find('{', hit);
  if (open == std::string::npos) throw InvalidOperationError("Missing method body: " + token);
  int depth = 0;
  for (std::size_t i = open; i < source.size(); ++i) {
    if (source[i] == '{') {
      ++depth;
    } else if (source[i] == '}') {
      // The result runs from the token, not the brace, to the matching close. For "F() { if (a) {
      // b; } }" the depth goes 1, 2, 1, and the last brace ends it.
      if (depth == 1) return source.substr(hit, i - hit + 1);
      --depth;
    }
  }
  throw InvalidOperationError("Unterminated method body: " + token);
}

}  // namespace Corvane::Testing
