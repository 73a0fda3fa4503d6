#pragma once
// The head-up display's power number: it counts from the old to the new value over one second and
// flashes the difference (red with the decrease group when it fell, green with the increase group
// when it rose) for 2.5 s of game time. A difference below 0.05 is written at once. Starting again
// while a run is on cancels the old run's wait and pending hide.
#include "platform/engine/Component.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"
#include "ui/ports/IPowerAnimation.h"

class PowerAnimationUI : public platform::Component, public IPowerAnimation {
 public:
  static constexpr float kCountSeconds = 1.0f;
  static constexpr float kShowSeconds = 2.5f;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<platform::RichText> currentPowerText;
  platform::Ref<platform::RichText> powerDistance;
  platform::Ref<platform::CanvasGroup> increaseCanvas;
  platform::Ref<platform::CanvasGroup> decreaseCanvas;

  void CachingUIElementType();
  void OnInitialize();
  void InitializePower() override {
    CachingUIElementType();
    OnInitialize();
  }
  void OnStartAnimation(float oldPower, float currentPower) override;
  std::string ShownPowerText() const override;
  // Forgets the run without stopping what it already showed.
  void Exit() { running_ = false; }
  bool IsAnimating() const { return running_; }

 protected:
  void Update() override;

 private:
  void HideGroups();
  void SetDistanceVisible(bool on);
  void WritePower(float v);

  bool running_ = false;
  bool counting_ = false;
  float from_ = 0, to_ = 0, countElapsed_ = 0, waitLeft_ = 0;
};
