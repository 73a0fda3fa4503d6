/*
 * Turns stat numbers into the text, icon and icon material of one row. Load and
 * LoadStandardPercent take a stat entry, store its types in the row and then either show it with a
 * new label or hide it, while SetValue takes a bare number and relies on the statType already
 * stored. Caps come from a fixed table plus what the character's own cap adds, and both SetValue
 * and the tooltip texts are built from those two parts. GetValueAsComponent has to run before the
 * tooltip reads its three texts, because nothing else here fills them.
 */
#include "items/ui/StatUI.h"

#include <cmath>
#include <limits>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "core/scene/SceneUtilsText.h"
#include "core/utils/DataUtilsPower.h"
#include "core/utils/Numeric.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/IUIResourceDatabase.h"

namespace {

using KDR::DataModels::BaseModels::StatType;
namespace Numeric = KDR::Numeric;

// Cuts the fraction toward zero, whereas StatUiFloor rounds down: -2.5 gives -2 here and -3 there.
// For positive values the two agree.
std::string StatUiIntegerPart(float v) { return Numeric::FormatD(Numeric::ToInt64(std::trunc(v))); }
std::string StatUiFloor(float v) { return Numeric::FormatD(Numeric::ToInt64(std::floor(v))); }
std::string StatUiShort(float v) { return KDR::Scene::SceneUtils::AddSuffixValue(v, false); }

// The character field that caps the type; null for a type without one.
const float* StatUiCharacterCap(StatType type, const CharacterBehavior& c) {
  // Each type listed here also has a finite entry in GetMaxStatBase. A type added only here would
  // get a bonus of minus infinity and a NaN cap, which no value compares as reaching.
  switch (type) {
    case StatType::Defense: return &c.maxDefense;
    case StatType::Critical: return &c.maxCritical;
    case StatType::CriticalBonus: return &c.maxCriticalBonus;
    case StatType::Dodge: return &c.maxDodge;
    case StatType::Accuracy: return &c.maxAccuracy;
    case StatType::LifeSteal: return &c.maxLifeSteal;
    case StatType::Counterattack: return &c.maxCounterAttack;
    case StatType::PoisonStat: return &c.maxPoisonStat;
    case StatType::Multitarget: return &c.maxMultitarget;
    case StatType::FreezeStat: return &c.maxFreezeStat;
    case StatType::FireStat: return &c.maxFireStat;
    case StatType::HealLongTime: return &c.maxHealLongTime;
    case StatType::Wind: return &c.maxWindStat;
    case StatType::Summon: return &c.maxSummonStat;
    case StatType::Invincible: return &c.maxInvincibleStat;
    case StatType::Fury: return &c.maxFury;
    default: return nullptr;
  }
}

}  // namespace

void StatUI::LoadIcon(StatType type) {
  platform::Image* image = icon.get();
  if (!image) return;
  IUIResourceDatabase* db = platform::Service<IUIResourceDatabase>::Get();
  if (!db) return;
  platform::SpriteRef sprite = db->StatSprite(type);
  // A type without its own sprite falls back to the default icon, so a reused row does not keep
  // the picture of its previous stat.
  image->SetSprite(sprite ? sprite : db->DefaultIcon());
}

std::string StatUI::GetText(float v) const { return GetText(statType, v); }

std::string StatUI::GetText(StatType type, float v) {
  switch (type) {
    // The limit is exclusive: exactly 1000 is still written in full, and only larger values are
    // shortened.
    case StatType::Health: return v > 1000 ? StatUiShort(v) : Numeric::FormatF(v, 0);
    case StatType::Damage:
      if (v > 1000) return StatUiShort(v);
      return v >= 100 ? StatUiIntegerPart(v) : Numeric::FormatF(v, 1);
    case StatType::Speed:
    case StatType::HitSpeed: return Numeric::FormatF(v, 2);
    case StatType::InventorySlot:
    case StatType::IngredientSlot:
    case StatType::ClanSlot:
    case StatType::CriticalBonus:
    case StatType::Dodge:
    case StatType::Accuracy:
    case StatType::LifeSteal:
    case StatType::Counterattack: return v >= 100 ? StatUiIntegerPart(v) : Numeric::FormatF(v, 1);
    case StatType::CraftChance: return Numeric::FormatF(v, 1) + "%";
    case StatType::SuccessChance: return Numeric::FormatF(v, 1) + "% " + UIManager::GetDialog(522);
    default: return StatUiFloor(v);
  }
}

