/*
 * Lets a player pick a crafted skin from the bag or one of two skin sets, draws candidate
 * replacements for it and asks to exchange it for one of them. Opening the view requests the roll
 * info and the skin sets, and choosing a skin draws candidates at once if that info is in, or when
 * it is synced if not. A draw records a snapshot of the skin, kind, count and day behind it, and
 * the exchange and the mannequin preview refuse a candidate whose snapshot no longer matches the
 * current state. While a roll or change request is under way, two flags block further clicks. The
 * handlers for results and failures clear these flags and redraw the panels that are affected.
 */
#include "appearance/ui/CosmeticShopView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "appearance/LookCommands.h"
#include "characters/CosmeticSkinRoll.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "data/records/DataHubQueries.h"
#include "data/records/ErrorCode.h"
#include "items/containers/CharacterInventory.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemActions.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "world/view/MapManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace {

INoticeManager* ShopNotices() { return platform::Service<INoticeManager>::Get(); }

// A cost of zero or less passes without a balance being read. A shortage is reported here, so
// callers just return on false: with a balance of 30, a cost of 50 posts InsufficientMoney and
// yields false.
bool ShopCanPay(const BM::CurrencyData& cost) {
  if (cost.value <= 0) return true;
  if (SkinSetUI::ClientBalance(cost.GetCurrencyType()) >= cost.value) return true;
  if (INoticeManager* n = ShopNotices()) n->NotifyErrorCode(BM::ErrorCode::InsufficientMoney, {});
  return false;
}

// Both tests are needed: an item of another kind with the same item id does not count as the
// default body.
bool IsDefaultBody(const BM::Equipment& skin) {
  return skin.equipmentType == EquipmentType::Body && skin.itemId == LookCommands::kDefaultBodyItemId;
}

// The bag's condition: only the four skin kinds can be chosen.
class SkinCondition final : public IEquipmentCondition {
 public:
  using IEquipmentCondition::IsValid;
  // A null item is refused, so the panels can pass an empty slot through this condition.
  bool IsValid(const Equipment* e) const override { return e && CosmeticShopView::IsSkin(e->equipmentType); }
};

}  // namespace

bool CosmeticShopView::IsSkin(EquipmentType type) { return LookCommands::IsBodySkinType(type); }

// Takes the first usable day: a positive argument, then the day in the session's roll info, then
// the computed one. RollDay(21) gives 21, while RollDay(0) with 20 in the info gives 20. Callers
// with no day of their own pass 0.
int32_t CosmeticShopView::RollDay(int32_t serverDay) {
  if (serverDay > 0) return serverDay;
  const ClientManager* session = ClientManager::Instance();
  const auto info = session ? session->cosmeticSkinRollInfo : nullptr;
  return info && info->serverDay > 0 ? info->serverDay : LookCommands::GetCosmeticSkinServerDay();
}

