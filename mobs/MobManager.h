#pragma once
// The server's owner of the live mobs: every mob started on the server registers here and is ticked
// once per server frame (its own per-frame hook does nothing on a server, so a mob is never
// simulated twice); it spawns the monsters of tile loot and of the events from the network pools of
// their cards. It answers the mob manager port for its lifetime.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Service.h"
#include "world/ports/IMobManager.h"

class MobBehavior;

class MobManager : public platform::Component, public IMobManager {
 public:
  // The manager of the running engine context; null when none runs.
  static MobManager* Instance();

  // A started mob joins the ticked set once; a stopped one leaves it (also during a tick).
  void Register(MobBehavior& mob);
  void Unregister(MobBehavior& mob);
  std::size_t LiveCount() const;
  // Server: ServerTick(step) for every registered mob, in the order they registered; mobs that
  // register during the tick start at the next one.
  void TickAll(float step);

  // ---- IMobManager
  platform::Ref<MobBehavior> SpawnMonster(int32_t cardId, platform::Vector2 position, bool isBoss, int32_t level,
                                          RuntimeLandData& land) override;
  platform::Ref<MobBehavior> SpawnMonster(std::string_view templateName, platform::Vector2 position,
                                          int32_t level) override;
  bool SpawnSummon(int32_t cardId, CharacterBehavior& summoner, int32_t level,
                   std::span<const KDR::DataModels::BaseModels::StatValue> stats) override;
  std::vector<platform::Ref<MobBehavior>> FreeMobs() const override;
  void DespawnMob(MobBehavior& mob) override;
  void SaveTraps(TrapRecords& destination) override;
  int32_t RestoreTraps(std::span<const std::shared_ptr<KDR::DataModels::BaseModels::TrapData>> records) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::vector<platform::Ref<MobBehavior>> mobs_;
  bool ticking_ = false;
  bool holes_ = false;
  platform::ServiceBinding<IMobManager> binding_{this};
};
