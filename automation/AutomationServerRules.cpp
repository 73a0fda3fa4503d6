/*
 * Decides whether a player may write a setting, and writes accepted settings into the stored
 * record. JudgeSettingWrite changes nothing and returns the first refusal it meets, or nullopt
 * when the write may go ahead. WriteSettings checks nothing itself, so every write of a batch has
 * to be judged before it is called. HasAutomationPermission covers the VIP bonus and
 * ValidateAutomationValue the value. The remaining distance functions compare a player's position
 * with the farm target.
 */
#include "automation/AutomationServerRules.h"

#include "data/rules/IngredientTierRules.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "automation/AutomationKinds.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "data/records/Item.h"
#include "data/records/Stat.h"
#include "data/rules/AutomationTileRules.h"

namespace AutomationServerRules {

namespace {

using AutomationKinds::ApproximatelyEqual;
using KDR::DataModels::BaseModels::VipBonusType;

// The bonus the kind needs; none for a kind any player may set.
std::optional<VipBonusType> BonusNeededFor(AutoType autoType) {
  switch (autoType) {
    case AutoType::AutoFarm:
    case AutoType::FarmRadius:
    case AutoType::TargetFarmX:
    case AutoType::TargetFarmY:
    case AutoType::AutoMove:
    case AutoType::TargetMoveX:
    case AutoType::TargetMoveY:
    case AutoType::TargetIngredient:  // IngredientMap first, below
      return VipBonusType::AutoMove;
    case AutoType::AutoAttackMonster: return VipBonusType::AutoAttackMob;
    case AutoType::AutoUseHp:
    case AutoType::UsePotionAtHP: return VipBonusType::AutoUseHp;
    case AutoType::AutoShield: return VipBonusType::ShieldAuto;
    case AutoType::AutoWatchAd: return VipBonusType::AutoUseSkipAd;
    case AutoType::AutoSellHorse:
    case AutoType::AutoSellPet:
    case AutoType::AutoSellEventItem:
    case AutoType::AutoSellEventHelmet:
    case AutoType::AutoSellEventCloth:
    case AutoType::AutoSellEventBoot:
    case AutoType::AutoSellEventBack:
    case AutoType::AutoSellEventWeapons: return VipBonusType::AutoSellIngredient;
    case AutoType::AutoMergeIngredient:
    case AutoType::MergeByRarity:
    case AutoType::GoldPreferMergeLevel:
    case AutoType::DiamondPreferMergeLevel:
    case AutoType::MixIngredient:
    case AutoType::MixRarity:
    case AutoType::AutoMergeAllowedIngredient:
    case AutoType::AutoMergeAllowedIngredientLevel:
    case AutoType::AutoMergeAllowedEventItem:
    case AutoType::AutoMergeAllowedEventItemLevel: return VipBonusType::AutoMerge;
    case AutoType::BackToMainVillage: return VipBonusType::AutoReturnToSafeZone;
    // AutoSellIngredient ends up here too: its bonus depends on which ingredient is sold, so
    // JudgeSettingWrite tests it separately through IngredientSaleNeedsBonus.
    default: return std::nullopt;
  }
}

bool IsMergeLevelKind(AutoType autoType) {
  return autoType == AutoType::GoldPreferMergeLevel || autoType == AutoType::DiamondPreferMergeLevel ||
         autoType == AutoType::AutoMergeAllowedIngredientLevel || autoType == AutoType::AutoMergeAllowedEventItemLevel;
}

bool IsIngredientCard(const KDR::DataModels::BaseModels::IDataHolder* cards, float value) {
  // 2147483520 is the largest float below 2^31; the next one, 2147483648, no longer fits an
  // int32_t, so the bound has to be tested before RoundToInt. Without card data no ingredient can
  // be confirmed, and the value is refused.
  if (!cards || std::fabs(value) > 2147483520.0f) return false;
  const auto card = cards->GetCard(KDR::Numeric::RoundToInt(value));
  return card && card->equipmentType == KDR::DataModels::BaseModels::EquipmentType::Ingredient;
}

bool IsDefinedSettingRarity(KDR::DataModels::BaseModels::RareType rareType) {
  using KDR::DataModels::BaseModels::RareType;
  const auto n = static_cast<int32_t>(rareType);
  return n >= static_cast<int32_t>(RareType::Common) && n <= static_cast<int32_t>(RareType::Legendary);
}

bool IsFarmConfigKind(AutoType autoType) {
  return autoType == AutoType::FarmRadius || autoType == AutoType::TargetFarmX || autoType == AutoType::TargetFarmY ||
         autoType == AutoType::TargetIngredient;
}

bool IsFarmConfigLockedFor(const CharacterData& record) {
  const AutomationSetting* setting = record.automationSetting.get();
  // A record without a stored setting counts as unlocked.
  return setting && AutomationTileRules::IsFarmConfigLocked(setting->IsEnabled(AutoType::AutoFarm),
                                                            setting->IsEnabled(AutoType::BackToMainVillage),
                                                            record.automationTile);
}

bool IsTierOneIngredient(const KDR::DataModels::BaseModels::Card* card) {
  return IngredientTierRules::TierOf(card) == 1;
}

}  // namespace

// An ingredient of tier 1 may be sold without the bonus; tiers 2 to 5 need it.
bool IngredientSaleNeedsBonus(int32_t ingredientId, const KDR::DataModels::BaseModels::IDataHolder* cards) {
  const auto card = cards ? cards->GetCard(ingredientId) : nullptr;
  return !IsTierOneIngredient(card.get());
}

std::optional<Refusal> JudgeSettingWrite(const CharacterData& record, const SettingWrite& write,
                                         const KDR::DataModels::BaseModels::IDataHolder* cards) {
  using KDR::DataModels::BaseModels::ErrorCode;
  const std::string kind = KDR::EnumName(write.autoType);
  // An enum cast from a plain number can hold any value, so this comes first and the tests below
  // can count on a named kind.
  if (!AutomationKinds::IsKnownAutoType(write.autoType))
    return Refusal{ErrorCode::InvalidParams, "kind " + kind + " names no setting"};
  // Has to stand before the exemption for switching off: AutoShieldActivated is a switch as well,
  // and a write of 0 would otherwise skip the permission test and be accepted.
  if (AutomationKinds::IsServerOnlyAutoType(write.autoType))
    return Refusal{ErrorCode::DontHavePermissionToDoAction, kind + " is set by the server alone"};
  if (!IsDefinedSettingRarity(write.rareType) || write.itemId < -1)
    return Refusal{ErrorCode::InvalidParams, "the key of " + kind + " is no setting's"};
  // Switching a setting off grants nothing, so it needs no bonus: the window's drafts write every
  // row, the ones the player may not choose as off.
  const bool switchesOff =
      AutomationKinds::IsBinaryAutoType(write.autoType) && !AutomationKinds::IsSettingOn(write.value);
  // The exemption covers switches alone; a number such as the farm radius needs its bonus whatever
  // value is written.
  if (!switchesOff && !HasAutomationPermission(&record, write.autoType))
    return Refusal{ErrorCode::VipRequire, kind + " needs a VIP bonus the player lacks"};
  if (!switchesOff && write.autoType == AutoType::AutoSellIngredient && IngredientSaleNeedsBonus(write.itemId, cards) &&
      !(record.GetVipStatValue(VipBonusType::AutoSellIngredient) > 0))
    return Refusal{ErrorCode::VipRequire, "selling ingredient " + std::to_string(write.itemId) + " needs a VIP bonus"};
  // Also stops values that passed the bonus tests as "off": 0.3 on a switch is not above 0.5 and
  // so counts as off, but it is neither 0 nor 1 and is refused here. NaN takes the same path.
  if (!ValidateAutomationValue(write.autoType, write.value, cards))
    return Refusal{ErrorCode::InvalidParams, "value " + KDR::Numeric::ToText(write.value) + " refused for " + kind};
  // AutoFarm and BackToMainVillage are not farm config kinds, so the two switches that the lock is
  // worked out from can still be written while it holds.
  if (IsFarmConfigKind(write.autoType) && IsFarmConfigLockedFor(record))
    return Refusal{ErrorCode::InvalidState, "the farm settings are locked on the way back without tiles"};
  return std::nullopt;
}

// Applies the writes in order, updating the element with the same key or adding one. Starting at
// version 7, two writes to one new key add a single element that ends with the second value,
// return two entries numbered 8 and 9, and leave the version at 9.
WrittenSettings WriteSettings(AutomationSetting& setting, const std::vector<SettingWrite>& writes) {
  using KDR::DataModels::BaseModels::AutoSettingElement;
  // The raw pointers stay valid while the element list grows, because growth moves the shared_ptrs
  // and not the elements they own.
  std::unordered_map<uint64_t, AutoSettingElement*> byKey;
  byKey.reserve(setting.elements.size() + writes.size());
  // Null entries are skipped. Where a key is stored twice, try_emplace keeps the first element,
  // and that one receives the writes.
  for (const auto& e : setting.elements)
    if (e) byKey.try_emplace(AutomationKinds::SettingKeyNumber(e->autoType, e->itemId, e->rareType), e.get());
  WrittenSettings written;
  written.reserve(writes.size());
  for (const SettingWrite& write : writes) {
    // A key not seen before gets a null slot. Filling it through the reference lets a later write
    // of the same batch find the new element instead of adding a second.
    AutoSettingElement*& slot = byKey[AutomationKinds::SettingKeyNumber(write.autoType, write.itemId, write.rareType)];
    if (!slot) {
      setting.elements.push_back(
          std::make_shared<AutoSettingElement>(write.autoType, write.value, write.itemId, write.rareType));
      slot = setting.elements.back().get();
    }
    slot->value = write.value;
    setting.version = KDR::Numeric::WrapAdd(setting.version, 1);
    written.emplace_back(*slot, setting.version);
  }
  return written;
}

bool HasAutomationPermission(const CharacterData* record, AutoType autoType) {
  if (!record || !AutomationKinds::IsKnownAutoType(autoType) || AutomationKinds::IsServerOnlyAutoType(autoType))
    return false;
  // TargetIngredient needs two bonuses: IngredientMap here, then AutoMove through BonusNeededFor.
  // A bonus counts as held when its stat value is above 0.
  if (autoType == AutoType::TargetIngredient && !(record->GetVipStatValue(VipBonusType::IngredientMap) > 0))
    return false;
  const std::optional<VipBonusType> bonus = BonusNeededFor(autoType);
  return !bonus || record->GetVipStatValue(*bonus) > 0;
}

bool ValidateAutomationValue(AutoType autoType, float value, const KDR::DataModels::BaseModels::IDataHolder* cards) {
  // Has to come first, because target coordinates and the kinds that reach the last line have no
  // other limit, and infinity would pass there.
  if (!std::isfinite(value)) return false;
  if (AutomationKinds::IsBinaryAutoType(autoType)) return ApproximatelyEqual(value, 0) || ApproximatelyEqual(value, 1);
  if (AutomationKinds::IsTargetAutoType(autoType)) return true;
  if (autoType == AutoType::UsePotionAtHP) return value >= 0 && value <= 1;
  if (autoType == AutoType::FarmRadius) return value >= 2 && value <= 10;
  if (autoType == AutoType::TargetIngredient)
    return value >= -1 && (ApproximatelyEqual(value, -1) || IsIngredientCard(cards, value));
  // Levels are whole numbers from 1 to 10: 3 passes, while 3.5 rounds to 4, differs from it and is
  // refused.
  if (IsMergeLevelKind(autoType))
    return value >= 1 && value <= 10 && ApproximatelyEqual(value, KDR::Numeric::RoundHalfEven(value));
  return true;
}

float GetFarmRadius(const AutomationSetting* setting) {
  if (!setting) return AutomationSetting::kDefaultFarmRadius;
  const float radius = setting->GetValue(AutoType::FarmRadius);
  // A stored radius of 0 or less falls back to the default, just as a missing setting does.
  return radius > 0 ? radius : AutomationSetting::kDefaultFarmRadius;
}

bool IsInFarmTargetZone(const AutomationSetting* setting, platform::Vector2 playerPosition,
                        platform::Vector2 targetPosition) {
  // A target at (0, 0) stands for none, so even a player standing there is in no zone. The edge
  // counts as inside: with radius 5, a player 3 across and 4 up from the target is at distance 5
  // and gets true.
  if (!setting || AutomationKinds::IsZeroTarget(targetPosition)) return false;
  return platform::Vector2::Distance(playerPosition, targetPosition) <= GetFarmRadius(setting);
}

// Arrival uses a fixed 0.35, whatever the farm radius. A player 0.3 away has arrived; one 0.4 away
// with radius 5 is inside the farm zone but has not.
bool HasReachedFarmNavigationTarget(platform::Vector2 playerPosition, platform::Vector2 targetPosition) {
  if (AutomationKinds::IsZeroTarget(targetPosition)) return false;
  return platform::Vector2::Distance(playerPosition, targetPosition) <= 0.35f;
}

}  // namespace AutomationServerRules
