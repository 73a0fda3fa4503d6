/*
 * Draws two skin sets as two switchable views of typed slots and turns the player's clicks into
 * requests sent through LookCommands. The skins are read from the session's shared copy each time
 * a view is drawn, so that copy has to be up to date before LoadData, Refresh or UpdateSetData is
 * called. The set on view (currentActiveSetIndex) and the set in use (activeSkinSetIndex in the
 * copy) are separate: switching views sends nothing, and applying is a step of its own. The last
 * part fills the card of a rolled skin and shares no state with the sets.
 */
#include "appearance/ui/SkinSetUI.h"

#include "appearance/LookCommands.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "core/utils/EnumNames.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Card.h"
#include "data/records/ErrorCode.h"
#include "data/records/GameDataConfig.h"
#include "data/static/DataHolder.h"
#include "events/ClientCurrencyManager.h"
#include "items/containers/CharacterInventory.h"
#include "items/ui/ItemActions.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace {

INoticeManager* SkinNotices() { return platform::Service<INoticeManager>::Get(); }

void SetButtonColor(platform::Button* button, bool active) {
  if (!button) return;
  // The colour block is copied, changed and assigned back, so only the normal colour differs and
  // the button's other state colours stay as they were.
  platform::ColorBlock colors = button->colors;
  colors.normalColor = active ? platform::Color{0, 1, 0, 1} : platform::Color{1, 1, 1, 1};
  button->colors = colors;
}

}  // namespace

// These are the same four types that SkinRollResultUI::TypeNameDialog has a name for, so a new
// skin type has to be added in both places.
bool SkinSetUI::IsSkin(EquipmentType type) {
  return type == EquipmentType::Hair || type == EquipmentType::FaceHair || type == EquipmentType::Body ||
         type == EquipmentType::Eye;
}

// QMCoin is held by the client's currency manager, other currencies by the local player. A missing
// source or an unknown balance counts as 0, so any price above zero then reads as not affordable.
int64_t SkinSetUI::ClientBalance(BM::CurrencyID currencyId) {
  if (currencyId == BM::CurrencyID::QMCoin) {
    const auto* currencies = KDR::Manager::Client::ClientCurrencyManager::Existing();
    return currencies ? currencies->GetCurrencyValue(currencyId) : 0;
  }
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  return player ? player->GetPaymentBalance(currencyId).value_or(0) : 0;
}

// The price is joined on without separators, so spacing around the number has to come from the two
// dialog texts.
std::string SkinSetUI::BuyExchangeText(int32_t price) {
  std::string text = UIManager::GetDialog(kBuyDialogBefore);
  text += std::to_string(price);
  text += UIManager::GetDialog(kBuyDialogAfter);
  return text;
}

// Hands out the session's own object, not a clone: a write through it, as in
// UpdateLockSkinInSkinSets, changes the session's data. Callers must expect null.
std::shared_ptr<SkinSetUI::SkinSetsResponse> SkinSetUI::Copy() const {
  const ClientManager* session = ClientManager::Instance();
  return session ? session->skinSetData : nullptr;
}

void SkinSetUI::Init() {
  if (platform::Button* b = btnSet1.get()) b->onClick.AddListener([this] { OnClickSet(0); });
  if (platform::Button* b = btnSet2.get()) b->onClick.AddListener([this] { OnClickSet(1); });
  if (platform::Button* b = btnApply.get()) b->onClick.AddListener([this] { OnClickApplySet(); });
  if (platform::Button* b = btnItemViewUseItem.get())
    b->onClick.AddListener([this] { OnClickButtonItemViewUseItem(); });
  if (platform::Button* b = btnClosePanel.get()) b->onClick.AddListener([this] { OnClickCloseSkinPanel(); });
  if (ItemView* view = itemView.get()) view->AddEventToButtonLock([this] { OnClickLockSkinInSkinSets(); });
  for (int32_t set = 0; set < 2; ++set)
    for (size_t i = 0; i < skinSetSlots[static_cast<size_t>(set)].size(); ++i)
      if (ItemUI* cell = skinSetSlots[static_cast<size_t>(set)][i].cell.get()) {
        const auto index = static_cast<int32_t>(i);
        // The handler ignores the item it is given and passes on the slot's position;
        // OnClickSkinPanel then reads what the cell holds at the time of the click.
        cell->SetOnClick([this, set, index](const EquipmentPtr&) { OnClickSkinPanel(set, index); });
        cell->ClearAndDeActiveInfo();
      }
  if (IngredientUI* picker = inventoryUI.get())
    picker->OnInitialize(
        nullptr, [this](const EquipmentPtr& e, int32_t i) { OnDoubleClick(e, i); },
        [this](const EquipmentPtr& e) { OnClick(e); });
  SetPickerOpen(false);
  UpdateActiveIndicator();
}