// Runs as a coroutine: the widgets are wired before the base initialization is yielded, and the
// view counts as ready only after that.
platform::Routine CosmeticShopView::OnInitialize() {
  if (PreviewCharacterUi* preview = cosmeticPreview.get()) preview->Initialize(LabType::CosmeticLab);
  if (platform::Button* close = closePreviewButton.get()) close->onClick.AddListener([this] { CloseSkinPreview(); });
  for (size_t i = 0; i < previewVisibilityButtons.size(); ++i)
    if (platform::Button* toggle = previewVisibilityButtons[i].get())
      toggle->onClick.AddListener([this, i] { TogglePreviewSkin(static_cast<int32_t>(i)); });
  // Puts the preview panel, its close button and the visibility icons into their closed state
  // before anything has been shown.
  CloseSkinPreview();
  if (ItemUI* slot = skinToExchange.get()) {
    slot->ClearAndDeActiveInfo();
    slot->SetOnClick([this](const EquipmentPtr& e) { HandleSkinClick_SkinToExchange(e); });
    slot->SetOnDoubleClick(
        [this](const EquipmentPtr& e, int index) { HandleSkinDoubleClick_SkinToExchange(e, index); });
  }
  if (platform::Button* use = useButton.get()) use->onClick.AddListener([this] { HandleEquipSkin(); });
  if (platform::Button* sell = sellButton.get()) sell->onClick.AddListener([this] { HandleUnEquipSkin(); });
  CloseDetail();
  SetGlow(false);
  if (platform::Button* roll = rollButton.get()) {
    roll->onClick.AddListener([this] { OnClickRoll(); });
    roll->gameObject().SetActive(false);
  }
  // The index is captured by value, and both arrays are checked again at click time because
  // cellSnapshots is refilled by a draw and is empty between draws.
  for (size_t i = 0; i < rollResults.size(); ++i)
    if (SkinRollResultUI* cell = rollResults[i].get()) {
      if (platform::Button* exchange = cell->exchangeButton.get())
        exchange->onClick.AddListener([this, i] {
          SkinRollResultUI* shown = i < rollResults.size() ? rollResults[i].get() : nullptr;
          // Passes the snapshot this cell was drawn with, not the current context, so that a click
          // on an outdated result can be told apart.
          if (shown && i < cellSnapshots.size()) OnClickExchange(shown->skinItemId, cellSnapshots[i]);
        });
      if (platform::Button* watch = cell->watchButton.get())
        watch->onClick.AddListener([cell] { cell->HandlePreviewClick(); });
      cell->OnPreviewRequested = [this](int32_t targetItemId) { ShowSkinPreview(targetItemId); };
      cell->gameObject().SetActive(false);
    }
  skinCondition_ = std::make_shared<SkinCondition>();
  const auto choose = [this](const EquipmentPtr& e, int32_t index) { HandleSkinDoubleClick_Inventory(e, index); };
  // The bag and both skin sets share one condition and one pair of handlers, so a double click in
  // a set chooses a skin just as one in the bag does.
  for (IngredientUI* panel : {inventoryUI.get(), skinSet1.get(), skinSet2.get()})
    if (panel)
      panel->OnInitialize(skinCondition_, choose, [this](const EquipmentPtr& e) { HandleSkinClick_Inventory(e); });
  co_yield BaseView::OnInitialize();
  // Must be set before the load below, since LoadSkinSetDataUI merely marks the data as pending
  // while this flag is false.
  isUiInitialized = true;
  const ClientManager* session = ClientManager::Instance();
  // Makes up for skin set data that arrived before the widgets were ready.
  if (skinSetDataPending && session && session->skinSetData) LoadSkinSetDataUI();
}

// Forgets the earlier roll info and choice before asking for new data, so a skin chosen before the
// roll info arrives waits with its roll button disabled.
void CosmeticShopView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  SetGlow(false);
  rollInfoReceived = false;
  ClearRollState();
  if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer()) {
    LookCommands::RequestGetCosmeticSkinRollInfo(*player, ItemActions::ApiToken());
    LookCommands::RequestGetSkinSets(*player, ItemActions::ApiToken());
  }
}

void CosmeticShopView::OnClosed() {
  ClearRollState();
  SetGlow(false);
  BaseView::OnClosed();
}

void CosmeticShopView::OnDestroy() {
  if (platform::Button* close = closePreviewButton.get()) close->onClick.RemoveAllListeners();
  for (const auto& toggle : previewVisibilityButtons)
    if (platform::Button* button = toggle.get()) button->onClick.RemoveAllListeners();
  // The callback holds a raw pointer to this view, so the cell must not keep it after the view is
  // destroyed.
  for (const auto& cell : rollResults)
    if (SkinRollResultUI* c = cell.get()) c->OnPreviewRequested = nullptr;
}

// ---- the bag and the skin sets

void CosmeticShopView::LoadSkinSet(IngredientUI* panel, int32_t skinSetIndex) {
  if (!panel) return;
  const ClientManager* session = ClientManager::Instance();
  const auto data = session ? session->skinSetData : nullptr;
  // A missing session, an index out of range and an empty set are treated alike: the panel is
  // cleared, so no earlier set stays on display. With one set loaded, index 1 fails the size test
  // and clears the second panel.
  const bool held = data && skinSetIndex >= 0 && static_cast<size_t>(skinSetIndex) < data->skinSets.size() &&
                    !data->skinSets[static_cast<size_t>(skinSetIndex)].empty();
  if (!held) return panel->Clear();
  const auto& set = data->skinSets[static_cast<size_t>(skinSetIndex)];
  panel->Load(std::vector<EquipmentPtr>(set.begin(), set.end()), false);
}

void CosmeticShopView::ReloadInventoryUI() {
  IngredientUI* panel = inventoryUI.get();
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  const ICharacterItems* bag = player ? player->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
  if (!panel || !bag) return;
  // The slot count is set before the items are loaded into the panel.
  panel->SetNumberSlot(player->GetFinalInventorySlot());
  const auto& items = bag->GetEquipments();
  panel->LoadHeld(std::vector<EquipmentPtr>(items.begin(), items.end()), false);
}

