/*
 * Fills icons, texts and cost widgets from game records, and switches canvas groups on and off.
 * Item pictures go through DisplayById, which turns an item id into its card and the card's name
 * into a sprite name that DisplayByName binds, while the rarity colours the background. Upgrade
 * and craft prices are first reduced by the player's VIP stat and then end in DisplayCost, which
 * also compares the price with what the player holds; sell and shard prices are only shown.
 * BigValue and DisplayLevelText build their strings in one reused buffer, so neither may run while
 * the other is halfway through its text.
 */
#include "ui/UIExtension.h"

#include <cmath>

#include "data/model/ItemPack.h"
#include "data/records/CharacterRecords.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ItemPrices.h"
#include "data/static/DataHolder.h"
#include "events/ClientCurrencyManager.h"
#include "platform/engine/Engine.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ViewSessionInputGate.h"
#include "ui/assets/AddressableImageBinding.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"

// With a gate on the group's object only the request is passed on, and the gate decides when the
// group follows. Writing to the group directly would bypass that decision, so EnableCanvas and
// DisableCanvas come through here too.
void UIExtension::SetCanvasInteractable(platform::CanvasGroup* group, bool value) {
  if (!group) return;
  if (auto* gate = group->gameObject().GetComponent<ViewSessionInputGate>())
    gate->SetRequestedInteractable(value);
  else
    group->SetInteractable(value);
}

void UIExtension::EnableCanvas(platform::CanvasGroup* group) {
  if (!group) return;
  group->SetAlpha(1);
  SetCanvasInteractable(group, true);
  group->SetBlocksRaycasts(true);
}

void UIExtension::DisableCanvas(platform::CanvasGroup* group) {
  if (!group) return;
  group->SetAlpha(0);
  SetCanvasInteractable(group, false);
  group->SetBlocksRaycasts(false);
}

// Changes opacity alone, so a hidden group goes on blocking raycasts if it did before;
// DisableCanvas is the one that lets hits through. The comparison skips the write when the group
// is already at 0.
void UIExtension::Hiden(platform::CanvasGroup* group) {
  if (group && group->alpha() != 0) group->SetAlpha(0);
}

void UIExtension::Show(platform::CanvasGroup* group) {
  if (group && group->alpha() != 1) group->SetAlpha(1);
}

namespace {

using KDR::DataModels::BaseModels::Card;
using KDR::DataModels::BaseModels::CurrencyID;
using KDR::DataModels::BaseModels::EquipmentType;

// The buffer is built on first use in each thread and keeps its storage between calls. Users must
// clear it before writing, since the last text is still in it, and must copy the result out.
std::string& Builder() {
  static thread_local std::string sb = [] {
    std::string s;
    s.reserve(20);
    return s;
  }();
  return sb;
}

// Asks the UI manager when there is one and the data holder otherwise, so icons also work before
// the manager awakes. Callers must handle a null card.
std::shared_ptr<Card> CardOf(int32_t itemId) {
  if (UIManager* ui = UIManager::instance()) return ui->GetCard(itemId);
  return KDR::DataModels::BaseModels::DataHolder::Instance().GetData<Card>(itemId);
}

std::string CardName(const Card& card) { return card.GetName(0).str(); }

// Null when the resource database is absent, so an icon may end up with no sprite.
platform::SpriteRef DefaultIcon() {
  const UIResourceDatabase* db = UIRes::DB();
  return db ? db->defaultIcon : nullptr;
}

void ShowCurrencyIcon(platform::Image* icon, int32_t currencyId) {
  if (icon) icon->SetSprite(UIRes::FindUIElement<CurrencyID, platform::SpriteRef>(static_cast<CurrencyID>(currencyId)));
}

// Without a local player the stat is 0, which leaves prices at their full amount.
float VipStat(UIExtension::VipBonusType type) {
  const ILocalPlayer* player = UIManager::LocalPlayer();
  return player ? player->GetTotalVipStatValue(type) : 0.f;
}

// Takes the cost by value, so the discount changes only this copy. The stat is a fraction, and the
// cast drops the remainder: a price of 99 with a stat of 0.25 becomes 74.25 and is shown and
// checked as 74.
void DisplayDiscounted(KDR::DataModels::BaseModels::CurrencyData cost, UIExtension::VipBonusType bonus,
                       platform::Text* text, platform::Image* icon, BlockInteractable* block, bool changeMaterial) {
  cost.value = static_cast<int32_t>((1.0f - VipStat(bonus)) * static_cast<float>(cost.value));
  UIExtension::DisplayCost(&cost, text, icon, block, changeMaterial);
}

void DisplayPlainCost(const KDR::DataModels::BaseModels::CurrencyData& cost, platform::Text* text,
                      platform::Image* icon) {
  if (text) text->SetText(std::to_string(cost.value));
  ShowCurrencyIcon(icon, cost.currencyId);
}

}  // namespace

