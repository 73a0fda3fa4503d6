/*
 * Shows one item in detail and turns its buttons into use, sell, upgrade, lock and hide requests.
 * LoadData remembers the item's id and record and fills the child panels; most actions then look
 * the item up again by that id, so they judge its present state. An action runs its local checks
 * first, may ask for confirmation or a PIN, and only then sends a request through ItemCommands.
 * Those answers can arrive late, so callbacks that need the view hold a Ref and test it before
 * use.
 */
#include "items/ui/ItemView.h"

#include "characters/CharacterExtension.h"
#include "characters/PlayerBehavior.h"
#include "core/ports/ISoundManager.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ItemPrices.h"
#include "items/actions/ItemCommands.h"
#include "items/ui/ItemActions.h"
#include "items/ui/ItemWidgetServices.h"
#include "items/ui/OnClickEquipment.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Tween.h"
#include "session/ClientManager.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"
#include "ui/ports/IHUDView.h"

using KDR::DataModels::BaseModels::CurrencyID;
using KDR::DataModels::BaseModels::EquipmentState;
using KDR::DataModels::BaseModels::EquipmentType;
using KDR::DataModels::BaseModels::ItemPrices;
using KDR::DataModels::BaseModels::StatType;

namespace {

IHudWindow* ItemViewHud() {
  UIManager* m = ItemWidgetServices::Manager();
  return m ? m->FindViewWith<IHudWindow>() : nullptr;
}

// The types for which the hide button is offered; SetUI and OnClickHidenHelmet both rely on this
// list.
bool ItemViewIsHeadLook(EquipmentType t) {
  return t == EquipmentType::Hair || t == EquipmentType::FaceHair || t == EquipmentType::Helmet;
}

}  // namespace

// Fetches the record by id on each call, because equipmentCache is only what was current when the
// view was loaded. The result can be null, and callers test for it.
ItemView::EquipmentPtr ItemView::Live() const { return ItemWidgetServices::LiveEquipment(equipmentId); }

void ItemView::Confirm(int dialog, std::function<void()> onOk) {
  // Without a notice service nothing is asked and onOk never runs, so the action behind it isn't
  // carried out. Cancelling does nothing.
  if (INoticeManager* n = platform::Service<INoticeManager>::Get())
    n->Notify(UIManager::GetDialog(dialog), std::move(onOk), [] {});
}

void ItemView::SetLockIcon(bool locked) {
  // Recorded before the image test, so the flag is right even when the view has no lock image.
  lockShownLocked_ = locked;
  platform::Image* image = lockEquipmentIcon.get();
  const UIResourceDatabase* db = UIRes::DB();
  if (!image) return;
  // The mark says the item is locked; an unlocked one shows none (the lock button says what a tap does).
  image->gameObject().SetActive(locked);
  // Sprite 0 is the locked picture and sprite 1 the unlocked one; with fewer than two sprites the
  // image keeps its current one.
  if (db && db->lockIcon.size() >= 2) image->SetSprite(db->lockIcon[locked ? 0 : 1]);
}

void ItemView::LoadData(const EquipmentPtr& equipment) {
  // A refused item returns before anything is changed, so the view keeps the item it showed
  // before.
  if (!equipment || equipment->id.empty()) {
    platform::Debug::Log(ItemUI::kLoadRefusedLog);
    return;
  }
  equipmentId = equipment->id.str();
  equipmentCache = equipment;
  if (ItemInfoUI* info = itemInfoUi.get()) info->LoadData(equipment);
  if (ItemInfoButtonUI* buttons = itemInfoButtonUI.get()) buttons->SetButton(equipment.get());
  SetUI(equipment);
  Load();
}

