// Wraps PCRE2 for searching, replacing and splitting UTF-8 text. The constructor compiles the
// pattern once; each operation first passes its input through Checked, then allocates its own
// match data. ForEachMatch drives the operations that need every match, and Search leaves the
// offsets of the latest match in that match data. All positions are byte offsets into the checked
// text. The code unit width must be defined before pcre2.h is included, as it selects the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "core/utils/Regex.h"

#include <pcre2.h>

#include <stdexcept>

#include "core/utils/Utf8.h"

namespace KDR {

// Owns the compiled pattern. Freeing a null code does nothing, so destruction also works when
// compilation failed.
struct Regex::Impl {
  pcre2_code* code = nullptr;
  ~Impl() { pcre2_code_free(code); }
};

namespace {
// Owns a match block sized for the pattern's groups. Copying is disabled because two owners would
// free the same block.
struct MatchData {
  explicit MatchData(const pcre2_code* code) : md(pcre2_match_data_create_from_pattern(code, nullptr)) {
    if (!md) throw std::bad_alloc();
  }
  ~MatchData() { pcre2_match_data_free(md); }
  MatchData(const MatchData&) = delete;
  MatchData& operator=(const MatchData&) = delete;
  pcre2_match_data* md;
};

// Runs one search; false when nothing matches from `start` on.
bool Search(const pcre2_code* code, std::string_view text, std::size_t start, MatchData& data) {
  // The UTF check is skipped, so the text must already be valid UTF-8 and start must fall on a
  // character boundary; otherwise PCRE2's behaviour is undefined.
  int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, PCRE2_NO_UTF_CHECK, data.md,
                       nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  // Other negative codes are real failures, such as a match limit being reached, and must not pass
  // for "no match".
  if (rc < 0) throw std::runtime_error("regular expression match failed");
  return true;
}

// Call only after a successful Search. The offsets come in begin and end pairs, with pair 0 for
// the whole match: "a(b)?c" on "xac" gives index 1 and length 2, and group 1, which took no part,
// keeps its default entry.
Regex::Match ToMatch(const pcre2_code* code, std::string_view text, MatchData& data) {
  Regex::Match m;
  PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.md);
  uint32_t count = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &count);
  m.success = true;
  m.index = ov[0];
  m.length = ov[1] - ov[0];
  m.value = std::string(text.substr(m.index, m.length));
  m.groups.resize(count + 1);
  for (uint32_t g = 0; g <= count; ++g) {
    if (ov[2 * g] == PCRE2_UNSET) continue;
    auto& grp = m.groups[g];
    grp.success = true;
    grp.index = ov[2 * g];
    grp.length = ov[2 * g + 1] - ov[2 * g];
    grp.value = std::string(text.substr(grp.index, grp.length));
  }
  return m;
}

std::size_t NextCodePoint(std::string_view text, std::size_t pos) {
  // At the end of the text this steps past it, which ends the loop in ForEachMatch.
  if (pos >= text.size()) return pos + 1;
  Utf8::Next(text, pos);
  return pos;
}

// Calls fn(ovector) for every match, left to right; an empty match moves the search on by one
// character.
template <class Fn>
void ForEachMatch(const pcre2_code* code, std::string_view text, MatchData& data, Fn fn) {
  std::size_t start = 0;
  // A start equal to the size is still searched, so an empty match at the end is found. "a*" on
  // "ba" matches empty at 0, "a" at 1 and empty at 2; the next start, 3, ends the loop.
  while (start <= text.size() && Search(code, text, start, data)) {
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.md);
    // Copied before fn runs. fn itself must read what it needs from data at once, since the next
    // Search overwrites the offsets.
    std::size_t b = ov[0], e = ov[1];
    fn();
    start = e > b ? e : NextCodePoint(text, e);
  }
}

