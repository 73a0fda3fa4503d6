#pragma once
// The UI manager's frame: the open views' updates, the context buttons' refresh, the internet check
// every few seconds, the rate-us prompt, the return to login when the connection is gone, a tap on
// the world (short and still, over no window) and the screen orientation.
#include <cstdint>

#include "core/ports/IDevice.h"
#include "platform/engine/Vector.h"
#include "ui/ports/UIForward.h"

class FrameUpdate {
 public:
  explicit FrameUpdate(UIManager& m) : m_(m) {}

  // The world camera's size for the current orientation: 11 in portrait, 5 otherwise.
  static float OrthographicSizeDefault();

  void Update();
  void SetUpScreenOrientation();
  void CheckInternet();
  void IsHaveInternet(bool result);
  void SetLastTimeClick() { lastTimeClickUI = time; }
  // A reload starts the rate-us wait again.
  void ResetRatePrompt() { rateUsTime = 0; }

 private:
  void HandleTouch(float dt, bool& stopped);
  bool HandleWorldTap(platform::Vector2 screenPoint);
  void UpdateRatePrompt(float dt);

  UIManager& m_;
  float time = 0;
  float timeCheckInternet = 0;
  int32_t timeOut = 1;
  float rateUsTime = 0;
  bool isMouseDown = false;
  float timeMouseDown = 0;
  platform::Vector2 mouseDownPos;
  float threshHoldMouseDown = 0.5f;
  float lastTimeClickUI = 0;
  ScreenOrientation lastScreenOrientation = ScreenOrientation::Portrait;
};
