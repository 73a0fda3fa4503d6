/*
 * Drives the season event window: a merge and roll gacha, a decoration taken from an object pool,
 * and a preview of the event's rewards. EventView owns the decoration and the preview cells, and
 * forwards server replies, inventory changes and its own open, update and close steps to one
 * EventUIHandle. The merge handle keeps its state in plain fields, namely slots, bag list, placed
 * item ids and roll button values, and Draw copies them all to the widgets. Paid actions go
 * through a confirmation and, when needed, a wallet PIN before the request is sent. Replies and
 * container changes then bring the state up to date.
 */
#include "arenas/ui/EventView.h"

#include <algorithm>
#include <utility>

#include "arenas/seasons/SeasonEventCalls.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "core/utils/EnumNames.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IMmoApiManager.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/records/SeasonEventReward.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "hud/windows/WalletPinPrompt.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "session/ClientManager.h"
#include "session/ports/IAnalyticsManager.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IItemUI.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/ports/IViewRender.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;

namespace {

PlayerBehavior* LocalPlayerObject() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

// Null until the data hub has its configuration; callers treat that as a reason not to send.
std::shared_ptr<const BM::GameDataConfig> Tuning() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub ? hub->GetGameDataConfig() : nullptr;
}

int32_t Token() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

// Reads 0 without a local player, so any price above zero is then refused as too expensive.
int32_t Balance(CurrencyID currency) {
  PlayerBehavior* player = LocalPlayerObject();
  return player ? player->LocalPlayer().GetCurrency(currency) : 0;
}

}  // namespace

// Yields once and does nothing else, which gives derived handles a base step to chain to.
platform::Routine EventUIHandle::OnInitialize() { co_yield nullptr; }

// ---- the merge gacha's rules

int MergeGachaEventUIHandle::AddIngredientRefusal(bool onRollTab, BM::EquipmentType type, int32_t itemId,
                                                  const std::vector<int32_t>& equiped) {
  // The order decides which notice appears when several reasons apply, and 0 means the item may go
  // in. An item whose itemId is already placed is refused, so the slots hold distinct kinds.
  if (onRollTab) return kRollTabDialog;
  if (type == BM::EquipmentType::Ingredient) return kPlainIngredientDialog;
  if (std::find(equiped.begin(), equiped.end(), itemId) != equiped.end()) return kSameKindDialog;
  return 0;
}

// A full bag is reported before the slot count, so a player with both problems hears about the bag
// first. Anything but exactly kSlots filled slots is refused.
int MergeGachaEventUIHandle::MergeRefusal(bool bagFull, std::size_t filledSlots) {
  if (bagFull) return kBagFullDialog;
  if (filledSlots != kSlots) return kFiveItemsDialog;
  return 0;
}

// Three free rolls give the dialog text followed by " (3)".
std::string MergeGachaEventUIHandle::FreeRollText(int32_t freeRolls) {
  std::string text = UIManager::GetDialog(kFreeRollDialog);
  text += " (";
  text += std::to_string(freeRolls);
  text += ')';
  return text;
}

// ---- the merge gacha

std::vector<MergeGachaEventUIHandle::EquipmentPtr> MergeGachaEventUIHandle::GetIngredient() const {
  std::vector<EquipmentPtr> out;
  const PlayerBehavior* player = LocalPlayerObject();
  const ICharacterItems* items = player ? player->GetItemContainer(ItemContainerKind::Ingredient) : nullptr;
  if (!items) return out;
  for (const EquipmentPtr& item : items->GetEquipments()) {
    if (!item) continue;
    // Compared by id and not by pointer, since the container may hold a different object for the
    // same item. What is in a slot is thus left out of the bag list.
    const bool inSlot = std::any_of(mergeSlots.begin(), mergeSlots.end(),
                                    [&](const EquipmentPtr& s) { return s && s->id == item->id; });
    if (!inSlot) out.push_back(item);
  }
  return out;
}

