/*
 * Decides for one item which of the use, sell and upgrade buttons appear, what they say and
 * whether they are blocked. SetButton sets the visibility of all three and the use label, while
 * SetSellButton, SetUpgradeButton and SetUseButton each work out one button in more detail. They
 * write to the same buttons, so the last call decides. Init has to find the buttons first, as a
 * missing one is skipped quietly.
 */
#include "items/ui/ItemInfoButtonUI.h"

#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemWidgetServices.h"
#include "ui/BaseView.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"

using KDR::DataModels::BaseModels::Card;
using KDR::DataModels::BaseModels::EquipmentState;
using KDR::DataModels::BaseModels::EquipmentType;

namespace {

// A manager's answer is final, even when it is null; the record's own lookup serves just when
// there is no manager.
std::shared_ptr<Card> ButtonCardOf(const ItemInfoButtonUI::Equipment& e) {
  UIManager* m = ItemWidgetServices::Manager();
  return m ? m->GetCard(e.itemId) : e.GetCard();
}

bool ButtonBelowMaxLevel(const ItemInfoButtonUI::Equipment& e) {
  auto config = UIExtension::TuningValues();
  // With maxLevel 10, level 9 passes and level 10 does not. Without a config no level is too high.
  return !config || e.level < config->maxLevel;
}

}  // namespace

void ItemInfoButtonUI::Awake() {
  if (initOnAwake) Init();
}

void ItemInfoButtonUI::Init() {
  if (isInit) return;
  // Set before the host is checked, so the host must be assigned before the first call: later
  // calls return at once.
  isInit = true;
  UIElementHost* host = uIElementHost.get();
  if (!host) return;
  buttonUse = host->FindButtonUI(UIElementType::UseItem);
  buttonSell = host->FindButtonUI(UIElementType::Sell);
  buttonUpgrade = host->FindButtonUI(UIElementType::Upgrade);
  buttonLock = host->FindButton(UIElementType::Lock);
}

bool ItemInfoButtonUI::IsShown(const TabButtonUI* button) { return button && button->gameObject().activeSelf(); }

void ItemInfoButtonUI::Show(TabButtonUI* button, bool on) {
  if (button && button->gameObject().activeSelf() != on) button->gameObject().SetActive(on);
}

void ItemInfoButtonUI::Block(TabButtonUI* button, bool blocked) {
  BlockInteractable* block = button ? button->blockInteractable.get() : nullptr;
  if (!block) return;
  if (blocked) {
    block->Disable(true);
  } else {
    block->Enable(true);
  }
}

bool ItemInfoButtonUI::IsHiddenLook(const Equipment& e) {
  return e.IsSkinEquiped() || Card::IsDefaultSkin(e.itemId) || e.itemId == kNoSellItem;
}

void ItemInfoButtonUI::SetButton(const Equipment* e) {
  bool upgrade = false;
  if (e && e->equipmentType == EquipmentType::SkinTitle) {
    upgrade = false;
  } else {
    auto card = e ? ButtonCardOf(*e) : nullptr;
    // A null item also ends up here, so e can be used without a check below this block.
    if (!card) {
      Show(buttonUse.get(), false);
      Show(buttonSell.get(), false);
      Show(buttonUpgrade.get(), false);
      return;
    }
    upgrade = card->canUpgrade;
  }
  UIManager* m = ItemWidgetServices::Manager();
  if (TabButtonUI* use = buttonUse.get(); use && m) {
    platform::Text* text = use->text.get();
    switch (e->state) {
      case EquipmentState::New:
      case EquipmentState::Inventory:
      case EquipmentState::Collection:
      case EquipmentState::Title:
        if (text) text->SetText(m->GetEquipmentTypeUse(e->equipmentType));
        break;
      case EquipmentState::Character:
        if (text) text->SetText(m->GetEquipmentTypeUnUse(e->equipmentType));
        break;
      // Any other state keeps the label that is already there.
      default: break;
    }
  }
  Show(buttonUpgrade.get(), upgrade && ButtonBelowMaxLevel(*e));
  bool use = true, sell = true;
  switch (e->equipmentType) {
    case EquipmentType::Key:
    case EquipmentType::Ingredient:
    case EquipmentType::EventItem: use = false; break;
    case EquipmentType::Scroll:
    case EquipmentType::Summon: break;
    default:
      // A skin in the Character state loses both buttons, while a key, ingredient or event item
      // loses use and keeps sell.
      if (e->IsSkin() && e->state == EquipmentState::Character) use = sell = false;
      break;
  }
  Show(buttonUse.get(), use);
  Show(buttonSell.get(), sell);
}

void ItemInfoButtonUI::SetSellButton(const Equipment* e) {
  TabButtonUI* sell = buttonSell.get();
  if (!sell || !e) return;
  if (e->equipmentType == EquipmentType::SkinTitle || IsHiddenLook(*e)) {
    Show(sell, false);
    return;
  }
  UIExtension::DisplaySellCost(*e, sell->text.get(), sell->uiImage.get());
  // Lifts the block that Clear puts on the sell button, which would otherwise carry over to this
  // item.
  Block(sell, false);
  Show(sell, true);
}

void ItemInfoButtonUI::SetUpgradeButton(const Equipment* e) {
  TabButtonUI* upgrade = buttonUpgrade.get();
  if (!upgrade || !e) return;
  if (e->equipmentType == EquipmentType::SkinTitle) {
    Show(upgrade, false);
    return;
  }
  auto card = ButtonCardOf(*e);
  // Without a card the button stays as it is; SetButton is the one that hides it.
  if (!card) return;
  if (card->canUpgrade && ButtonBelowMaxLevel(*e)) {
    UIExtension::DisplayUpgradeCost(*e, upgrade->text.get(), upgrade->uiImage.get(), upgrade->blockInteractable.get(),
                                    true);
    Show(upgrade, true);
  } else {
    Show(upgrade, false);
  }
}

void ItemInfoButtonUI::SetUseButton(const Equipment* e) {
  UIManager* m = ItemWidgetServices::Manager();
  InventoryView* bag = m ? m->FindView<InventoryView>() : nullptr;
  // No manager or no bag window counts as a full bag.
  SetUseButton(e, bag && bag->HaveSlotFree());
}

void ItemInfoButtonUI::SetUseButton(const Equipment* e, bool bagHasFreeCell) {
  TabButtonUI* use = buttonUse.get();
  if (!use || !e) return;
  if (IsHiddenLook(*e)) {
    Show(use, false);
    return;
  }
  // The bag matters just for items outside these states and types: a plain Character item with a
  // full bag gets a blocked button, an Inventory item a usable one. Showing the button is left to
  // SetButton.
  bool usable = e->state == EquipmentState::New || e->state == EquipmentState::Inventory ||
                e->state == EquipmentState::Title || e->IsCollection() ||
                e->equipmentType == EquipmentType::SkinTitle || bagHasFreeCell;
  Block(use, !usable);
}

void ItemInfoButtonUI::Clear() {
  for (TabButtonUI* b : {buttonSell.get(), buttonUpgrade.get()})
    if (BlockInteractable* block = b ? b->blockInteractable.get() : nullptr) block->Disable(false);
}
