#pragma once
// The bad-word filter the UI manager creates and loads at start.
#include <string>

class IBadWordFilter {
 public:
  virtual ~IBadWordFilter() = default;
  virtual void Load() = 0;
  virtual bool ContainsBadWord(const std::string& text) const = 0;
};