// The input as PCRE2 may read it: itself when well-formed, else a repaired copy.
std::string_view Checked(std::string_view input, std::string& repaired) {
  if (Utf8::IsValid(input)) return input;
  repaired = Utf8::Sanitize(input);
  return repaired;
}
}  // namespace

Regex::Regex(std::string_view pattern, uint32_t options) : impl_(std::make_unique<Impl>()) {
  // Patterns are read as UTF-8, and classes such as \w and \d follow Unicode properties rather
  // than ASCII.
  uint32_t flags = PCRE2_UTF | PCRE2_UCP;
  if (options & kIgnoreCase) flags |= PCRE2_CASELESS;
  if (options & kMultiline) flags |= PCRE2_MULTILINE;
  if (options & kExplicitCapture) flags |= PCRE2_NO_AUTO_CAPTURE;
  if (options & kSingleline) flags |= PCRE2_DOTALL;
  int err = 0;
  PCRE2_SIZE offset = 0;
  impl_->code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &err, &offset, nullptr);
  if (!impl_->code) {
    PCRE2_UCHAR msg[256];
    pcre2_get_error_message(err, msg, sizeof msg);
    throw std::invalid_argument("bad regular expression at " + std::to_string(offset) + ": " +
                                reinterpret_cast<const char*>(msg));
  }
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::IsMatch(std::string_view input) const {
  std::string repaired;
  std::string_view text = Checked(input, repaired);
  MatchData data(impl_->code);
  return Search(impl_->code, text, 0, data);
}

Regex::Match Regex::FindFirst(std::string_view input, std::size_t start) const {
  std::string repaired;
  std::string_view text = Checked(input, repaired);
  // A start past the end gives a default Match; one exactly at the end may still match empty.
  if (start > text.size()) return {};
  MatchData data(impl_->code);
  if (!Search(impl_->code, text, start, data)) return {};
  return ToMatch(impl_->code, text, data);
}

std::vector<Regex::Match> Regex::FindAll(std::string_view input) const {
  std::string repaired;
  std::string_view text = Checked(input, repaired);
  MatchData data(impl_->code);
  std::vector<Match> out;
  ForEachMatch(impl_->code, text, data, [&] { out.push_back(ToMatch(impl_->code, text, data)); });
  return out;
}

// The replacement is inserted literally, so "$1" is not expanded. Each match copies the text since
// the previous one and then the replacement: "\d+" with "#" turns "a1b22" into "a#b#".
std::string Regex::Replace(std::string_view input, std::string_view replacement) const {
  std::string repaired;
  std::string_view text = Checked(input, repaired);
  MatchData data(impl_->code);
  std::string out;
  out.reserve(text.size());
  std::size_t prev = 0;
  ForEachMatch(impl_->code, text, data, [&] {
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.md);
    out.append(text.substr(prev, ov[0] - prev));
    out.append(replacement);
    prev = ov[1];
  });
  out.append(text.substr(prev));
  return out;
}

// Captured groups that took part are inserted between the pieces: splitting "a-b" by "(-)" gives
// "a", "-", "b", and by "-" only "a", "b". Without a match the whole text is the one piece.
std::vector<std::string> Regex::Split(std::string_view input) const {
  std::string repaired;
  std::string_view text = Checked(input, repaired);
  MatchData data(impl_->code);
  uint32_t count = 0;
  pcre2_pattern_info(impl_->code, PCRE2_INFO_CAPTURECOUNT, &count);
  std::vector<std::string> out;
  std::size_t prev = 0;
  ForEachMatch(impl_->code, text, data, [&] {
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.md);
    out.emplace_back(text.substr(prev, ov[0] - prev));
    for (uint32_t g = 1; g <= count; ++g)
      if (ov[2 * g] != PCRE2_UNSET) out.emplace_back(text.substr(ov[2 * g], ov[2 * g + 1] - ov[2 * g]));
    prev = ov[1];
  });
  out.emplace_back(text.substr(prev));
  return out;
}

}  // namespace KDR