// Ids in slot order with empty slots skipped, so the size of the result is also the number of
// filled slots that MergeRefusal checks.
std::vector<std::string> MergeGachaEventUIHandle::FilledSlotIds() const {
  std::vector<std::string> ids;
  for (const EquipmentPtr& slot : mergeSlots)
    if (slot) ids.push_back(slot->id.str());
  return ids;
}

// The slots must be cleared before the bag list is rebuilt, because GetIngredient leaves out
// whatever is still in a slot.
void MergeGachaEventUIHandle::EmptySlots() {
  mergeSlots = {};
  mergeEquiped.clear();
  bagIngredients = GetIngredient();
  Draw();
}

// Moves an item from the bag list into the first empty slot. All refusals come before the first
// change, so a refused click leaves slots, bag list and placed ids as they were.
void MergeGachaEventUIHandle::OnDoubleClickPlayerIngredient(const EquipmentPtr& clicked) {
  // Held by value: the caller's pointer may be an entry of the bag list that is erased below.
  const EquipmentPtr equipment = clicked;
  if (!equipment) return;
  if (const int refusal =
          AddIngredientRefusal(currentTab == TAB_ROLL, equipment->equipmentType, equipment->itemId, mergeEquiped)) {
    if (view) view->ToastView(refusal);
    return;
  }
  const auto free = std::find(mergeSlots.begin(), mergeSlots.end(), nullptr);
  if (free == mergeSlots.end()) {
    if (view) view->ToastView(kSlotsFullDialog);
    return;
  }
  *free = equipment;
  std::erase_if(bagIngredients, [&](const EquipmentPtr& e) { return e && e->id == equipment->id; });
  // Keeps one itemId per filled slot; the same-kind check relies on this list matching the slots.
  mergeEquiped.push_back(equipment->itemId);
  Draw();
}

// The reverse move: empties the slot holding this id and returns the item to the bag list. An item
// that is in no slot is ignored, so it cannot be listed twice.
void MergeGachaEventUIHandle::OnDoubleClickMerge(const EquipmentPtr& clicked) {
  // Held by value: the caller's pointer may be the slot that is emptied below.
  const EquipmentPtr equipment = clicked;
  if (!equipment) return;
  const auto slot = std::find_if(mergeSlots.begin(), mergeSlots.end(),
                                 [&](const EquipmentPtr& s) { return s && s->id == equipment->id; });
  if (slot == mergeSlots.end()) return;
  *slot = nullptr;
  // Goes to the end of the list, not to its old place; the container's order returns with the next
  // GetIngredient.
  bagIngredients.push_back(equipment);
  if (const auto id = std::find(mergeEquiped.begin(), mergeEquiped.end(), equipment->itemId); id != mergeEquiped.end())
    mergeEquiped.erase(id);
  Draw();
}

// A tap on a filled slot takes its item out. A tap on an empty one places the first event item of
// a kind not yet used, which goes into the first free slot and not necessarily the tapped one.
void MergeGachaEventUIHandle::OnTapSlot(std::size_t index) {
  if (index >= kSlots) return;
  if (const EquipmentPtr placed = mergeSlots[index]) return OnDoubleClickMerge(placed);
  const auto next = std::find_if(bagIngredients.begin(), bagIngredients.end(), [&](const EquipmentPtr& e) {
    return e && e->equipmentType == BM::EquipmentType::EventItem &&
           std::find(mergeEquiped.begin(), mergeEquiped.end(), e->itemId) == mergeEquiped.end();
  });
  if (next != bagIngredients.end()) return OnDoubleClickPlayerIngredient(*next);
  // Nothing left to put in: the bag's event items are all of kinds already placed, or there are none.
  if (view) view->ToastView(mergeEquiped.empty() ? kFiveItemsDialog : kSameKindDialog);
}