void UIExtension::DisplayByName(const std::string& name, platform::Image* icon, platform::Image* bg,
                                RareType rareType) {
  if (icon) AddressableImageBinding::Set(icon, name, true);
  if (bg) bg->SetColor(UIRes::GetColor(rareType));
}

// Without a card the icon falls back to the default sprite and the background keeps its present
// colour, because the method returns before DisplayByName.
void UIExtension::DisplayById(int32_t itemId, platform::Image* icon, platform::Image* bg, RareType rareType) {
  std::shared_ptr<Card> card = CardOf(itemId);
  if (!card) {
    if (icon) icon->SetSprite(DefaultIcon());
    return;
  }
  // These two kinds have one picture per rarity, so the rarity's name is part of the sprite name;
  // other kinds share one picture and differ only in background.
  if (card->equipmentType == EquipmentType::Horse || card->equipmentType == EquipmentType::SkinHorse)
    DisplayByName(CardName(*card) + "_" + KDR::EnumName(rareType), icon, bg, rareType);
  else
    DisplayByName(CardName(*card), icon, bg, rareType);
}

void UIExtension::DisplayEquipmentUI(const Equipment& e, platform::Image* icon, platform::Image* background) {
  // Titles share one icon from the resource database and take colour 0 whatever their rarity;
  // their card is not looked up.
  if (e.equipmentType == EquipmentType::SkinTitle) {
    const UIResourceDatabase* db = UIRes::DB();
    if (icon) icon->SetSprite(db ? db->titleIcon : nullptr);
    if (background) background->SetColor(UIRes::GetColor(0));
    return;
  }
  DisplayById(e.itemId, icon, background, e.rareType);
}

void UIExtension::DisplayEquipmentUI(const EquipmentVisual& e, platform::Image* icon, platform::Image* background) {
  DisplayById(e.itemId, icon, background, e.rareType);
}

void UIExtension::DisplayRandomPack(const KDR::DataModels::BaseModels::RandomPack& pack, platform::Image* icon,
                                    platform::Image* bg) {
  DisplayById(pack.itemId, icon, bg, pack.rareType);
}

// The leading space belongs to the sprite name: a total level of 21 gives the card's name followed
// by " 1", and 22 gives " 2".
const char* UIExtension::BuildingTier(int32_t totalLevel) {
  if (totalLevel < 13) return " 0";
  if (totalLevel <= 21) return " 1";
  if (totalLevel <= 26) return " 2";
  return " 3";
}

// A missing card gives the default icon, unlike a missing picture, which leaves the sprite as it
// was.
void UIExtension::SetSpriteBuilding(int32_t totalLevel, int32_t mobId, platform::Image* icon) {
  if (!icon) return;
  std::shared_ptr<Card> card = CardOf(mobId);
  if (!card) {
    icon->SetSprite(DefaultIcon());
    return;
  }
  AddressableImageBinding::Set(icon, CardName(*card) + BuildingTier(totalLevel), false);
}

platform::SpriteRef UIExtension::GetSpriteFromAsset(const std::string& name) {
  AssetManager* assets = AssetManager::instance();
  if (name.empty() || !assets) return DefaultIcon();
  platform::SpriteRef found;
  // The callback writes into a local variable that is read on the next line, so it has to run
  // before LoadSprite returns.
  assets->LoadSprite(name, [&](const platform::SpriteRef& s) { found = s; });
  return found ? found : DefaultIcon();
}

// Digits are cut off, not rounded, and a zero hundreds digit is left out with its comma: 12999
// gives "12,9k" and 12050 gives "12k".
std::string UIExtension::BigValue(float value, bool usePlus) {
  const auto thousands = static_cast<int64_t>(value / 1000);  // toward zero
  const auto hundreds = static_cast<int64_t>(std::floor(std::fmod(value, 1000.0f) / 100));
  std::string& sb = Builder();
  sb.clear();
  if (usePlus) sb += "+ ";
  sb += std::to_string(thousands);
  if (hundreds >= 1) {
    sb += ',';
    sb += std::to_string(hundreds);
  }
  sb += 'k';
  return sb;
}

