/*
 * Holds what building, tower and siege skills have in common: finding the owner, keeping the
 * target list, timing a cycle and lighting the range glow. Starting either side resets the state,
 * and a client also subscribes to the end of placement. Trigger contacts of the local player are
 * kept in a set, which both the contact handler and the placement handler read to decide whether
 * the glow shows. Disabling drops the subscription and the contacts, so a skill that is used again
 * depends on a new start call to subscribe.
 */
#include "mobs/PlayerSkill.h"

#include <algorithm>

#include "characters/CharacterBody.h"
#include "characters/CharacterExtension.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Stat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/ports/IWorldPlacementController.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

bool IsPlacingNow() {
  const IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get();
  return placement && placement->IsPlacing();
}

CharacterBody* BodyOf(const CharacterBehavior* owner) {
  return owner ? dynamic_cast<CharacterBody*>(owner->Body()) : nullptr;
}

bool ActiveAndEnabled(const platform::Component* c) { return c && c->isActiveAndEnabled(); }

}  // namespace

PlayerSkill::~PlayerSkill() = default;

void PlayerSkill::Awake() { FindOwner(); }

void PlayerSkill::FindOwner() {
  // An owner that is already set stays; the search through the parents only fills a gap.
  if (!characterBehavior) characterBehavior = GetComponentInParent<CharacterBehavior>();
}

void PlayerSkill::ResetSkillState() {
  currentTarget = nullptr;
  isInitialized = true;
  idleTimer = 0;
  Targets.clear();
  FindOwner();
}

void PlayerSkill::OnStartServer() { ResetSkillState(); }

void PlayerSkill::OnStartClient() {
  ResetSkillState();
  SubscribePlacementEnded();
}

void PlayerSkill::SubscribePlacementEnded() {
  // Dropping the old subscription first keeps a repeated client start from leaving two handlers on
  // the signal.
  UnsubscribePlacementEnded();
  IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get();
  KDR::Signal<>* ended = placement ? placement->PlacementEndedEvent() : nullptr;
  if (!ended) return;
  placementEnded_ = ended;
  // The handler captures a weak pointer beside `this`: once the skill is destroyed the lock fails,
  // and the dangling `this` is never touched.
  placementSubscription_ = ended->Subscribe([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) RefreshAreaGlowAfterPlacement();
  });
}

void PlayerSkill::UnsubscribePlacementEnded() {
  // Only through a controller that is running now: the signal subscribed to may have gone with its
  // controller, and then the handler left on nothing lapses with the skill.
  IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get();
  KDR::Signal<>* current = placement ? placement->PlacementEndedEvent() : nullptr;
  // The stored pointer is only compared, not dereferenced, until it proves to be the running
  // controller's signal. The subscription number means nothing on another controller's signal.
  if (current && current == placementEnded_) current->Unsubscribe(placementSubscription_);
  placementEnded_ = nullptr;
  placementSubscription_ = 0;
}

void PlayerSkill::OnDisable() {
  UnsubscribePlacementEnded();
  localPlayerCollidersInRange.clear();
  // Contacts are cleared for any owner, but only a building has a glow to put out, and that
  // happens at once with a fade of 0.
  if (!OwnerIsBuilding()) return;
  CharacterBody* body = BodyOf(characterBehavior.get());
  if (ActiveAndEnabled(body)) body->SetAreaGlowVisible(false, 0);
}

bool PlayerSkill::IsAlive() const {
  const CharacterBehavior* owner = characterBehavior.get();
  // Both the skill and its owner must be initialised, so a cycle cannot run on an owner whose
  // health is not set up yet.
  return isInitialized && owner && owner->isInitialized && owner->GetHealth() > 0;
}

bool PlayerSkill::HasTarget(const CharacterBehavior* target) const {
  return target && std::any_of(Targets.begin(), Targets.end(),
                               [target](const platform::Ref<CharacterBehavior>& t) { return t.get() == target; });
}

void PlayerSkill::RemoveTarget(CharacterBehavior* target) {
  if (!target) return;
  auto it = std::find_if(Targets.begin(), Targets.end(),
                         [target](const platform::Ref<CharacterBehavior>& t) { return t.get() == target; });
  // A character listed twice stays in the list once after this, although it is no longer the
  // current target.
  if (it != Targets.end()) Targets.erase(it);
  if (currentTarget.get() == target) currentTarget = nullptr;
}

