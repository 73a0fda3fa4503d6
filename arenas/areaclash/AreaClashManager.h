#pragma once
// The area clash: player clans attack buildings placed in the world for the event (their user
// names begin with PoolIdPrefix). This object holds the rules: who may attack such a building, and
// how fast one heals as the event's window runs out (from its base rate up to
// AreaClashFinalHealPerSecond at the window's end). It answers the combat rule's port while it
// lives.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arenas/events/EventTimeExtension.h"
#include "characters/ports/IAreaClashManager.h"
#include "data/ports/RecordsForward.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/Service.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"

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

  // ---- server: the event's buildings
  // One row of the buildings' table: a building of that card at that place, healing
  // `healPerSecond` when a window opens (rising to AreaClashFinalHealPerSecond at its end).
  struct BuildingRow {
    int32_t cardId = 0;
    float posX = 0;
    float posY = 0;
    float healPerSecond = 0;

    GAME_RECORD(BuildingRow, void, GAME_FIELD(cardId), GAME_FIELD(posX), GAME_FIELD(posY), GAME_FIELD(healPerSecond))
  };
  static constexpr std::string_view kBuildingTableResource = "World/AreaClashBuildings";
  static constexpr std::size_t kMaxBuildings = 64;
  // The rows of the table's text with a card above 0, a finite place and a heal from 0 to
  // AreaClashFinalHealPerSecond, at most kMaxBuildings; a row left out is logged.
  static std::vector<BuildingRow> ParseBuildingRows(std::string_view text);
  // The table the buildings are placed from; the resources' one at wake when none is set.
  std::vector<BuildingRow> buildingRows;
  float tickInterval = 1.0f;  // seconds between the server's steps
  // The key of an event's buildings on the world map: "{seasonId}:{id}".
  static std::string EventKey(const GameEventData& gameEvent);
  // The server's step over its records `seconds` after the last one: an area clash that became
  // playable gets its
  // buildings (user names PoolIdPrefix + key + "_" + row), clanless, listed for the map request; a
  // placed building heals by the event's progress; one brought down by a character of a player
  // clan is that clan's capture, and comes back whole under it AreaClashReviveDelaySeconds later
  // (one brought down otherwise comes back under the clan it had); the buildings of a clash that is
  // no longer playable are taken away and unlisted.
  void RunServerStep(const std::vector<std::shared_ptr<GameEventData>>& records, platform::DateTime now, float seconds);
  // The hub's making of a building record's networked object (spawned and registered under the
  // record's id; null when none could be made) and its taking away; the server program sets them.
  // Unset: nothing is placed.
  std::function<platform::GameObject*(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& building)>
      createBuilding;
  std::function<void(int32_t cardId, std::string_view buildingId)> destroyBuilding;
  // The user names of the buildings standing for that key, in row order.
  std::vector<std::string> PlacedBuildingIds(std::string_view eventKey) const;
  // The clan a placed building stands (or will stand again) under; empty for none or an unknown id.
  std::string BuildingClan(std::string_view eventKey, std::string_view buildingId) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Placed {
    std::string id;
    BuildingRow row;
    platform::Ref<CharacterBehavior> building;
    float downSeconds = 0;
    std::string clan;
  };
  bool Place(Placed& placed) const;
  static void TakeCapture(Placed& placed, const std::string& eventKey);
  void TakeAway(const std::string& eventKey);

  std::unique_ptr<platform::ServiceBinding<IAreaClashManager>> binding_;
  std::map<std::string, std::vector<Placed>, std::less<>> placed_;
  float stepTimer_ = 0;
};
