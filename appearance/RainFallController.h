#pragma once
// The pooled rain effect: at most one rain at a time, which rains for the announced time, plays its
// stopping animation and goes back to its pool. A new announcement while rain is shown moves the
// same effect: the old rain stops and, after the stopping animation, rains again with the new data.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"

namespace platform {
class Animator;
}

class RainFallController : public platform::Component {
 public:
  static constexpr const char* kTemplate = "VFXRainFall";
  static constexpr const char* kNoDataError = "rainfall not setdata beforeplay";
  static constexpr const char* kBadDataError = "rainfall duration, radius cannot be lower than 1";

  platform::Ref<platform::Animator> anim;
  std::string poolName = "VFX";
  float timeStopBeforeDespawn = 7;
  std::string animStopState = "RainDropStop";
  std::string animPlayState = "RainDropStart";
  platform::Vector2 position;
  float duration = 0;
  float radius = 0;
  bool isSetData = false;

  // The rain effect last spawned in the running context; it may be back in its pool.
  static RainFallController* currentRain();
  // The client side of the rain broadcast: moves a shown rain, else spawns one from "VFX".
  static void OnRainAnnounced(platform::Vector2 at, float rainDuration, float size);

  void SetRainFallData(platform::Vector2 at, float rainDuration, float rainRadius);
  void PlayVFX();
  void StopVFX();
  void ReUseVFX(platform::Vector2 at, float rainDuration, float rainRadius);
  void ClearData(bool stopRoutines);
  void ReturnToPool();

 protected:
  void OnDisable() override;

 private:
  platform::Routine RainThenStop();
  platform::Routine StopThenReturn();
  platform::Routine MoveRain(platform::Vector2 at, float rainDuration, float rainRadius);
};