// Redraws both sets and the bag, but only when the view, session, player and bag are all there.
// Otherwise it leaves a pending mark, which OnInitialize looks at when it finishes.
void CosmeticShopView::LoadSkinSetDataUI() {
  CloseSkinPreview();
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!isUiInitialized || !inventoryUI || !ClientManager::Instance() || !player ||
      !player->GetItemContainer(ItemContainerKind::Inventory)) {
    skinSetDataPending = true;
    return;
  }
  skinSetDataPending = false;
  LoadSkinSet(skinSet1.get(), 0);
  LoadSkinSet(skinSet2.get(), 1);
  ReloadInventoryUI();
}

// Index 0 or 1 redraws a single panel. Another index has no panel here, so it falls back to the
// full reload, which also covers the bag.
void CosmeticShopView::LoadSkinSetDataUI(int32_t skinSetIndex) {
  CloseSkinPreview();
  if (skinSetIndex == 0) return LoadSkinSet(skinSet1.get(), 0);
  if (skinSetIndex == 1) return LoadSkinSet(skinSet2.get(), 1);
  LoadSkinSetDataUI();
}

// ---- choosing the skin

bool CosmeticShopView::ChooseSkin(const EquipmentPtr& skin) {
  // The default body is refused here without a notice. Items without an id are refused as well,
  // because the id is what the roll and exchange requests name.
  if (!skin || skin->id.empty() || !IsSkin(skin->equipmentType) || IsDefaultBody(*skin)) return false;
  // Has to come before the assignment below, because it sets chosenSkin to null and hides the
  // slot.
  ClearRollState();
  chosenSkin = skin;
  if (ItemUI* slot = skinToExchange.get()) {
    slot->gameObject().SetActive(true);
    slot->LoadData(skin);
  }
  if (platform::Button* roll = rollButton.get()) roll->gameObject().SetActive(true);
  DisplayRollCost(RollsLeftToday());
  // With roll info at hand the candidates are drawn straight away, and day 0 lets RollDay pick the
  // day. Without it the button is disabled again, undoing what DisplayRollCost may have just
  // enabled, until OnCosmeticSkinRollInfoSynced runs.
  if (rollInfoReceived) {
    ClientRollSkinCosmetic(CurrentRollCount(), skin->rareType, skin->equipmentType, skin->itemId, 0);
  } else if (platform::Button* roll = rollButton.get()) {
    roll->SetInteractable(false);
  }
  return true;
}

void CosmeticShopView::HandleSkinDoubleClick_Inventory(const EquipmentPtr& equipment, int32_t) {
  if (!equipment || equipment->id.empty() || !IsSkin(equipment->equipmentType)) return;
  // An item with an empty madeBy gets a notice instead of being chosen. OnClickRoll repeats this
  // test before a request goes out.
  if (equipment->madeBy.empty()) {
    if (INoticeManager* n = ShopNotices()) n->Notify(kNotCraftedNotice, nullptr, nullptr);
    return;
  }
  ChooseSkin(equipment);
}

void CosmeticShopView::HandleSkinDoubleClick_SkinToExchange(const EquipmentPtr& equipment, int32_t) {
  if (!equipment || !IsSkin(equipment->equipmentType)) return;
  // The argument may be a reference to chosenSkin itself, as HandleUnEquipSkin passes it, so it is
  // tested above and not read after this call sets chosenSkin to null.
  ClearRollState();
  if (platform::Button* roll = rollButton.get()) roll->gameObject().SetActive(false);
}

// Each skin kind has its own counter, so rolling hair does not move the count used for eyes.
// Without roll info or a chosen skin the result is 0, for which ClientRollSkinCosmetic draws
// nothing.
int32_t CosmeticShopView::CurrentRollCount() const {
  const ClientManager* session = ClientManager::Instance();
  const auto info = session ? session->cosmeticSkinRollInfo : nullptr;
  if (!info || !chosenSkin) return 0;
  switch (chosenSkin->equipmentType) {
    case EquipmentType::Hair: return info->cosmeticHairRollCount;
    case EquipmentType::FaceHair: return info->cosmeticFaceHairRollCount;
    case EquipmentType::Eye: return info->cosmeticEyeRollCount;
    case EquipmentType::Body: return info->cosmeticBodyRollCount;
    default: return 0;
  }
}

// The day's count lives on CharacterInventory, hence the cast from the general container
// interface. If there is no player or the bag is of another type, the result is 0, and
// DisplayRollCost then disables the button.
int32_t CosmeticShopView::RollsLeftToday() const {
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  const auto* bag =
      player ? dynamic_cast<const CharacterInventory*>(player->GetItemContainer(ItemContainerKind::Inventory))
             : nullptr;
  return bag ? bag->GetNumberRollSKinCosmeticToday() : 0;
}

// ---- the roll

