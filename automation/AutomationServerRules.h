#pragma once
// What the server allows of a setting: which VIP bonus a kind needs, which values a kind may take,
// and the farm target's radius and zone. The kinds' bonuses:
//
//   AutoFarm, FarmRadius, farm and move targets, AutoMove      AutoMove (8)
//   TargetIngredient                                           IngredientMap (9), then AutoMove (8)
//   AutoAttackMonster 20, AutoUseHp and UsePotionAtHP 21, AutoShield ShieldAuto 19,
//   AutoWatchAd AutoUseSkipAd 22, BackToMainVillage AutoReturnToSafeZone 44,
//   horse, pet, event item and event gear auto-sell AutoSellIngredient 7, the merge kinds AutoMerge 45;
//   the other auto-sell kinds and MixEventItem need none.
//
// AutoShieldActivated is the server's own (the shield running) and numbers outside 0..42 name no
// kind: no client may set either. Every value must be finite.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/records/AutomationSetting.h"
#include "data/records/CharacterData.h"
#include "data/records/ErrorCode.h"
#include "platform/engine/Vector.h"

namespace KDR::DataModels::BaseModels {
class IDataHolder;
}

namespace AutomationServerRules {

using AutoType = KDR::DataModels::BaseModels::AutoType;
using AutomationSetting = KDR::DataModels::BaseModels::AutomationSetting;
using CharacterData = KDR::DataModels::BaseModels::CharacterData;

// The player may write this kind (null record: false).
bool HasAutomationPermission(const CharacterData* record, AutoType autoType);
// Auto-selling this ingredient needs the AutoSellIngredient bonus: every ingredient but the
// tier-one ones (those whose first stat is Health, Damage, Speed, Defense, Critical, InventorySlot,
// CraftChance, SuccessChance or IngredientSlot).
bool IngredientSaleNeedsBonus(int32_t ingredientId, const KDR::DataModels::BaseModels::IDataHolder* cards);
// The value is one this kind may hold; the target ingredient's card is read from `cards` (none:
// only -1 passes).
bool ValidateAutomationValue(AutoType autoType, float value, const KDR::DataModels::BaseModels::IDataHolder* cards);

// One setting as a command asks it written.
struct SettingWrite {
  AutoType autoType = AutoType::AutoFarm;
  float value = 0;
  int32_t itemId = -1;
  KDR::DataModels::BaseModels::RareType rareType = KDR::DataModels::BaseModels::RareType::Common;
};
using Refusal = std::pair<KDR::DataModels::BaseModels::ErrorCode, std::string>;
// Why the player may not store this setting (the code the client is answered with, and why); none
// when it may. The farm settings are also locked while auto-farm heads back to the village
// without tiles left.
std::optional<Refusal> JudgeSettingWrite(const CharacterData& record, const SettingWrite& write,
                                         const KDR::DataModels::BaseModels::IDataHolder* cards);
using WrittenSettings = std::vector<std::pair<KDR::DataModels::BaseModels::AutoSettingElement, int32_t>>;
// Writes each into the setting (the first element of its key, or a new one appended), one version
// each; the written elements with their versions. One walk of the list however many are written.
WrittenSettings WriteSettings(AutomationSetting& setting, const std::vector<SettingWrite>& writes);

// The farm radius: the setting's FarmRadius above 0, else 5 (also without a setting).
float GetFarmRadius(const AutomationSetting* setting);
// The player stands within the farm radius of a target that is set.
bool IsInFarmTargetZone(const AutomationSetting* setting, platform::Vector2 playerPosition,
                        platform::Vector2 targetPosition);
// The player stands within 0.35 of a target that is set.
bool HasReachedFarmNavigationTarget(platform::Vector2 playerPosition, platform::Vector2 targetPosition);

}  // namespace AutomationServerRules
