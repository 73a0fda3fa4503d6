#pragma once
// The chat's bad-word filter (`BadWordFilter`, social/), which the UI manager loads at start.
// Reached through platform::Service<IBadWordFilter>::Get(); null while chat is not running.
#include <string>

class IBadWordFilter {
 public:
  virtual ~IBadWordFilter() = default;
  virtual void Load() = 0;
  virtual bool ContainsBadWord(const std::string& text) const = 0;
};
