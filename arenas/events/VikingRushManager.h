#pragma once
// The viking rush event's rules: whether a spawn slot is open, the rarity a summon scroll's roll
// gives, and the vikings a slot brought, removed when the slot or the event ends.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/model/ModelEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Object.h"
#include "platform/records/DateTime.h"

struct GameEventData;

class VikingRushManager : public platform::Component, public platform::SingleInstance<VikingRushManager> {
 public:
  static constexpr std::string_view NotificationText = "Viking Frost is coming";

  // The live manager; when none lives, the one on the event manager's object, else a new object.
  static VikingRushManager& Get();

  // Some record of the client-ordered event list is a playable viking rush in an open window.
  static bool IsSpawnSlotActive(platform::DateTime now);
  static bool IsSpawnSlotActive(const GameEventData& gameEvent, platform::DateTime now);
  static bool IsVikingRushEvent(const GameEventData* gameEvent);
  // Below 250 Common, below 500 Rare, else Epic.
  static KDR::DataModels::BaseModels::RareType RollScrollSummonRarity(int32_t roll);

  // What a slot brings: kSlotBands bands of the frost clan, each a leader and kSlotWarriors
  // warriors within kBandRadius of a point of the centre land's white ring. The white ring lies past
  // the undead one, far from the village where players arrive and the grass around it where they
  // break tiles, so a band never stands or hunts there.
  static constexpr int32_t kSlotBands = 3;
  static constexpr int32_t kSlotWarriors = 4;
  static constexpr float kBandRadius = 3;
  static constexpr std::string_view kLeaderTemplate = "Viking Leader";
  static constexpr std::string_view kWarriorTemplate = "Viking Warrior";
  // The bands now, each viking tracked; the count placed (none without a mob manager or a centre
  // land whose white ring holds a band, which the log says).
  int32_t SpawnSlotVikings();
  // A slot opened: the notice goes to every player and the slot's bands arrive, tracked, unless
  // bands of an earlier start are still out.
  void HandleTimeSlotStart(const GameEventData& gameEvent, platform::DateTime now);
  // A slot closed: its vikings leave.
  void HandleTimeSlotEnd(const GameEventData& gameEvent, platform::DateTime now);
  // A viking the slot brought; it leaves with the slot.
  void TrackViking(platform::GameObject& viking);
  // Every tracked viking still out leaves the world (a mob goes back to its pool), each with a log
  // line naming the reason; the count. One that died and came out of its pool again for something
  // else is not touched.
  int32_t CleanupAllVikings(std::string_view reason);
  std::size_t trackedCount() const { return vikings_.size(); }
  // The tracked vikings still out in the world.
  int32_t LiveVikingCount() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // A viking and the net id it was spawned under: a pooled object spawned again gets a new one.
  struct TrackedViking {
    platform::Ref<platform::GameObject> object;
    uint32_t netId = 0;
  };
  static bool StillOut(const TrackedViking& viking);
  std::vector<TrackedViking> vikings_;
};
