#include "social/chat/BadWordFilter.h"

#include <exception>

#include "core/log/BattleManagerLog.h"
#include "core/utils/Culture.h"
#include "core/utils/Regex.h"
#include "core/utils/Utf8.h"
#include "platform/media/Resources.h"

using KDR::DataModels::BaseModels::GameLogType;

namespace {

// PCRE2's own \b takes every number but no mark as a word character, so the boundary is spelled
// out over the Unicode word characters.
constexpr std::string_view kWordCharacter = R"([\p{L}\p{M}\p{Nd}\p{Pc}])";

std::string WordBoundaryPattern() {
  const std::string w(kWordCharacter);
  return "(?:(?<=" + w + ")(?!" + w + ")|(?<!" + w + ")(?=" + w + "))";
}

// The word as literal text: every ASCII character other than a letter or digit is escaped (an
// escaped punctuation character always stands for itself).
void AppendLiteralWord(std::string& pattern, std::string_view word) {
  for (char c : word) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = u >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!plain) pattern += '\\';
    pattern += c;
  }
}

}  // namespace

BadWordFilter::BadWordFilter() = default;
BadWordFilter::~BadWordFilter() = default;
BadWordFilter::BadWordFilter(BadWordFilter&&) noexcept = default;
BadWordFilter& BadWordFilter::operator=(BadWordFilter&&) noexcept = default;

void BadWordFilter::Load() {
  LoadBannedWordsFromFile();
  BuildRegexCache();
}

void BadWordFilter::LoadBannedWordsFromFile() {
  bannedWords.clear();
  try {
    const auto text = platform::Resources::LoadText(kResourceName);
    if (!text) return;
    std::size_t start = 0;
    while (start <= text->size()) {
      std::size_t end = text->find_first_of("\r\n", start);
      if (end == std::string::npos) end = text->size();
      const std::string_view line = KDR::Culture::Trim(std::string_view(*text).substr(start, end - start));
      if (!line.empty()) bannedWords.emplace_back(line);
      start = end + 1;
    }
  } catch (const std::exception& e) {
    BattleManagerLog::Log(GameLogType::Debug, std::string("Load banned words from Resources: ") + e.what());
  }
}

void BadWordFilter::BuildRegexCache() {
  bannedWordsRegex_.reset();
  // One boundary before and after the alternation matches as one pair around each word would: the
  // words are tried in list order at each place either way.
  std::string alternatives;
  for (const std::string& word : bannedWords) {
    if (KDR::Culture::Trim(word).empty()) continue;
    if (!alternatives.empty()) alternatives += '|';
    AppendLiteralWord(alternatives, KDR::Utf8::Sanitize(word));
  }
  if (alternatives.empty()) return;
  const std::string boundary = WordBoundaryPattern();
  try {
    bannedWordsRegex_ =
        std::make_unique<KDR::Regex>(boundary + "(?:" + alternatives + ")" + boundary, KDR::Regex::kIgnoreCase);
  } catch (const std::exception& e) {
    BattleManagerLog::Log(GameLogType::Error,
                          std::string("[BadWordFilter] The word list does not compile: ") + e.what());
  }
}

bool BadWordFilter::DetectContainsBadWord(std::string_view input) const {
  if (input.empty() || !bannedWordsRegex_) return false;
  return bannedWordsRegex_->IsMatch(input);
}

std::string BadWordFilter::FilterBadWords(std::string_view input) const {
  if (input.empty() || !bannedWordsRegex_) return std::string(input);
  // Match positions refer to the repaired text when the input is not valid UTF-8.
  const std::string text = KDR::Utf8::IsValid(input) ? std::string(input) : KDR::Utf8::Sanitize(input);
  const auto matches = bannedWordsRegex_->FindAll(text);
  if (matches.empty()) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (const auto& m : matches) {
    out.append(text, at, m.index - at);
    out.append(KDR::Utf8::Utf16Length(m.value), '*');
    at = m.index + m.length;
  }
  out.append(text, at, std::string::npos);
  return out;
}