void UIExtension::DisplayLevelText(const Equipment& e, platform::Text* level) {
  if (!level) return;
  static const KDR::DataModels::BaseModels::GameDataConfig kDefaults;
  // Holding the shared pointer keeps the tuning values alive while config refers to them. The
  // defaults are static for the same reason and serve until the real values arrive.
  std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> held = TuningValues();
  const auto& config = held ? *held : kDefaults;
  const int32_t max = e.equipmentType == EquipmentType::BuildingPart ? config.maxLevelBuilding : config.maxLevel;
  std::string& sb = Builder();
  sb.clear();
  sb += UIManager::GetDialog(kLevelDialog);
  sb += ' ';
  // Levels are stored from 0 and shown from 1: level 4 of a maximum of 19 reads as 5 and 20.
  // Widening to 64 bits first keeps the addition from overflowing.
  sb += std::to_string(static_cast<int64_t>(e.level) + 1);
  sb += UIManager::GetDialog(kMaxLevelDialog);
  sb += ' ';
  sb += std::to_string(static_cast<int64_t>(max) + 1);
  sb += ')';
  level->SetText(sb);
}

void UIExtension::DisplayCost(const CurrencyData* currencyData, platform::Text* textCost, platform::Image* iconCost,
                              BlockInteractable* blockInteractable, bool changeMaterial) {
  if (!currencyData) return;
  const int32_t value = currencyData->value;
  // 9999 is still written in full, while 10000 becomes "10k". Only the text is shortened; the
  // comparison below uses the exact amount.
  if (textCost) textCost->SetText(value > 9999 ? BigValue(static_cast<float>(value), false) : std::to_string(value));
  ShowCurrencyIcon(iconCost, currencyData->currencyId);
  if (!blockInteractable) return;
  const int32_t held = KDR::Manager::Client::ClientCurrencyManager::Instance()->GetCurrencyValue(*currencyData);
  // Holding exactly the price is enough to enable the button.
  if (held < value)
    blockInteractable->Disable(changeMaterial);
  else
    blockInteractable->Enable(changeMaterial);
}

void UIExtension::DisplayUpgradeCost(const Equipment& e, platform::Text* textCost, platform::Image* iconCost,
                                     BlockInteractable* blockInteractable, bool changeMaterial) {
  DisplayDiscounted(KDR::DataModels::BaseModels::ItemPrices::GetUpgradeCost(e), VipBonusType::UpgradeCost, textCost,
                    iconCost, blockInteractable, changeMaterial);
}

void UIExtension::DisplayCraftCost(const Equipment& e, platform::Text* textCost, platform::Image* iconCost,
                                   BlockInteractable* blockInteractable, bool changeMaterial) {
  DisplayDiscounted(KDR::DataModels::BaseModels::ItemPrices::GetCraftCost(e), VipBonusType::CraftCost, textCost,
                    iconCost, blockInteractable, changeMaterial);
}

// Building upgrades are shown and checked at full price; no VIP stat is applied here.
void UIExtension::DisplayBuildingUpgradeCost(const Equipment& e, platform::Text* textCost, platform::Image* iconCost,
                                             BlockInteractable* blockInteractable, bool changeMaterial) {
  CurrencyData cost = KDR::DataModels::BaseModels::ItemPrices::GetUpgradeCost(e);
  DisplayCost(&cost, textCost, iconCost, blockInteractable, changeMaterial);
}

void UIExtension::DisplaySellCost(const Equipment& e, platform::Text* sellCost, platform::Image* sellCostIcon) {
  DisplayPlainCost(KDR::DataModels::BaseModels::ItemPrices::GetSellCost(e), sellCost, sellCostIcon);
}

void UIExtension::DisplayShardCost(const Equipment& e, platform::Text* sellCost, platform::Image* sellCostIcon) {
  DisplayPlainCost(KDR::DataModels::BaseModels::ItemPrices::GetShardCost(e), sellCost, sellCostIcon);
}

std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> UIExtension::TuningValues() {
  return KDR::DataModels::BaseModels::TryGetGameDataConfig();
}