void SkinSetUI::RequestSkinSets() {
  if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
    LookCommands::RequestGetSkinSets(*player, ItemActions::ApiToken());
}

void SkinSetUI::OnClickSet(int32_t setIndex) {
  if (setIndex != currentActiveSetIndex) SwitchToSet(setIndex);
}

// Changes the view only; an index outside 0 and 1 is ignored, which keeps the later indexing by
// currentActiveSetIndex within the two views.
void SkinSetUI::SwitchToSet(int32_t setIndex) {
  if (setIndex < 0 || setIndex > 1) return;
  currentActiveSetIndex = setIndex;
  UpdateActiveIndicator();
}

void SkinSetUI::UpdateActiveIndicator() {
  const bool first = currentActiveSetIndex == 0;
  ItemUI::SetObject(activeIndicator1.get(), first);
  ItemUI::SetObject(skinSetViews[0].get(), first);
  ItemUI::SetObject(activeIndicator2.get(), !first);
  ItemUI::SetObject(skinSetViews[1].get(), !first);
  SetButtonColor(btnSet1.get(), first);
  SetButtonColor(btnSet2.get(), !first);
  // The border and the Apply button follow the set in use, not just the view. With set 0 in use,
  // viewing 1 hides the border and enables Apply; viewing 0 does the reverse. Without a copy both
  // keep their last state.
  if (const auto copy = Copy()) {
    const bool active = copy->activeSkinSetIndex == currentActiveSetIndex;
    ItemUI::SetObject(border.get(), active);
    if (platform::Button* apply = btnApply.get()) apply->SetInteractable(!active);
  }
}

void SkinSetUI::LoadSetView(int32_t setIndex) {
  if (setIndex < 0 || setIndex > 1) return;
  const auto copy = Copy();
  // The copy may hold fewer than two sets, so the size is tested before indexing. A missing set
  // and an empty one both clear the slots.
  const bool has = copy && static_cast<size_t>(setIndex) < copy->skinSets.size() &&
                   !copy->skinSets[static_cast<size_t>(setIndex)].empty();
  // Skins are matched to slots by type, not by their order in the set. The loop does not stop at a
  // match, so of two skins of one type the later is shown.
  for (const Slot& slot : skinSetSlots[static_cast<size_t>(setIndex)]) {
    ItemUI* cell = slot.cell.get();
    if (!cell) continue;
    EquipmentPtr worn;
    if (has)
      for (const auto& skin : copy->skinSets[static_cast<size_t>(setIndex)])
        if (skin && skin->equipmentType == slot.type) worn = skin;
    if (worn) {
      cell->LoadData(worn);
    } else {
      cell->ClearAndDeActiveInfo();
    }
  }
}

void SkinSetUI::LoadData(const std::shared_ptr<SkinSetsResponse>& response) {
  if (!response) return;
  // The response supplies only the index, and any value but 1 selects the first set. The view
  // therefore jumps to the set in use, while the skins below come from the session's copy.
  currentActiveSetIndex = response->activeSkinSetIndex == 1 ? 1 : 0;
  const auto copy = Copy();
  const auto setOf = [&](size_t i) {
    return copy && i < copy->skinSets.size()
               ? std::vector<EquipmentPtr>(copy->skinSets[i].begin(), copy->skinSets[i].end())
               : std::vector<EquipmentPtr>();
  };
  skinSet1 = setOf(0);
  skinSet2 = setOf(1);
  LoadSetView(0);
  LoadSetView(1);
  UpdateActiveIndicator();
}

// Unlike LoadData, this keeps the player on the set being viewed. Dropping the cached item stops
// OnClickSetSkin from falling back on an earlier choice.
void SkinSetUI::Refresh() {
  if (!Copy()) return;
  cache = nullptr;
  LoadSetView(0);
  LoadSetView(1);
  UpdateActiveIndicator();
}

void SkinSetUI::UpdateSetData(int32_t setIndex) {
  LoadSetView(setIndex == 0 ? 0 : 1);
  SetPickerOpen(false);
}

