#pragma once
// A vertical list of many rows that keeps only the visible rows (plus a look-ahead on each side)
// as cells: a cell that scrolls out is parked and reused for the next row that scrolls in, and a
// cell is bound to its row only when it starts showing another one.
//
//   list->source = &myRows;                    // count, size of each row, binding of a cell
//   list->makeCell = [&] { return NewRow(); };  // a cell when none is parked
//   list->viewportSize = 800;
//   list->ReloadData();
//   list->SetScrollPosition(1200);              // or SetNormalizedPosition / JumpToDataIndex
//
// A drag moves the rows with the pointer (in the list's own rectangle when it has one, else in
// screen units) and the wheel scrolls `scrollSensitivity` units a notch, both held to the ends.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/UIEvent.h"

namespace platform {

class IRecyclingListSource {
 public:
  virtual ~IRecyclingListSource() = default;
  virtual std::size_t GetNumberOfCells() const = 0;
  virtual float GetCellViewSize(std::size_t dataIndex) const = 0;
  // Fills `cell` with row `dataIndex`.
  virtual void SetCellView(Component& cell, std::size_t dataIndex) = 0;
};

class RecyclingListView : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler,
                          public IScrollHandler {
 public:
  struct ActiveCell {
    Ref<Component> cell;
    std::size_t dataIndex = 0;
    float offset = 0;  // distance of the row's top from the list's top
  };

  IRecyclingListSource* source = nullptr;
  std::function<Component*()> makeCell;
  float viewportSize = 0;
  float spacing = 0;
  int lookAhead = 2;
  float scrollSensitivity = 1;
  // Whether the list places its shown cells itself (each across its width, at its row's place
  // under the scroll position); off where a content rectangle that the scroll moves holds them.
  bool placeCells = false;
  // The normalised position, after a scroll call moved the list.
  UIEvent<float> onValueChanged;

  // Reads the rows again and keeps the scroll position (held inside the new length); every cell
  // is bound afresh.
  void ReloadData();
  // Scroll position in units from the top, held to 0 .. ScrollableSize().
  void SetScrollPosition(float position);
  float ScrollPosition() const { return position_; }
  // 0 at the top, 1 at the bottom; 0 when everything fits.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float normalized);
  // Puts row `dataIndex` at `scrollerOffset` (0 top .. 1 bottom of the viewport), aligning the
  // row's own point `cellOffset` (0 its top .. 1 its bottom) there.
  void JumpToDataIndex(std::size_t dataIndex, float scrollerOffset = 0, float cellOffset = 0);
  // Binds the shown cells again to the rows they show (a row's data changed).
  void RefreshActiveCellViews();

  float ContentSize() const { return offsets_.empty() ? 0 : offsets_.back(); }
  float ScrollableSize() const;
  float OffsetOf(std::size_t dataIndex) const;
  const std::vector<ActiveCell>& ActiveCells() const { return active_; }
  std::size_t ParkedCount() const { return parked_.size(); }
  bool isDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  void Layout(bool rebindAll);
  std::size_t FirstRowAt(float position) const;
  Component* TakeCell();
  void Park(ActiveCell& active);
  // The pointer's height in the list's rectangle, or on the screen without one.
  bool PointerY(Vector2 screenPoint, float& y) const;

  std::vector<float> offsets_;  // offsets_[i]: top of row i; the last entry is the content's end
  float position_ = 0;
  std::vector<ActiveCell> active_;
  std::vector<Ref<Component>> parked_;
  bool dragging_ = false;
  float dragStartPosition_ = 0, dragStartPointerY_ = 0;
};

}  // namespace platform
