#pragma once
// A full-screen overlay that can dim the game, show a description, point at a spot with a focus
// marker, offer a revive button and close itself after a pause. It holds no script of its own:
// whoever drives it decides the steps.
#include <functional>
#include <vector>

#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"
#include "ui/BaseView.h"
#include "ui/TweenUI.h"

class TutorialView : public BaseView {
 public:
  // Seconds the window stays after AutoClose before it fades.
  static constexpr float kAutoCloseDelay = 3.0f;

  platform::Ref<platform::RectTransform> focus;
  platform::Ref<TweenUI> tweenUI;
  std::vector<platform::Ref<platform::Graphic>> overlays;
  platform::RoutineHandle focusRoutine;

  bool CanLoadBeforePlayer() const override { return true; }

  // Whether the overlays catch touches (blocking the game under them) or let them through.
  void ActiveOverlay(bool active);
  void SetDescription(const std::string& text);
  platform::Button* GetReviveButton() const { return reviveButton_.get(); }
  void Revive();
  void AutoClose();
  void HidenFocus();
  platform::Routine MoveFocusCO(float x, float y, bool loop);
  void MoveFocus(platform::Vector2 screenPosition, std::function<void()> callback, bool loop) {
    (void)screenPosition, (void)callback, (void)loop;
  }
  void LoadDescription() {}

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnClosed() override;

 private:
  platform::Routine AutoCloseCO();
  void ShowFocus(bool on);

  platform::Ref<platform::Button> reviveButton_;
  platform::Ref<platform::Button> focusButton_;
  platform::Ref<platform::Text> description_;
  platform::RoutineHandle closeRoutine_;
};