void CosmeticShopView::ClearRollResultState() {
  // Clears the drawn results but keeps chosenSkin and the two request flags. OnClickRoll and
  // ClientRollSkinCosmetic rely on this, as they still need the skin afterwards.
  CloseSkinPreview();
  candidates.clear();
  cellSnapshots.clear();
  // Uses -1 because 0 is a real count, the one passed when no roll has been made.
  shownRollCount = -1;
  shownDay = 0;
  rollContext = RollSnapshot{};
  for (const auto& cell : rollResults)
    if (SkinRollResultUI* c = cell.get()) c->gameObject().SetActive(false);
  if (platform::GameObject* hint = rollHint.get()) hint->SetActive(true);
}

// Goes further than ClearRollResultState: it also ends a pending roll or change and drops the
// chosen skin. Code that still needs the skin must copy it first.
void CosmeticShopView::ClearRollState() {
  ClearRollResultState();
  isRollingSkinCosmetic = false;
  isChangingSkinCosmetic = false;
  chosenSkin = nullptr;
  // An empty slot is no picture: it stands only once a skin is chosen, as the roll button does.
  if (ItemUI* slot = skinToExchange.get()) {
    slot->ClearAndDeActiveInfo();
    slot->gameObject().SetActive(false);
  }
}

void CosmeticShopView::OnCosmeticSkinRollInfoSynced() {
  rollInfoReceived = true;
  if (platform::Button* roll = rollButton.get()) roll->SetInteractable(chosenSkin != nullptr);
  if (!chosenSkin) return;
  ClientRollSkinCosmetic(CurrentRollCount(), chosenSkin->rareType, chosenSkin->equipmentType, chosenSkin->itemId, 0);
  // Runs after the button was enabled above, and its own test has the last word: with a skin
  // chosen but no rolls left, the button ends up disabled.
  DisplayRollCost(RollsLeftToday());
}

// The button needs at least one roll left. The second cost entry is the coin price: an amount of
// 50 is shown as "50", while an amount of 0, another currency or a shorter list shows the free
// roll text.
void CosmeticShopView::DisplayRollCost(int32_t numberRoll) {
  if (platform::Button* roll = rollButton.get()) roll->SetInteractable(numberRoll >= 1);
  const std::vector<BM::CurrencyData> costs = LookCommands::ServerGetRollCostSkinCosmetic(numberRoll);
  const bool premium = costs.size() > 1 && costs[1].GetCurrencyType() == BM::CurrencyID::QMCoin && costs[1].value > 0;
  if (platform::Text* text = rollCostText.get())
    text->SetText(premium ? std::to_string(costs[1].value) : UIManager::GetDialog(kFreeRollDialog));
}

// Draws the candidates locally from the roll count, skin kind, day and user name, leaving out the
// excluded item, which callers set to the chosen skin's own. It requests nothing and may therefore
// be repeated whenever the roll info changes.
void CosmeticShopView::ClientRollSkinCosmetic(int32_t numberRoll, BM::RareType rareType, EquipmentType equipmentType,
                                              int32_t excludedItemId, int32_t serverDay) {
  ClearRollResultState();
  const int32_t day = RollDay(serverDay);
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  candidates = player && numberRoll > 0
                   ? LookCommands::RollCandidates(numberRoll, equipmentType, day, player->GetUserName(), excludedItemId)
                   : std::vector<int32_t>();
  shownRollCount = numberRoll;
  shownDay = day;
  // Records what this draw was based on. IsValidExchangeSnapshot later compares it with the
  // current state, so a new input to the draw belongs in the snapshot too.
  rollContext =
      RollSnapshot{chosenSkin ? chosenSkin->id.str() : std::string(), excludedItemId, equipmentType, numberRoll, day};
  isRollingSkinCosmetic = false;
  isChangingSkinCosmetic = false;
  for (size_t i = 0; i < rollResults.size(); ++i) {
    SkinRollResultUI* cell = rollResults[i].get();
    if (!cell) continue;
    // Cells beyond the candidates are hidden: with three candidates and five cells, cells 0 to 2
    // are filled and 3 and 4 are switched off.
    const bool shown = i < candidates.size();
    cell->gameObject().SetActive(shown);
    if (shown) cell->LoadData(candidates[i], rareType, equipmentType);
  }
  if (platform::GameObject* hint = rollHint.get()) hint->SetActive(candidates.empty());
  // Each cell keeps the roll it was drawn for.
  cellSnapshots.assign(candidates.size(), rollContext);
}

