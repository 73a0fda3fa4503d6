#pragma once
// The root of a UI tree. A root canvas covers the screen: its rectangle is the screen size divided by
// the scale factor, scaled back by the scale factor, with its centre at the screen's centre, so that
// world coordinates below it are screen pixels (origin bottom-left). Nested canvases only regroup
// drawing order (overrideSorting, sortingOrder).
#include "platform/widgets/UIBehaviour.h"

namespace platform {

enum class RenderMode : std::int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UIBehaviour {
 public:
  // The reference portrait screen of the game's UI.
  static constexpr Vector2 kDefaultScreenSize{1080, 1920};

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  float referencePixelsPerUnit = 100;

  // Pixel size of the screen the root canvas covers (the screen provider sets it). Sizes that are not
  // finite and positive are refused with a warning.
  Vector2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 pixels);
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s);
  // The screen rectangle in pixels.
  Rect pixelRect() const { return Rect{0, 0, screenSize_.x, screenSize_.y}; }

  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The order that draws this canvas: its own when root or overriding, else its parent canvas's.
  int EffectiveSortingOrder() const;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The nearest canvas at or above `go` (enabled ones only), null when none.
  static Canvas* Of(const GameObject* go);

  // Rebuilds every dirty layout of the running context now.
  static void ForceUpdateCanvases();

 protected:
  void Awake() override { Drive(); }
  void OnEnable() override { Drive(); }
  void LateUpdate() override;

 private:
  friend class CanvasScaler;
  void Drive();

  Vector2 screenSize_ = kDefaultScreenSize;
  float scaleFactor_ = 1;
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
};

// Sets the canvas's scale factor from the screen size: a constant factor, or the factor that maps a
// reference resolution onto the screen, matched by width (0), height (1) or between.
class CanvasScaler : public UIBehaviour {
 public:
  enum class ScaleMode : std::int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution = Canvas::kDefaultScreenSize;
  float matchWidthOrHeight = 0;

  // The factor for `screen` with these settings.
  float ComputeScaleFactor(Vector2 screen) const;
  // Applies it to the canvas on the same object, when there is one.
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
};

}  // namespace platform
