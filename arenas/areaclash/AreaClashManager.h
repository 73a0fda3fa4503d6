#pragma once
// The area clash: player clans attack buildings placed in the world for the event (their user
// names begin with PoolIdPrefix). This object holds the rules: who may attack such a building, and
// how fast one heals as the event's window runs out (from its base rate up to
// AreaClashFinalHealPerSecond at the window's end). It answers the combat rule's port while it
// lives.
#include <memory>
#include <string_view>

#include "arenas/events/EventTimeExtension.h"
#include "characters/ports/IAreaClashManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/records/DateTime.h"

struct GameEventData;

class AreaClashManager : public platform::Component,
                         public platform::SingleInstance<AreaClashManager>,
                         public IAreaClashManager {
 public:
  static constexpr std::string_view PoolIdPrefix = "area_clash_pool_";
  static constexpr float AreaClashReviveDelaySeconds = 60.0f;
  static constexpr float AreaClashFinalHealPerSecond = 10000.0f;

  // How far `now` lies through [start, end]: 0 before the start or for an empty interval, 1 at or
  // after the end.
  static float CalculateHealProgress(platform::DateTime now, platform::DateTime start, platform::DateTime end);
  // The event's progress: through its open Custom window; outside one, 1 when a Custom window
  // finished within today and the seven days before (inside the event's days), else 0; for an
  // event without Custom windows, through its days. 0 without a record.
  static float CalculateHealProgress(const GameEventData* gameEvent, platform::DateTime now);
  static float CalculateHealProgress(const EventSchedule& schedule, platform::DateTime now);
  // A base heal of AreaClashFinalHealPerSecond or more stays; a lower one rises linearly with the
  // progress (held within [0, 1]) up to it.
  static float CalculateEffectiveHeal(float baseHeal, float progress);

  // A player, or a summoned mob, of a player clan may attack an area-clash building of no clan or
  // another clan while an area-clash event of the client list is playable.
  bool CanAttackAreaClash(const CharacterBehavior& attacker, const CharacterBehavior& target) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<platform::ServiceBinding<IAreaClashManager>> binding_;
};
