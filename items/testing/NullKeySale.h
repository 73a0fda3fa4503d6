#pragma once
// A provider of IKeySale that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "items/ports/IKeySale.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullKeySale : public IKeySale {
 public:
  bool SellKey(PlayerBehavior& player, const std::string& equipmentId) override { return {}; }
};

#pragma GCC diagnostic pop
