/*
 * Walks a pet around its owner, one Step per frame. A step first deals with a missing or hidden
 * owner, then refreshes the land, sets target and speed, and corrects the position for a protected
 * village. After that the pet pauses, is placed anew beside its owner, or walks, and last its
 * animation is worked out from the move since lastPosition. Target, speed and the catch-up flag
 * carry over from step to step, so the order inside Step matters.
 */
#include "mobs/PetFollowBehavior.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterResourceNames.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerBody.h"
#include "characters/ports/ICharacterBody.h"
#include "data/ports/ICharacterVisual.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/media/Animator.h"
#include "platform/media/SortingGroup.h"
#include "platform/widgets/Text.h"
#include "ui/ports/IAnimationHelper.h"
#include "ui/ports/IFinalWarManager.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr const char* kPetPool = "Pets";
constexpr float kStillSquared = 9.9999994e-11f;

// Depth is left out, so a difference in z alone never makes the pet seem far away.
float Planar(Vector3 a, Vector3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

const IFinalWarManager* FinalWar() { return platform::Service<IFinalWarManager>::Get(); }

}  // namespace

PetFollowBehavior::PetFollowBehavior() {
  initialSpeed = 2;
  speed = 2;
}

void PetFollowBehavior::Awake() {
  if (!animator.get()) animator = GetComponentInChildren<platform::Animator>(true);
  // The figure stays hidden until a step calls SetShown.
  if (platform::GameObject* figure = body.get()) figure->SetActive(false);
}

void PetFollowBehavior::LoadData(PlayerBehavior& ownerPlayer, const EquipmentVisual& record) {
  // Animate yields only Idle or Run, so starting from Dead makes the first PlayAnimation see a
  // change and start a clip.
  currentAnimationState = CharacterState::Dead;
  catchUpOffset = {};
  PetBehavior::LoadData(ownerPlayer, record);
  isCatchUp = false;
  speed = initialSpeed;
}

Vector3 PetFollowBehavior::OwnerBodyPosition() const {
  const PlayerBehavior* player = owner.get();
  if (!player) return {};
  const ICharacterBody* ownerBody = player->Body();
  return ownerBody ? ownerBody->Position() : player->transform().position();
}

bool PetFollowBehavior::OwnerIsDeactiveBody() const {
  const PlayerBehavior* player = owner.get();
  const ICharacterBody* ownerBody = player ? player->Body() : nullptr;
  // An owner without any body does not count as hidden, so its pet stays visible.
  return ownerBody && !ownerBody->IsActive();
}

Vector3 PetFollowBehavior::ClampIntoLand(Vector3 point) const {
  if (!currentLandStandingOn) return point;
  const Vector2 clamped = currentLandStandingOn->ClampLandPosition(Flat(point));
  // Clamping puts the point at z 0; without a land the point keeps its own z.
  return {clamped.x, clamped.y, 0};
}

Vector3 PetFollowBehavior::GetOwnerTarget(float radius) const {
  const Vector3 at = OwnerBodyPosition();
  // The offsets fill a square around the owner, so a corner lies about 1.4 times the radius away.
  const float dx = platform::Random::Range(-radius, radius);
  const float dy = platform::Random::Range(-radius, radius);
  const Vector3 point{at.x + dx, at.y + dy, at.z};
  return currentLandStandingOn ? ClampIntoLand(point) : point;
}

void PetFollowBehavior::SetPosition() {
  // Without a drawn owner (a headless client) the owner's object stands for its body.
  const PlayerBehavior* player = owner.get();
  if (!player) return;
  // The pet is about to stand near its owner, so a catch-up in progress ends and the speed goes
  // back to normal.
  isCatchUp = false;
  speed = initialSpeed;
  target = GetOwnerTarget(kWanderRadius);
  if (WorldManager* world = WorldManager::Existing()) {
    const Vector3 at = OwnerBodyPosition();
    // The land is looked up under the owner at this moment, as currentLandStandingOn may be empty
    // or some frames old.
    RuntimeLandData* land = world->GetLandData(
        platform::Vector2Int{static_cast<int32_t>(std::nearbyint(at.x)), static_cast<int32_t>(std::nearbyint(at.y))});
    if (const IFinalWarManager* war = FinalWar(); war && land) {
      const RuntimeAreaController* village = war->GetProtectedVillage(*player, land->LandName().str());
      const std::optional<Vector2> resolved =
          war->ResolveVillagePosition(village, land, Flat(transform().position()), Flat(target), false, false);
      // When the resolver yields no point, the pet is put on the owner's own position.
      target = resolved ? Vector3{resolved->x, resolved->y, 0} : player->transform().position();
    }
  }
  transform().SetPosition(target);
}

