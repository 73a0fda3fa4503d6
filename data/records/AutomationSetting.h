#pragma once
// One character's auto-play settings: a flat list of numbers keyed by (setting, item id, rarity).
// A switch is on above 0.5; a missing setting reads as 0.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "core/utils/EnumNames.h"
#include "data/model/BaseModel.h"
#include "data/model/ModelEnums.h"
#include "platform/engine/Vector.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(AutoType, int32_t, AutoFarm = 0, AutoAttackMonster = 1, AutoUseHp = 2, AutoShield = 3, AutoWatchAd = 4,
          AutoShieldActivated = 5, FarmRadius = 6, UsePotionAtHP = 7, TargetFarmX = 8, TargetFarmY = 9,
          TargetIngredient = 10, AutoMove = 11, TargetMoveX = 12, TargetMoveY = 13, AutoSellHelmet = 14,
          AutoSellCloth = 15, AutoSellBoot = 16, AutoSellBack = 17, AutoSellWeapons = 18, AutoSellArtifact = 19,
          AutoSellHorse = 20, AutoSellPet = 21, AutoSellBuffItem = 22, AutoSellEventItem = 23, AutoSellScroll = 24,
          AutoSellIngredient = 25, AutoSellEventHelmet = 26, AutoSellEventCloth = 27, AutoSellEventBoot = 28,
          AutoSellEventBack = 29, AutoSellEventWeapons = 30, AutoMergeIngredient = 31, MergeByRarity = 32,
          GoldPreferMergeLevel = 33, DiamondPreferMergeLevel = 34, MixEventItem = 35, MixIngredient = 36,
          MixRarity = 37, BackToMainVillage = 38, AutoMergeAllowedIngredient = 39, AutoMergeAllowedIngredientLevel = 40,
          AutoMergeAllowedEventItem = 41, AutoMergeAllowedEventItemLevel = 42)

// (setting, item id, rarity).
using AutoSettingKey = std::tuple<AutoType, int32_t, RareType>;

struct AutoSettingElement : BaseModel {
  AutoType autoType = AutoType::AutoFarm;
  int32_t itemId = -1;  // -1: not tied to one item; 0 for the event-item merge settings
  float value = 0;
  RareType rareType = RareType::Common;

  GAME_MODEL(AutoSettingElement, BaseModel, GAME_FIELD(autoType), GAME_FIELD(itemId), GAME_FIELD(value),
             GAME_FIELD(rareType))

  AutoSettingElement(AutoType type, float val, int32_t item, RareType rarity) : AutoSettingElement() {
    autoType = type;
    value = val;
    itemId = item;
    rareType = rarity;
  }

  bool IsEnabled() const { return value > 0.5f; }
  AutoSettingKey GetKey() const { return {autoType, itemId, rareType}; }
  // "AutoFarm/-1/Common=1".
  std::string ToString() const;
};

struct AutomationSetting : BaseModel {
  // The radius a FarmRadius of 0 or less stands for.
  static constexpr float kDefaultFarmRadius = 5;

  platform::List<std::shared_ptr<AutoSettingElement>> elements;
  platform::Str updateTime = "";  // the last change
  int32_t version = 0;            // change counter

  GAME_MODEL(AutomationSetting, BaseModel, GAME_FIELD(elements), GAME_FIELD(updateTime), GAME_FIELD(version))

  float GetValue(AutoType autoType, int32_t itemId = -1, RareType rareType = RareType::Common) const;
  // Sets the first element of the key, or appends one.
  void SetValue(AutoType autoType, float value, int32_t itemId = -1, RareType rareType = RareType::Common);
  bool IsEnabled(AutoType autoType, int32_t itemId = -1, RareType rareType = RareType::Common) const {
    return GetValue(autoType, itemId, rareType) > 0.5f;
  }
  // Whether an element of the key is stored, whatever its value.
  bool HasValue(AutoType autoType, int32_t itemId = -1, RareType rareType = RareType::Common) const;
  // Removes every element of the key.
  void Remove(AutoType autoType, int32_t itemId = -1, RareType rareType = RareType::Common);
  platform::List<std::shared_ptr<AutoSettingElement>> GetByType(AutoType autoType) const;
  platform::List<std::shared_ptr<AutoSettingElement>> GetByTypeAndRarity(AutoType autoType, RareType rareType) const;

  platform::Vector2 GetTargetFarm() const;
  void SetTargetFarm(float x, float y);
  platform::Vector2 GetTargetMove() const;
  void SetTargetMove(float x, float y);
  // Rounded half to even.
  int32_t GetTargetIngredient() const;
  void SetTargetIngredient(int32_t cardId);
  // The farm radius its readers use: 0 or less stands for 5.
  float GetFarmRadius() const;

  // Merging by rarity starts on for Common and Rare, where the player has stored no choice.
  void InitializeDefaultAutoMergeSettings();

 private:
  const AutoSettingElement* Find(AutoType autoType, int32_t itemId, RareType rareType) const;
};

}  // namespace KDR::DataModels::BaseModels
