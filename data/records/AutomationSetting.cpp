/*
 * Stores and reads auto-play settings by scanning one flat list. HasKey decides whether an element
 * matches, and Find, SetValue and Remove all rely on it; the typed getters and setters are thin
 * layers over GetValue and SetValue. Positions, radius and card id are thus all kept as floats
 * under their own AutoType.
 */
#include "data/records/AutomationSetting.h"

#include <algorithm>

#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(AutoSettingElement)
GAME_MODEL_DEFINE(AutomationSetting)

namespace {
// A null element matches no key, so callers can scan the list without their own null check.
bool HasKey(const std::shared_ptr<AutoSettingElement>& e, AutoType autoType, int32_t itemId, RareType rareType) {
  return e && e->autoType == autoType && e->itemId == itemId && e->rareType == rareType;
}
}  // namespace

std::string AutoSettingElement::ToString() const {
  return Numeric::FormatText("{0}/{1}/{2}={3}", autoType, itemId, rareType, value);
}

// The first match wins. The pointer is borrowed from the list and must not be kept past a Remove.
const AutoSettingElement* AutomationSetting::Find(AutoType autoType, int32_t itemId, RareType rareType) const {
  for (const auto& e : elements)
    if (HasKey(e, autoType, itemId, rareType)) return e.get();
  return nullptr;
}

// A missing setting and a stored 0 look the same here; use HasValue to tell them apart.
float AutomationSetting::GetValue(AutoType autoType, int32_t itemId, RareType rareType) const {
  const AutoSettingElement* e = Find(autoType, itemId, rareType);
  return e ? e->value : 0.0f;
}

bool AutomationSetting::HasValue(AutoType autoType, int32_t itemId, RareType rareType) const {
  return Find(autoType, itemId, rareType) != nullptr;
}

// Changes only the first match, the same one Find reads. It leaves updateTime and version
// untouched.
void AutomationSetting::SetValue(AutoType autoType, float value, int32_t itemId, RareType rareType) {
  for (auto& e : elements)
    if (HasKey(e, autoType, itemId, rareType)) {
      e->value = value;
      return;
    }
  elements.push_back(std::make_shared<AutoSettingElement>(autoType, value, itemId, rareType));
}

void AutomationSetting::Remove(AutoType autoType, int32_t itemId, RareType rareType) {
  if (elements.IsNull()) return;
  // Clears duplicates too; otherwise a later element with the same key would become the one Find
  // returns.
  elements.erase(std::remove_if(elements.begin(), elements.end(),
                                [&](const auto& e) { return HasKey(e, autoType, itemId, rareType); }),
                 elements.end());
}

// The new list shares its elements with this object, so changing one changes the stored setting.
platform::List<std::shared_ptr<AutoSettingElement>> AutomationSetting::GetByType(AutoType autoType) const {
  platform::List<std::shared_ptr<AutoSettingElement>> out;
  for (const auto& e : elements)
    if (e && e->autoType == autoType) out.push_back(e);
  return out;
}

platform::List<std::shared_ptr<AutoSettingElement>> AutomationSetting::GetByTypeAndRarity(AutoType autoType,
                                                                                          RareType rareType) const {
  platform::List<std::shared_ptr<AutoSettingElement>> out;
  for (const auto& e : elements)
    if (e && e->autoType == autoType && e->rareType == rareType) out.push_back(e);
  return out;
}

// A target that was never set reads as (0, 0), the same as one set to the origin.
platform::Vector2 AutomationSetting::GetTargetFarm() const {
  return {GetValue(AutoType::TargetFarmX), GetValue(AutoType::TargetFarmY)};
}

void AutomationSetting::SetTargetFarm(float x, float y) {
  SetValue(AutoType::TargetFarmX, x);
  SetValue(AutoType::TargetFarmY, y);
}

platform::Vector2 AutomationSetting::GetTargetMove() const {
  return {GetValue(AutoType::TargetMoveX), GetValue(AutoType::TargetMoveY)};
}

void AutomationSetting::SetTargetMove(float x, float y) {
  SetValue(AutoType::TargetMoveX, x);
  SetValue(AutoType::TargetMoveY, y);
}

// Gives 0 when no ingredient is stored.
int32_t AutomationSetting::GetTargetIngredient() const {
  return Numeric::RoundToInt(GetValue(AutoType::TargetIngredient));
}

// A float holds whole numbers exactly up to 16,777,216, so ids within that range come back
// unchanged.
void AutomationSetting::SetTargetIngredient(int32_t cardId) {
  SetValue(AutoType::TargetIngredient, static_cast<float>(cardId));
}

// A stored 7.5 is returned as it is; a missing, 0 or -3 radius gives 5.
float AutomationSetting::GetFarmRadius() const {
  const float radius = GetValue(AutoType::FarmRadius);
  return radius > 0 ? radius : kDefaultFarmRadius;
}

// Can be called repeatedly: after the first call both keys exist and nothing more is written.
void AutomationSetting::InitializeDefaultAutoMergeSettings() {
  // A stored 0 is the player's choice to keep merging off.
  for (RareType rarity : {RareType::Common, RareType::Rare})
    if (!HasValue(AutoType::MergeByRarity, -1, rarity)) SetValue(AutoType::MergeByRarity, 1, -1, rarity);
}

}  // namespace KDR::DataModels::BaseModels
