#pragma once
// A group setting for everything below an object: opacity, whether controls take input, whether it
// catches pointer hits. Groups multiply down the hierarchy until one that ignores its parents.
#include "platform/widgets/EventData.h"
#include "platform/widgets/UIBehaviour.h"

namespace platform {

class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  // Clamped to 0..1; a value that is not a number is ignored.
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  bool IsRaycastLocationValid(Vector2 screenPoint) const override;

  // The values that hold at `go` through every enabled group at and above it.
  static float EffectiveAlpha(const GameObject* go);
  static bool EffectiveInteractable(const GameObject* go);
  static bool EffectiveBlocksRaycasts(const GameObject* go);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace platform
