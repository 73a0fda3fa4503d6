/*
 * Drives the head, trail and impact area of a projectile through three holder objects. SetUp finds
 * or creates the holders, collects the renderers and particles under them and adds the lifetime
 * components; Init then sets the times for one flight and resets the visuals. OnUpdate compares
 * the time it is given with those two times to switch from flight to landing to the end.
 */
#include "appearance/movement/ElementTriggerTJT.h"

#include "appearance/movement/ILifeTime.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TrailRenderer.h"

namespace KDRMovement {

namespace {
// Creates the holder as a child at the owner's origin only when the reference is empty, so
// repeated set-up adds no second one.
platform::GameObject* EnsureElementHolder(platform::Ref<platform::GameObject>& holder, const char* name,
                                          platform::GameObject& owner) {
  if (!holder) {
    platform::GameObject* made = platform::GameObject::Create(name, &owner);
    made->transform().SetLocalPosition(platform::Vector3::zero());
    holder = made;
  }
  return holder.get();
}

// Looks one level down only: components on the holder itself or on deeper descendants are not
// collected.
template <class T>
std::vector<platform::Ref<T>> ComponentsOnDirectChildren(platform::GameObject& holder) {
  std::vector<platform::Ref<T>> out;
  for (auto& child : holder.children())
    for (T* c : child->GetComponents<T>()) out.emplace_back(c);
  return out;
}
}  // namespace

void ElementTriggerTJT::SetUp() {
  FindChildOfHolder();
  CheckLifeTime();
}

void ElementTriggerTJT::FindChildOfHolder() {
  platform::GameObject* head = EnsureElementHolder(headHolder, "HeadHolder", gameObject());
  platform::GameObject* trail = EnsureElementHolder(trailHolder, "TrailHolder", gameObject());
  EnsureElementHolder(triggerHolder, "TriggerHolder", gameObject());
  // An inactive or empty holder leaves the lists as they were.
  if (head->activeSelf() && !head->children().empty())
    sprites = ComponentsOnDirectChildren<platform::SpriteRenderer>(*head);
  if (trail->activeSelf() && !trail->children().empty()) {
    trails = ComponentsOnDirectChildren<platform::TrailRenderer>(*trail);
    trailParticals = ComponentsOnDirectChildren<platform::ParticleSystem>(*trail);
  }
}

// Gives every trail and particle system found a lifetime component unless it has one;
// EntityMove::SetUp collects these afterwards to work out how long the slowest fade takes.
void ElementTriggerTJT::CheckLifeTime() {
  for (platform::TrailRenderer* t : GetComponentsInChildren<platform::TrailRenderer>())
    if (!t->GetComponent<TrailLifeTime>()) t->gameObject().AddComponent<TrailLifeTime>();
  for (platform::ParticleSystem* p : GetComponentsInChildren<platform::ParticleSystem>())
    if (!p->GetComponent<ParticleLifeTime>()) p->gameObject().AddComponent<ParticleLifeTime>();
}

void ElementTriggerTJT::Init(float flightTime, float total, platform::Vector3 start) {
  duration = flightTime;
  totalTime = total;
  startPos = start;
  // Hidden directly rather than through SetActiveHit, which does nothing while canTrigger is
  // false.
  SetActiveParent(triggerHolder.get(), false);
  SetActiveParent(trailHolder.get(), false);
  SetActiveParent(headHolder.get(), false);
  ResetElement(start);
}

void ElementTriggerTJT::ResetElement(platform::Vector3 start) {
  SetActiveHit(false);
  // The trail holder is off while the object moves and the trails are cleared, so no line is drawn
  // from the previous position.
  SetActiveParent(trailHolder.get(), false);
  transform().SetPosition(start);
  for (auto& t : trails)
    if (t) t->Clear();
  SetActiveParent(headHolder.get(), true);
  SetActiveParent(trailHolder.get(), true);
}

void ElementTriggerTJT::OnUpdate(float time) {
  if (time > duration) {
    SetActiveParent(headHolder.get(), false);
    CheckTrailPartical();
  }
  if (!canTrigger) return;
  // With a duration of 1 and a totalTime of 1.5, the area shows at 1.2 and is hidden from 1.5 on.
  // If one long frame passes both limits, the second line wins and the area ends hidden.
  if (time > duration) SetActiveHit(true);
  if (time >= totalTime) SetActiveHit(false);
}

void ElementTriggerTJT::SetActiveHit(bool active) {
  if (triggerHolder && canTrigger) triggerHolder->SetActive(active);
}

void ElementTriggerTJT::SetActiveParent(platform::GameObject* holder, bool active) {
  if (holder) holder->SetActive(active);
}

void ElementTriggerTJT::CheckTrailPartical() {
  // Only emitters still running are stopped, as this is called on every frame after landing.
  for (auto& p : trailParticals)
    if (p && p->isEmitting()) p->Stop(true);
}

}  // namespace KDRMovement
