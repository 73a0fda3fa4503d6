/*
 * Runs the life of a projectile around its companion components. SetUp prepares the object once
 * and records the fade times, Init starts a flight, and Update then calls the virtual OnUpdate
 * each frame while inited is true. StepBase advances the clock and passes it to the companions, so
 * a subclass that overrides OnUpdate must call it or do that work itself.
 */
#include "appearance/movement/EntityMove.h"

#include <algorithm>

#include "appearance/movement/DestructionTJT.h"
#include "appearance/movement/ElementTriggerTJT.h"
#include "appearance/movement/EulerRotation.h"
#include "appearance/movement/ILifeTime.h"
#include "appearance/movement/MovementTJT.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace KDRMovement {

namespace {
template <class T>
T* EnsureMoveCompanion(platform::GameObject& go) {
  if (T* t = go.GetComponent<T>()) return t;
  return go.AddComponent<T>();
}
}  // namespace

void EntityMove::SetUp() {
  movement = EnsureMoveCompanion<MovementTJT>(gameObject());
  destructTJT = EnsureMoveCompanion<DestructionTJT>(gameObject());
  elementTriggerTJT = EnsureMoveCompanion<ElementTriggerTJT>(gameObject());
  // Must come before the lifetimes are collected, because it adds the missing lifetime components.
  if (elementTriggerTJT) elementTriggerTJT->SetUp();
  lifeTimes = GetComponentsInChildren<ILifeTime>();
  maxTimeList.clear();
  for (ILifeTime* l : lifeTimes) maxTimeList.push_back(l->Time());
}

void EntityMove::Init(platform::Vector3 from, platform::Vector3 to, float flightTime, DestroyHandler onDestroy) {
  // Stays false until the fields and companions are set, so Update cannot step a half-prepared
  // flight.
  inited = false;
  time = 0;
  start = from;
  target = to;
  duration = flightTime;
  if (maxTimeList.empty()) {
    platform::Debug::LogWarning("Missing set up - max life time -");
  } else {
    // The object outlives its landing by the slowest fade: fades of 0.3 and 0.8 with a flight of 1
    // give 1.8.
    totalTime = *std::max_element(maxTimeList.begin(), maxTimeList.end()) + duration;
  }
  if (destructTJT) destructTJT->Init(std::move(onDestroy), totalTime);
  if (elementTriggerTJT) elementTriggerTJT->Init(duration, totalTime, start);
  inited = true;
  if (isLookAtTaget) {
    platform::Vector3 d = target - start;
    float length = d.magnitude();
    // When start and target coincide there is no direction to normalise; the zero vector gives an
    // angle of 0.
    platform::Vector3 dir = length > 1e-5f ? d / length : platform::Vector3::zero();
    transform().localRotation = platform::Quaternion::EulerZ(ZAngleOf(dir));
  }
}

void EntityMove::InitMove(platform::Vector3 from, platform::Vector3 to, float flightTime,
                          std::function<void(platform::GameObject&)> onDestroy) {
  DestroyHandler handler;
  // An empty callback leaves the handler empty too, which DestructionTJT tests for; wrapping it
  // regardless would call an empty function.
  if (onDestroy) handler = [onDestroy](EntityMove& m) { onDestroy(m.gameObject()); };
  Init(from, to, flightTime, std::move(handler));
}

void EntityMove::ResetMove() {
  inited = false;
  time = 0;
}

void EntityMove::StepBase() {
  // Time advances first, so the destruction and element steps both see this frame's time.
  time += platform::Time::deltaTime();
  if (movement) movement->OnUpdate(duration, target);
  if (destructTJT) destructTJT->OnUpdate(time);
  if (elementTriggerTJT) elementTriggerTJT->OnUpdate(time);
}

void EntityMove::OnUpdate() { StepBase(); }

void EntityMove::Update() {
  if (inited) OnUpdate();
}

bool EntityMove::ApplyMoveData(const MoveData* data) {
  // Every type other than BezierMove reads slot 0. The slot is chosen before type is overwritten
  // from the asset.
  std::size_t slot = type == MoveType::BezierMove ? 1 : 0;
  if (!data || data->moveDataSlots.size() <= slot) {
    platform::Debug::LogWarning("missing move data");
    return false;
  }
  type = data->moveDataSlots[slot].moveType;
  curve = data->moveDataSlots[slot].curve;
  return true;
}

}  // namespace KDRMovement
