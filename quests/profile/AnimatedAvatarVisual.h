#pragma once
// The root component of an animated avatar frame taken from the pool. Avatars show in many places
// at once, so a budget per engine context lets only the first MaxConcurrentPlaying() requested and
// active visuals animate, in the order priority (higher first), then registration (earlier first);
// the others keep their object with animators switched off and tweens paused.
//
// The registry is kept in that order as visuals come, go and change priority (a binary insert), so
// a budget pass is one walk and not a sort of every visual. It holds the visuals by weak handles.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/Tween.h"

namespace platform {
class Animator;
}

class AnimatedAvatarVisual : public platform::Component {
 public:
  static constexpr int32_t DefaultMaxConcurrentPlaying = 8;

  // ---- set in the template; empty: every animator of the object and its children
  std::vector<platform::Ref<platform::Animator>> animators;
  int32_t playbackPriority = 0;
  std::vector<platform::Tween> trackedTweens;

  // ---- the budget of the running context
  static int32_t MaxConcurrentPlaying();
  // Stores max(value, 1); a change runs the budget pass.
  static void SetMaxConcurrentPlaying(int32_t value);
  // Every registered visual, in budget order.
  static std::vector<AnimatedAvatarVisual*> RegisteredVisuals();
  static void RefreshPlaybackBudget();

  bool IsPlaying() const { return isPlaying_; }
  bool IsRegistered() const { return isRegistered_; }
  bool PlaybackRequested() const { return playbackRequested_; }
  int32_t RegistrationOrder() const { return registrationOrder_; }
  void SetPlaybackRequested(bool requested);
  void SetPlaybackPriority(int32_t priority);
  // Kept with the effect: plays while it plays, paused otherwise. An empty tween is ignored.
  platform::Tween TrackTween(platform::Tween tween);

  // The pool's notifications.
  void OnSpawned() { SetPlaybackRequested(true); }
  void OnDespawned() { SetPlaybackRequested(false); }

 protected:
  void Awake() override { CacheComponents(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CacheComponents();
  void Register();
  void Unregister();
  void ApplyPlayback(bool shouldPlay, bool reset);

  int32_t registrationOrder_ = 0;
  bool playbackRequested_ = true;
  bool isRegistered_ = false;
  bool isPlaying_ = false;
  bool cached_ = false;
};
