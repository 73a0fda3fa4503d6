/*
 * Scales a grid's square cells with the width of their parent, then has a coroutine force the
 * layout and switch the grid off. Run takes the width from parentRectArea; the overload that is
 * given a width can be called repeatedly and switches the grid on again when the size changes.
 */
#include "ui/widgets/ChangeCellGridLayout.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/LayoutRebuilder.h"

using platform::Vector2;

bool ChangeCellGridLayout::CellSide(float parentWidth, float& side) const {
  // With the defaults, a parent 540 wide gives 120 * (540 / 1080) = 60. A referenceWidth of 0
  // gives infinity or NaN, which the next check rejects.
  side = referenceCellSize * (parentWidth / referenceWidth);
  if (std::isfinite(side)) return true;
  platform::Debug::LogWarning("[ChangeCellGridLayout] " + gameObject().name() + ": no usable cell size");
  return false;
}

void ChangeCellGridLayout::Run() {
  AdjustCellSize();
  StartCoroutine(FreezeAfterLayout());
}

void ChangeCellGridLayout::AdjustCellSize() {
  if (!gridLayoutGroup || !parentRectArea) return;
  float side = 0;
  if (CellSide(parentRectArea->rect().width, side)) gridLayoutGroup->SetCellSize(Vector2{side, side});
}

platform::Routine ChangeCellGridLayout::FreezeAfterLayout() {
  co_yield platform::WaitForEndOfFrame{};
  platform::Canvas::ForceUpdateCanvases();
  co_yield nullptr;
  if (gridLayoutGroup) gridLayoutGroup->SetEnabled(false);
  if (disableAfterCompleteLayout) gameObject().SetActive(false);
}

Vector2 ChangeCellGridLayout::AdjustCellSize(float parentWidth) {
  float side = 0;
  if (!CellSide(parentWidth, side)) return Vector2{};
  const Vector2 cell{side, side};
  // The distance is squared, so 1e-10 stands for a difference of 1e-5; anything smaller starts no
  // rebuild.
  if (gridLayoutGroup && (gridLayoutGroup->cellSize() - cell).sqrMagnitude() >= 1e-10f) {
    gridLayoutGroup->SetEnabled(true);
    gridLayoutGroup->SetCellSize(cell);
    // An earlier pass may have switched the object off through disableAfterCompleteLayout, so it
    // is activated before the coroutine starts.
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
    StartCoroutine(RebuildAtEndOfFrame());
  }
  return cell;
}

platform::Routine ChangeCellGridLayout::RebuildAtEndOfFrame() {
  co_yield platform::WaitForEndOfFrame{};
  platform::Canvas::ForceUpdateCanvases();
  if (gridLayoutGroup) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(gridLayoutGroup->rectTransform());
  if (freezeGridAfterBuild && gridLayoutGroup) gridLayoutGroup->SetEnabled(false);
  if (disableAfterCompleteLayout) gameObject().SetActive(false);
}