void CosmeticShopView::TestRollClient(const std::string& username, int32_t day, int32_t numberRoll,
                                      EquipmentType equipmentType, int32_t excludedItemId) {
  // Builds the seed directly from the arguments, so the draw for a given user and day can be
  // logged without a session or a chosen skin. With an empty pool only the seed is logged.
  const int32_t seed = CosmeticSkinRoll::Seed(numberRoll, equipmentType, day, CosmeticSkinRoll::HashUserName(username));
  platform::Debug::Log("Seed: " + std::to_string(seed));
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::vector<int32_t> pool = hub ? hub->GetCosmeticSkinPool(equipmentType) : std::vector<int32_t>();
  if (pool.empty()) return;
  for (int32_t id : CosmeticSkinRoll::DrawCandidates(pool, excludedItemId, kTestRollCount, seed))
    candidates.push_back(id);
  for (int32_t id : candidates) platform::Debug::Log("Rolled Skin ID: " + std::to_string(id));
}

void CosmeticShopView::OnClientRollCosmeticSkin(int32_t equipmentTypeNumberRoll, int32_t serverDay) {
  rollInfoReceived = true;
  // The skin may have been dropped while the roll was under way. The flag still has to be cleared
  // then, or OnClickRoll would go on ignoring clicks.
  if (!chosenSkin) {
    isRollingSkinCosmetic = false;
    return;
  }
  ClientRollSkinCosmetic(equipmentTypeNumberRoll, chosenSkin->rareType, chosenSkin->equipmentType, chosenSkin->itemId,
                         serverDay);
  DisplayRollCost(RollsLeftToday());
}

void CosmeticShopView::OnClickRoll() {
  // Ignores clicks while a request is under way, so a second roll cannot be sent on top of the
  // first.
  if (isRollingSkinCosmetic || isChangingSkinCosmetic) return;
  if (!chosenSkin) return ItemWidgetServices::Notice(kNoSkinDialog);
  if (IsDefaultBody(*chosenSkin)) return ItemWidgetServices::Notice(kDefaultBodyDialog);
  if (chosenSkin->madeBy.empty()) return ItemWidgetServices::Notice(kNotCraftedDialog);
  const std::vector<BM::CurrencyData> costs = LookCommands::ServerGetRollCostSkinCosmetic(RollsLeftToday());
  // The second entry is read as the coin price below, so a shorter list ends the click here.
  if (costs.size() < 2) return;
  // Every amount of the price, the day's roll included.
  for (const auto& cost : costs) {
    // The day's roll is paid from the bag's counter rather than from a currency balance, so it is
    // compared with RollsLeftToday: a cost of 1 with 0 left is refused.
    if (cost.GetCurrencyType() != BM::CurrencyID::NumberRollSkinCosmeticToday) {
      if (!ShopCanPay(cost)) return;
    } else if (cost.value > RollsLeftToday()) {
      if (INoticeManager* n = ShopNotices()) n->NotifyErrorCode(BM::ErrorCode::InsufficientMoney, {});
      return;
    }
  }
  const BM::CurrencyData& premium = costs[1];
  const int32_t currency = premium.currencyId;
  const std::string skinId = chosenSkin->id.str();
  // Holds copies of the skin id and currency, so the request names the skin chosen at the click
  // even if chosenSkin changes before the code is entered. The player is looked up again for the
  // same reason.
  const auto send = [this, skinId, currency](const std::string& code) {
    PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
    if (!player) return;
    isRollingSkinCosmetic = true;
    // Old candidates go away as soon as the request is sent, so none can be exchanged while the
    // roll is pending. The chosen skin stays for the answer.
    ClearRollResultState();
    if (platform::Button* roll = rollButton.get()) roll->SetInteractable(false);
    LookCommands::RequestRollSkinCosmetic(*player, skinId, currency, code, ItemActions::ApiToken());
  };
  // Only a real coin price asks for the pass code. A free roll is sent at once with an empty one.
  if (premium.value < 1 || premium.GetCurrencyType() != BM::CurrencyID::QMCoin) return send("");
  ItemActions::WithPassCode(send);
}

// ---- the exchange

bool CosmeticShopView::IsValidExchangeSnapshot(int32_t targetItemId, const RollSnapshot& snapshot) const {
  // Nothing can be exchanged before the roll info is known or while a new roll is pending.
  if (!rollInfoReceived || isRollingSkinCosmetic) return false;
  if (!chosenSkin || chosenSkin->id.empty() || chosenSkin->id.str() != snapshot.skinId ||
      chosenSkin->itemId != snapshot.sourceItemId || chosenSkin->equipmentType != snapshot.equipmentType)
    return false;
  // Equality with the current context rejects results of an earlier draw, even when they were for
  // the same skin.
  if (!(rollContext == snapshot)) return false;
  // Compares with live values as well, since the session's info can move before the cells are
  // redrawn: a snapshot with count 3 is invalid once the counter reads 4.
  if (snapshot.rollCount != CurrentRollCount() || snapshot.day != RollDay(0)) return false;
  // The target must be among the drawn candidates, so an arbitrary item id is refused.
  return std::find(candidates.begin(), candidates.end(), targetItemId) != candidates.end();
}