// Writes the whole state to the widgets, each of which may be missing. Methods that change the
// fields must call it afterwards, or the screen keeps showing the old state.
void MergeGachaEventUIHandle::Draw() {
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (platform::GameObject* filled = slotFilled[i].get()) filled->SetActive(mergeSlots[i] != nullptr);
    if (auto* cell = dynamic_cast<IItemUI*>(slotCells[i].get())) {
      if (mergeSlots[i]) {
        cell->LoadData(mergeSlots[i]);
      } else {
        cell->ClearAndDeActiveInfo();
      }
    }
  }
  if (platform::Text* count = bagCount.get()) count->SetText(std::to_string(bagIngredients.size()));
  if (platform::GameObject* controls = rollControls.get()) controls->SetActive(rollControlsShown);
  if (platform::Button* free = freeRollButton.get()) free->gameObject().SetActive(freeRollShown);
  if (platform::Text* label = freeRollLabel.get()) label->SetText(freeRollText);
  if (platform::Button* paid = paidRollButton.get()) {
    paid->gameObject().SetActive(paidRollShown);
    paid->SetInteractable(paidRollEnabled);
  }
  const BM::CurrencyData price(paidRollPrice, paidRollCurrency);
  UIExtension::DisplayCost(&price, paidRollPriceText.get(), paidRollPriceIcon.get(), nullptr, false);
}

platform::Routine MergeGachaEventUIHandle::OnInitialize() {
  const platform::Ref<MergeGachaEventUIHandle> self(this);
  for (const platform::Ref<platform::Button>& ref : {freeRollButton, paidRollButton})
    if (platform::Button* button = ref.get())
      button->onClick.AddListener([self] {
        if (MergeGachaEventUIHandle* h = self.get()) h->OnClickRoll();
      });
  for (const auto& [currency, ref] : mergeButtons)
    if (platform::Button* button = ref.get())
      button->onClick.AddListener([self, currency = currency] {
        if (MergeGachaEventUIHandle* h = self.get()) h->OnClickMerge(currency);
      });
  co_yield EventUIHandle::OnInitialize();
}

void MergeGachaEventUIHandle::OnTabChange(int32_t index) {
  currentTab = index;
  // The Roll tab gives the slots' items back to the bag's list and forgets their ids.
  if (index == TAB_ROLL) EmptySlots();
}

// Checks run from the slots and bag to the balance to the tuning record, and the first failure
// ends the click with the slots untouched. QMCoin then takes the confirmation path, while other
// currencies are sent at once.
void MergeGachaEventUIHandle::OnClickMerge(int32_t currencyId) {
  const PlayerBehavior* player = LocalPlayerObject();
  const std::vector<std::string> ids = FilledSlotIds();
  if (const int refusal = MergeRefusal(player && player->HasNoInventorySlot(), ids.size())) {
    if (view) view->Notify(refusal, false);
    return;
  }
  const BM::CurrencyData fee = SeasonEventCalls::GetCostEventMerge(Tuning().get(), currencyId);
  if (Balance(static_cast<CurrencyID>(currencyId)) < fee.value) {
    if (view) view->Notify(BM::ErrorCode::InsufficientMoney);
    return;
  }
  // Checked here although SendMerge checks it too: SendMerge would return silently, and the slots
  // would then be emptied for a merge that never went out.
  if (!Tuning()) {
    platform::Debug::LogWarning("[EventView] no tuning record: the merge is not sent");
    return;
  }
  if (currencyId != static_cast<int32_t>(CurrencyID::QMCoin)) {
    SendMerge(ids, currencyId, "");
    EmptySlots();
    return;
  }
  const platform::Ref<MergeGachaEventUIHandle> self(this);
  // The ids are copied at the time of the click, so the request carries the items the player
  // confirmed even if the slots change while the prompt is open.
  PayPremium(fee.value, [self, ids](const std::string& passCode) {
    if (MergeGachaEventUIHandle* h = self.get()) h->SendMerge(ids, static_cast<int32_t>(CurrencyID::QMCoin), passCode);
  });
}

