/*
 * Moves ingredients between a bag grid and a merge grid, prices the placed set and sends it to the
 * server as a list of ids. A tap or double tap changes the grids and shownIngredient, after which
 * CheckRequire refreshes the cost and chance and LoadPushButtonText the move button. The merge
 * grid is the only record of what is placed, and ReloadPlayerGrid leaves those items out of the
 * bag, so the merge grid has to be changed first. After a merge is sent, the callback starts a
 * routine that waits for the new item to reach the player.
 */
#include "items/ui/MergeIngredientView.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/model/CurrencyData.h"
#include "items/ports/IMergeIngredientRules.h"
#include "items/ui/ItemActions.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

const IMergeIngredientRules* MergeRules() { return platform::Service<IMergeIngredientRules>::Get(); }

// Each channel is clamped to 0..1, scaled to 255 and rounded by adding 0.5 before the cut to int:
// 0.5 gives 127.5, then 128, printed as 80. The clamp keeps each channel at two digits, so six
// digits and the terminator fit the buffer.
std::string HexRgb(const platform::Color& c) {
  const auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

}  // namespace

// A rarity above Legendary is shown as Legendary, in both colour and name. The chance has one
// decimal, so 100 prints as 100.0. Without a UI manager the name between the colour tags is empty.
std::string MergeIngredientView::ChanceLine(float chance, RareType rarity) {
  const RareType capped = std::min(rarity, RareType::Legendary);
  char number[32];
  std::snprintf(number, sizeof number, "%.1f", static_cast<double>(chance));
  std::string line = UIManager::GetDialog(1124);
  line += number;
  line += UIManager::GetDialog(1125);
  line += " <color=#";
  line += HexRgb(UIRes::GetColor(capped));
  line += ">";
  const UIManager* ui = UIManager::instance();
  line += ui ? ui->GetRareText(capped) : std::string();
  line += "</color>";
  return line;
}

platform::Routine MergeIngredientView::OnInitialize() {
  ItemUI::SetObject(notifyText ? &notifyText->gameObject() : nullptr, false);
  if (IngredientUI* grid = playerIngredient.get())
    grid->OnInitialize(
        nullptr, [this](const EquipmentPtr& e, int32_t) { OnDoubleClickPlayerIngredient(e); },
        [this](const EquipmentPtr& e) { OnClickIngredient(e); });
  if (IngredientUI* grid = mergeIngredient.get()) {
    grid->OnInitialize(
        nullptr, [this](const EquipmentPtr& e, int32_t) { OnDoubleClickMergeIngredient(e); },
        [this](const EquipmentPtr& e) { OnClickIngredient(e); });
    // The merge grid has a fixed eight slots, while the bag grid gets its slot count from the
    // player at each reload.
    grid->SetNumberSlot(kMaxIngredients);
  }
  if (TabButtonUI* merge = mergeButton.get())
    if (platform::Button* button = merge->uiButton.get()) button->onClick.AddListener([this] { OnClickMerge(); });
  if (TabButtonUI* push = pushToMerge.get())
    if (platform::Button* button = push->uiButton.get())
      button->onClick.AddListener([this] { OnClickPutInIngredientToMergeSlot(); });
  co_return;
}

// The merge grid is emptied before the bag is reloaded; in the other order, ingredients left from
// the last opening would be filtered out of the bag and then show in neither grid.
void MergeIngredientView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  if (platform::Text* chance = chanceText.get()) chance->SetText("");
  shownIngredient = nullptr;
  if (IngredientUI* grid = mergeIngredient.get()) grid->Clear();
  ReloadPlayerGrid();
  CheckRequire();
  LoadPushButtonText();
}

// Stops the wait for a merge result, so an item arriving after the close doesn't open the reward
// pop-up from here.
void MergeIngredientView::OnClosed() {
  if (resultRoutine_) StopCoroutine(resultRoutine_);
  resultRoutine_ = {};
  BaseView::OnClosed();
}