void StatUI::SetValue(float v) {
  // The base and bonus add up to the character's own cap where it has one. With a maxDefense of
  // 500 the bonus is 500 - 450 = 50 and the cap 500, so 520 is shown beside 500 in red while 499
  // stands alone. A type without a cap compares against infinity, so finite values take the plain
  // branch.
  float cap = GetMaxStat(statType);
  if (v >= cap) {
    SetValueText(GetText(v) + "/<color=#ff0000>" + GetText(cap) + "</color>");
  } else {
    SetValueText(GetText(v));
  }
}

void StatUI::SetValueText(const std::string& text) {
  if (platform::Text* label = value.get()) label->SetText(text);
}

std::string StatUI::ItemStatLabel(StatType type, float v, bool usePercent) {
  const std::string percent = usePercent ? "%" : "";
  switch (type) {
    case StatType::Health:
      // Shortened values return early, without the plus sign or percent. The health limit excludes
      // 1000 and the damage limit includes it, so 1000 health becomes a plus sign and the integer
      // part, while 1000 damage is shortened.
      if (v > 1000) return StatUiShort(v);
      return "+" + (v >= 100 ? StatUiIntegerPart(v) : Numeric::FormatF(v, 1)) + percent;
    case StatType::Damage:
      if (v >= 1000) return StatUiShort(v);
      return "+" + Numeric::FormatF(v, 1) + percent;
    case StatType::Speed:
    case StatType::HitSpeed: return "+" + Numeric::FormatF(v, 2) + percent;
    case StatType::CraftChance: return "+" + Numeric::FormatF(v, 1) + "%";
    case StatType::SuccessChance: return Numeric::FormatF(v, 1) + "% " + UIManager::GetDialog(1018);
    case StatType::Heal: return "+" + Numeric::FormatF(v, 1);
    case StatType::Duration:
    case StatType::CoolDown: return (v < 100 ? Numeric::FormatF(v, 1) : StatUiIntegerPart(v)) + "s";
    case StatType::NumberTarget:
    case StatType::Radius: return Numeric::FormatF(v, 1);
    default: return "+" + Numeric::FormatF(v, 1) + percent;
  }
}

void StatUI::Load(const StatValue& entry, int level, bool usePercent, EquipmentType equipmentType) {
  float v = entry.GetValue(level, equipmentType);
  // The types are stored before anything is shown, because LoadIcon without an argument reads
  // statType, and the tooltip later picks its layout by statValueType.
  statType = entry.statType;
  statValueType = entry.statValueType;
  if (v > 0) {
    Show(true);
    LoadIcon();
    SetValueText(ItemStatLabel(entry.statType, v, usePercent));
  } else if (usePercent) {
    // A percent row stays visible even at zero or below, written without the plus sign. Without
    // usePercent such a value hides the row.
    Show(true);
    LoadIcon();
    SetValueText(Numeric::FormatF(v, 1) + "%");
  } else {
    Show(false);
  }
  ApplyEntryMaterial(entry.statValueType);
}

void StatUI::LoadStandardPercent(const StatValue& entry, int level, float total, EquipmentType equipmentType) {
  float v = entry.GetValue(level, equipmentType);
  statType = entry.statType;
  statValueType = entry.statValueType;
  if (total > 0 && v > 0) {
    Show(true);
    LoadIcon();
    // The stat is first converted to power so that it is in the same unit as total; dividing the
    // raw value would not give a share.
    float power = KDR::DataModel::Utils::DataUtils::GetPowerStat(entry.statType, v);
    SetValueText(Numeric::FormatF(CalculateStandardPercent(power, total), 1) + "%");
  } else {
    Show(false);
  }
  ApplyEntryMaterial(entry.statValueType);
}