void PetFollowBehavior::SetShown(bool shown) {
  if (platform::GameObject* figure = body.get()) figure->SetActive(shown);
  if (platform::GameObject* s = shadow.get()) s->SetActive(shown);
  // The label is hidden by a clear colour and not switched off; currentColor brings it back.
  if (platform::Text* label = nameText.get()) label->SetColor(shown ? currentColor : platform::Color::clear());
}

void PetFollowBehavior::ReturnToPool() {
  const PlayerBehavior* player = owner.get();
  // The owner's link is cleared only if it still points to this pet, so that a pet already
  // replaced does not erase its successor.
  if (auto* playerBody = player ? dynamic_cast<PlayerBody*>(player->Body()) : nullptr;
      playerBody && playerBody->petBehavior.get() == this)
    playerBody->petBehavior = nullptr;
  // A pet that is already inactive is not returned a second time. If the pool does not take the
  // object, it is switched off here.
  if (gameObject().activeSelf() && !CharacterResourceNames::Return(kPetPool, gameObject().name(), &gameObject()))
    gameObject().SetActive(false);
}

void PetFollowBehavior::FollowTargetAndSpeed(float deltaTime) {
  const Vector3 ownerAt = OwnerBodyPosition();
  if (Planar(transform().position(), ownerAt) > catchUpDistance) {
    // The offset is drawn once per catch-up. The target then moves along with the owner instead of
    // jumping about in each frame.
    if (!isCatchUp) {
      const float dx = platform::Random::Range(-catchUpTargetRadius, catchUpTargetRadius);
      const float dy = platform::Random::Range(-catchUpTargetRadius, catchUpTargetRadius);
      catchUpOffset = {dx, dy, 0};
      isCatchUp = true;
    }
    // Sets the pause to its limit, so that the pet, once it has caught up and arrived, draws its
    // next target almost at once.
    timeWait = maxTimeWait;
    target = ClampIntoLand({ownerAt.x + catchUpOffset.x, ownerAt.y + catchUpOffset.y, 0});
    target.z = 0;
  } else {
    // The last catch-up target stays in place, so the pet finishes that walk at falling speed.
    isCatchUp = false;
  }
  const float wanted = isCatchUp ? initialSpeed * catchUpSpeedMultiplier : initialSpeed;
  // Speed slides towards the wanted value: a rate of 4 over 0.05 s changes it by 0.2, so going
  // from 2 to 3 takes about five steps. The last bit is set exactly, which avoids swinging around
  // the goal.
  const float change = speedChangeRate * deltaTime;
  if (std::abs(wanted - speed) <= change)
    speed = wanted;
  else
    speed += wanted > speed ? change : -change;
}

void PetFollowBehavior::Walk(float deltaTime) {
  const Vector3 at = transform().position();
  const float left = Planar(at, target);
  const float step = speed * deltaTime;
  // The last step lands on the target instead of passing it, and this case also keeps the division
  // from meeting a zero distance. From (0, 0) to (3, 4) a step of 1 leads to (0.6, 0.8).
  Vector3 next = left <= step || left <= 0
                     ? Vector3{target.x, target.y, at.z}
                     : Vector3{at.x + (target.x - at.x) / left * step, at.y + (target.y - at.y) / left * step, at.z};
  next = ClampIntoLand(next);
  // Holds the plain step unless a village has its say below. An empty answer from the resolver
  // leaves the pet where it is for this frame.
  std::optional<Vector2> resolved = Flat(next);
  const IFinalWarManager* war = FinalWar();
  const PlayerBehavior* player = owner.get();
  if (war && player && currentLandStandingOn) {
    const RuntimeAreaController* village = war->GetProtectedVillage(*player, currentLandStandingOn->LandName().str());
    if (village)
      resolved = war->ResolveVillagePosition(village, currentLandStandingOn, Flat(at), Flat(next), true, false);
  }
  if (resolved) transform().SetPosition({resolved->x, resolved->y, 0});
}

