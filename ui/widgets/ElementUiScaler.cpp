/*
 * InitComponents finds the canvas and its scaler once at the start, and its result decides whether
 * Update does anything at all. Update then gathers frame time and calls UpdateScale about once a
 * second, which reads the screen afresh and so follows a changed resolution.
 */
#include "ui/widgets/ElementUiScaler.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Screen.h"
#include "ui/UIManager.h"

using platform::Debug;

bool ElementUiScaler::InitComponents() {
  const std::string& name = gameObject().name();
  rt = GetComponent<platform::RectTransform>();
  // A missing rectangle is only logged; the result depends on the canvas scaler alone.
  if (!rt) Debug::LogError("PerElementUiScaler: " + name + " has no RectArea!");
  UIManager* manager = UIManager::instance();
  rootCanvas = manager ? manager->mainCanvas.get() : nullptr;
  if (!rootCanvas) {
    Debug::LogError("PerElementUiScaler: " + name + " has no parent Canvas!");
    canvasScaler = nullptr;
  } else {
    canvasScaler = rootCanvas->GetComponent<platform::CanvasScaler>();
  }
  if (!canvasScaler) {
    Debug::LogError("PerElementUiScaler: " + name + "'s root Canvas has no CanvasScaler!");
    return false;
  }
  return true;
}

void ElementUiScaler::Update() {
  if (!ready_) return;
  time += platform::Time::deltaTime();
  if (time < 1) return;
  time = 0;
  UpdateScale();
}

void ElementUiScaler::UpdateScale() {
  screenWidth = platform::Screen::width();
  screenHeight = platform::Screen::height();
  if (rootCanvas) scaleCurrent = rootCanvas->scaleFactor();
  isIpad = static_cast<float>(screenWidth) / static_cast<float>(screenHeight) > kTabletAspect;
  float scale = 1;
  if (isIpad && referenceHeight > 0 && scaleCurrent > 0) {
    scaleHeight = static_cast<float>(screenHeight) / static_cast<float>(referenceHeight);
    // Dividing by the canvas factor cancels the scaling the canvas already applies. On 1536 × 2048
    // the aspect is 0.75, scaleHeight is 2048 / 1920 = 1.067, and with a canvas factor of 1.422
    // the element gets 0.75.
    scale = scaleHeight / scaleCurrent;
  }
  scaleAdjustment = scale;
  transform().SetLocalScale(platform::Vector3{scale, scale, scale});
}
