#pragma once
// The request object of the building window's tabs: checks what the client can check of the clan's
// rules before it sends a part upgrade, destroy or repair through the local player, and raises an
// event when a rule fails. The server decides again; these checks only spare a round trip.
//
// Made anew on every window (re)load, it keeps the clan data, the server time offset and the
// highest part level of that moment.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/utils/Signal.h"
#include "data/ports/RecordsForward.h"
#include "platform/records/DateTime.h"

class IPlayerCommands;
class PlayerBehavior;

class BuildingRequestHandle {
 public:
  using ClanData = KDR::DataModels::BaseModels::ClanData;
  using Event = KDR::Signal<>;

  // What the rules read of a building.
  struct Target {
    std::string id;
    float health = 0;
    int32_t mobId = 0;
    static Target Of(const PlayerBehavior& building);
  };

  // `offsetTicks`: the server time offset in 100 ns ticks.
  BuildingRequestHandle(IPlayerCommands& myCharacter, int64_t offsetTicks, std::shared_ptr<const ClanData> clanData,
                        int32_t maxLevel);

  IPlayerCommands* myCharacter;
  std::shared_ptr<const ClanData> clanData;
  int64_t offsetTime;
  int32_t maxLevel;
  // Hours the village must have before a building may be destroyed (the configuration's value).
  int32_t hoursBeforeDestroyBuilding = 24;
  // The device clock (UTC); tests set their own.
  std::function<platform::DateTime()> deviceClock = [] { return platform::DateTime::UtcNow(); };

  Event OnUpgradeBuildingMaxLevel;
  Event OnInsufficientFunds;
  Event OnInsufficientTime;
  Event OnDead;
  Event OnRepairBuildingAlive;

  void UpgradeBuilding(const PlayerBehavior& building, const std::string& partId);
  void DestroyBuilding(const PlayerBehavior& building);
  void RepairBuilding(const PlayerBehavior& building);
  void UpgradeBuilding(const Target& building, const std::string& partId);
  void DestroyBuilding(const Target& building);
  void RepairBuilding(const Target& building);

  platform::DateTime Now() const;

 private:
  static void RaiseIfHeard(const Event& event) {
    if (event.HasSubscribers()) event.Raise();
  }
};