void MergeGachaEventUIHandle::OnClickRoll() {
  const BM::CurrencyData price = SeasonEventCalls::ClientGetRollCost();
  // Every press is reported, before any check.
  if (IAnalyticsManager* analytics = platform::Service<IAnalyticsManager>::Get()) {
    const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    const auto config = hub ? hub->GetGameDataConfig() : nullptr;
    const ClientManager* session = ClientManager::Instance();
    // Counts as free with at least one free roll left or a price of zero. This value only feeds
    // the report; the path taken below depends on the price alone.
    const bool freeRoll = (session && session->GetNumberRollSeasonEventFree() >= 1) || price.value == 0;
    analytics->ReportSeasonEventRollClick(config ? KDR::EnumName(config->seasonEventType) : std::string(), freeRoll,
                                          price.value);
  }
  if (Balance(CurrencyID::QMCoin) < price.value) {
    if (view) view->Notify(BM::ErrorCode::InsufficientMoney);
    return;
  }
  // A price of zero or less skips the confirmation and the PIN.
  if (price.value <= 0) return SendRoll("");
  const platform::Ref<MergeGachaEventUIHandle> self(this);
  PayPremium(price.value, [self](const std::string& passCode) {
    if (MergeGachaEventUIHandle* h = self.get()) h->SendRoll(passCode);
  });
}

// Asks for confirmation, then calls send with a pass code. The code is empty when the wallet has
// none, the stored one when the session already knows it, and otherwise whatever the session holds
// after the PIN prompt. A declined prompt never reaches send.
void MergeGachaEventUIHandle::PayPremium(int32_t price, std::function<void(const std::string&)> send) {
  if (!view) return;
  const platform::Ref<EventView> window(view);
  view->Notify(UIManager::GetDialog(kConfirmDialog) + "\n" + std::to_string(price) + " QM", [window, send] {
    // The answer comes later than the question, so the window and the session are looked up again
    // here.
    EventView* v = window.get();
    const ISession* session = platform::Service<ISession>::Get();
    if (!v || !session) return;
    if (!session->isHaveDataWalletPassCode()) return send("");
    if (!session->walletPassCode().empty()) return send(session->walletPassCode());
    WalletPinPrompt::Open(*v, [send] {
      const ISession* s = platform::Service<ISession>::Get();
      send(s ? s->walletPassCode() : std::string());
    });
  });
}

// Tuning, player and token are read when the request goes out, not when the button was pressed,
// because a confirmation may lie between the two.
void MergeGachaEventUIHandle::SendMerge(const std::vector<std::string>& ids, int32_t currencyId,
                                        const std::string& passCode) {
  const auto tuning = Tuning();
  PlayerBehavior* player = LocalPlayerObject();
  if (!tuning || !player) return;
  SeasonEventCalls::RequestMergeSeasonEvent(*player, ids, currencyId, Token(), tuning->seasonEventType, passCode);
}

void MergeGachaEventUIHandle::SendRoll(const std::string& passCode) {
  const auto tuning = Tuning();
  PlayerBehavior* player = LocalPlayerObject();
  if (!tuning) {
    platform::Debug::LogWarning("[EventView] no tuning record: the roll is not sent");
    return;
  }
  if (!player) return;
  SeasonEventCalls::RequestRollSeasonEvent(*player, 1, static_cast<int32_t>(CurrencyID::QMCoin),
                                           tuning->seasonEventType, Token(), passCode);
}

// Each opening starts on the merge tab with empty slots and hidden roll controls. The controls
// appear when the requested roll cost arrives and OnGetRollCost runs.
void MergeGachaEventUIHandle::OnLoadDataUI() {
  EmptySlots();
  currentTab = TAB_MERGE;
  rollControlsShown = false;
  if (PlayerBehavior* player = LocalPlayerObject()) SeasonEventCalls::RequestGetRollCostSeasonEvent(*player, Token());
  // EmptySlots has already drawn, but before the roll controls were switched off, so a second draw
  // is needed.
  Draw();
}