void ItemView::SetUI(const EquipmentPtr& equipment) {
  // An itemId of -1 counts as no item, just like null: the panels are emptied and the view closes.
  if (!equipment || equipment->itemId == -1) {
    ClearUI();
    Close();
    return;
  }
  // The hide button appears only for a head look that is being worn, which is what the Character
  // state stands for here.
  bool headLook = equipment->state == EquipmentState::Character && ItemViewIsHeadLook(equipment->equipmentType);
  ItemUI::SetObject(hidenVisualButtonObj.get(), headLook);
  if (platform::Text* label = hidenVisualButtonText.get()) {
    const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
    // A missing player counts as not hidden, so the label then takes dialog 222.
    const bool hidden = headLook && player && player->IsEquipmentHidden(equipment->equipmentType);
    label->SetText(UIManager::GetDialog(hidden ? 103 : 222));
  }
  if (ItemInfoUI* info = itemInfoUi.get()) {
    UIExtension::DisplayLevelText(*equipment, info->level.get());
    info->LoadLeveNumber(*equipment);
  }
  if (ItemInfoButtonUI* buttons = itemInfoButtonUI.get()) {
    buttons->SetUpgradeButton(equipment.get());
    buttons->SetSellButton(equipment.get());
    buttons->SetUseButton(equipment.get());
  }
  SetLockIcon(equipment->isLock);
  ItemInfoUI* info = itemInfoUi.get();
  if (!info) return;
  if (equipment->equipmentType == EquipmentType::Artifact) {
    info->DisplayStat(*equipment, false, true);
  } else if (equipment->equipmentType == EquipmentType::SkinTitle) {
    info->DisplayStat(*equipment, true, false);
  } else {
    UIManager* m = ItemWidgetServices::Manager();
    // The card comes from the manager if there is one, otherwise from the record. With no card the
    // stats aren't redrawn; with one, the first flag tells whether description 0 has text.
    auto card = m ? m->GetCard(equipment->itemId) : equipment->GetCard();
    if (card) info->DisplayStat(*equipment, !card->GetDescription(0).empty(), false);
  }
}

void ItemView::ReloadIfViewing(const EquipmentPtr& equipment) {
  // Ids are compared rather than pointers, so a new record object for the same item still
  // refreshes the view.
  if (IsOpen() && equipment && equipment->id.str() == equipmentId) LoadData(equipment);
}

void ItemView::OnRemoveEquipment(const EquipmentPtr& equipment) {
  if (IsOpen() && equipment && equipment->id.str() == equipmentId) {
    ClearUI();
    Close();
  }
}

void ItemView::ClearUI() {
  if (ItemInfoUI* info = itemInfoUi.get()) info->Clear();
  if (ItemInfoButtonUI* buttons = itemInfoButtonUI.get()) buttons->Clear();
  equipmentCache = nullptr;
  // With the id empty, the actions that test it stop early, so a late button press sends no
  // request for the removed item.
  equipmentId.clear();
}

bool ItemView::CanUnEquip(const Equipment& equipment) { return ItemActions::CanUnEquip(equipment); }

// Types outside this list give false, among them Hair, FaceHair and SkinTitle.
bool ItemView::IsCharacterEquipment(const Equipment& e) {
  switch (e.equipmentType) {
    case EquipmentType::Helmet:
    case EquipmentType::Cloth:
    case EquipmentType::Boot:
    case EquipmentType::Back:
    case EquipmentType::Weapons:
    case EquipmentType::Horse:
    case EquipmentType::Pet:
    case EquipmentType::Artifact: return true;
    default: return false;
  }
}

void ItemView::UseItem() {
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  // These checks return silently and leave the view open; past the ship-land check and the lookup,
  // every path ends in Close.
  if (equipmentId.empty() || !player || !CharacterExtension::IsAlive(player)) return;
  if (ItemWidgetServices::IsInShipLand()) return ItemWidgetServices::Notice(1053);
  ItemWidgetServices::PlayUISound("Click");
  EquipmentPtr item = Live();
  if (!item) {
    Notify(std::string("Equipment not found"));
    return;
  }
  // A current click strategy replaces the whole state switch below; the switch is the default
  // behaviour when none is set.
  if (OnClickEquipment* strategy = OnClickEquipment::Current()) {
    strategy->OnClick(item, nullptr);
  } else {
    const int32_t token = ItemActions::ApiToken();
    switch (item->state) {
      case EquipmentState::Title: ItemCommands::RequestUseItem(*player, item->id.str(), token, ""); break;
      case EquipmentState::Character:
      case EquipmentState::Ingredient:
      case EquipmentState::Trading:
      case EquipmentState::Lock:
        // Collection items and skin titles skip the CanUnEquip test. For other items that fail it
        // no request is sent, yet the view still closes.
        if (item->IsCollection() || item->equipmentType == EquipmentType::SkinTitle || CanUnEquip(*item))
          ItemCommands::RequestUnEquipItem(*player, item->id.str(), token);
        break;
      case EquipmentState::New:
      case EquipmentState::Inventory:
      case EquipmentState::Collection:
        if (item->IsSkin()) {
          // UseSkin reads equipmentId when the player answers, which can be after the Close at the
          // end of this method, so closing has to leave the id in place.
          platform::Ref<ItemView> self(this);
          Confirm(47, [self] {
            if (ItemView* v = self.get()) v->UseSkin();
          });
        } else {
          ItemCommands::RequestUseItem(*player, item->id.str(), token, "");
        }
        break;
      default: break;
    }
  }
  Close();
}

