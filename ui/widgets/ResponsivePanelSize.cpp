/*
 * Recomputes a panel's size at intervals and passes it on to the grids and the slot. Start finds
 * the rect and the canvas, Update counts the time, and Apply feeds the screen's measures to
 * PanelSize, which does the arithmetic. Without a rect or a canvas Apply changes nothing.
 */
#include "ui/widgets/ResponsivePanelSize.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/widgets/Screen.h"
#include "ui/UIManager.h"

using platform::RectTransform;
using platform::Vector2;

void ResponsivePanelSize::Start() {
  rectArea = GetComponent<RectTransform>();
  UIManager* manager = UIManager::instance();
  canvas = manager ? manager->mainCanvas.get() : nullptr;
}

void ResponsivePanelSize::Update() {
  time += platform::Time::deltaTime();
  if (time < 1) return;
  time = 0;
  Apply();
}

Vector2 ResponsivePanelSize::PanelSize(float screenWidth, float screenHeight, float canvasPixelWidth,
                                       float scaleFactor) const {
  float w = baseWidth, h = baseHeigh;
  if (screenHeight > 0) {
    float a = screenWidth / screenHeight;
    // A 1536 × 2048 screen has the aspect 0.75, so both sides shrink by 0.5625 / 0.75 = 0.75, to
    // 810 × 120.
    if (a > aspectThreshold) {
      w *= kReferenceAspect / a;
      h *= kReferenceAspect / a;
    }
  }
  // Dividing by the scale factor turns canvas pixels into the panel's units: 1536 / 2 = 768
  // narrows 810 to 768, while the height stays 120.
  if (scaleFactor > 0) w = std::min(w, canvasPixelWidth / scaleFactor);
  return Vector2{w, h};
}

void ResponsivePanelSize::Apply() {
  if (!rectArea || !canvas) return;
  const float screenW = static_cast<float>(platform::Screen::width());
  const float screenH = static_cast<float>(platform::Screen::height());
  Vector2 size = PanelSize(screenW, screenH, canvas->pixelRect().width, canvas->scaleFactor());
  rectArea->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rectArea->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);

  auto* slot = dynamic_cast<IInventorySlotLevelCells*>(InventorySlotUI.get());
  if (ChangeCellGridLayout.IsNull() || !slot) return;
  Vector2 cell;
  for (const auto& grid : ChangeCellGridLayout)
    if (grid) cell = grid->AdjustCellSize(size.x);
  slot->AdjustLevelCellSize(cell.x, cell.y);
}