// Finds the skin by type within the set, not by id, and writes the lock flag into the session's
// copy before redrawing. The redraw through LoadData also returns the view to the set in use.
void SkinSetUI::UpdateLockSkinInSkinSets(const EquipmentPtr& equipment, int32_t skinSetIndex) {
  const auto copy = Copy();
  if (!equipment || !copy || skinSetIndex < 0 || static_cast<size_t>(skinSetIndex) >= copy->skinSets.size()) return;
  for (const auto& skin : copy->skinSets[static_cast<size_t>(skinSetIndex)])
    if (skin && skin->equipmentType == equipment->equipmentType) {
      skin->isLock = equipment->isLock;
      break;
    }
  LoadData(copy);
}

// Empties the cells only; the session's copy stays, so a later Refresh can fill them again.
void SkinSetUI::Clear() {
  SwitchToSet(0);
  for (auto& slots : skinSetSlots)
    for (const Slot& slot : slots)
      if (ItemUI* cell = slot.cell.get()) cell->ClearAndDeActiveInfo();
  UpdateActiveIndicator();
}

bool SkinSetUI::IsPickerOpen() const {
  const platform::GameObject* panel = objSkinInventoryPanel.get();
  return panel && panel->activeSelf();
}

// Closing also hides the use button and forgets the cached item, so a choice does not outlive the
// picker. Opening touches neither.
void SkinSetUI::SetPickerOpen(bool open) {
  ItemUI::SetObject(objSkinInventoryPanel.get(), open);
  if (!open) {
    ItemUI::SetObject(btnItemViewUseItem ? &btnItemViewUseItem->gameObject() : nullptr, false);
    cache = nullptr;
  }
}

void SkinSetUI::OnClickCloseSkinPanel() { SetPickerOpen(false); }

// A filled slot shows its skin in the item view; an empty one opens the picker with the bag's
// skins of that slot's type.
void SkinSetUI::OnClickSkinPanel(int32_t setView, int32_t index) {
  if (setView < 0 || setView > 1 || index < 0) return;
  const auto& slots = skinSetSlots[static_cast<size_t>(setView)];
  if (static_cast<size_t>(index) >= slots.size()) return;
  const Slot& slot = slots[static_cast<size_t>(index)];
  ItemUI* cell = slot.cell.get();
  if (cell && cell->Cache && !cell->Cache->id.empty()) {
    // The skin is looked up again by id, so the item view gets the session's current record
    // instead of the one the cell was drawn with.
    const std::string id = cell->Cache->id.str();
    const ClientManager* session = ClientManager::Instance();
    EquipmentPtr found = session ? session->GetEquipment(id, nullptr) : nullptr;
    if (!found) {
      std::string text = "Equipment not found ";
      text += id;
      if (INoticeManager* n = SkinNotices()) n->Notify(text, {}, {});
      return;
    }
    // Remembered because OnClickLockSkinInSkinSets takes the skin's type and lock state from it.
    shownItem = found;
    if (ItemView* view = itemView.get()) view->LoadData(found);
    return;
  }
  // Set indexes start at 0 but the player sees them from 1, so index 1 reads "2".
  if (platform::Text* number = txtSetNumber.get()) number->SetText(std::to_string(currentActiveSetIndex + 1));
  pickerItems.clear();
  if (const PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
    if (ICharacterItems* bag = player->GetItemContainer(ItemContainerKind::Inventory))
      for (const auto& e : bag->GetEquipments())
        if (e && e->equipmentType == slot.type) pickerItems.push_back(e);
  SetPickerOpen(true);
  if (IngredientUI* picker = inventoryUI.get()) {
    picker->SetNumberSlot(static_cast<int32_t>(pickerItems.size()));
    if (!pickerItems.empty()) picker->Load(pickerItems, true);
  }
}

void SkinSetUI::OnClickSetSkin(EquipmentPtr equipment) {
  if (!equipment) equipment = cache;
  if (!equipment || !ItemWidgetServices::LocalPlayer()) return;
  // The id and set index are copied now because the confirmation and pass code come later, when
  // the view may have switched or the cache been cleared. The player is fetched again at the end
  // for the same reason.
  const std::string id = equipment->id.str();
  const int32_t setIndex = currentActiveSetIndex;
  ItemWidgetServices::Confirm(kAddDialog, [id, setIndex] {
    ItemActions::WithPassCode([id, setIndex](const std::string& code) {
      if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
        LookCommands::RequestAddSkinToSet(*player, id, setIndex, ItemActions::ApiToken(), code);
    });
  });
}

// Asks for the opposite of the shown lock state, naming the skin by set and type. The local flag
// is left alone here; UpdateLockSkinInSkinSets sets it.
void SkinSetUI::OnClickLockSkinInSkinSets() {
  if (!shownItem) return;
  if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
    LookCommands::RequestLockSkinInSkinSets(*player, currentActiveSetIndex, shownItem->equipmentType,
                                            !shownItem->isLock, ItemActions::ApiToken());
}

void SkinSetUI::OnClickApplySet() {
  const auto copy = Copy();
  const int32_t setIndex = currentActiveSetIndex;
  if (!copy || setIndex < 0 || static_cast<size_t>(setIndex) >= copy->skinSets.size() ||
      copy->skinSets[static_cast<size_t>(setIndex)].empty()) {
    ItemWidgetServices::Notice(kEmptySetDialog);
    return;
  }
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!player) return;
  const auto* bag = dynamic_cast<const CharacterInventory*>(player->GetItemContainer(ItemContainerKind::Inventory));
  // With an exchange left, switching needs a confirmation but no price or pass code. A bag that is
  // not a CharacterInventory makes the cast null and leads to the paid path.
  if (bag && bag->GetSkinExchange() > 0) {
    ItemWidgetServices::Confirm(kSwitchDialog, [setIndex] {
      if (PlayerBehavior* p = ItemWidgetServices::LocalPlayer())
        LookCommands::RequestSwitchSkinSet(*p, setIndex, ItemActions::ApiToken());
    });
    return;
  }
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  const int32_t price = config ? config->CostQMBuyExchangeSkinSet : BM::GameDataConfig().CostQMBuyExchangeSkinSet;
  // The captured price is the one quoted in the dialog. The balance is read only after the player
  // accepts, so changes while the dialog was open count: at a price of 50, a balance of 49 stops
  // here and 50 goes on to the pass code.
  ItemWidgetServices::Confirm(BuyExchangeText(price), [setIndex, price] {
    if (ClientBalance(BM::CurrencyID::QMCoin) < price) {
      if (INoticeManager* n = SkinNotices()) n->NotifyErrorCode(BM::ErrorCode::InsufficientMoney, {});
      return;
    }
    ItemActions::WithPassCode([setIndex](const std::string& code) {
      if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
        LookCommands::RequestBuyExchangeAndApplySkinSet(*player, setIndex, ItemActions::ApiToken(), code);
    });
  });
}