void ItemView::UseSkin() {
  platform::Ref<ItemView> self(this);
  ItemActions::UseSkin(equipmentId, {[self] {
                                       if (ItemView* v = self.get()) v->ShakeLockIcon();
                                     },
                                     [self] {
                                       if (ItemView* v = self.get()) v->Close();
                                     },
                                     pinWindow.get()});
}

void ItemView::RequestUseSkinPassCode() { ItemActions::SendUseWithCachedCode(equipmentId); }

void ItemView::SellItem() {
  if (ItemWidgetServices::IsInShipLand()) return ItemWidgetServices::Notice(1053);
  if (!equipmentId.empty()) TrySell(equipmentId);
}

// Decides whether the player can lose the slots this item provides without holding more than the
// rest can take. A refusal shows a toast that names the reason; the counts come in through room,
// so the rule itself looks nothing up.
bool ItemView::CanSell(const Equipment& e, const SellRoom& room) {
  // Ingredients and items in the New or Inventory state pass without a slot check.
  if (e.equipmentType == EquipmentType::Ingredient || e.state == EquipmentState::New ||
      e.state == EquipmentState::Inventory)
    return true;
  float s6 = e.GetStat(StatType::InventorySlot);
  float s9 = e.GetStat(StatType::IngredientSlot);
  if (s6 < 1 && s9 < 1) return true;
  // Refuses when the ingredients exceed both the capacity left after the sale and the basic slots.
  // With capacity 30, an item worth 10 and basic 15, holding 25 is refused (25 > 20 and 25 > 15),
  // while holding 20 passes. Without a configured basic value this test never refuses.
  if (room.ingredientCount > room.ingredientCapacity - s9 && room.basicIngredientSlot &&
      room.ingredientCount > *room.basicIngredientSlot) {
    ItemWidgetServices::Toast(27);
    return false;
  }
  // Below 8 held items this test is skipped. With 20 slots, an item worth 10 and 12 items held, 10
  // < 12 refuses the sale; with 10 held, 10 < 10 is false and it passes.
  if (room.inventoryCount >= 8 && room.rawInventorySlots - s6 < static_cast<float>(room.inventoryCount)) {
    ItemWidgetServices::Toast(26);
    return false;
  }
  return true;
}

// Gathers the live figures for the rule above: item counts from the local player port, capacities
// from the player behaviour, and the basic slots from the tuning values. A source that is absent
// leaves its fields at the SellRoom defaults.
bool ItemView::CanSell(const Equipment& e) {
  SellRoom room;
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (ILocalPlayer* local = UIManager::LocalPlayer()) {
    room.ingredientCount =
        static_cast<int32_t>(local->GetContainerItems(ILocalPlayer::ItemContainer::Ingredient).size());
    room.inventoryCount = static_cast<int32_t>(local->GetContainerItems(ILocalPlayer::ItemContainer::Inventory).size());
  }
  if (player) {
    room.ingredientCapacity = player->GetIngredientSlot();
    room.rawInventorySlots = player->GetInventorySlot();
  }
  if (auto config = UIExtension::TuningValues()) room.basicIngredientSlot = config->basicIngredientSlot;
  return CanSell(e, room);
}

void ItemView::TrySell(const std::string& id) {
  EquipmentPtr item = ItemWidgetServices::LiveEquipment(id);
  // Slot room is tested before the lock, so an item that fails both gets the slot toast and no
  // lock notice.
  if (!item || !CanSell(*item)) return;
  if (item->isLock) {
    ItemWidgetServices::Notice(272);
    ShakeLockIcon();
    return;
  }
  ClientManager* client = ClientManager::Instance();
  // Copied because id may refer to equipmentId, which can change while the dialog is open; the
  // sale stays with the item that was confirmed.
  std::string target = id;
  platform::Ref<ItemView> self(this);
  auto sell = [self, target] {
    if (ItemView* v = self.get()) v->DoSell(target);
  };
  // Without a client manager there is no warning to ask for, and the sale goes ahead at once.
  if (!client || !client->WarningOnEquipment(*item)) {
    sell();
  } else {
    Confirm(item->IsCollectionPet() ? 992 : 19, sell);
  }
}

