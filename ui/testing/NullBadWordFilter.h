#pragma once
// A provider of IBadWordFilter that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IBadWordFilter.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullBadWordFilter : public IBadWordFilter {
 public:
  void Load() override {}
  bool DetectContainsBadWord(std::string_view input) const override { return {}; }
  std::string FilterBadWords(std::string_view input) const override { return {}; }
};

#pragma GCC diagnostic pop
