#pragma once
// A projectile that follows a living character: it re-aims every 0.25 s at the character with its
// target's network id (or at the fallback point once that one is gone) and finishes when its time
// is up or it is cancelled. Movers in flight are indexed by projectile id, so a cancellation finds
// its mover without scanning the scene.
#include <cstdint>
#include <functional>
#include <optional>

#include "appearance/movement/EntityMove.h"

namespace KDRMovement {

class HommingMove : public EntityMove {
 public:
  using FinishHandler = std::function<void(platform::GameObject&)>;
  // Where the living character with a network id stands; empty when none is alive.
  using TargetLocator = std::function<std::optional<platform::Vector3>(uint32_t netId)>;

  HommingMove() { type = MoveType::HomingMove; }

  static constexpr float kReAimInterval = 0.25f;

  uint32_t ProjectileId() const { return projectileId_; }
  bool IsFlying() const { return flying_; }
  // Looks the live target up; set by whoever knows the characters. Without one the fallback holds.
  TargetLocator locateTarget;

  // max(0, duration - max(0, now - shotTimestamp)); the elapsed time is taken in double precision.
  static float GetRemainingDuration(float duration, double shotTimestamp, double now);
  void Init(platform::Vector3 from, platform::Vector3 fallbackTarget, float flightTime, uint32_t targetNetId,
            uint32_t projectileId, FinishHandler onFinished);
  // Finishes it now; nothing for one already finished.
  void Cancel();
  void OnUpdate() override;

  // The flying mover carrying the id in the running context, or null.
  static HommingMove* FindFlying(uint32_t projectileId);
  static std::size_t FlyingCount();

 protected:
  void OnDisable() override;

 private:
  void Aim();
  void Finish();
  void Unindex();

  uint32_t projectileId_ = 0;
  uint32_t targetNetId_ = 0;
  platform::Vector3 fallback_;
  platform::Vector3 aim_;
  float sinceAim_ = 0;
  bool flying_ = false;
  FinishHandler onFinished_;
};

}  // namespace KDRMovement