// Rebuilds the bag grid from the player's ingredient container, less null entries and whatever the
// merge grid holds. Without a grid or a local player the cells stay as they are; without a
// container the grid is drawn empty.
void MergeIngredientView::ReloadPlayerGrid() {
  IngredientUI* grid = playerIngredient.get();
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!grid || !player) return;
  std::vector<EquipmentPtr> bag;
  if (const ICharacterItems* ingredients = player->GetItemContainer(ItemContainerKind::Ingredient))
    bag = ingredients->GetEquipments();
  // What is placed stays in the merge grid only.
  if (IngredientUI* merge = mergeIngredient.get())
    std::erase_if(bag, [&](const EquipmentPtr& e) { return !e || merge->HaveEquipment(e->id.str()); });
  grid->SetNumberSlot(player->GetFinalIngredientSlot());
  // Every cell is emptied first: a stone that left the bag never stays drawn.
  grid->ClearAndDeactiveInfo();
  grid->Load(bag, true);
}

// Empty cells and records without an id are skipped, so the size of the result is the number of
// ingredients really placed.
std::vector<MergeIngredientView::EquipmentPtr> MergeIngredientView::Placed() {
  std::vector<EquipmentPtr> out;
  if (IngredientUI* grid = mergeIngredient.get())
    for (const EquipmentPtr& e : grid->GetEquipments())
      if (e && !e->id.empty()) out.push_back(e);
  return out;
}

std::vector<std::string> MergeIngredientView::PlacedIds() {
  std::vector<std::string> ids;
  for (const EquipmentPtr& e : Placed()) ids.push_back(e->id.str());
  return ids;
}

// There are three outcomes: no value without the rules, the price when the rules can give one, and
// the largest 32-bit number when they can't. That last value makes the balance test in
// OnClickMerge refuse any smaller balance.
std::optional<int32_t> MergeIngredientView::Cost(const std::vector<EquipmentPtr>& ingredients) const {
  const IMergeIngredientRules* rules = MergeRules();
  int32_t gold = 0;
  if (!rules) return std::nullopt;
  if (!rules->TryGetMergeCost(ingredients, gold)) gold = std::numeric_limits<int32_t>::max();
  return gold;
}

// Shows a cost and chance only for two to eight placed ingredients with the rules present;
// otherwise the cost reads "--" and the chance is blank. The early return leaves notifyText alone,
// so the merged notice stays up until a new valid set is placed.
void MergeIngredientView::CheckRequire() {
  const std::vector<EquipmentPtr> placed = Placed();
  const auto count = static_cast<int32_t>(placed.size());
  const IMergeIngredientRules* rules = MergeRules();
  if (count < 2 || count > kMaxIngredients || !rules) {
    if (platform::Text* cost = costText.get()) cost->SetText("--");
    if (platform::Text* chance = chanceText.get()) chance->SetText("");
    return;
  }
  float points = 0;
  RareType rarity = RareType::Common;
  float chance = 0;
  // The chance is all or nothing: 100 with the rarity for the points when the rules can score the
  // set, otherwise 0 with Common.
  if (rules->TryGetMergeIngredientPoints(placed, points)) {
    rarity = rules->GetMergeIngredientRarity(points);
    chance = 100;
  }
  if (platform::Text* line = chanceText.get()) line->SetText(ChanceLine(chance, rarity));
  const BM::CurrencyData cost(Cost(placed).value_or(0), BM::CurrencyID::Gold);
  UIExtension::DisplayCost(&cost, costText.get(), costImage.get(), nullptr, false);
  ItemUI::SetObject(notifyText ? &notifyText->gameObject() : nullptr, false);
}

void MergeIngredientView::LoadPushButtonText() {
  TabButtonUI* push = pushToMerge.get();
  platform::Text* label = push ? push->text.get() : nullptr;
  if (!label) return;
  IngredientUI* merge = mergeIngredient.get();
  // Without an ingredient tapped the button has nothing to move: it does not show.
  push->gameObject().SetActive(shownIngredient != nullptr);
  if (!shownIngredient) return label->SetText("");
  // The label follows where the shown ingredient lies: 1342 when it is in the merge grid, 1341
  // when it is still in the bag. It has to be refreshed after each move.
  label->SetText(UIManager::GetDialog(merge && merge->HaveEquipment(shownIngredient->id.str()) ? 1342 : 1341));
}

