#pragma once
// A vertical recycling list for the social windows: only the rows in view (and a look-ahead)
// exist, made from row templates and reused as the list scrolls. The source says how many rows
// there are, how high each one is, and fills the row of an index. Rows may be appended without a
// reload, so the reader's scroll position stays where it was. The normalised scroll position runs
// from 0 at the top to 1 at the bottom.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
}  // namespace platform

class SocialListView;

class ISocialListSource {
 public:
  virtual ~ISocialListSource() = default;
  virtual int32_t GetNumberOfCells() = 0;
  virtual float GetCellViewSize(int32_t dataIndex) = 0;
  // The row of that index, usually taken with SocialListView::TakeRow and filled.
  virtual platform::GameObject* GetCellView(SocialListView& list, int32_t dataIndex) = 0;
};

class SocialListView : public platform::Component {
 public:
  struct Stats {
    int32_t reloads = 0;
    int32_t appendCalls = 0;
    int32_t appendedRows = 0;
    int32_t jumps = 0;
  };
  struct ShownRow {
    int32_t dataIndex = 0;
    platform::Ref<platform::GameObject> row;
    const platform::GameObject* rowTemplate = nullptr;
  };

  float viewportHeight = 600;
  // The view's height is its rectangle's, as its window lays it out, whenever it refills.
  bool viewportFromRect = false;
  // Extra height above and below the view whose rows exist too.
  float lookAheadBefore = 0;
  float lookAheadAfter = 0;
  // The parent of the rows (this object when unset).
  platform::Ref<platform::GameObject> container;
  // Told the new normalised position whenever the view scrolls.
  std::function<void(float)> scrolled;

  void SetSource(ISocialListSource* source) { source_ = source; }
  ISocialListSource* source() const { return source_; }

  // A recycled row of that template (a copy of it when none is free), active.
  platform::GameObject* TakeRow(const platform::GameObject& rowTemplate);

  // Re-reads every row height and refills the rows in view at that position.
  void ReloadData(float normalizedPosition = 0);
  // Rows added at the end since the last reload or append; the scroll offset is kept.
  void AppendRows(int32_t count);
  // Puts that row's top at the top of the view (as far as the list can scroll).
  void JumpToDataIndex(int32_t dataIndex);
  // As a reader's drag would.
  void SetNormalizedPosition(float normalizedPosition);

  float NormalizedPosition() const;
  // How far the content can scroll (0 when it fits the view).
  float ScrollSize() const;
  float ContentHeight() const { return offsets_.empty() ? 0 : offsets_.back(); }
  float ScrollOffset() const { return scrollOffset_; }
  int32_t RowCount() const { return offsets_.empty() ? 0 : static_cast<int32_t>(offsets_.size()) - 1; }
  // The rows that exist now, top first.
  const std::vector<ShownRow>& ShownRows() const { return shown_; }
  const Stats& stats() const { return stats_; }

 protected:
  void OnDestroy() override { source_ = nullptr; }

 private:
  void SetOffset(float offset);
  void RecycleAll();
  void Refresh();
  void PlaceShownRows();
  void Recycle(ShownRow& row);

  ISocialListSource* source_ = nullptr;
  std::vector<float> offsets_;  // top of each row, and the content's end last
  float scrollOffset_ = 0;
  std::vector<ShownRow> shown_;
  // Rows taken in this refill, tagged with their template.
  const platform::GameObject* lastTemplate_ = nullptr;
  std::map<const platform::GameObject*, std::vector<platform::Ref<platform::GameObject>>> free_;
  Stats stats_;
};
