#pragma once
// One kind of collected item as a scrolled grid: rows of `numberCellsPerRow` item slots, at least
// `maxCollectionInContent` slots in all so a small collection still shows its empty places. The grid
// is the data source of its recycling list; only the rows in view exist.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/records/Nullable.h"
#include "social/chat/SocialListView.h"

// The collection lists feed their list view with a look-ahead of 1000 units each side; a list that
// goes stops being the view's source (only when it still is).
void AttachCollectionList(SocialListView* list, ISocialListSource* source);
void DetachCollectionList(SocialListView* list, const ISocialListSource* source);

// A row of the grid: its slots (IItemUI components), left to right.
class CollectionRowCellView : public platform::Component {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  using OnClick = std::function<void(const EquipmentPtr&)>;
  using OnDoubleClick = std::function<void(const EquipmentPtr&, int)>;

  std::vector<platform::Ref<platform::Component>> cellViews;

  void SetData(const OnClick& onClickEquipment, const OnDoubleClick& onDoubleClickEquipment,
               const platform::List<EquipmentPtr>& data, int32_t startingIndex);
};

class CollectionTabContent : public platform::Component, public ISocialListSource {
 public:
  using EquipmentPtr = CollectionRowCellView::EquipmentPtr;
  static constexpr float kRowHeight = 120;
  static constexpr float kLookAhead = 1000;

  platform::Ref<SocialListView> scroller;
  platform::Ref<CollectionRowCellView> cellViewTemplate;
  platform::List<EquipmentPtr> datas{};
  int32_t numberCellsPerRow = 8;
  int32_t maxCollectionInContent = 40;
  CollectionRowCellView::OnClick onClickEquipment;
  CollectionRowCellView::OnDoubleClick onDoubleClickEquipment;

  void OnInitialized(CollectionRowCellView::OnClick onClick, CollectionRowCellView::OnDoubleClick onDoubleClick);
  // Shows `list` from the top.
  void ReloadData(const platform::List<EquipmentPtr>& list);

  int32_t GetNumberOfCells() override;
  float GetCellViewSize(int32_t dataIndex) override;
  platform::GameObject* GetCellView(SocialListView& list, int32_t dataIndex) override;

 protected:
  void OnDestroy() override;
};