void MergeGachaEventUIHandle::OnPlayerIngredientChange() {
  // The slots keep only items the container still holds.
  const PlayerBehavior* player = LocalPlayerObject();
  const ICharacterItems* items = player ? player->GetItemContainer(ItemContainerKind::Ingredient) : nullptr;
  // Rebuilt from the surviving slots in the loop below, which keeps it in step when an item is
  // gone. If three of five placed items remain, three ids remain. Without a container every slot
  // is emptied.
  mergeEquiped.clear();
  for (EquipmentPtr& slot : mergeSlots) {
    if (slot && (!items || !items->FindEquipment(slot->id.str()))) slot = nullptr;
    if (slot) mergeEquiped.push_back(slot->itemId);
  }
  bagIngredients = GetIngredient();
  Draw();
}

// A roll asks for the new cost whether it succeeded or not, since the free count or price may have
// changed. Merges skip that step, and other response types end here. Only successes go on to the
// reward popup.
void MergeGachaEventUIHandle::HandleServerResponse(const BM::SeasonEventResponse& response) {
  using BM::SeasonEventResponseType;
  if (response.ResponseType == SeasonEventResponseType::Roll) {
    if (PlayerBehavior* player = LocalPlayerObject()) SeasonEventCalls::RequestGetRollCostSeasonEvent(*player, Token());
  } else if (response.ResponseType != SeasonEventResponseType::Merge) {
    return;
  }
  if (response.ErrorCode != BM::ErrorCode::Success) return;
  ++rewardPopups;
  StartCoroutine(ShowRewards(response));
}

// Takes the response by value: the coroutine waits before reading it, and a reference to the
// caller's object could be dead by then.
platform::Routine MergeGachaEventUIHandle::ShowRewards(BM::SeasonEventResponse response) {
  co_yield platform::WaitForSeconds{0.2f};
  UIManager* ui = UIManager::instance();
  IRewardPopUpWindow* window = ui ? ui->FindViewWith<IRewardPopUpWindow>() : nullptr;
  IRewardPopUp* popUp = window ? window->GetRewardPopUpUI() : nullptr;
  if (!popUp) co_return;
  // A positive IntParam is shown as that many diamonds, next to any items in the response.
  if (response.IntParam > 0)
    popUp->AppendCurrency(std::make_shared<BM::CurrencyData>(response.IntParam, CurrencyID::Diamond));
  if (!response.Equipments.IsNull())
    for (const auto& item : response.Equipments)
      if (item) popUp->AppendEquipment(item);
  if (BaseView* presenter = popUp->Process()) presenter->Load();
}

// Shows either the free button or the paid one. With 2 free rolls the free button reads "(2)" and
// the paid one is hidden; with none, the paid button shows the price.
void MergeGachaEventUIHandle::OnGetRollCost() {
  const ClientManager* session = ClientManager::Instance();
  const int32_t free = session ? session->GetNumberRollSeasonEventFree() : 0;
  if (free < 1) {
    freeRollShown = false;
    const BM::CurrencyData price = SeasonEventCalls::ClientGetRollCost();
    paidRollPrice = price.value;
    paidRollCurrency = price.currencyId;
    // Taken from the balance at this moment. A later change in QMCoin does not reach the button
    // until the next roll cost arrives.
    paidRollEnabled = Balance(CurrencyID::QMCoin) >= paidRollPrice;
    paidRollShown = true;
  } else {
    freeRollText = FreeRollText(free);
    freeRollShown = true;
    paidRollShown = false;
  }
  rollControlsShown = true;
  Draw();
}

// ---- the window