void ItemView::DoSell(const std::string& id) {
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  // Looked up again because the item may have gone while the confirmation was open; then, or
  // without a card, nothing is sent.
  EquipmentPtr item = ItemWidgetServices::LiveEquipment(id);
  const auto card = item ? item->GetCard() : nullptr;
  if (!player || !card) return;
  // The counter that takes the price flashes; a card without a price pays in gold.
  const auto& cost = card->cost;
  const int32_t currency =
      !cost.IsNull() && !cost.empty() && cost[0] ? cost[0]->currencyId : static_cast<int32_t>(CurrencyID::Gold);
  if (IHudWindow* hud = ItemViewHud()) {
    if (currency == static_cast<int32_t>(CurrencyID::Gold)) {
      hud->TweenGold();
    } else if (currency == static_cast<int32_t>(CurrencyID::Shard)) {
      hud->TweenShard();
    }
  }
  ItemWidgetServices::PlayUISound("CoinCollect");
  ItemCommands::RequestSellItem(*player, id, ItemActions::ApiToken());
  Close();
}

void ItemView::SellShardItem() {
  EquipmentPtr item = Live();
  if (equipmentId.empty() || !item) return;
  // The same order as in TrySell: a locked item is refused before any warning is shown.
  if (item->isLock) {
    ItemWidgetServices::Notice(272);
    ShakeLockIcon();
    return;
  }
  ClientManager* client = ClientManager::Instance();
  platform::Ref<ItemView> self(this);
  auto sell = [self] {
    if (ItemView* v = self.get()) v->DoSellShardItem();
  };
  if (!client || !client->WarningOnEquipment(*item)) {
    sell();
  } else {
    Confirm(19, sell);
  }
}

void ItemView::DoSellShardItem() {
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!player || equipmentId.empty()) return;
  ItemWidgetServices::PlayUISound("CoinCollect");
  ItemCommands::RequestSellShardItem(*player, equipmentId, ItemActions::ApiToken());
  if (IHudWindow* hud = ItemViewHud()) hud->TweenShard();
  Close();
}

// Shared gate for a single upgrade and for the hold that asks for the maximum. It fills item even
// when it then returns false, so callers may use the record only after true.
bool ItemView::UpgradeGates(EquipmentPtr& item) {
  item = Live();
  if (equipmentId.empty() || !item) return false;
  if (ItemWidgetServices::IsInShipLand()) {
    ItemWidgetServices::Notice(1053);
    return false;
  }
  auto config = UIExtension::TuningValues();
  // The level must be below the maximum: with maxLevel 10, level 9 passes and level 10 doesn't.
  // Without tuning values the limit is unknown, so the upgrade is refused.
  if (!config || item->level >= config->maxLevel) return false;
  auto card = item->GetCard();
  if (!card || !card->canUpgrade) return false;
  if (item->isLock) {
    ItemWidgetServices::Notice(272);
    ShakeLockIcon();
    return false;
  }
  return true;
}

// Unlike a sale, this leaves the view open after the request, so the button can be pressed again.
void ItemView::UpgradeItem() {
  EquipmentPtr item;
  if (!UpgradeGates(item)) return;
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!player) return;
  if (ISoundManager* s = platform::Service<ISoundManager>::Get()) s->PlaySounds({"UpgradeItem"}, 0, 1, false, true);
  ItemCommands::RequestUpgradeItem(*player, equipmentId, ItemActions::ApiToken());
}

void ItemView::OnHold() {
  EquipmentPtr item;
  if (!UpgradeGates(item)) return;
  // The callback carries its own copy of the id and finds the player when it runs, so it needs
  // neither this view nor a Ref to it.
  std::string id = equipmentId;
  auto send = [id] {
    if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
      ItemCommands::RequestUpgradeMaxItem(*player, id, ItemActions::ApiToken());
  };
  // An upgrade priced in gold is sent at once; one priced in another currency first asks through
  // dialog 340.
  if (ItemPrices::GetUpgradeCost(*item).GetCurrencyType() == CurrencyID::Gold) {
    send();
  } else {
    Confirm(340, send);
  }
}

void ItemView::OnClickLockItem() {
  EquipmentPtr item = Live();
  if (equipmentId.empty() || !item) return;
  // CanLock is asked in both directions, because DoLock also unlocks; an item that fails it gets
  // notice 271 either way.
  if (item->CanLock()) {
    DoLock();
  } else {
    ItemWidgetServices::Notice(271);
  }
}

