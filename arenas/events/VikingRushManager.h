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

  // A slot opened: the notice goes to every player; the vikings spawned for it are tracked.
  void HandleTimeSlotStart(const GameEventData& gameEvent, platform::DateTime now);
  // A slot closed: its vikings leave.
  void HandleTimeSlotEnd(const GameEventData& gameEvent, platform::DateTime now);
  // A viking the slot brought; it leaves with the slot.
  void TrackViking(platform::GameObject& viking);
  // Every tracked viking leaves the world, each with a log line naming the reason; the count.
  int32_t CleanupAllVikings(std::string_view reason);
  std::size_t trackedCount() const { return vikings_.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Ref<platform::GameObject>> vikings_;
};