namespace {

platform::Component* CopyEventRewardCell(const platform::Component& original, platform::GameObject& target,
                                         platform::CloneMap& map) {
  auto* copy = target.AddComponent<EventRewardCell>();
  const platform::Ref<EventRewardCell> self(copy);
  const platform::Ref<EventRewardCell> source(
      const_cast<EventRewardCell*>(static_cast<const EventRewardCell*>(&original)));
  // The references are set only after the whole tree is copied, because the new icon and
  // background must exist first. CopyOrSelf points the cell at its own copies, so that showing a
  // reward in one cell does not repaint the original.
  map.AfterCopy([self, source](const platform::CloneMap& m) {
    EventRewardCell* c = self.get();
    const EventRewardCell* s = source.get();
    if (!c || !s) return;
    c->icon = m.CopyOrSelf(s->icon.get());
    c->background = m.CopyOrSelf(s->background.get());
  });
  return copy;
}

// Exists for its side effect: initializing it registers the copy function, which Instantiate needs
// to duplicate reward cells with their image references.
[[maybe_unused]] const bool kEventRewardCellCopies =
    platform::ComponentCopies::Register(typeid(EventRewardCell), &CopyEventRewardCell);

}  // namespace

void EventRewardCell::Show(const std::string& sprite, BM::RareType rarity) {
  shownSprite = sprite;
  shownRarity = rarity;
  UIExtension::DisplayByName(sprite, icon.get(), background.get(), rarity);
}

// The pool name is the type's enum name followed by "EventContext"; None has no decoration and
// gives an empty name.
std::string EventView::DecorationName(SeasonEventType type) {
  if (type == SeasonEventType::None) return {};
  return KDR::EnumName(type) + "EventContext";
}

// An environment setting overrides the default name, and an empty setting counts as not set.
std::string EventView::DecorationGameName() {
  if (const auto value = platform::Engine::Current().environment().GetVariable(kDecorationGameNameSetting);
      value && !value->empty())
    return *value;
  return kDecorationGameNameDefault;
}

void EventView::OnHaveGameDataConfig(SeasonEventType type) {
  const IMmoApiManager* api = platform::Service<IMmoApiManager>::Get();
  OnHaveGameDataConfig(type, api ? api->GameName() : std::string());
}

void EventView::OnHaveGameDataConfig(SeasonEventType type, std::string_view gameName) {
  // The decoration belongs to one game name only. It is replaced when the type changes and left
  // alone when the same type arrives again. If the pool has none to give, eventContext stays null
  // and the next call tries again.
  if (gameName == DecorationGameName() && (!eventContext || type != eventContextType)) {
    ForgetDecoration();
    if (type != SeasonEventType::None) {
      const std::string name = DecorationName(type);
      platform::Transform* parent = eventContextParent ? &eventContextParent->transform() : nullptr;
      if (platform::GameObject* made =
              platform::ObjectPools::Current().Get(name, platform::Vector3{0, -380, 0}, parent)) {
        made->SetActive(true);
        eventContext = made;
        // The name is kept because ForgetDecoration must return the object to the pool under the
        // name it was taken with.
        eventContextName = name;
        eventContextType = type;
        for (platform::Component* c : made->GetComponentsInChildren<platform::Component>(true))
          if (dynamic_cast<IViewRender*>(c)) decorationRenders.emplace_back(c);
      }
    }
  }
  // The preview is rebuilt on every call, whatever the game name. All cells are hidden first, so a
  // type without reward data leaves none of the old rewards on screen.
  rewardPreview.clear();
  for (const auto& ref : itemUIs)
    if (EventRewardCell* cell = ref.get()) cell->gameObject().SetActive(false);
  if (const auto rows = BM::DataHolder::Instance().GetDatas<BM::SeasonEventReward>())
    for (const auto& row : *rows) {
      // Only the first row of this type is used: the return after its cells ends the search.
      if (!row || row->seasonEventType != type) continue;
      const std::size_t count = row->itemRewardIds.IsNull() ? 0 : row->itemRewardIds.size();
      for (std::size_t i = 0; i < count; ++i) {
        EventRewardCell* cell = PreviewCell(i);
        if (cell) cell->gameObject().SetActive(true);
        const auto card = BM::FindCard(row->itemRewardIds[i]);
        if (!card) continue;  // that cell stays as it was
        // The row's rarity wins where it has one for this position, else the card's own applies.
        // With three item ids and two rarities, the third item uses its card's.
        const BM::RareType rarity = !row->itemRewardRareTypes.IsNull() && i < row->itemRewardRareTypes.size()
                                        ? row->itemRewardRareTypes[i]
                                        : card->rareType;
        rewardPreview.emplace_back(row->itemRewardIds[i], rarity);
        if (cell) cell->Show(PreviewSpriteName(*card, rarity), rarity);
      }
      for (std::size_t i = count; i < itemUIs.size(); ++i)
        if (EventRewardCell* cell = itemUIs[i].get()) cell->gameObject().SetActive(false);
      return;
    }
  // Reached when there is no reward data at all or no row for this type.
  platform::Debug::LogError("[SeasonEventReward] Missing client data for season event: " + KDR::EnumName(type));
}