bool PlayerSkill::ShouldProcessRangeTargets() const { return isServer() || !isClient(); }

bool PlayerSkill::OwnerIsBuilding() const {
  const CharacterBehavior* owner = characterBehavior.get();
  return owner && owner->IsType(BM::CharacterType::Building);
}

float PlayerSkill::GetAreaGlowTriggerOffset() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<const BM::GameDataConfig> config = hub ? hub->GetGameDataConfig() : nullptr;
  if (!config) return DefaultRangeVisualTriggerOffset;
  // A negative setting counts as 0, so the trigger never becomes smaller than the range itself.
  return std::max(0.0f, config->RangeVisualTriggerOffset);
}

float PlayerSkill::GetClientAreaGlowTriggerRange(float range) const {
  // With a range of 5 and an offset of 0.5, a pure client's trigger around a building is 5.5, so
  // the glow starts just before the edge. A server or host keeps 5, because its trigger decides
  // who is affected.
  if (IsPureClient() && OwnerIsBuilding()) return range + GetAreaGlowTriggerOffset();
  return range;
}

void PlayerSkill::UpdateAreaGlowVisualRange(float range) {
  if (!isClient() || !OwnerIsBuilding()) return;
  if (CharacterBody* body = BodyOf(characterBehavior.get())) body->UpdateArea(range);
}

void PlayerSkill::ApplyRangeColliderRadius(platform::CircleCollider2D* trigger, float range) {
  if (!trigger) return;
  trigger->SetRadius(GetClientAreaGlowTriggerRange(range));
  // The drawn area gets the plain range, without the offset that the trigger may have.
  UpdateAreaGlowVisualRange(range);
}

CharacterBehavior* PlayerSkill::CharacterOf(platform::Collider2D& collider) {
  return collider.gameObject().GetComponent<CharacterBehavior>();
}

bool PlayerSkill::CountDown(float deltaTime, float period) {
  // The timer stands still while the skill is not alive. After a reset it is 0, so the first
  // living frame answers true at once.
  if (!IsAlive()) return false;
  idleTimer -= deltaTime;
  if (idleTimer > 0) return false;
  // Overshoot is dropped: with a period of 2, a timer at 0.01 and a frame of 0.05 restart at 2,
  // not at 1.96.
  idleTimer = period;
  return true;
}

float PlayerSkill::OwnerStat(BM::StatType type) const {
  const CharacterBehavior* owner = characterBehavior.get();
  if (!owner || !owner->statData) return 0;
  return owner->statData->GetStat(type)->value;
}

void PlayerSkill::UpdateAreaGlowForLocalPlayer(platform::Collider2D& collider, bool entered) {
  if (!isClient() || !OwnerIsBuilding()) return;
  CharacterBody* body = BodyOf(characterBehavior.get());
  if (!body) return;
  const PlayerBehavior* player = collider.gameObject().GetComponent<PlayerBehavior>();
  if (!player || !player->isLocalPlayer()) return;
  // Colliders are kept rather than a flag: if two of the player's colliders are inside and one
  // leaves, the glow stays on.
  if (entered)
    localPlayerCollidersInRange.insert(&collider);
  else
    localPlayerCollidersInRange.erase(&collider);
  // This comes after the set is updated, so contacts made during placement still count when
  // RefreshAreaGlowAfterPlacement runs.
  if (IsPlacingNow()) {
    body->SetAreaGlowVisible(false, 0);
    return;
  }
  body->SetAreaGlowVisible(!localPlayerCollidersInRange.empty(), areaGlowFadeDuration);
}

void PlayerSkill::RefreshAreaGlowAfterPlacement() {
  // The placement signal can arrive while this skill is disabled or another placement is already
  // running; in both cases the glow is left as it is.
  if (!isClient() || !ActiveAndEnabled(this) || IsPlacingNow() || !OwnerIsBuilding()) return;
  CharacterBody* body = BodyOf(characterBehavior.get());
  if (!ActiveAndEnabled(body)) return;
  body->SetAreaGlowVisible(!localPlayerCollidersInRange.empty(), areaGlowFadeDuration);
}
