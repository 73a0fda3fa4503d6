#pragma once
// Sizes a panel (1080 × 160 at the 9:16 reference) from the screen's aspect ratio, no wider than the
// canvas, and resizes its grids and the inventory slot's level cells to match. Re-checked once a
// second of game time, the first frame included.
#include "platform/records/Nullable.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "ui/widgets/ChangeCellGridLayout.h"

// The inventory slot widget whose level cells follow the panel's grid (`InventorySlotUI`).
class IInventorySlotLevelCells {
 public:
  virtual ~IInventorySlotLevelCells() = default;
  virtual void AdjustLevelCellSize(float x, float y) = 0;
};

class ResponsivePanelSize : public platform::Component {
 public:
  static constexpr float kReferenceAspect = 0.5625f;  // 9:16

  float baseWidth = 1080;
  float baseHeigh = 160;
  float aspectThreshold = 0.68f;
  float minWidth = 800;  // kept with the authored component; the canvas width is the only limit
  platform::List<platform::Ref<::ChangeCellGridLayout>> ChangeCellGridLayout = nullptr;
  // A component implementing IInventorySlotLevelCells; may be absent.
  platform::Ref<platform::Component> InventorySlotUI;
  platform::Ref<platform::RectTransform> rectArea;
  platform::Ref<platform::Canvas> canvas;
  float time = 1;

  // The panel's size for a screen and canvas; exposed for the layout tests.
  platform::Vector2 PanelSize(float screenWidth, float screenHeight, float canvasPixelWidth, float scaleFactor) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply();
};
