/*
 * Answers every mob manager call with a neutral result: spawns give null or false, lists come back
 * empty and counts are 0, so code under test runs as if no mob could be made.
 */
#pragma once
// A provider of IMobManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "world/ports/IMobManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullMobManager : public IMobManager {
 public:
  platform::Ref<MobBehavior> SpawnMonster(int32_t cardId, platform::Vector2 position, bool isBoss, int32_t level,
                                          RuntimeLandData& land) override {
    return {};
  }
  // A fake that overrides only one of the two overloads hides the other for calls made through its
  // own type.
  platform::Ref<MobBehavior> SpawnMonster(std::string_view templateName, platform::Vector2 position,
                                          int32_t level) override {
    return {};
  }
  bool SpawnSummon(int32_t cardId, CharacterBehavior& summoner, int32_t level,
                   std::span<const KDR::DataModels::BaseModels::StatValue> stats) override {
    (void)cardId, (void)summoner, (void)level, (void)stats;
    return false;
  }
  std::vector<platform::Ref<MobBehavior>> FreeMobs() const override { return {}; }
  void DespawnMob(MobBehavior& mob) override {}
  // Replaces the list instead of leaving it alone, so records the caller held before do not pass
  // for saved ones.
  void SaveTraps(TrapRecords& destination) override { destination = TrapRecords(); }
  int32_t RestoreTraps(std::span<const std::shared_ptr<KDR::DataModels::BaseModels::TrapData>> records) override {
    (void)records;
    return 0;
  }
};

#pragma GCC diagnostic pop
