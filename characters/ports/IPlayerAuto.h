#pragma once
// The auto-play component of a player object (`PlayerAuto`, automation/), found beside the player
// object on its scene object, as the character rules ask it. A player object without one has no
// automation: no auto shield and never in auto mode.
class IPlayerAuto {
 public:
  virtual ~IPlayerAuto() = default;

  // The player's automation data has the auto shield enabled.
  virtual bool IsAutoShieldActived() const = 0;
  // Auto move or auto farm is on.
  virtual bool IsAutoMode() const = 0;
};
