/*
 * Shows what a season reset took and gave, and lets the player acknowledge it. ShowSeasonReset
 * stores the data in the window's fields and loads it; OnLoadDataUI then turns those fields into a
 * Layout and applies it to the widgets. The Layout is computed by a static function that touches
 * no widgets, so the display rules sit in one place. Item cells are kept and reused between
 * showings.
 */
#include "arenas/ui/EndSeasonView.h"

#include <string>
#include <utility>

#include "arenas/leaderboard/LeaderboardCalls.h"
#include "characters/PlayerBehavior.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "session/ClientManager.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ports/IItemUI.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

void Show(const platform::Ref<platform::GameObject>& node, bool on) {
  if (platform::GameObject* go = node.get()) go->SetActive(on);
}

}  // namespace

// Entries of the same currency are added up, and other currencies are ignored. Diamonds of 30 and
// 20 with no shards give a total of 50, the currency row and the diamond part on, and the shard
// part off.
EndSeasonView::Layout EndSeasonView::LayoutOf(bool fang, std::size_t itemCount, const CurrencyList& currencies) {
  Layout out;
  out.titleDialog = fang ? kFangTitle : kPlainTitle;
  out.tipEquipment = itemCount > 0;
  if (!currencies.IsNull())
    for (const auto& c : currencies) {
      if (!c) continue;
      if (c->currencyId == static_cast<int32_t>(BM::CurrencyID::Diamond)) out.diamondTotal += c->value;
      if (c->currencyId == static_cast<int32_t>(BM::CurrencyID::Shard)) out.shardTotal += c->value;
    }
  out.currencyRow = out.diamondTotal != 0 || out.shardTotal != 0;
  out.shard = out.currencyRow && out.shardTotal > 0;
  out.diamond = out.currencyRow && out.diamondTotal >= 1;
  return out;
}

// The fields must be set before Load, which displays them. Null lists become empty ones, so later
// code can ask for their size directly.
void EndSeasonView::ShowSeasonReset(bool fang, EquipmentList items, CurrencyList currencies) {
  haveFang = fang;
  equipments = items.IsNull() ? EquipmentList{} : std::move(items);
  currencyDatas = currencies.IsNull() ? CurrencyList{} : std::move(currencies);
  Load();
}

void EndSeasonView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  diamondUi = host->FindText(UIElementType::Diamond);
  diamondParent = host->FindSceneObject(UIElementType::Diamond);
  shardUi = host->FindText(UIElementType::Shard);
  shardParent = host->FindSceneObject(UIElementType::Shard);
  completedButton = host->FindButton(UIElementType::Completed);
  tipEquipment = host->FindSceneObject(UIElementType::TipEquipment);
  tipCurrency = host->FindSceneObject(UIElementType::TipCurrency);
  currencyParent = host->FindSceneObject(UIElementType::Currency);
  titleReset = host->FindText(UIElementType::Reset);
}

platform::Routine EndSeasonView::OnInitialize() {
  Show(diamondParent, false);
  Show(shardParent, false);
  if (platform::Button* button = completedButton.get()) button->onClick.AddListener([this] { OnClickCompleted(); });
  co_yield BaseView::OnInitialize();
}

void EndSeasonView::OnLoadDataUI(BaseViewParamRef param) {
  // Arms the Completed button again for this showing.
  sent_ = false;
  const Layout layout = LayoutOf(haveFang, equipments.size(), currencyDatas);
  KDR::Scene::SceneUtils::SetText(titleReset, UIManager::GetDialog(layout.titleDialog));
  Show(tipEquipment, layout.tipEquipment);
  while (makeItemCell && itemUIs.size() < equipments.size()) {
    platform::Component* cell = makeItemCell();
    // Without this stop, a factory that returns null would keep the loop running forever.
    if (!cell) break;
    itemUIs.emplace_back(cell);
  }
  // Cells beyond the item count are hidden, not removed: with five cells and two items, the last
  // three are switched off and wait for a longer list.
  for (std::size_t i = 0; i < itemUIs.size(); ++i) {
    platform::Component* cell = itemUIs[i].get();
    if (!cell) continue;
    cell->gameObject().SetActive(i < equipments.size());
    if (i < equipments.size())
      if (auto* item = dynamic_cast<IItemUI*>(cell)) item->LoadData(equipments[i]);
  }
  Show(tipCurrency, layout.currencyRow);
  Show(currencyParent, layout.currencyRow);
  if (layout.shard) KDR::Scene::SceneUtils::SetText(shardUi, std::to_string(layout.shardTotal));
  Show(shardParent, layout.shard);
  if (layout.diamond) KDR::Scene::SceneUtils::SetText(diamondUi, std::to_string(layout.diamondTotal));
  Show(diamondParent, layout.diamond);
  BaseView::OnLoadDataUI(std::move(param));
}

void EndSeasonView::OnClickCompleted() {
  // Once per showing, then the window goes.
  if (sent_) return;
  // Set before sending, so a second click cannot repeat the request. The window closes even when
  // there is no player or session to send with.
  sent_ = true;
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  PlayerBehavior* player = local ? local->GetComponent<PlayerBehavior>() : nullptr;
  const ClientManager* session = ClientManager::Instance();
  if (player && session) LeaderboardCalls::RequestRemoveDataResetSeason(*player, session->GetApiToken());
  Close();
}

// Drops the lists and hides the cells, so nothing of this summary remains for the next showing.
// The fang flag stays until ShowSeasonReset sets it again.
void EndSeasonView::OnClosed() {
  equipments = EquipmentList{};
  currencyDatas = CurrencyList{};
  BaseView::OnClosed();
  for (const auto& cell : itemUIs)
    if (platform::Component* c = cell.get()) c->gameObject().SetActive(false);
}
