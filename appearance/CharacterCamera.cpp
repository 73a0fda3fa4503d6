/*
 * Moves the camera in one of two ways, chosen by SetMode. In the following modes LateUpdate eases
 * it after the target each frame. In the smooth and locked modes a glide coroutine moves it and
 * its size over a set time, and the smooth one then hands over to LateUpdate by setting the target
 * and the following mode. The camera keeps its own depth throughout.
 */
#include "appearance/CharacterCamera.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Time.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"
#include "ui/ports/IWorldView.h"

void CharacterCamera::Awake() {
  if (!cam) cam = GetComponent<platform::Camera>();
  binding_ = std::make_unique<platform::ServiceBinding<ICharacterCamera>>(this);
}

float CharacterCamera::Size() const { return cam ? cam->orthographicSize : 0; }

void CharacterCamera::SetOrthographicSize(float size) {
  if (platform::Camera* c = cam.get()) c->orthographicSize = size;
}

// False means there is no character or no body yet, and `focus` is left untouched, so callers must
// check the result before using it.
bool CharacterCamera::FocusOf(const CharacterBehavior* character, platform::Vector3& focus) const {
  const ICharacterBody* body = character ? character->Body() : nullptr;
  if (!body) return false;
  const platform::Vector3 at = body->Position();
  focus = {at.x + offset.x, at.y + offset.y, transform().position().z};
  return true;
}

void CharacterCamera::JumpTo(platform::Vector3 focus) {
  transform().SetPosition({focus.x, focus.y, transform().position().z});
}

// Null without a session, and also when the session's object is not a CharacterBehavior.
CharacterBehavior* CharacterCamera::LocalCharacter() const {
  const ClientManager* session = ClientManager::Instance();
  return session ? dynamic_cast<CharacterBehavior*>(session->myCharacterObject()) : nullptr;
}

void CharacterCamera::SetMode(FlowMode newMode, CharacterBehavior* character, platform::Vector2 position,
                              float cameraSize) {
  mode = newMode;
  followVelocity = {};
  // A running glide has to stop first, or it would go on moving the camera and, if it was chasing
  // a character, later overwrite the new mode and target.
  if (glide_) StopCoroutine(glide_);
  glide_ = {};
  switch (newMode) {
    case FlowMode::FlowTarget: {
      target = character;
      if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->SetUpScreenOrientation();
      platform::Vector3 focus;
      // Without a body the camera stays where it is, but the size still applies; LateUpdate
      // catches up once the body exists.
      if (FocusOf(character, focus)) JumpTo(focus);
      SetOrthographicSize(cameraSize);
      break;
    }
    case FlowMode::FlowTargetSmooth:
      target = nullptr;
      // The glide is given the character itself: the cleared field would give it nothing to reach.
      glide_ = StartCoroutine(MoveToTarget(platform::Ref<CharacterBehavior>(character), cameraSize));
      break;
    case FlowMode::LockArenaPVP:
    case FlowMode::LockArenaClanWar:
    case FlowMode::LockPlacementVillage:
      target = nullptr;
      glide_ = StartCoroutine(MoveToPosition({position.x, position.y, 0}, cameraSize));
      break;
    case FlowMode::FlowTargetInArenaPvp:
    case FlowMode::FlowTargetInClanWar:
      // There is no jump here: LateUpdate eases the camera over, or snaps it if the distance is
      // beyond kJumpDistance.
      target = character;
      SetOrthographicSize(cameraSize);
      break;
    default: break;
  }
}

void CharacterCamera::FlowMyPlayer() {
  SetMode(FlowMode::FlowTarget, LocalCharacter(), {}, UIManager::orthographicSizeDefault());
}

void CharacterCamera::FlowMyPlayerSmooth() {
  SetMode(FlowMode::FlowTargetSmooth, LocalCharacter(), {}, UIManager::orthographicSizeDefault());
}

void CharacterCamera::FollowLocalPlayer(bool smooth, float size) {
  SetMode(smooth ? FlowMode::FlowTargetSmooth : FlowMode::FlowTarget, LocalCharacter(), {}, size);
}

void CharacterCamera::SetMode(FlowMode newMode, platform::Vector2 position, float size) {
  // No character is passed, so a following mode set this way has no target and the camera holds
  // its place.
  SetMode(newMode, nullptr, position, size);
}

