/*
 * Fills a recycling list with shop packages and moves it to a wanted one. Loading or enabling only
 * marks a reload as pending; LateUpdate performs it once the list is enabled and has a size, and
 * then restores the saved position. A glide waits for that reload, measures its target, tweens
 * towards it and finally lets the target row flash. The flash needs both a finished glide and a
 * requested delay, which may arrive in either order. Rows are reused, so binding one first
 * detaches what its previous package had attached.
 */
#include "items/ui/AutoPackageScrollController.h"

#include "data/static/DataHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"

namespace BM = KDR::DataModels::BaseModels;

// ---- the package row

void AutoPackageCellView::Bind(const std::shared_ptr<BM::Item>& data, BuyHandler buy) {
  BoxUI* box = boxUI.get();
  if (!box) return;
  // The row may have served another package before. Without this removal the old handler would
  // stay attached, and one click would call both.
  box->OnClickBuyBoxNormal.RemoveListener(buyListener_);
  box->ClearForReuse();
  box->Load(data);
  if (buy) buyListener_ = box->OnClickBuyBoxNormal.AddListener([buy](BoxUI* b, int32_t n) { buy(b, n); });
}

// Returns -1 without a box.
int32_t AutoPackageCellView::ItemId() const {
  const BoxUI* box = boxUI.get();
  return box ? box->ItemId() : -1;
}

void AutoPackageCellView::Highlight(float delay) {
  // A new request replaces one still waiting, so the flash follows the latest delay.
  highlightDelay_.Kill();
  platform::Ref<AutoPackageCellView> self(this);
  // The tween has an empty update step and serves purely as a timer; the reference is checked at
  // its end because the row may be gone by then.
  highlightDelay_ = platform::Tweens::Value(0, 1, delay, [](float) {}).SetLink(this).OnComplete([self] {
    AutoPackageCellView* cell = self.get();
    if (!cell) return;
    ++cell->highlights_;
    if (BoxUI* box = cell->boxUI.get()) box->HightLight();
  });
}

void AutoPackageCellView::RefreshCellView() {
  if (BoxUI* box = boxUI.get()) box->Reload();
}

namespace {

// Copies the settings but not the listener, the running timer or the flash count, so a new row
// starts without them.
platform::Component* CopyAutoPackageCellView(const platform::Component& original, platform::GameObject& target,
                                             platform::CloneMap& map) {
  const auto& from = static_cast<const AutoPackageCellView&>(original);
  auto* to = target.AddComponent<AutoPackageCellView>();
  if (!to) return nullptr;
  to->boxUI = from.boxUI;
  to->height = from.height;
  // The box reference still points at the template's box at first. Once the whole tree is copied
  // it is redirected to the matching copy, or kept if that box was not part of the copied tree.
  map.AfterCopy([copy = platform::Ref<AutoPackageCellView>(to)](const platform::CloneMap& copies) {
    if (AutoPackageCellView* c = copy.get()) c->boxUI = copies.CopyOrSelf(c->boxUI.get());
  });
  return to;
}

// The constant exists for its initialiser, which registers the copy function at program start.
[[maybe_unused]] const bool kAutoPackageCellCopies =
    platform::ComponentCopies::Register(typeid(AutoPackageCellView), &CopyAutoPackageCellView);

}  // namespace

// ---- the controller

float AutoPackageScrollController::GetCellViewSize(std::size_t) const {
  // Every row has the template's height, or 0 without a template.
  const AutoPackageCellView* cell = cellTemplate.get();
  return cell ? cell->height : 0;
}

void AutoPackageScrollController::SetCellView(platform::Component& cell, std::size_t dataIndex) {
  if (dataIndex >= items.size()) return;
  if (auto* row = dynamic_cast<AutoPackageCellView*>(&cell)) row->Bind(items[dataIndex], onBuy);
}

// An enabled list can still have a viewport of size 0, and rebuilding then would have no room to
// place rows in.
bool AutoPackageScrollController::ListReady() const {
  const platform::RecyclingListView* list = scroller.get();
  return list && list->isActiveAndEnabled() && list->viewportSize > 0;
}

void AutoPackageScrollController::Rebuild(float position) {
  platform::RecyclingListView* list = scroller.get();
  if (!list) return;
  list->source = this;
  list->lookAhead = 1;
  // The factory is installed once and kept across rebuilds.
  if (!list->makeCell)
    list->makeCell = [tmpl = cellTemplate]() -> platform::Component* {
      AutoPackageCellView* t = tmpl.get();
      return t ? platform::Instantiate(t, t->gameObject().parent()) : nullptr;
    };
  list->ReloadData();
  // The position is relative to the content's length, so it is applied after the new rows are
  // known.
  list->SetNormalizedPosition(position);
}

void AutoPackageScrollController::LateUpdate() {
  // The flag stays set until the list is ready, so the reload is retried every frame and several
  // loads before then end in one rebuild.
  if (!reloadPending || !ListReady()) return;
  Rebuild(savedPosition);
  reloadPending = false;
}

void AutoPackageScrollController::OnEnable() {
  reloadPending = true;
  if (ScrollDragHandler* drag = dragHandler.get())
    dragListener_ = drag->OnBeginDragEvent.AddListener([this](platform::PointerEventData&) { CancelNavigation(); });
}

void AutoPackageScrollController::OnDisable() {
  // The drag listener holds a plain pointer to this controller, so it is detached whenever the
  // controller is disabled.
  if (ScrollDragHandler* drag = dragHandler.get()) drag->OnBeginDragEvent.RemoveListener(dragListener_);
  if (platform::RecyclingListView* list = scroller.get()) savedPosition = list->NormalizedPosition();
  CancelNavigation();
}

