#pragma once
// Sizes the square cells of a grid from the width of its parent (120 units at the 1080 reference),
// then freezes the grid so it stops laying out every frame.
#include "platform/routines/Routine.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"

class ChangeCellGridLayout : public platform::Component {
 public:
  platform::Ref<platform::GridLayoutGroup> gridLayoutGroup;
  platform::Ref<platform::RectTransform> parentRectArea;
  float referenceWidth = 1080;
  float referenceCellSize = 120;
  float referenceCellSizeY = 120;  // kept with the authored component; the cells are square
  bool runOnAwake = true;
  bool disableAfterCompleteLayout = false;
  bool freezeGridAfterBuild = true;

  void Run();
  void AdjustCellSize();
  // Resizes the grid's cells for a parent `parentWidth` wide and rebuilds it at the frame's end when
  // they changed; answers the cell size either way ((0, 0) when the reference width is not usable).
  platform::Vector2 AdjustCellSize(float parentWidth);

 protected:
  void Awake() override {
    if (runOnAwake) Run();
  }

 private:
  bool CellSide(float parentWidth, float& side) const;
  platform::Routine FreezeAfterLayout();
  platform::Routine RebuildAtEndOfFrame();
};