// Drops the choice along with the results, so the player has to choose the skin again and gets a
// new draw.
void CosmeticShopView::NotifyExpiredRollResult() {
  ItemWidgetServices::Notice(kExpiredRollDialog);
  ClearRollState();
  if (platform::Button* roll = rollButton.get()) roll->gameObject().SetActive(false);
}

void CosmeticShopView::OnClickExchange(int32_t targetItemId) {
  const auto at = std::find(candidates.begin(), candidates.end(), targetItemId);
  // An id that was not drawn gives an index equal to candidates.size(). When cellSnapshots has the
  // same length the current context is used instead, and the validity test then turns the id down.
  const auto index = static_cast<size_t>(at - candidates.begin());
  OnClickExchange(targetItemId, index < cellSnapshots.size() ? cellSnapshots[index] : rollContext);
}

// Validates the snapshot at the click, after the confirmation and after the pass code, because the
// state can change during each wait. The callbacks carry the id and snapshot by value, so they
// describe what the player clicked.
void CosmeticShopView::OnClickExchange(int32_t targetItemId, const RollSnapshot& snapshot) {
  if (isRollingSkinCosmetic || isChangingSkinCosmetic) return;
  if (chosenSkin && IsDefaultBody(*chosenSkin)) return ItemWidgetServices::Notice(kDefaultBodyDialog);
  if (!IsValidExchangeSnapshot(targetItemId, snapshot)) return NotifyExpiredRollResult();
  ItemWidgetServices::Confirm(kConfirmExchangeDialog, [this, targetItemId, snapshot] {
    // The roll may have moved on while the confirmation was open.
    if (!IsValidExchangeSnapshot(targetItemId, snapshot)) return NotifyExpiredRollResult();
    // Checked before the pass code is asked for, so a player who cannot pay is not prompted for
    // it.
    if (!ShopCanPay(LookCommands::ServerGetChangeSkinCosmeticCost())) return;
    ItemActions::WithPassCode([this, targetItemId, snapshot](const std::string& code) {
      if (!IsValidExchangeSnapshot(targetItemId, snapshot)) return NotifyExpiredRollResult();
      PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
      if (!player) return;
      // Set only when the request is really about to go out. Cancelling either dialog earlier
      // leaves the view usable.
      isChangingSkinCosmetic = true;
      LookCommands::RequestChangeSkinCosmetic(*player, snapshot.sourceItemId, targetItemId, snapshot.skinId,
                                              snapshot.rollCount, snapshot.day, code, ItemActions::ApiToken());
    });
  });
}

void CosmeticShopView::OnChangeSkinCosmeticSuccess(const EquipmentPtr& equipment, BM::SkinCosmeticSource skinSource,
                                                   int32_t skinSetIndex) {
  if (equipment) {
    // Switches the glow off and shows the use button, so hiding that button and turning the glow
    // on have to come after it.
    ShowDetail(equipment, false);
    if (platform::Button* use = useButton.get()) use->gameObject().SetActive(false);
    SetGlow(true);
  }
  ReloadChangedSkinLocation(equipment, skinSource, skinSetIndex);
  ClearRollState();
  if (platform::Button* roll = rollButton.get()) roll->gameObject().SetActive(false);
}

void CosmeticShopView::OnActionCosmeticSkinFailure() {
  ClearRollState();
  SetGlow(false);
  if (platform::Button* roll = rollButton.get()) roll->gameObject().SetActive(false);
}

// Where the skin lives is redrawn. The bag and the worn items are the replicated containers' (they
// already hold the changed skin); a skin set is the session's copy.
void CosmeticShopView::ReloadChangedSkinLocation(const EquipmentPtr& equipment, BM::SkinCosmeticSource skinSource,
                                                 int32_t skinSetIndex) {
  ClientManager* session = ClientManager::Instance();
  // Is false without a session or with an index out of range, so the branches that require it may
  // use the session pointer without another test.
  const auto setHolds = [&](const std::string& id) {
    const auto data = session ? session->skinSetData : nullptr;
    if (!data || skinSetIndex < 0 || static_cast<size_t>(skinSetIndex) >= data->skinSets.size()) return false;
    const auto& set = data->skinSets[static_cast<size_t>(skinSetIndex)];
    return std::any_of(set.begin(), set.end(), [&](const EquipmentPtr& e) { return e && e->id.str() == id; });
  };
  const auto reloadAll = [this] {
    ReloadInventoryUI();
    LoadSkinSetDataUI();
  };
  if (!equipment) return reloadAll();
  switch (skinSource) {
    case BM::SkinCosmeticSource::Inventory: return ReloadInventoryUI();
    case BM::SkinCosmeticSource::Equipments:
      // A worn skin needs no redraw here unless the given set holds the same id. In that case the
      // session's copy is replaced first and its panel is drawn from it.
      if (setHolds(equipment->id.str())) {
        session->ReplaceSkinInSkinSets(skinSetIndex, *equipment);
        LoadSkinSetDataUI(skinSetIndex);
      }
      return;
    case BM::SkinCosmeticSource::SkinSet:
      // If the set cannot be found or no longer holds the skin, there is no single place to
      // update, so everything is reloaded.
      if (!setHolds(equipment->id.str())) return reloadAll();
      session->ReplaceSkinInSkinSets(skinSetIndex, *equipment);
      return LoadSkinSetDataUI(skinSetIndex);
    default: return reloadAll();
  }
}