platform::Vector3 CharacterCamera::SmoothDamp(platform::Vector3 current, platform::Vector3 goal,
                                              platform::Vector3& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e to the power of -x. It stays between 0 and 1 for any positive x, so a long
  // frame cannot make the step blow up.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const platform::Vector3 change = current - goal;
  const platform::Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * exp;
  platform::Vector3 output = goal + (change + temp) * exp;
  // Never past the goal.
  const platform::Vector3 toGoal = goal - current;
  const platform::Vector3 past = output - goal;
  // A positive product means the step went beyond the goal; the output then lands on it and the
  // velocity becomes zero.
  if (toGoal.x * past.x + toGoal.y * past.y + toGoal.z * past.z > 0) {
    output = goal;
    velocity = (output - goal) / std::max(deltaTime, 1e-6f);
  }
  return output;
}

void CharacterCamera::LateUpdate() {
  // While a glide runs the mode is not one of these, so the coroutine and this method do not both
  // move the camera.
  if (mode != FlowMode::FlowTarget && mode != FlowMode::FlowTargetInArenaPvp && mode != FlowMode::FlowTargetInClanWar)
    return;
  platform::Vector3 focus;
  if (!FocusOf(target.get(), focus)) return;
  const platform::Vector3 here = transform().position();
  const float dx = focus.x - here.x, dy = focus.y - here.y;
  // Past this distance, as after a teleport, easing would sweep across the map; the camera jumps,
  // drops its old velocity and has the map reset.
  if (std::sqrt(dx * dx + dy * dy) > kJumpDistance) {
    JumpTo(focus);
    followVelocity = {};
    if (IWorldView* map = platform::Service<IWorldView>::Get()) map->ResetMap();
    return;
  }
  // The goal takes the camera's own z, so the spring has no depth to cover.
  transform().SetPosition(SmoothDamp(here, {focus.x, focus.y, here.z}, followVelocity,
                                     std::max(followSmoothTime, kMinSmoothTime), platform::Time::deltaTime()));
}

platform::Routine CharacterCamera::MoveToPosition(platform::Vector3 targetPos, float cameraSize) {
  // The start is measured one frame later, after whatever else moves the camera in the frame of
  // the call.
  co_yield nullptr;
  const platform::Vector3 start = transform().position();
  const float startSize = Size();
  const float duration = transitiontime;
  // A zero or negative transition time skips the loop, and with it the division, and goes straight
  // to the end values.
  for (float elapsed = 0; elapsed < duration; elapsed += platform::Time::deltaTime()) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    transform().SetPosition(
        {start.x + (targetPos.x - start.x) * t, start.y + (targetPos.y - start.y) * t, transform().position().z});
    SetOrthographicSize(startSize + (cameraSize - startSize) * t);
    co_yield nullptr;
  }
  // The last step in the loop has t below 1, so the exact position and size are set here.
  transform().SetPosition({targetPos.x, targetPos.y, transform().position().z});
  SetOrthographicSize(cameraSize);
  glide_ = {};
}

platform::Routine CharacterCamera::MoveToTarget(platform::Ref<CharacterBehavior> nextTarget, float cameraSize) {
  co_yield nullptr;
  platform::Vector3 focus;
  if (!FocusOf(nextTarget.get(), focus)) {
    // With nobody to reach, the mode falls back to plain following; SetMode has cleared the
    // target, so the camera stands still and its size is unchanged.
    mode = FlowMode::FlowTarget;
    glide_ = {};
    co_return;
  }
  const platform::Vector3 start = transform().position();
  const float startSize = Size();
  const float duration = transitiontime;
  for (float elapsed = 0; elapsed < duration; elapsed += platform::Time::deltaTime()) {
    // The body may move during the glide: it is chased where it stands now.
    if (!FocusOf(nextTarget.get(), focus)) break;
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // The start is fixed while the end follows the body, so the blend still closes on it as t
    // nears 1. At t = 0.25, with a start x of 0 and the body now at 8, the camera is at 2.
    transform().SetPosition(
        {start.x + (focus.x - start.x) * t, start.y + (focus.y - start.y) * t, transform().position().z});
    SetOrthographicSize(startSize + (cameraSize - startSize) * t);
    co_yield nullptr;
  }
  // From here LateUpdate takes over. This is also reached when the body vanished during the glide;
  // the jump is then skipped, but the size is still set.
  target = nextTarget;
  mode = FlowMode::FlowTarget;
  if (FocusOf(nextTarget.get(), focus)) JumpTo(focus);
  SetOrthographicSize(cameraSize);
  if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->SetUpScreenOrientation();
  glide_ = {};
}
