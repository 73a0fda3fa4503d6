/*
 * Flies an object to a target that may move, and keeps an index of flying movers by projectile id
 * so that one can be found again. Init registers the mover and aims it, OnUpdate closes the gap
 * and re-aims at intervals, and arrival and Cancel both end in Finish. Finish and OnDisable each
 * take the mover out of the index.
 */
#include "appearance/movement/HommingMove.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Time.h"

namespace KDRMovement {

namespace {
using FlyingHomingMap = std::unordered_multimap<uint32_t, platform::Ref<HommingMove>>;
// A multimap, so movers that share a projectile id keep separate entries.
FlyingHomingMap& FlyingHomingIndex() {
  static const platform::ContextLocal<FlyingHomingMap> index;
  return index.Get();
}
}  // namespace

float HommingMove::GetRemainingDuration(float duration, double shotTimestamp, double now) {
  // Subtracts as doubles before narrowing, so large timestamps keep their fractions. A duration of
  // 2 shot at 10 leaves 1.5 at 10.5; a shot stamped later than now keeps the full 2.
  float elapsed = static_cast<float>(now - shotTimestamp);
  return std::max(0.0f, duration - std::max(0.0f, elapsed));
}

void HommingMove::Init(platform::Vector3 from, platform::Vector3 fallbackTarget, float flightTime, uint32_t targetNetId,
                       uint32_t projectileId, FinishHandler onFinished) {
  // Must run before projectileId_ changes, since a reused mover's old entry is looked up under its
  // old id.
  Unindex();
  transform().SetPosition(from);
  // No destruction handler is passed: this mover ends through Finish, and its OnUpdate does not
  // call StepBase.
  EntityMove::Init(from, fallbackTarget, flightTime, nullptr);
  projectileId_ = projectileId;
  targetNetId_ = targetNetId;
  fallback_ = fallbackTarget;
  onFinished_ = std::move(onFinished);
  sinceAim_ = 0;
  flying_ = true;
  FlyingHomingIndex().emplace(projectileId_, platform::Ref<HommingMove>(this));
  Aim();
  // With no flight time left, the handler runs before Init returns.
  if (flightTime <= 0) {
    transform().SetPosition(aim_);
    Finish();
  }
}

void HommingMove::Aim() {
  std::optional<platform::Vector3> live = locateTarget ? locateTarget(targetNetId_) : std::nullopt;
  aim_ = live ? *live : fallback_;
  target = aim_;
}

void HommingMove::OnUpdate() {
  if (!flying_) return;
  float dt = platform::Time::deltaTime();
  // Measured before time advances, so it still includes this frame.
  float left = duration - time;
  time += dt;
  sinceAim_ += dt;
  if (sinceAim_ >= kReAimInterval) {
    sinceAim_ = 0;
    Aim();
  }
  // Also keeps the division below away from zero and its ratio under 1.
  if (time >= duration || left <= dt) {
    transform().SetPosition(aim_);
    Finish();
    return;
  }
  platform::Vector3 at = transform().position();
  // Covers this frame's share of the remaining gap: 0.1 s with 0.5 s left moves a fifth of the
  // way. Working from the current position lets a changed aim still be reached on time.
  transform().SetPosition(at + (aim_ - at) * (dt / left));
}

void HommingMove::Cancel() {
  if (flying_) Finish();
}

void HommingMove::Finish() {
  flying_ = false;
  Unindex();
  // The state is cleared and the handler moved out before the call, because the handler may
  // disable the object or start it on a new flight, and a handler set by that flight must survive.
  FinishHandler handler = std::move(onFinished_);
  onFinished_ = nullptr;
  if (handler) handler(gameObject());
}

void HommingMove::Unindex() {
  auto& index = FlyingHomingIndex();
  auto [first, last] = index.equal_range(projectileId_);
  for (auto it = first; it != last; ++it) {
    if (it->second.get() != this) continue;
    index.erase(it);
    // Returns at once, as the erased iterator can no longer be advanced.
    return;
  }
}

void HommingMove::OnDisable() {
  // Back in its pool without finishing: no longer in flight.
  flying_ = false;
  Unindex();
}

HommingMove* HommingMove::FindFlying(uint32_t projectileId) {
  auto& index = FlyingHomingIndex();
  auto [first, last] = index.equal_range(projectileId);
  for (auto it = first; it != last;) {
    HommingMove* m = it->second.get();
    if (!m) {  // destroyed while flying
      it = index.erase(it);
      continue;
    }
    if (m->flying_ && m->gameObject().activeInHierarchy()) return m;
    ++it;
  }
  return nullptr;
}

std::size_t HommingMove::FlyingCount() { return FlyingHomingIndex().size(); }

}  // namespace KDRMovement
