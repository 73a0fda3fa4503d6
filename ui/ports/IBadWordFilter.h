#pragma once
// The chat's bad-word filter (`BadWordFilter`, social/), which the UI manager loads at start. Chat
// input, bubbles, announcements, renaming and clan creation use it.
// Reached through platform::Service<IBadWordFilter>::Get(); null while chat is not running.
#include <string>
#include <string_view>

class IBadWordFilter {
 public:
  virtual ~IBadWordFilter() = default;
  // Reads the word list resource again and rebuilds the pattern.
  virtual void Load() = 0;
  // Whether a banned word stands in the text as a whole word; false for an empty text.
  virtual bool DetectContainsBadWord(std::string_view input) const = 0;
  // The text with each banned word replaced by one "*" per UTF-16 code unit it has.
  virtual std::string FilterBadWords(std::string_view input) const = 0;
};