void ItemView::DoLock() {
  EquipmentPtr item = Live();
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (equipmentId.empty() || !item || !player) return;
  const int32_t token = ItemActions::ApiToken();
  if (!item->isLock) {
    ItemCommands::RequestLockItem(*player, equipmentId, token);
    // The mark changes as soon as the request is sent, without waiting for an answer. The unlock
    // branches below don't touch it.
    SetLockIcon(true);
    return;
  }
  // Unlocking has three routes. Without a wallet code the request goes out directly; with a code
  // already cached, that code goes along; otherwise the PIN window asks, and
  // RequestUnlockItemPassCode sends the request after success.
  if (!ItemActions::HasWalletCode()) {
    ItemCommands::RequestUnLockItem(*player, equipmentId, token, "");
  } else if (!ItemActions::CachedPassCode().empty()) {
    ItemCommands::RequestUnLockItem(*player, equipmentId, token, ItemActions::CachedPassCode());
  } else {
    platform::Ref<ItemView> self(this);
    CheckPin([self] {
      if (ItemView* v = self.get()) v->RequestUnlockItemPassCode();
    });
    // The view closes while the PIN is still being asked for, so the callback depends on
    // equipmentId surviving the close.
    Close();
  }
}

void ItemView::RequestUnlockItemPassCode() {
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!player || equipmentId.empty()) return;
  // The code the PIN window has just cached, read now.
  ItemCommands::RequestUnLockItem(*player, equipmentId, ItemActions::ApiToken(), ItemActions::CachedPassCode());
  if (EquipmentPtr stored = Live()) LoadData(stored);
}

void ItemView::OnClickHidenHelmet() {
  // Works from the loaded record, not from a fresh lookup, since only the item's type is needed.
  EquipmentPtr item = equipmentCache;
  if (!item) return;
  if (ItemViewIsHeadLook(item->equipmentType))
    if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
      player->RequestHideEquipment(!player->IsEquipmentHidden(item->equipmentType), item->equipmentType,
                                   ItemActions::ApiToken());
  Close();
}

void ItemView::AddEventToButtonLock(std::function<void()> onLockSkinInSkinSets) {
  ItemInfoButtonUI* buttons = itemInfoButtonUI.get();
  platform::Button* lock = buttons ? buttons->buttonLock.get() : nullptr;
  // Each call adds one more listener and none is removed here, so a button set up twice would run
  // the callback twice per click.
  if (lock && onLockSkinInSkinSets) lock->onClick.AddListener([fn = std::move(onLockSkinInSkinSets)] { fn(); });
}

// No ids are compared, so the caller has to pass the record of the item on view; its lock flag is
// copied into the loaded record too.
void ItemView::UpdateIconLockSkinInSkinSets(const EquipmentPtr& equipment) {
  if (!equipment) return;
  SetLockIcon(equipment->isLock);
  if (equipmentCache) equipmentCache->isLock = equipment->isLock;
}

void ItemView::ShakeLockIcon() {
  platform::Image* image = lockEquipmentIcon.get();
  // The icon's parent is what moves, so anything else placed under it shakes along.
  platform::GameObject* parent = image ? image->gameObject().parent() : nullptr;
  if (!parent) return;
  platform::Transform* t = &parent->transform();
  platform::Vector3 home = t->localPosition();
  // 0.4 s, strength 20, fading out.
  platform::Tweens::Value(0, 1, 0.4f,
                          [t, home](float k) {
                            // 62.83 is about 20 pi, which makes ten full swings over the 0.4 s.
                            // The swing shrinks steadily: the strength is 20 at the start, 10 at k
                            // = 0.5 and 0 at the end.
                            float strength = 20 * (1 - k);
                            t->SetLocalPosition({home.x + strength * std::sin(k * 62.83f), home.y, home.z});
                          })
      .SetLink(parent)
      .OnComplete([t, home] { t->SetLocalPosition(home); });
}

void ItemView::CheckPin(std::function<void()> onSuccess) {
  ItemActions::CheckPin(std::move(onSuccess), pinWindow.get());
}

platform::Routine ItemView::OnInitialize() {
  // Without a host these three Refs stay as they were; SetLockIcon and SetUI test the image and
  // the label before using them.
  if (UIElementHost* host = uiElementHost.get()) {
    hidenVisualButtonObj = host->FindSceneObject(UIElementType::HidenVisual);
    hidenVisualButtonText = host->FindText(UIElementType::HidenVisual);
    lockEquipmentIcon = host->FindImage(UIElementType::LockIcon);
  }
  if (ItemInfoUI* info = itemInfoUi.get()) info->Init();
  if (ItemInfoButtonUI* buttons = itemInfoButtonUI.get()) buttons->Init();
  // Nothing here waits; co_return is what makes the function a coroutine, as its Routine return
  // type requires.
  co_return;
}

// Removes the focus from the selected cell before the base class finishes closing. It doesn't
// clear equipmentId, which confirmations and PIN callbacks may still need afterwards.
void ItemView::OnClosed() {
  ItemWidgetServices::SetLastTimeClick();
  ItemWidgetServices::SetIconFocus(nullptr);
  BaseView::OnClosed();
}
