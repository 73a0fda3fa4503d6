#pragma once
// How often the server lets one player object use items: a burst of `Burst` uses, refilled at
// `UsesPerSecond` of game time. Hands and auto-play's potion stay well inside it; a client that
// floods the use command is refused until the allowance refills.
#include "platform/engine/Component.h"

class PlayerBehavior;

class ItemUseLimiter : public platform::Component {
 public:
  static constexpr float UsesPerSecond = 4;
  static constexpr float Burst = 8;

  // True, and counted, when the player object may use one more item at game time `now`.
  bool TryUse(float now);
  // The limiter of that player object, made on its first use.
  static ItemUseLimiter& Of(PlayerBehavior& player);

 private:
  float allowance_ = Burst;
  float lastTime_ = 0;
  bool started_ = false;
};
