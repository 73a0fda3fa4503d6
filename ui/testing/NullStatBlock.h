#pragma once
// A provider of IStatBlock that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IStatBlock.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullStatBlock : public IStatBlock {
 public:
  void Init() override {}
  void Display(const KDR::DataModels::BaseModels::StatData* stats, float health, float hitSpeed) override {}
};

#pragma GCC diagnostic pop
