/*
 * A token bucket held as a component of the player object, so every call through Of for that
 * player draws on the same allowance.
 */
#include "items/actions/ItemUseLimiter.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerBehavior.h"
#include "platform/engine/GameObject.h"

bool ItemUseLimiter::TryUse(float now) {
  if (!std::isfinite(now)) return false;
  // Half a second refills two uses; the cap stops a long pause from saving up more than eight.
  if (started_ && now > lastTime_) allowance_ = std::min(Burst, allowance_ + (now - lastTime_) * UsesPerSecond);
  // A clock that steps back neither refills nor moves the mark.
  if (!started_ || now > lastTime_) lastTime_ = now;
  started_ = true;
  if (allowance_ < 1) return false;
  allowance_ -= 1;
  return true;
}

ItemUseLimiter& ItemUseLimiter::Of(PlayerBehavior& player) {
  if (ItemUseLimiter* limiter = player.GetComponent<ItemUseLimiter>()) return *limiter;
  return *player.gameObject().AddComponent<ItemUseLimiter>();
}