// Serves taps in both grids. A null record means no selection, which clears the item window and
// hides the move button.
void MergeIngredientView::OnClickIngredient(const EquipmentPtr& equipment) {
  shownIngredient = equipment;
  if (ItemView* view = itemView.get()) {
    if (equipment) {
      // The item window is opened before it is given data, and an open one is not loaded again.
      if (!view->IsOpen()) view->Load();
      view->LoadData(equipment);
    } else {
      view->ClearUI();
    }
  }
  LoadPushButtonText();
}

// Works as a toggle by sharing the double tap handlers, so a Legendary ingredient asks for
// confirmation on this path too.
void MergeIngredientView::OnClickPutInIngredientToMergeSlot() {
  if (!shownIngredient) return;
  IngredientUI* merge = mergeIngredient.get();
  if (merge && merge->HaveEquipment(shownIngredient->id.str()))
    OnDoubleClickMergeIngredient(shownIngredient);
  else
    OnDoubleClickPlayerIngredient(shownIngredient);
  LoadPushButtonText();
}

void MergeIngredientView::OnDoubleClickPlayerIngredient(const EquipmentPtr& equipment) {
  if (!equipment) {
    OnClickIngredient(nullptr);
    return;
  }
  if (equipment->rareType == RareType::Legendary) {
    // The lambda holds its own shared pointer, so the record outlives the tap while the question
    // is open. Declining moves nothing.
    ItemWidgetServices::Confirm(kLegendaryDialog, [this, equipment] { PutIn(equipment); });
    return;
  }
  PutIn(equipment);
}

// The ingredient leaves the bag grid only after the merge grid has accepted it. If AddIngredient
// refuses, both grids and the selection stay unchanged.
void MergeIngredientView::PutIn(const EquipmentPtr& equipment) {
  IngredientUI* merge = mergeIngredient.get();
  if (!merge || !merge->AddIngredient(equipment)) return;
  if (IngredientUI* bag = playerIngredient.get()) bag->RemoveIngredient(equipment->id.str());
  merge->FocusToEquipment(equipment->id.str());
  CheckRequire();
  shownIngredient = equipment;
  if (ItemView* view = itemView.get()) view->LoadData(equipment);
  LoadPushButtonText();
}

// The reverse of PutIn, with the same order: the bag grid must accept the ingredient before the
// merge grid drops it. The selection is then cleared, which hides the move button.
void MergeIngredientView::OnDoubleClickMergeIngredient(const EquipmentPtr& equipment) {
  IngredientUI* bag = playerIngredient.get();
  if (!equipment || !bag || !bag->AddIngredient(equipment)) return;
  if (IngredientUI* merge = mergeIngredient.get()) merge->RemoveIngredient(equipment->id.str());
  CheckRequire();
  shownIngredient = nullptr;
  if (ItemView* view = itemView.get()) view->ClearUI();
  LoadPushButtonText();
}

// Checks the count first, then the gold, then asks one or two questions before sending. The checks
// only decide what the player is asked or told; the ids go to the server through Merge.
void MergeIngredientView::OnClickMerge() {
  const std::vector<EquipmentPtr> placed = Placed();
  const auto count = static_cast<int32_t>(placed.size());
  if (count < 2 || count > kMaxIngredients) return ItemWidgetServices::Notice(kCountDialog);
  const IMergeIngredientRules* rules = MergeRules();
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  const std::optional<int32_t> cost = Cost(placed);
  const auto balance = player ? player->GetPaymentBalance(BM::CurrencyID::Gold) : std::nullopt;
  // A balance equal to the cost passes: 500 gold covers a cost of 500, while 499 is refused.
  // Missing rules, player or balance end in the same notice.
  if (!rules || !cost || !balance || *balance < *cost) return NotifyNotEnoughtMoney();
  float points = 0;
  RareType rarity = RareType::Common;
  if (rules->TryGetMergeIngredientPoints(placed, points)) rarity = rules->GetMergeIngredientRarity(points);
  const bool warn = rules->WouldAutoSell(placed, rarity);
  // The ids are copied now, so the request names the set that was priced and checked here, even if
  // the grid changes while a question is open.
  std::vector<std::string> ids = PlacedIds();
  // The auto-sell question is asked only after the merge question is accepted, and the request
  // goes out only once the last question shown is accepted.
  ItemWidgetServices::Confirm(kMergeDialog, [this, ids, warn] {
    if (!warn) return Merge(ids);
    ItemWidgetServices::Confirm(kAutoSellDialog, [this, ids] { Merge(ids); });
  });
}

