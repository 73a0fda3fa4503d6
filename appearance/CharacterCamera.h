#pragma once
// The world camera's controller: it follows a character's body (snapping when the body is more
// than 20 units away, which also redraws the map around it, smoothing otherwise), glides to a new
// character, or glides to a fixed point and stays there, changing the orthographic size on the way.
// Binds itself as the ICharacterCamera of its context.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "ui/ports/ICharacterCamera.h"

namespace platform {
class Camera;
}
class CharacterBehavior;

class CharacterCamera : public platform::Component, public ICharacterCamera {
 public:
  // A body farther than this from the camera is jumped to.
  static constexpr float kJumpDistance = 20;
  static constexpr float kMinSmoothTime = 0.001f;

  platform::Vector3 offset{};
  float followSmoothTime = 0.08f;
  platform::Ref<CharacterBehavior> target;
  platform::Ref<platform::Camera> cam;
  platform::Vector3 followVelocity{};
  float transitiontime = 1;
  FlowMode mode = FlowMode::FlowTarget;

  void SetMode(FlowMode newMode, CharacterBehavior* character, platform::Vector2 position, float cameraSize);
  void FlowMyPlayer();
  void FlowMyPlayerSmooth();
  // The engine's critically damped smoothing of a 3D vector, without a speed limit.
  static platform::Vector3 SmoothDamp(platform::Vector3 current, platform::Vector3 target, platform::Vector3& velocity,
                                      float smoothTime, float deltaTime);

  // ---- ICharacterCamera
  void FollowLocalPlayer(bool smooth, float size) override;
  void SetMode(FlowMode newMode, platform::Vector2 position, float size) override;
  void SetOrthographicSize(float size) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  platform::Routine MoveToPosition(platform::Vector3 targetPos, float cameraSize);
  platform::Routine MoveToTarget(platform::Ref<CharacterBehavior> nextTarget, float cameraSize);
  // Where the camera stands to show that character: its body plus the offset; false without a body.
  bool FocusOf(const CharacterBehavior* character, platform::Vector3& focus) const;
  float Size() const;
  void JumpTo(platform::Vector3 focus);
  CharacterBehavior* LocalCharacter() const;

  platform::RoutineHandle glide_;
  std::unique_ptr<platform::ServiceBinding<ICharacterCamera>> binding_;
};
