#pragma once
// A networked character (`CharacterBehavior`, characters/: players, buildings, siege units, traps
// and mobs) as the server's data hub, the final war and the player services ask it. The hub finds
// it among the components it registered under a user name or building id
// (BattleManager::RegisterPlayerBehavior), and final-war rules receive it from the movement and
// combat code: a component that implements this port.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/ports/RecordsForward.h"
#include "data/records/CharacterKinds.h"

class ICharacterBehavior {
 public:
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using CharacterType = KDR::DataModels::BaseModels::CharacterType;

  virtual ~ICharacterBehavior() = default;

  // ---- what it is
  virtual CharacterType characterType() const = 0;
  // Its card id (`mobId`).
  virtual int32_t mobId() const = 0;
  // The replicated clan id; empty for none.
  virtual std::string clanId() const = 0;
  virtual std::string landId() const = 0;
  // Its ordinary team id.
  virtual std::string GetTeamId() const = 0;
  virtual bool isActive() const = 0;
  virtual bool IsSiegeUnit() const = 0;
  // A mob summoned by a player; its summoner object may be gone while its name stays.
  virtual bool IsSummonMob() const = 0;
  virtual ICharacterBehavior* summoner() const = 0;
  virtual std::string summonerName() const = 0;

  // ---- what the server changes
  // The character (also a building) now belongs to that clan; its area entry runs again.
  virtual void UpdateClanId(std::string_view clanId) = 0;
  // The networked preparation safe time and protection time, whole seconds.
  virtual void SetProtectionTimes(int32_t preparationSafeTime, int32_t protectionTime) = 0;
  // The networked health value.
  virtual void SetHealth(int32_t value) = 0;
  // A building's skills hear that it is destroyed (the merchandise skill ends its merchandise).
  virtual void OnDestroyBuilding() = 0;
  // The live state taken from the record (a building spawned from its stored record).
  virtual void LogicLoadCharacterData(const std::shared_ptr<CharacterData>& record, bool isNew) = 0;
};
