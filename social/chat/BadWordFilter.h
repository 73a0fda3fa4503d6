#pragma once
// The banned-word check and mask of chat input, bubbles, announcements, renaming and clan names.
// The words come from the resource "banned_words", one word or phrase a line; each matches only as
// a whole word, ignoring case, with the word boundary of Unicode text: letters, marks, decimal
// digits and connector punctuation are word characters (so a word followed by a combining mark,
// or by more letters, is part of a longer word and does not match).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ports/IBadWordFilter.h"

namespace KDR {
class Regex;
}

class BadWordFilter : public IBadWordFilter {
 public:
  static constexpr std::string_view kResourceName = "banned_words";

  BadWordFilter();
  ~BadWordFilter() override;
  BadWordFilter(BadWordFilter&&) noexcept;
  BadWordFilter& operator=(BadWordFilter&&) noexcept;

  // The words, trimmed, in file order (duplicates kept).
  std::vector<std::string> bannedWords;

  void Load() override;
  // Replaces the words by the resource's; a missing resource leaves none.
  void LoadBannedWordsFromFile();
  // The one pattern of every word that is not blank; none when there is no such word.
  void BuildRegexCache();
  bool HasPattern() const { return bannedWordsRegex_ != nullptr; }

  bool DetectContainsBadWord(std::string_view input) const override;
  std::string FilterBadWords(std::string_view input) const override;

 private:
  std::unique_ptr<KDR::Regex> bannedWordsRegex_;
};
