#pragma once
// The setting kinds as auto-play and the server sort them: the groups the auto-play component
// reacts to, the on/off switches, and the comparisons every automation rule shares.
//
//   on:       a value above 0.5 (0.5 itself is off);
//   a ≈ b:    |a - b| < max(1e-6 x max(|a|, |b|), 8 x the smallest positive float);
//   no target: a position within 1e-5 of (0, 0) (squared length below 1e-10).
#include <array>
#include <cstdint>

#include "data/records/AutomationSetting.h"
#include "platform/engine/Vector.h"

namespace AutomationKinds {

using AutoType = KDR::DataModels::BaseModels::AutoType;

// The basic gear and event gear auto-sell kinds, in the order the auto-sell panel lists them.
inline constexpr std::array<AutoType, 5> BasicGearAutoTypes{AutoType::AutoSellHelmet, AutoType::AutoSellCloth,
                                                            AutoType::AutoSellBack, AutoType::AutoSellBoot,
                                                            AutoType::AutoSellWeapons};
inline constexpr std::array<AutoType, 5> EventEquipmentAutoTypes{
    AutoType::AutoSellEventHelmet, AutoType::AutoSellEventCloth, AutoType::AutoSellEventBack,
    AutoType::AutoSellEventBoot, AutoType::AutoSellEventWeapons};

// The highest kind number; any number above it (or below 0) names no kind.
inline constexpr int32_t MaxAutoType = static_cast<int32_t>(AutoType::AutoMergeAllowedEventItemLevel);

bool IsKnownAutoType(AutoType autoType);
bool IsAutoFarmType(AutoType autoType);
bool IsAutoMoveType(AutoType autoType);
bool IsAutoMergeType(AutoType autoType);
bool IsAutoSellType(AutoType autoType);
// An on/off switch: its stored values are 0 and 1.
bool IsBinaryAutoType(AutoType autoType);
// Set by the server alone (the shield being active); no client may write it.
bool IsServerOnlyAutoType(AutoType autoType);
// One of the four coordinates of the farm and move targets.
bool IsTargetAutoType(AutoType autoType);

// One number per key (kind, item id, rarity), for indexes by key: kinds and rarities are small and
// share the high word, the item id takes the low one.
uint64_t SettingKeyNumber(AutoType autoType, int32_t itemId, KDR::DataModels::BaseModels::RareType rareType);

bool IsSettingOn(float value);
bool ApproximatelyEqual(float a, float b);
bool IsZeroTarget(platform::Vector2 target);
bool SameTarget(platform::Vector2 a, platform::Vector2 b);

}  // namespace AutomationKinds
