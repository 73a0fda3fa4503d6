#pragma once
// The auto-play component of a player object (`PlayerAuto`, automation/), found beside the player
// object on its scene object, as the character rules ask it. A player object without one has no
// automation: no auto shield and never in auto mode.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/ports/RecordsForward.h"
#include "data/records/AutomationSetting.h"
#include "platform/engine/Vector.h"

class IPlayerAuto {
 public:
  virtual ~IPlayerAuto() = default;

  // The player's automation data has the auto shield enabled.
  virtual bool IsAutoShieldActived() const = 0;
  // Auto move or auto farm is on.
  virtual bool IsAutoMode() const = 0;
  // Auto move (11) or auto farm (0) is enabled for no item (-1) and rarity Common.
  virtual bool IsAutoMove() const = 0;
  virtual bool IsAutoFarm() const = 0;
  // Auto farm has a target it is walking to or hitting.
  virtual bool HasActiveAutoFarmTarget() const = 0;
  // Auto farm is on its way (its state is neither Arrived nor BreakBlock).
  virtual bool IsBusyFarming() const = 0;
  // The position auto-play is heading for; none without one.
  virtual std::optional<platform::Vector2> AutoTargetPosition() const = 0;
  // A new ingredient arrived: auto-play starts or stops its automatic merge as the player's setting
  // says (when it has its data and is not merging already).
  virtual void CheckCanAutoMergeIngredient() = 0;
  // Server: the character was placed somewhere else; a path being walked ends there and the movement
  // state starts again from the anchor.
  virtual void BeginTeleportGrace(float lockTimeAfterTele, platform::Vector2 anchor) = 0;
  // The server synchronised the shield cooldown's remaining seconds.
  virtual void OnShieldCooldownSynced(int32_t seconds) = 0;
  // Stops the player's own input when the token is the session's (auto-play starts or ends).
  virtual void DisableAutoMode(const std::string& clientToken) = 0;
  // Server: sells an item about to enter the bag when the stored auto-sell setting covers it; true
  // when it was sold (the caller keeps it out of the bag).
  virtual bool TryAutoSellIncomingEquipment(
      const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // Asks the server to store one setting; the copy changes when the server's reply arrives.
  virtual void RequestSetAutomationSetting(int32_t apiToken, KDR::DataModels::BaseModels::AutoType autoType,
                                           float value, int32_t itemId,
                                           KDR::DataModels::BaseModels::RareType rareType) = 0;
  // Asks the server for the move target and for auto-move on (the world map's move button, a
  // position link); auto-move starts with the replies. A wrong client token does nothing.
  virtual void StartAutoMove(float x, float y, const std::string& clientToken) = 0;
};
