/*
 * Fills a row of reusable cells with time-limited offers and opens the purchase window for the one
 * tapped. SetBoxSuggesttion stores the list, and the periodic RefreshCells looks the offers up in
 * the session, writes their ids beside their cells and shows the time left. A tap goes back from
 * cell to id to the session's current record. OnInitialize has to run first, since it creates the
 * cell cache that RefreshCells fills.
 */
#include "hud/windows/PackageSuggestView.h"

#include <algorithm>

#include "core/scene/SceneUtilsWidgets.h"
#include "core/time/DataUtilsTime.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "ui/UIExtension.h"
#include "ui/ports/IPackagePurchaseWindow.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

namespace {

using hudfeature::Dialog;

IPackagePurchaseWindow* PurchaseWindow() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->FindViewWith<IPackagePurchaseWindow>() : nullptr;
}

// Moves the hub's time back by the server offset: a hub time of 12:00 with an offset of 7 gives
// 05:00. Without a hub, DateTime::Now() stands in.
platform::DateTime ServerNow() {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return platform::DateTime::Now();
  return hub->CurrentTime().AddHours(-static_cast<double>(hub->serverOffsetTime()));
}

// The time left of an offer; none when it is over (a real-time offer without a readable end is).
std::optional<platform::TimeSpan> Remaining(const BM::BoxSuggestion& box) {
  if (box.count < 1) return std::nullopt;
  switch (box.countdownType) {
    case BM::CountdownType::OnlineOnly:
      if (box.remainingOnlineTime <= 0) return std::nullopt;
      return platform::TimeSpan::FromSeconds(box.remainingOnlineTime);
    case BM::CountdownType::RealTime: {
      if (box.endTime.IsNullOrEmpty()) return std::nullopt;
      // An offer ending at 12:00:30 has 30 seconds left at 12:00:00 and is over at 12:00:30
      // itself, because zero counts as over.
      const platform::TimeSpan left = DataUtils::StringToTime(box.endTime) - ServerNow();
      if (left <= platform::TimeSpan::Zero()) return std::nullopt;
      return left;
    }
    default: return std::nullopt;
  }
}

}  // namespace

UIElementHost* PackageSuggestView::MakeDefaultCell() {
  auto* cell = platform::GameObject::Create("Pack")->AddComponent<UIElementHost>();
  auto* button = platform::GameObject::Create("Button", &cell->gameObject())->AddComponent<platform::Button>();
  auto* time = platform::GameObject::Create("Time", &cell->gameObject())->AddComponent<platform::Text>();
  auto* marker = platform::GameObject::Create("Notify", &cell->gameObject());
  cell->AddButton(button, UIElementType::Parent);
  cell->AddText(time, UIElementType::Time);
  cell->AddSceneObject(marker, UIElementType::Notify);
  return cell;
}

void PackageSuggestView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) canvasView = host->FindFadeGroup(UIElementType::View);
}

platform::Routine PackageSuggestView::OnInitialize() {
  // Every cell is bound when it is made, so cells the cache adds later answer taps too.
  packs_ = std::make_unique<UIElementCache<UIElementHost>>(packTemplate.get(), 1, [this]() -> UIElementHost* {
    UIElementHost* cell = cellFactory ? cellFactory() : MakeDefaultCell();
    if (!cell) return nullptr;
    if (platform::Button* button = cell->FindButton(UIElementType::Parent))
      button->onClick.AddListener([this, cell] { OnClickPackButton(cell); });
    // The two lists grow together, so a cell's position in cells_ is also the position of its
    // offer id in cellOffers_.
    cells_.push_back(cell);
    cellOffers_.emplace_back();
    return cell;
  });
  packs_->HideAll(0);
  UIExtension::EnableCanvas(canvasView.get());
  co_return;
}

void PackageSuggestView::SetBoxSuggesttion(const platform::List<std::shared_ptr<BoxSuggestion>>& offers) {
  boxs = offers;
  if (!boxs.empty()) return;
  // RefreshCells returns early on an empty list, so the old cells have to be hidden here.
  if (packs_) packs_->HideAll(0);
  if (IPackagePurchaseWindow* purchase = PurchaseWindow()) purchase->CloseWindow();
}

std::optional<std::string> PackageSuggestView::CellOffer(UIElementHost* cell) const {
  const auto it = std::find(cells_.begin(), cells_.end(), cell);
  // A hidden cell may still hold an old id, since emptying the list hides cells without clearing
  // cellOffers_.
  if (it == cells_.end() || !cell->gameObject().activeSelf()) return std::nullopt;
  const std::string& id = cellOffers_[static_cast<std::size_t>(it - cells_.begin())];
  if (id.empty()) return std::nullopt;
  return id;
}

void PackageSuggestView::OnClickPackButton(UIElementHost* cell) {
  const std::optional<std::string> guId = CellOffer(cell);
  ISession* session = platform::Service<ISession>::Get();
  if (!guId || !session) return;
  // The record is fetched afresh by id, so an offer the session no longer knows opens nothing and
  // keeps its marker.
  std::shared_ptr<BoxSuggestion> box = session->GetBoxSuggestion(*guId);
  if (!box) return;
  KDR::Scene::SceneUtils::SetActive(platform::Ref<platform::GameObject>(cell->FindSceneObject(UIElementType::Notify)),
                                    false);
  if (IPackagePurchaseWindow* purchase = PurchaseWindow()) purchase->OpenOffer(std::move(box));
}

void PackageSuggestView::RefreshCells() {
  if (!packs_ || boxs.empty()) return;
  ISession* session = platform::Service<ISession>::Get();
  // Counts filled cells, not list positions: if the second of three offers is unknown, the first
  // and third take cells 0 and 1.
  int index = 0;
  for (const auto& offer : boxs) {
    if (!offer || offer->guId.IsNullOrEmpty()) continue;
    const std::shared_ptr<BoxSuggestion> current = session ? session->GetBoxSuggestion(offer->guId) : nullptr;
    if (!current) continue;  // an unknown offer takes no cell
    UIElementHost* cell = packs_->GetElement(index);
    if (!cell) break;
    const auto at = std::find(cells_.begin(), cells_.end(), cell);
    if (at != cells_.end()) cellOffers_[static_cast<std::size_t>(at - cells_.begin())] = current->guId;
    platform::Button* button = cell->FindButton(UIElementType::Parent);
    platform::Text* time = cell->FindText(UIElementType::Time);
    const std::optional<platform::TimeSpan> left = Remaining(*current);
    // An offer that is over still takes its cell, but with a fixed text and no button to tap.
    if (!left) {
      if (time) time->SetText(Dialog(824));
      if (button) {
        button->gameObject().SetActive(false);
        for (platform::Text* t : button->gameObject().GetComponentsInChildren<platform::Text>(true)) t->SetText("");
      }
    } else {
      if (button) button->gameObject().SetActive(true);
      DisplayTextTime(time, *left);
    }
    ++index;
  }
  packs_->HideAll(index);
  // Takes index as a position in creation order, so the cells filled above have to be the first
  // ones made.
  for (int i = index; i < static_cast<int>(cellOffers_.size()); ++i) cellOffers_[static_cast<std::size_t>(i)].clear();
}
