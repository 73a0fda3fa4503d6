#pragma once
// A countdown widget: a big number counting down and a bar (with a shadow bar behind it) emptying,
// recoloured by the share of time left. A new countdown replaces the running one.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class TimeCountDown : public platform::Component {
 public:
  static constexpr const char* POOL_VFX_NAME = "Gate_VFXUI";
  static constexpr const char* VFX_NAME = "VFXCanvasGateIcon";

  platform::Ref<platform::Text> timeCountdown;
  platform::Ref<platform::Image> progress;
  platform::Ref<platform::Image> progressShadow;
  platform::Ref<platform::GameObject> parent;  // the bar group that is shown and hidden
  platform::Color normalColor = platform::Color::white();
  platform::Color mediumColor = platform::Color::white();
  platform::Color dangerColor = platform::Color::white();
  platform::Color defaultColor = platform::Color::white();
  bool isUseColorProgress = false;

  // Counts `startValue` seconds down; maxValue scales the bar (UiTimeHelper::kNoMaximum: from full).
  void CountdownWithProgress(int startValue, float maxValue);
  // The bar colour: default with nothing left, normal from half, medium from a quarter, else danger.
  void UseColorProgress(float value, float maxValue);
  // Both bars at current / max (0 for a max of 0 or less), the group shown; no routine.
  void SetProgress(float current, float max);
  // Stops the countdown and shows the empty look: "---", full bars, default colour.
  void ResetUI();
  void OnLoadDataCountdown(float maxTime);
  void OnReconnectCountdown(float currentTime, float maxTime);

  bool IsCountingDown() const;
  // The gate icon effect at the widget, its emitters in `color`; nothing when its pool is missing.
  void SpawnVFXUI(platform::Color color);

 private:
  void StopRoutines();

  platform::RoutineHandle countdownMatchRoutine_;
  platform::RoutineHandle progressRoutine_;
  platform::RoutineHandle progressShadowRoutine_;
};