// Horses and their skins have a sprite per rarity, so "_" and the rarity's name are added to the
// card name. Other cards use the bare name, and a null name counts as empty.
std::string EventView::PreviewSpriteName(const BM::Card& card, BM::RareType rarity) {
  std::string name = card.GetName(0).IsNull() ? std::string() : card.GetName(0).str();
  if (card.equipmentType == BM::EquipmentType::SkinHorse || card.equipmentType == BM::EquipmentType::Horse)
    name += "_" + KDR::EnumName(rarity);
  return name;
}

// Builds the cell inside its own "Rewards" row, since PreviewCell puts the copies under the
// template's parent.
EventRewardCell* EventView::MakeRewardCellTemplate(platform::GameObject& window) {
  platform::GameObject& row = platform::UIBuilder::CreateRect("Rewards", &window)->gameObject();
  platform::GameObject& cell = platform::UIBuilder::CreateRect("Reward", &row)->gameObject();
  auto* made = cell.AddComponent<EventRewardCell>();
  made->background = platform::UIBuilder::CreateImage("Background", &cell);
  made->icon = platform::UIBuilder::CreateImage("Icon", &cell);
  return made;
}

// Adds copies until the index exists: asking for index 4 with two cells makes three more. Cells
// are never removed, only hidden by the callers. Null when there is no template, no parent or no
// copy.
EventRewardCell* EventView::PreviewCell(std::size_t index) {
  EventRewardCell* original = itemUITemplate.get();
  platform::GameObject* parent = original ? original->gameObject().parent() : nullptr;
  while (itemUIs.size() <= index && original && parent) {
    EventRewardCell* copy = platform::Instantiate(original, parent);
    if (!copy) break;
    itemUIs.emplace_back(copy);
  }
  return index < itemUIs.size() ? itemUIs[index].get() : nullptr;
}

void EventView::HandleServerResponse(const BM::SeasonEventResponse& response) {
  if (EventUIHandle* handle = eventUIHandle.get()) handle->HandleServerResponse(response);
}

void EventView::OnGetRollCost() {
  // Dropped while closed, since the handle would only be updating roll buttons. The merge handle
  // asks for the cost again each time it opens.
  if (!IsOpen()) return;
  if (EventUIHandle* handle = eventUIHandle.get()) handle->OnGetRollCost();
}

// Forwarded even while the window is closed, as are the other inventory events below, so the
// handle decides what to do with them.
void EventView::OnPlayerIngredientChange() {
  if (EventUIHandle* handle = eventUIHandle.get()) handle->OnPlayerIngredientChange();
}

void EventView::OnPlayerInventoryChange() {
  if (EventUIHandle* handle = eventUIHandle.get()) handle->OnPlayerInventoryChange();
}

