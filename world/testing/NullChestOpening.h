#pragma once
// A provider of IChestOpening that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "world/ports/IChestOpening.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullChestOpening : public IChestOpening {
 public:
  void OpenChest(IPlayerBehavior& owner, ChestBehavior& chest, KeyBehavior& key) override {}
  bool StartOpenChest(PlayerBehavior& player, ChestBehavior& chest, std::string_view keyEquipmentId) override {
    return {};
  }
};

#pragma GCC diagnostic pop
