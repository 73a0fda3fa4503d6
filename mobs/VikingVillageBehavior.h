#pragma once
// One viking camp on a village site (server only, not networked): it lays out and spawns its
// units by rarity, group after group, one unit a frame; counts the living ones once a second for
// its manager and turns itself DeActive when none is left; tears itself down on demand; and turns
// into a scene record (`VikingVillageData`) and back. Every unit joins the clan "Frost Viking".
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/records/MapRecords.h"
#include "data/records/WorldRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/routines/Routine.h"

class CharacterBehavior;

class VikingVillageBehavior : public platform::Component {
 public:
  using State = KDR::DataModels::BaseModels::VikingVillageState;
  using RareType = KDR::DataModels::BaseModels::RareType;
  using VillageData = KDR::DataModels::BaseModels::VillageData;
  using VikingVillageData = KDR::DataModels::BaseModels::VikingVillageData;

  static constexpr std::string_view kVikingClanId = "Frost Viking";

  int32_t numberAlive = 0;
  State state = State::None;
  std::shared_ptr<VillageData> villageData;
  // The counts a rarity leaves alone keep these template values.
  int32_t numberMain = 0;
  int32_t numberStorage = 0;
  int32_t numberWarrior = 0;
  int32_t numberLeader = 0;
  int32_t numberArcherTower = 0;
  int32_t numberMage = 0;
  int32_t numberPriest = 0;
  int32_t numberKnight = 0;
  int32_t numberMainEpic = 0;
  int32_t numberLeaderEpic = 0;
  int32_t numberMainLegend = 0;
  int32_t numberLeaderLegend = 0;
  float spawnSeed = 0;
  std::vector<platform::Ref<CharacterBehavior>> characterBehaviors;
  std::vector<platform::Ref<CharacterBehavior>> deathCharacterBehaviors;

  // One group of units, in spawn order: its card, its count field, whether it stands on a ring
  // (evenly spaced) or is scattered, its radius and band thickness, and its log name.
  struct Group {
    int32_t cardId;
    int32_t VikingVillageBehavior::*count;
    bool ring;
    float radius;
    float thickness;
    std::string_view logName;
  };
  static const std::array<Group, 12>& Groups();

  bool IsDefeated() const { return state == State::DeActive; }

  // Stores the site, sets the rarity's counts and starts spawning; the clan id is not used.
  void Init(std::shared_ptr<VillageData> site, std::string_view clanId, RareType rareType);
  // The counts of a rarity; a number outside the four rarities changes nothing.
  void SetCounts(RareType rareType);
  // Every group in order, then Active.
  platform::Routine InitCO();
  platform::Routine SpawnCO(int32_t cardId, int32_t count, float radius, float thickness, std::string logName);
  platform::Routine SpawnAroundCO(int32_t cardId, int32_t count, float radius, float thickness, std::string logName);
  // The once-a-second liveness pass (Active only).
  void OnUpdate();
  // The minute clean-out (Active only).
  void ReconcileCharacterList();
  void ForceCleanupVillage(std::string_view reason);
  std::shared_ptr<VikingVillageData> GetVikingVillageData() const;
  // Rebuilds the camp from a record: units of unknown cards or that cannot be placed are skipped
  // with a log line.
  void LoadScene(const VikingVillageData& record);

  // A unit that left the fight: missing, inactive, dead, below 1 health, or a mob past its lifetime.
  static bool IsGone(const CharacterBehavior* unit, bool checkLifetime);

 private:
  platform::Vector2 Center() const;
  // Takes a unit of the card from its network pool at the point, makes it a viking and spawns it;
  // false (logged) when the card or its pool is missing.
  bool PlaceUnit(int32_t cardId, platform::Vector2 at, std::string_view logName);
};