void EventView::OnRemoveIngredient(const EquipmentPtr& equipment) {
  if (EventUIHandle* handle = eventUIHandle.get()) handle->OnRemoveIngredient(equipment);
}

void EventView::OnSetIngredient(const EquipmentPtr& equipment) {
  if (EventUIHandle* handle = eventUIHandle.get()) handle->OnSetIngredient(equipment);
}

void EventView::OnPlayerEquipmentChange(const EquipmentPtr& equipment) {
  if (EventUIHandle* handle = eventUIHandle.get()) handle->OnSetEquipment(equipment);
}

// Can be called with no decoration present. The effect references are cleared along with it
// because they point into the returned object.
void EventView::ForgetDecoration() {
  if (eventContext) platform::ObjectPools::Current().Return(eventContextName, eventContext);
  eventContext = nullptr;
  eventContextName.clear();
  eventContextType = SeasonEventType::None;
  decorationRenders.clear();
}

template <class Call>
void EventView::ForEachDecorationRender(Call call) {
  // A copy: an effect may end the decoration it sits in.
  const std::vector<platform::Ref<platform::Component>> renders = decorationRenders;
  for (const auto& ref : renders)
    if (auto* render = dynamic_cast<IViewRender*>(ref.get())) call(*render);
}

// Returns the decoration to the pool before the base class handles the reload.
void EventView::OnManagerReload() {
  ForgetDecoration();
  BaseView::OnManagerReload();
}

void EventView::CachingUIElementType() {
  if (EventUIHandle* handle = eventUIHandle.get()) handle->CachingUIElementType();
  if (UIElementHost* host = uiElementHost.get())
    if (platform::GameObject* parent = host->FindSceneObject(UIElementType::Parent))
      eventContextParent = platform::Ref<platform::GameObject>(parent);
}

platform::Routine EventView::OnInitialize() {
  if (EventUIHandle* handle = eventUIHandle.get()) {
    // Must be set before the handle initializes and before any click, because its notices and
    // payments go through this pointer and are skipped when it is null.
    handle->view = this;
    co_yield handle->OnInitialize();
  }
  // A template set in the scene is kept; one is built only when there is none. Either way it stays
  // hidden and serves only as the source of copies.
  if (!itemUITemplate) itemUITemplate = MakeRewardCellTemplate(gameObject());
  if (EventRewardCell* original = itemUITemplate.get()) original->gameObject().SetActive(false);
  // Makes the usual number of cells ahead of time and hides them. The loop stops early if a cell
  // cannot be made; longer reward lists add more later.
  for (std::size_t i = 0; i < kPreviewCells && PreviewCell(i); ++i)
    if (EventRewardCell* cell = itemUIs[i].get()) cell->gameObject().SetActive(false);
  co_yield BaseView::OnInitialize();
}

// Starts the decoration's effects, which OnUpdate then advances and OnClosed ends, and gives the
// handle a fresh start before the base load.
void EventView::OnLoadDataUI(BaseViewParamRef param) {
  ForEachDecorationRender([](IViewRender& render) { render.StartRender(); });
  if (EventUIHandle* handle = eventUIHandle.get()) handle->OnLoadDataUI();
  BaseView::OnLoadDataUI(std::move(param));
  CloseDefaultView();
}

void EventView::OnUpdate() {
  ForEachDecorationRender([](IViewRender& render) { render.OnUpdateRender(); });
  if (EventUIHandle* handle = eventUIHandle.get()) handle->OnUpdate();
}

// Ends the effects and the handle before the base class closes, then restores the default view
// that opening had closed. The decoration itself stays, ready for the next opening.
void EventView::OnClosed() {
  ForEachDecorationRender([](IViewRender& render) { render.EndRender(); });
  if (EventUIHandle* handle = eventUIHandle.get()) handle->OnClose();
  BaseView::OnClosed();
  LoadDefaultView();
}
