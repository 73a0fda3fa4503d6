#pragma once
// A part shown exactly while its condition holds, looked at each frame from an object that stays
// active (the part itself stops running once hidden): a hint in the place of something not there
// yet, which goes once it comes.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class ShownWhile : public platform::Component {
 public:
  platform::Ref<platform::GameObject> part;
  std::function<bool()> condition;

  void Apply() {
    platform::GameObject* shown = part.get();
    if (!shown) return;
    const bool show = condition && condition();
    if (shown->activeSelf() != show) shown->SetActive(show);
  }

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
};
