#pragma once
// The abstract projectile mover: flies its object from a start to a target point over a duration,
// then keeps it until the slowest trail or particle has faded (`totalTime`) and hands it to the
// caller's destruction handler.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ports/IEntityMove.h"
#include "platform/engine/Component.h"
#include "platform/media/AnimationCurve.h"

class ILifeTime;

namespace KDRMovement {

class DestructionTJT;
class ElementTriggerTJT;
class MovementTJT;

enum class MoveType : std::int32_t { NormalMove = 0, BezierMove = 1, HomingMove = 2 };

struct MoveDataSLot {
  MoveType moveType = MoveType::NormalMove;
  platform::AnimationCurve curve;
};

// The curve asset ("MoveData"): slot 0 the normal move, slot 1 the Bezier move.
struct MoveData {
  static constexpr const char* kResourcePath = "MoveData";
  std::vector<MoveDataSLot> moveDataSlots;
};

class EntityMove : public platform::Component, public IEntityMove {
 public:
  using DestroyHandler = std::function<void(EntityMove&)>;

  MoveType type = MoveType::NormalMove;
  platform::AnimationCurve curve;
  float time = 0;
  platform::Vector3 start;
  platform::Vector3 target;
  float heightY = 0;
  float duration = 0;
  float totalTime = 0;
  bool inited = false;
  std::vector<ILifeTime*> lifeTimes;
  std::vector<float> maxTimeList;
  bool isLookAtTaget = false;
  platform::Ref<MovementTJT> movement;
  platform::Ref<DestructionTJT> destructTJT;
  platform::Ref<ElementTriggerTJT> elementTriggerTJT;

  MoveType Type() const { return type; }
  const platform::AnimationCurve& Curve() const { return curve; }
  float HeightY() const { return heightY; }
  float Duration() const { return duration; }

  // Prepares a template: the companions, their holders and the lifetimes of the object and its
  // active descendants.
  void SetUp();
  virtual void Init(platform::Vector3 from, platform::Vector3 to, float flightTime, DestroyHandler onDestroy);
  void InitMove(platform::Vector3 from, platform::Vector3 to, float flightTime,
                std::function<void(platform::GameObject&)> onDestroy) override;
  void ResetMove();
  // The per-frame step; runs while `inited`.
  virtual void OnUpdate();
  // Copies the type and curve of this mover's slot of the curve asset; false (a warning) without it.
  bool ApplyMoveData(const MoveData* data);

 protected:
  void Update() override;
  // The companions' step shared by every mover: time, landing, destruction, elements.
  void StepBase();
};

// Pairs a move type with a template's mover for the path drawer.
struct MoveTypeSlot {
  MoveType bulletType = MoveType::NormalMove;
  platform::Ref<EntityMove> bullet;
};

}  // namespace KDRMovement