float StatUI::CalculateStandardPercent(float stat, float total) {
  // The negated comparison also catches NaN, which a test for total <= 0 would let through. Zero,
  // negative, NaN and infinite totals all give 0; otherwise a stat of 30 in a total of 120 gives
  // 25.
  if (!(total > 0) || !std::isfinite(total)) return 0;
  return stat / total * 100;
}

void StatUI::ApplyEntryMaterial(StatValueType type) {
  if (type == StatValueType::Max) {
    SetMaterialMaxStat();
  } else if (platform::Image* image = icon.get()) {
    // Clearing the material matters when a row is reused: an Add entry loaded after a Max one
    // would otherwise keep the special look.
    image->SetMaterial(nullptr);
  }
}

void StatUI::SetGreyMaterial() {
  UIManager* m = ItemWidgetServices::Manager();
  if (m && icon.get()) m->SetMaterialGrey(icon.get());
}

void StatUI::SetDefaultMaterial() {
  if (platform::Image* image = icon.get()) image->SetMaterial(nullptr);
  if (platform::Text* label = value.get()) label->SetMaterial(nullptr);
}

void StatUI::SetMaterialMaxStat() {
  UIManager* m = ItemWidgetServices::Manager();
  if (m && icon.get()) m->SetMaterialMaxStat(icon.get());
}

float StatUI::GetMaxStatBase(StatType type) {
  switch (type) {
    case StatType::Defense:
    case StatType::Critical:
    case StatType::CriticalBonus:
    case StatType::Dodge:
    case StatType::LifeSteal:
    case StatType::Counterattack:
    case StatType::PoisonStat: return 450;
    case StatType::Accuracy:
    case StatType::GoldRate:
    case StatType::DiamondRate:
    case StatType::IngredientRate:
    case StatType::Multitarget:
    case StatType::FreezeStat:
    case StatType::FireStat:
    case StatType::HealLongTime:
    case StatType::Wind:
    case StatType::Invincible:
    case StatType::Fury: return 600;
    case StatType::Summon: return 1800;
    // Infinity lets callers compare and add without a special case. GetValueAsComponent tests for
    // it to leave the cap text empty.
    default: return std::numeric_limits<float>::infinity();
  }
}

float StatUI::GetMaxStatBonus(StatType type, const CharacterBehavior* character) {
  if (!character) return 0;
  const float* cap = StatUiCharacterCap(type, *character);
  // This is a difference, not a cap, and it is negative when the character's cap lies below the
  // fixed one.
  return cap ? *cap - GetMaxStatBase(type) : 0;
}

const CharacterBehavior* StatUI::CapsCharacter() const {
  if (const CharacterBehavior* owner = capsOwner.get()) return owner;
  return ItemWidgetServices::LocalPlayer();
}

float StatUI::GetRawStat(StatType type) {
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  return player ? player->GetRawStatData(type, true) : 0;
}

StatUI* StatUI::GetValueAsComponent() {
  float base = GetMaxStatBase(statType);
  float bonus = GetMaxStatBonus(statType);
  // An empty text is the signal to the tooltip to hide the whole cap line.
  maxStatBase = std::isinf(base) ? std::string() : GetText(base);
  // A bonus under 1, negative ones included, becomes an empty text, and the tooltip then leaves
  // out the green addition.
  maxStatBonus = bonus < 1 ? std::string() : GetText(bonus);
  currentStat = Numeric::FormatF(GetRawStat(statType), 1);
  return this;
}

void StatUI::Show(bool on) {
  if (gameObject().activeSelf() != on) gameObject().SetActive(on);
}