// ---- the item detail

void CosmeticShopView::SetGlow(bool on) {
  if (platform::GameObject* glow = itemViewGlow.get()) glow->SetActive(on);
}

// The source decides which button appears: an item from the bag or a set offers the use button,
// and the one in the exchange slot offers the sell button, which takes it out again. The item is
// kept in detailItem for HandleEquipSkin.
void CosmeticShopView::ShowDetail(const EquipmentPtr& equipment, bool fromExchangeSlot) {
  detailItem = equipment;
  if (ItemView* view = itemView.get()) view->LoadData(equipment);
  SetGlow(false);
  if (platform::Button* use = useButton.get()) use->gameObject().SetActive(!fromExchangeSlot);
  if (platform::Text* text = useButtonText.get(); text && !fromExchangeSlot)
    text->SetText(UIManager::GetDialog(kChooseSkinDialog));
  if (platform::Button* sell = sellButton.get()) sell->gameObject().SetActive(fromExchangeSlot);
}

void CosmeticShopView::CloseDetail() {
  if (ItemView* view = itemView.get()) view->Close();
}

void CosmeticShopView::HandleSkinClick_Inventory(const EquipmentPtr& equipment) {
  if (!equipment || equipment->id.empty() || !IsSkin(equipment->equipmentType)) return;
  ShowDetail(equipment, false);
}

void CosmeticShopView::HandleSkinClick_SkinToExchange(const EquipmentPtr& equipment) {
  if (!equipment || !IsSkin(equipment->equipmentType)) return;
  ShowDetail(equipment, true);
}

void CosmeticShopView::HandleEquipSkin() {
  // Follows the same path as a double click, with the same checks. The handler does not use the
  // index, so -1 stands for no slot.
  HandleSkinDoubleClick_Inventory(detailItem, -1);
  CloseDetail();
  SetGlow(false);
}

void CosmeticShopView::HandleUnEquipSkin() {
  HandleSkinDoubleClick_SkinToExchange(chosenSkin, -1);
  CloseDetail();
  SetGlow(false);
}

// ---- the mannequin

std::vector<CosmeticShopView::VisualPtr> CosmeticShopView::BuildCosmeticPreview(
    const std::vector<EquipmentPtr>* sourceSet, const EquipmentPtr& source, int32_t targetItemId) {
  std::vector<VisualPtr> out;
  if (!source) return out;
  // Takes the other skins of the set but skips the source's kind, which the target replaces. A set
  // of hair, eye and body with hair as source gives eye, body and the new hair, in that order.
  if (sourceSet)
    for (const EquipmentPtr& e : *sourceSet)
      if (e && IsSkin(e->equipmentType) && e->equipmentType != source->equipmentType)
        out.push_back(std::make_shared<BM::EquipmentVisual>(*e));
  // Works on a new visual object, so putting in the target's item id does not alter the skin the
  // player owns.
  auto target = std::make_shared<BM::EquipmentVisual>(*source);
  target->itemId = targetItemId;
  out.push_back(std::move(target));
  return out;
}