// ---- the roll candidate

int32_t SkinRollResultUI::TypeNameDialog(EquipmentType type) {
  switch (type) {
    case EquipmentType::Hair: return 114;
    case EquipmentType::FaceHair: return 115;
    case EquipmentType::Body: return 121;
    case EquipmentType::Eye: return 122;
    // 0 stands for no name; LoadData then leaves the label's text as it is.
    default: return 0;
  }
}

std::string SkinRollResultUI::SeasonIconName(BM::SeasonEventType type) {
  // The trailing space is part of the asset name, since the enum name is appended directly after
  // it.
  std::string name = "Icon Cosmetic ";
  KDR::AppendEnumName(name, type);
  return name;
}

void SkinRollResultUI::LoadData(int32_t itemId, BM::RareType rareType, EquipmentType equipmentType) {
  skinItemId = itemId;
  if (const int32_t dialog = TypeNameDialog(equipmentType); dialog != 0)
    if (platform::Text* name = nameSkin.get()) name->SetText(UIManager::GetDialog(dialog));
  if (platform::Image* rarity = raritySkin.get()) rarity->SetColor(UIRes::GetColor(rareType));
  const auto card = BM::DataHolder::Instance().GetData<BM::Card>(itemId);
  // Without a card the page of the previous roll would stay; the cell then shows none.
  if (TooltipFAQ* tooltip = tooltipFAQ.get())
    tooltip->SetFAQDataSO(card ? UIRes::FindUIElement<BM::SeasonEventType, FAQDataSORef>(card->seasonEventType)
                               : nullptr);
  const UIResourceDatabase* db = UIRes::DB();
  const platform::SpriteRef fallback = db ? db->defaultIcon : nullptr;
  // Names built from data are looked up in the built-in asset registry only.
  const auto show = [&](platform::Image* image, const std::string& name, const platform::SpriteRef& byDefault) {
    if (!image) return;
    platform::SpriteRef sprite = name.empty() ? nullptr : UIExtension::GetSpriteFromAsset(name);
    // A lookup that yields nothing or the database's general default icon counts as not found, and
    // the widget's own default is used instead.
    image->SetSprite(!sprite || sprite == fallback ? byDefault : sprite);
  };
  // Without a card the name is empty, which skips the lookup and goes straight to the default
  // icon.
  show(iconSkin.get(), card ? card->GetName(0).str() : std::string(), iconSkinDefault);
  show(iconSeasonType.get(), SeasonIconName(card ? card->seasonEventType : BM::SeasonEventType::None),
       iconSeasonTypeDefault);
}
