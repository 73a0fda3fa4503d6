/*
 * Sorts setting kinds into groups, by listed members or by ranges of enum numbers, and holds the
 * comparisons the automation rules build on. The functions keep no state and can be called in any
 * order. The range tests lean on the order of the AutoType enum, so a kind inserted there can
 * change groups without any edit here.
 */
#include "automation/AutomationKinds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AutomationKinds {

namespace {
int32_t AutoKindNumber(AutoType autoType) { return static_cast<int32_t>(autoType); }
}  // namespace

bool IsKnownAutoType(AutoType autoType) {
  return AutoKindNumber(autoType) >= 0 && AutoKindNumber(autoType) <= MaxAutoType;
}

bool IsAutoFarmType(AutoType autoType) {
  return autoType == AutoType::AutoFarm || autoType == AutoType::TargetFarmX || autoType == AutoType::TargetFarmY ||
         autoType == AutoType::TargetIngredient;
}

bool IsAutoMoveType(AutoType autoType) {
  return autoType == AutoType::AutoMove || autoType == AutoType::TargetMoveX || autoType == AutoType::TargetMoveY;
}

bool IsAutoMergeType(AutoType autoType) {
  switch (autoType) {
    case AutoType::AutoMergeIngredient:
    case AutoType::MixIngredient:
    case AutoType::MixRarity:
    case AutoType::AutoMergeAllowedIngredient:
    case AutoType::AutoMergeAllowedIngredientLevel:
    case AutoType::AutoMergeAllowedEventItem:
    case AutoType::AutoMergeAllowedEventItemLevel: return true;
    default: return false;
  }
}

bool IsAutoSellType(AutoType autoType) {
  const auto in = [autoType](const auto& list) { return std::find(list.begin(), list.end(), autoType) != list.end(); };
  const int32_t n = AutoKindNumber(autoType);
  return in(BasicGearAutoTypes) || in(EventEquipmentAutoTypes) ||
         (n >= AutoKindNumber(AutoType::AutoSellArtifact) && n <= AutoKindNumber(AutoType::AutoSellIngredient));
}

// A kind added between AutoFarm and AutoShieldActivated, or between AutoSellHelmet and
// AutoMergeIngredient, becomes a switch. The server then takes just 0 and 1 for it and lets it be
// switched off without a bonus.
bool IsBinaryAutoType(AutoType autoType) {
  const int32_t n = AutoKindNumber(autoType);
  return (n >= AutoKindNumber(AutoType::AutoFarm) && n <= AutoKindNumber(AutoType::AutoShieldActivated)) ||
         autoType == AutoType::AutoMove ||
         (n >= AutoKindNumber(AutoType::AutoSellHelmet) && n <= AutoKindNumber(AutoType::AutoMergeIngredient)) ||
         autoType == AutoType::BackToMainVillage || autoType == AutoType::AutoMergeAllowedIngredient ||
         autoType == AutoType::AutoMergeAllowedEventItem;
}

bool IsServerOnlyAutoType(AutoType autoType) { return autoType == AutoType::AutoShieldActivated; }

bool IsTargetAutoType(AutoType autoType) {
  return autoType == AutoType::TargetFarmX || autoType == AutoType::TargetFarmY || autoType == AutoType::TargetMoveX ||
         autoType == AutoType::TargetMoveY;
}

uint64_t SettingKeyNumber(AutoType autoType, int32_t itemId, KDR::DataModels::BaseModels::RareType rareType) {
  // Kind 3, rarity 2 and item 7 give (3 << 8) ^ 2 = 770 in the high word and 7 in the low one.
  // Keys stay distinct while rarity numbers lie in 0 to 255. The casts through uint32_t stop item
  // id -1 from being sign-extended over the high word.
  const uint64_t high = (static_cast<uint64_t>(static_cast<uint32_t>(autoType)) << 8) ^
                        static_cast<uint64_t>(static_cast<uint32_t>(rareType));
  return (high << 32) ^ static_cast<uint64_t>(static_cast<uint32_t>(itemId));
}

bool IsSettingOn(float value) { return value > 0.5f; }

bool ApproximatelyEqual(float a, float b) {
  // The tolerance scales with the values, so 1.0000005 equals 1 but 0.0000001 does not equal 0.
  // The tiny floor is what lets 0 equal 0 under the strict comparison.
  const float tolerance =
      std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
  return std::fabs(a - b) < tolerance;
}

bool IsZeroTarget(platform::Vector2 target) { return target.sqrMagnitude() < 9.99999944e-11f; }

bool SameTarget(platform::Vector2 a, platform::Vector2 b) { return IsZeroTarget(a - b); }

}  // namespace AutomationKinds