void AutoPackageScrollController::LoadData(const BM::ShopData& data, AutoPackageCellView::BuyHandler buy) {
  CancelNavigation();
  // The position is read before the items are replaced.
  if (platform::RecyclingListView* list = scroller.get()) savedPosition = list->NormalizedPosition();
  items.clear();
  for (const auto& entry : data.items) {
    if (!entry) continue;
    // Entries without a known item are skipped, so indexes here can differ from the shop's: if the
    // second of three entries is unknown, the third gets index 1.
    if (auto row = BM::DataHolder::Instance().GetData<BM::Item>(entry->itemId)) items.push_back(std::move(row));
  }
  onBuy = std::move(buy);
  reloadPending = true;
}

void AutoPackageScrollController::ClearData() {
  CancelNavigation();
  items.clear();
  onBuy = nullptr;
  savedPosition = 0;
  reloadPending = true;
  // Rebuilding at once removes the old rows without waiting for LateUpdate; the pending flag stays
  // set for another pass.
  if (scroller) Rebuild(0);
}

void AutoPackageScrollController::RefreshVisibleCells() {
  platform::RecyclingListView* list = scroller.get();
  // With a reload pending there is nothing to refresh, since the rebuild binds the rows again.
  if (!list || reloadPending || !isActiveAndEnabled()) return;
  for (const auto& active : list->ActiveCells())
    if (auto* row = dynamic_cast<AutoPackageCellView*>(active.cell.get())) row->RefreshCellView();
}

std::optional<std::size_t> AutoPackageScrollController::TryGetDataIndex(VipBonusType type) const {
  // The test comes before the decrement, so three items are visited as 2, 1, 0 and the unsigned
  // index never wraps inside the loop.
  for (std::size_t i = items.size(); i-- > 0;) {
    const auto& item = items[i];
    if (item && !item->vipStats.empty() && item->vipStats.front() && item->vipStats.front()->vipBonusType == type)
      return i;
  }
  return std::nullopt;
}

// True means that a glide has started, not that it has arrived. Without a match a running glide is
// left alone.
bool AutoPackageScrollController::ScrollToId(VipBonusType type) {
  const std::optional<std::size_t> index = TryGetDataIndex(type);
  if (!index || !isActiveAndEnabled()) return false;
  CancelNavigation();
  targetType = type;
  // The generation is read after the cancel has raised it, so this glide carries the current
  // number.
  navigation_ = StartCoroutine(Navigate(*index, navigationGeneration));
  return true;
}

platform::Routine AutoPackageScrollController::Navigate(std::size_t index, int32_t generation) {
  co_yield platform::NextFrame{};
  while (reloadPending || !scroller) co_yield platform::NextFrame{};
  // A cancel during the waiting frames makes the index outdated, so the number is compared before
  // the list is touched.
  if (generation != navigationGeneration) co_return;
  platform::RecyclingListView* list = scroller.get();
  const float from = list->ScrollPosition();
  const float offset = focusToCenter ? 0.5f : 0.0f;
  // The list itself works out the target: jump there, read the position, and go back before the
  // tween starts. An offset of 0.5 puts the row in the middle, 0 at the start.
  list->JumpToDataIndex(index, offset, offset);
  const float target = list->ScrollPosition();
  list->SetScrollPosition(from);
  platform::Ref<AutoPackageScrollController> self(this);
  navigationTween_ = platform::Tweens::Value(from, target, scrollDuration,
                                             [self](float v) {
                                               AutoPackageScrollController* c = self.get();
                                               if (c && c->scroller) c->scroller->SetScrollPosition(v);
                                             })
                         .SetEase(platform::Ease::OutCubic)
                         .SetLink(this)
                         .OnComplete([self, generation, target] {
                           AutoPackageScrollController* c = self.get();
                           if (!c || generation != c->navigationGeneration || !c->isActiveAndEnabled()) return;
                           if (c->scroller) c->scroller->SetScrollPosition(target);
                           c->jumpCompleted = true;
                           c->TryHighlightTarget();
                         });
}

// Must follow ScrollToId, whose cancel would erase the delay. It may come during the glide or
// after it.
void AutoPackageScrollController::HighlightTarget(float delay) {
  highlightDelay = delay;
  TryHighlightTarget();
}

void AutoPackageScrollController::TryHighlightTarget() {
  if (!jumpCompleted || !targetType || !highlightDelay) return;
  const std::optional<std::size_t> index = TryGetDataIndex(*targetType);
  platform::RecyclingListView* list = scroller.get();
  if (!index || !list) return;
  for (const auto& active : list->ActiveCells()) {
    if (active.dataIndex != *index) continue;
    auto* row = dynamic_cast<AutoPackageCellView*>(active.cell.get());
    // The row's item is compared as well as its index, so a row still showing another package does
    // not flash.
    if (row && items[*index] && row->ItemId() == items[*index]->id) {
      row->Highlight(*highlightDelay);
      // Clearing the delay allows one flash per request; if no row matched, the delay is kept.
      highlightDelay.reset();
    }
    return;
  }
}

void AutoPackageScrollController::CancelNavigation() {
  // Raising the number disarms callbacks of the old glide that still run after the stop and kill
  // below.
  ++navigationGeneration;
  if (navigation_) StopCoroutine(navigation_);
  navigation_ = {};
  navigationTween_.Kill();
  navigationTween_ = {};
  targetType.reset();
  highlightDelay.reset();
  jumpCompleted = false;
}