void CosmeticShopView::ShowSkinPreview(int32_t targetItemId) {
  // Comes first, so each early return below leaves the preview closed rather than showing an
  // earlier candidate.
  CloseSkinPreview();
  if (isChangingSkinCosmetic || !IsValidExchangeSnapshot(targetItemId, rollContext)) return;
  const EquipmentPtr source = chosenSkin;
  UIManager* ui = ItemWidgetServices::Manager();
  const auto card = ui ? ui->GetCard(targetItemId) : BM::FindCard(targetItemId);
  const MapManager* map = MapManager::Instance();
  // The target's card must be of the same kind as the chosen skin, and the map needs its cosmetic
  // lab.
  if (!source || !card || card->equipmentType != source->equipmentType || !map || !map->cosmeticLab) return;
  // The set the skin lies in dresses the rest of the mannequin; a bag skin is shown alone.
  const std::vector<EquipmentPtr>* sourceSet = nullptr;
  const ClientManager* session = ClientManager::Instance();
  if (const auto data = session ? session->skinSetData : nullptr)
    for (const auto& set : data->skinSets)
      if (std::any_of(set.begin(), set.end(), [&](const EquipmentPtr& e) { return e && e->id == source->id; })) {
        // Points into the session's data instead of copying it. It is used within this call to
        // build the preview and must not be kept longer.
        sourceSet = &set;
        break;
      }
  // A skin found in no set has to be in the bag. If it has left both, no preview is shown.
  if (!sourceSet) {
    const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
    const ICharacterItems* bag = player ? player->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
    if (!bag || !bag->FindEquipment(source->id.str())) return;
  }
  PreviewCharacterUi* preview = cosmeticPreview.get();
  if (!preview) return;
  previewSkins = BuildCosmeticPreview(sourceSet, source, targetItemId);
  // Starts with the full list, which agrees with the hidden flags that CloseSkinPreview reset
  // above.
  visiblePreviewSkins = *previewSkins;
  if (platform::GameObject* panel = previewPanel.get()) panel->SetActive(true);
  preview->Initialize(LabType::CosmeticLab);
  if (platform::Button* close = closePreviewButton.get()) close->gameObject().SetActive(true);
  if (!preview->LoadCosmeticSkins(&visiblePreviewSkins)) CloseSkinPreview();
}

void CosmeticShopView::TogglePreviewSkin(int32_t index) {
  // Without an open preview there is nothing to toggle, so the click leaves the flags untouched.
  if (!previewSkins || index < 0 || static_cast<size_t>(index) >= previewSkinHidden.size()) return;
  previewSkinHidden[static_cast<size_t>(index)] = !previewSkinHidden[static_cast<size_t>(index)];
  visiblePreviewSkins.clear();
  for (const VisualPtr& skin : *previewSkins) {
    if (!skin) continue;
    // A button's index, its hidden flag and the entry in PreviewSkinTypes share one position:
    // button 2 hides the skins whose kind is at position 2. The order of the three must stay the
    // same.
    const auto kind = std::find(PreviewSkinTypes.begin(), PreviewSkinTypes.end(), skin->equipmentType);
    // A kind without a toggle always shows.
    if (kind == PreviewSkinTypes.end() || !previewSkinHidden[static_cast<size_t>(kind - PreviewSkinTypes.begin())])
      visiblePreviewSkins.push_back(skin);
  }
  PreviewCharacterUi* preview = cosmeticPreview.get();
  // The icon changes only once the mannequin has accepted the new list. Otherwise the preview
  // closes, which also resets the flag flipped above.
  if (preview && preview->RefreshCosmeticSkins(&visiblePreviewSkins)) {
    RefreshPreviewVisibilityIcon(index);
  } else {
    CloseSkinPreview();
  }
}

void CosmeticShopView::RefreshPreviewVisibilityIcon(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= previewVisibilityButtons.size()) return;
  platform::Button* button = previewVisibilityButtons[static_cast<size_t>(index)].get();
  platform::Image* image = previewVisibilityIcons[static_cast<size_t>(index)].get();
  // Falls back to the button's own image when no separate icon is assigned.
  if (!image && button) image = button->image();
  if (!image) return;
  const UIResourceDatabase* db = UIRes::DB();
  if (!db || db->watchIcon.size() < 2) return;
  // Entry 0 is the icon for a hidden skin and entry 1 the one for a visible skin, hence the test
  // for two entries above.
  image->SetSprite(db->watchIcon[previewSkinHidden[static_cast<size_t>(index)] ? 0 : 1]);
}

// Also runs when no preview is open, as initialization and the state resets call it, so it must
// work with empty data and missing widgets.
void CosmeticShopView::CloseSkinPreview() {
  previewSkins.reset();
  visiblePreviewSkins.clear();
  // The flags are reset before the icons are refreshed, because the refresh reads them to choose
  // the picture.
  previewSkinHidden.fill(false);
  for (int32_t i = 0; i < static_cast<int32_t>(previewVisibilityButtons.size()); ++i) RefreshPreviewVisibilityIcon(i);
  if (PreviewCharacterUi* preview = cosmeticPreview.get()) preview->Clear();
  if (platform::Button* close = closePreviewButton.get()) close->gameObject().SetActive(false);
  if (platform::GameObject* panel = previewPanel.get()) panel->SetActive(false);
}