float PetFollowBehavior::RunAnimationSpeed() const {
  const float cap = maxRunAnimationSpeed;
  // Without a positive base speed there is no ratio to form.
  if (initialSpeed <= 0) return std::min(1.0f, cap);
  // Base 2 and speed 4 give 1.5, if the cap allows it. A pet slower than its base still animates
  // at 1, and the inner max keeps the upper bound from falling below the lower one, which
  // std::clamp requires.
  return std::clamp(speed / initialSpeed * 0.5f + 0.5f, 1.0f, std::max(1.0f, cap));
}

void PetFollowBehavior::Animate() {
  const Vector3 at = transform().position();
  Vector2 v{at.x - lastPosition.x, at.y - lastPosition.y};
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length > 0) v = {v.x / length, v.y / length};
  // The length is tested before the scaled vector, because a pet that has not moved has no
  // direction.
  if (length <= 0 || v.x * v.x + v.y * v.y < kStillSquared) {
    characterState = CharacterState::Idle;
    animatorSpeed = 1;
  } else {
    characterState = CharacterState::Run;
    animatorSpeed = RunAnimationSpeed();
    // Moving straight up or down keeps the last facing.
    if (v.x > 0) direction = Direction::R;
    if (v.x < 0) direction = Direction::L;
  }
  if (platform::Animator* a = animator.get()) a->speed = animatorSpeed;
}

void PetFollowBehavior::PlayAnimation() {
  // While the pet is inactive the remembered state is left alone, so the pending clip starts at
  // the first refresh after it is active again.
  if (!gameObject().activeInHierarchy() || characterState == currentAnimationState) return;
  if (platform::Animator* a = animator.get()) {
    switch (characterState) {
      case CharacterState::Run: a->Play("run"); break;
      case CharacterState::Idle: a->Play("idle0"); break;
      default: {
        std::string name = KDR::EnumName(characterState);
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        a->Play(name);
      }
    }
  }
  currentAnimationState = characterState;
  // The collection knows only two looks from here: whatever is not Run is shown as Idle.
  SetPetCollectionAnim(characterState == CharacterState::Run ? PetAnimationState::Run : PetAnimationState::Idle);
}

void PetFollowBehavior::SetPetCollectionAnim(PetAnimationState state) {
  PetBehavior::SetPetCollectionAnim(state);
  platform::Animator* collection = collectionAnimator.get();
  if (!collection || !collection->gameObject().activeInHierarchy() || !gameObject().activeInHierarchy()) return;
  const IAnimationHelper* looks = platform::Service<IAnimationHelper>::Get();
  if (!looks) return;
  const CharacterState wanted = state == PetAnimationState::Run    ? CharacterState::Run
                                : state == PetAnimationState::Idle ? CharacterState::Idle
                                                                   : CharacterState::Dead;
  // This list must outlive the call to GetAnimationPetCollection, since ownerVisuals points into
  // this frame. The pointer stays null when the owner has no visual at all, which differs from an
  // owner wearing nothing.
  AnimationHelper::Visuals worn;
  const AnimationHelper::Visuals* ownerVisuals = nullptr;
  PlayerBehavior* player = owner.get();
  if (const ICharacterVisual* look =
          player ? player->gameObject().GetComponentInChildren<ICharacterVisual>(true) : nullptr) {
    for (const auto& visual : look->EquipmentVisuals())
      if (visual) worn.push_back(*visual);
    ownerVisuals = &worn;
  }
  const int32_t chosen = looks->GetAnimationPetCollection(collection, ownerVisuals, wanted);
  // A chosen state that this animator lacks is skipped, and the current clip goes on.
  if (collection->HasState(chosen)) collection->Play(chosen);
}