void MergeIngredientView::Merge(const std::vector<std::string>& ids) {
  const IMergeIngredientRules* rules = MergeRules();
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (rules && player) rules->RequestMergeIngredient(*player, ids, ItemActions::ApiToken());
  // Emptying the merge grid has to come before the bag reload, which would otherwise still leave
  // the sent ingredients out.
  if (IngredientUI* merge = mergeIngredient.get()) merge->Clear();
  // The ingredients stay in the bag until the server merges them, so the bag grid shows them
  // whole again; a merge that is refused leaves them there in view.
  ReloadPlayerGrid();
  CheckRequire();
  LoadPushButtonText();
}

// Drops placed ingredients that the container no longer holds, then rebuilds the bag around what
// remains. Without a container, every placed ingredient is dropped. PlacedIds returns a separate
// list, so removing cells inside the loop doesn't disturb it.
void MergeIngredientView::OnPlayerIngredientChange() {
  if (!IsOpen()) return;
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  const ICharacterItems* ingredients = player ? player->GetItemContainer(ItemContainerKind::Ingredient) : nullptr;
  if (IngredientUI* merge = mergeIngredient.get())
    for (const std::string& id : PlacedIds())
      if (!ingredients || !ingredients->FindEquipment(id)) merge->RemoveIngredient(id);
  ReloadPlayerGrid();
  CheckRequire();
  LoadPushButtonText();
}

// Both grids are told because the changed record may be drawn in either; cost and chance are then
// worked out again from the new data.
void MergeIngredientView::OnSetIngredient(const EquipmentPtr& equipment) {
  if (!IsOpen() || !equipment) return;
  if (IngredientUI* grid = playerIngredient.get()) grid->ReloadEquipment(equipment);
  if (IngredientUI* grid = mergeIngredient.get()) grid->ReloadEquipment(equipment);
  CheckRequire();
  LoadPushButtonText();
}

void MergeIngredientView::RequestMergeIngredientCallback(const std::string& equipmentId) {
  if (!IsOpen()) return;
  // A newer result replaces an older wait, so at most one routine runs and timeReload has one
  // user.
  if (resultRoutine_) StopCoroutine(resultRoutine_);
  resultRoutine_ = StartCoroutine(ResultRoutine(equipmentId));
}

// Looks the merged item up once a frame, since the callback may come before the item itself. The
// id is taken by value because the routine outlives the caller's string. Once the summed frame
// times pass ten seconds it ends without showing anything.
platform::Routine MergeIngredientView::ResultRoutine(std::string equipmentId) {
  co_yield platform::NextFrame{};
  timeReload = 0;
  for (;;) {
    const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
    if (EquipmentPtr merged = player ? player->GetEquipment(equipmentId) : nullptr) {
      shownIngredient = nullptr;
      if (ItemView* view = itemView.get()) view->ClearUI();
      UIManager* ui = UIManager::instance();
      if (IRewardPopUpWindow* rewards = ui ? ui->FindViewWith<IRewardPopUpWindow>() : nullptr)
        if (IRewardPopUp* popUp = rewards->GetRewardPopUpUI()) {
          popUp->Clear();
          popUp->AppendEquipment(merged);
          if (BaseView* presenter = popUp->Process(); presenter && !presenter->IsOpen()) presenter->Load();
        }
      ReloadPlayerGrid();
      CheckRequire();
      LoadPushButtonText();
      // Shown last because CheckRequire hides this text whenever a valid set is placed.
      ItemUI::SetObject(notifyText ? &notifyText->gameObject() : nullptr, true);
      co_return;
    }
    timeReload += platform::Time::deltaTime();
    if (timeReload > kResultWaitSeconds) co_return;
    co_yield platform::NextFrame{};
  }
}
