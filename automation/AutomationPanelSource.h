#pragma once
// What the automation window's panels read of the local player and what they send for it: the
// player object, its data state and land, its auto-play copy of the stored settings, VIP bonuses,
// currencies, the world around it and the automation requests. The game's source answers from the
// client manager's local player; tests answer from a scripted player.
#include <cstdint>
#include <optional>
#include <string>

#include "automation/ClientAutomationData.h"
#include "data/model/ModelEnums.h"
#include "data/records/Item.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Vector.h"

class PlayerBehavior;
class PlayerAuto;
class RuntimeLandData;

class AutomationPanelSource {
 public:
  using AutoType = KDR::DataModels::BaseModels::AutoType;
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;
  using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;

  virtual ~AutomationPanelSource() = default;
  // The running game's source.
  static AutomationPanelSource& Game();

  virtual bool HasPlayer() const;
  virtual bool IsDataInitialized() const;
  virtual bool IsInBeginnerLand() const;
  virtual bool HasAutoPlay() const;
  // The auto-play component's copy of the stored settings; null before the first snapshot.
  virtual const ClientAutomationData* Data() const;
  // The sum of the player's VIP stat values of the bonus.
  virtual float VipStatValue(VipBonusType bonus) const;
  bool HasBonus(VipBonusType bonus) const { return VipStatValue(bonus) > 0; }
  // A VIP stat of that bonus type exists whose VIP level is below 0 (a bought package).
  virtual bool HasPackageStat(VipBonusType bonus) const;
  virtual int32_t Currency(CurrencyID currency) const;
  virtual int32_t SkipAdTickets() const;
  // The automation tiles of the character's inventory; none without an inventory.
  virtual std::optional<int32_t> AutomationTiles() const;
  virtual bool IsRunningAutoFarm() const;
  // Relative to the centre of the player's land.
  virtual platform::Vector2 PlayerPosition() const;
  virtual std::optional<KDR::DataModels::BaseModels::RuntimeZoneType> ZoneType() const;
  // The zone type of a cell of the player's land.
  virtual std::optional<KDR::DataModels::BaseModels::RuntimeZoneType> ZoneTypeAt(platform::Vector2Int cell) const;
  // The world's centre land, whose zones the ingredient map shows; null without a world.
  virtual const RuntimeLandData* CenterLand() const;
  // The player counts the cell as a place where automation is ignored.
  virtual bool IsIgnoredCell(platform::Vector2Int cell) const;
  // An area holds the cell and it is not another clan's orc village.
  virtual bool IsFarmableCell(platform::Vector2Int cell) const;
  // 1 to 5 for an ingredient card, -1 otherwise.
  virtual int32_t IngredientTier(int32_t ingredientId) const;
  // The shield's remaining cooldown; below 0 without one.
  virtual int32_t ShieldCooldownSeconds() const;

  // ---- the requests (each with the session's request token; nothing without a player object)
  virtual void SetSetting(AutoType autoType, float value);
  virtual void SetTargetFarm(platform::Vector2 position);
  virtual void SetTargetMove(platform::Vector2 position);
  virtual void GetSettings();
  virtual void RestartFarmLocation();

  // The copy a panel loads from; without a player object, auto-play component or copy, null and
  // the matching warning, each beginning with `logPrefix` ("[SettingAutoPanel] LoadSetting").
  const ClientAutomationData* DataForLoad(const std::string& logPrefix) const;

 protected:
  virtual PlayerBehavior* Behavior() const;
  PlayerAuto* AutoPlay() const;
};