void PetFollowBehavior::RefreshVisual() {
  if (direction != lastDirection) {
    lastDirection = direction;
    if (platform::GameObject* figure = body.get()) {
      platform::Transform& t = figure->transform();
      // Facing right is a half turn about y. The turn also reverses z, so the scale of -1 on the
      // next line puts the depth order back and only x ends up mirrored.
      t.localRotation = direction == Direction::L ? platform::Quaternion::identity() : platform::Quaternion{0, 1, 0, 0};
      t.SetLocalScale(t.localScale().WithZ(direction == Direction::L ? 1.0f : -1.0f));
    }
  }
  // Animate must have run before this line, or it would always measure a move of zero.
  lastPosition = transform().position();
  PlayAnimation();
  // Draw order follows y and is renewed in every refresh, as the pet may have walked past others.
  sortingOrder = CharacterBehavior::DepthSortingOrder(lastPosition.y);
  if (auto* group = GetComponent<platform::SortingGroup>()) group->sortingOrder = sortingOrder;
}

void PetFollowBehavior::Step(float deltaTime, int frame) {
  if (!isInitialized) return;
  PlayerBehavior* player = owner.get();
  // An owner that is gone or inactive ends the pet's use, so nothing below has to handle a null
  // player.
  if (!player || !player->gameObject().activeInHierarchy()) return ReturnToPool();
  // With the owner's body hidden the pet disappears and stands still; its target and timers wait
  // unchanged.
  if (OwnerIsDeactiveBody()) return SetShown(false);
  SetShown(true);
  // The lookup is spread over frames to save work, but runs at once while no land is known. It
  // uses the owner's position, so the pet is held to the land its owner is on.
  if (!currentLandStandingOn || frame % kLandRefreshFrames == 0) {
    if (WorldManager* world = WorldManager::Existing()) {
      const Vector3 at = player->transform().position();
      currentLandStandingOn = world->GetLandData(
          platform::Vector2Int{static_cast<int32_t>(std::nearbyint(at.x)), static_cast<int32_t>(std::nearbyint(at.y))});
    }
  }
  FollowTargetAndSpeed(deltaTime);
  if (const IFinalWarManager* war = FinalWar(); war && currentLandStandingOn) {
    const RuntimeAreaController* village = war->GetProtectedVillage(*player, currentLandStandingOn->LandName().str());
    const Vector3 at = transform().position();
    if (village) {
      const std::optional<Vector2> resolved =
          war->ResolveVillagePosition(village, currentLandStandingOn, Flat(at), Flat(at), false, false);
      // Only a real difference moves the pet. Its target is moved too, since it would otherwise
      // walk straight back towards the old one.
      if (resolved && ((resolved->x - at.x) * (resolved->x - at.x) + (resolved->y - at.y) * (resolved->y - at.y)) >=
                          kStillSquared) {
        transform().SetPosition({resolved->x, resolved->y, 0});
        target = {resolved->x, resolved->y, 0};
      }
    }
  }
  // Measured after the village correction, which may have changed both points.
  const float d = Planar(transform().position(), target);
  // A pet catching up does not pause even when close, because its target moves with the owner.
  if (d < kArriveDistance && !isCatchUp) {
    if (timeWait > maxTimeWait) {
      const bool ownerDead = player->characterState == CharacterState::Dead;
      // A dead owner gives a fixed long pause, 10 s for an average of 5, and a radius of its own
      // for the next target. Otherwise the pause is random, with the average as its upper limit.
      maxTimeWait = ownerDead ? averageTimeWait * 2 : platform::Random::Range(kMinPause, averageTimeWait);
      timeWait = 0;
      target = GetOwnerTarget(ownerDead ? kDeadOwnerRadius : kWanderRadius);
    } else {
      timeWait += deltaTime;
    }
  } else if (d > teleportDistance) {
    // The distance is to the target, not the owner, so a target left far behind or ahead also
    // leads to a fresh placement.
    SetPosition();
  } else {
    Walk(deltaTime);
  }
  Animate();
  RefreshVisual();
}

void PetFollowBehavior::OnDisable() {
  // Lowering the flag makes Step return at once, and clearing the links keeps a pooled pet from
  // holding on to its last owner or land.
  isInitialized = false;
  owner = nullptr;
  currentLandStandingOn = nullptr;
}

void PetFollowBehavior::Update() { Step(platform::Time::deltaTime(), platform::Time::frameCount()); }
