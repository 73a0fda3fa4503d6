#pragma once
// The automation package list of a shop: one package box per row in a recycling list, its scroll
// position kept across reloads and hiding, and a glide to the package that grants a VIP bonus
// type, after which that package's box flashes. A cancel (or the player's drag) ends a glide: an
// older glide's steps check a generation counter and do nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/records/Item.h"
#include "data/records/ShopRecords.h"
#include "platform/engine/Component.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Tween.h"
#include "ui/widgets/BoxUI.h"
#include "ui/widgets/ScrollDragHandler.h"

// One package row: its box with the buy handler.
class AutoPackageCellView : public platform::Component {
 public:
  using BuyHandler = std::function<void(BoxUI*, int32_t)>;
  platform::Ref<BoxUI> boxUI;
  float height = 100;

  void Bind(const std::shared_ptr<KDR::DataModels::BaseModels::Item>& data, BuyHandler buy);
  int32_t ItemId() const;
  // The bound box flashes after `delay` seconds.
  void Highlight(float delay);
  void RefreshCellView();
  int HighlightCount() const { return highlights_; }

 private:
  platform::UIListenerId buyListener_{};
  int highlights_ = 0;
  platform::Tween highlightDelay_;
};

class AutoPackageScrollController : public platform::Component, public platform::IRecyclingListSource {
 public:
  using Item = KDR::DataModels::BaseModels::Item;
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;

  platform::Ref<platform::RecyclingListView> scroller;
  platform::Ref<AutoPackageCellView> cellTemplate;
  platform::Ref<ScrollDragHandler> dragHandler;
  float scrollDuration = 0.3f;
  bool focusToCenter = true;
  std::vector<std::shared_ptr<Item>> items;
  AutoPackageCellView::BuyHandler onBuy;
  bool reloadPending = false;
  float savedPosition = 0;
  int32_t navigationGeneration = 0;
  std::optional<VipBonusType> targetType;
  std::optional<float> highlightDelay;
  bool jumpCompleted = false;

  void LoadData(const KDR::DataModels::BaseModels::ShopData& data, AutoPackageCellView::BuyHandler buy);
  void ClearData();
  void RefreshVisibleCells();
  bool ScrollToId(VipBonusType type);
  void HighlightTarget(float delay);
  void CancelNavigation();
  bool IsNavigating() const { return navigation_.IsRunning() || navigationTween_.IsActive(); }

  // The last package whose first VIP stat is of that type.
  std::optional<std::size_t> TryGetDataIndex(VipBonusType type) const;

  // ---- the list's rows
  std::size_t GetNumberOfCells() const override { return items.size(); }
  float GetCellViewSize(std::size_t) const override;
  void SetCellView(platform::Component& cell, std::size_t dataIndex) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  platform::Routine Navigate(std::size_t index, int32_t generation);
  void TryHighlightTarget();
  void Rebuild(float position);
  bool ListReady() const;

  platform::RoutineHandle navigation_;
  platform::Tween navigationTween_;
  platform::UIListenerId dragListener_{};
};
