#pragma once
// The shared display operations of the windows: canvas groups, item icons with their rarity
// backgrounds, level texts, costs with their currency icons (the buy or upgrade button enabled only
// when the player can pay) and short forms of large numbers. A group whose object carries a view
// input gate is made interactable through the gate, which keeps it blocked until its view may take
// input. Every operation skips an absent widget. Main thread only: BigValue and DisplayLevelText
// share one text builder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"
#include "data/records/Item.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace KDR::DataModels::BaseModels {
struct RandomPack;
struct EquipmentVisual;
}  // namespace KDR::DataModels::BaseModels

class BlockInteractable;

struct UIExtension {
  using RareType = KDR::DataModels::BaseModels::RareType;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentVisual = KDR::DataModels::BaseModels::EquipmentVisual;
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;

  static constexpr int kLevelDialog = 112, kMaxLevelDialog = 113;

  // ---- canvas groups
  static void SetCanvasInteractable(platform::CanvasGroup* group, bool value);
  // Opacity 1, interactable, catches pointer hits.
  static void EnableCanvas(platform::CanvasGroup* group);
  // Opacity 0, not interactable, lets pointer hits through.
  static void DisableCanvas(platform::CanvasGroup* group);
  // Opacity only.
  static void Hiden(platform::CanvasGroup* group);
  static void Show(platform::CanvasGroup* group);

  // ---- icons
  // The sprite named `name` (the default icon on a miss); the background takes the rarity colour.
  static void DisplayByName(const std::string& name, platform::Image* icon, platform::Image* bg, RareType rareType);
  // By the item's card: its name ("_" and the rarity for horses); no card: the default icon.
  static void DisplayById(int32_t itemId, platform::Image* icon, platform::Image* bg, RareType rareType);
  static void DisplayEquipmentUI(const Equipment& e, platform::Image* icon, platform::Image* background);
  static void DisplayEquipmentUI(const EquipmentVisual& e, platform::Image* icon, platform::Image* background);
  static void DisplayRandomPack(const KDR::DataModels::BaseModels::RandomPack& pack, platform::Image* icon,
                                platform::Image* bg);
  // A building's picture by its total level's tier; on a miss the icon keeps its sprite.
  static void SetSpriteBuilding(int32_t totalLevel, int32_t mobId, platform::Image* icon);
  static void SetSpriteBuilding(int32_t totalLevel, platform::Image* icon, int32_t mobId) {
    SetSpriteBuilding(totalLevel, mobId, icon);
  }
  // " 0" below 13, " 1" to 21, " 2" to 26, " 3" from 27.
  static const char* BuildingTier(int32_t totalLevel);
  // The sprite the asset manager finds for `name`, else the default icon.
  static platform::SpriteRef GetSpriteFromAsset(const std::string& name);

  // ---- texts
  // Thousands with one hundreds digit: 45678 "45,6k", 45078 "45k"; "+ " first when `usePlus`.
  static std::string BigValue(float value, bool usePlus);
  // "<dialog 112> <level+1><dialog 113> <max+1>)".
  static void DisplayLevelText(const Equipment& e, platform::Text* level);

  // ---- costs
  // The amount (short above 9999) and its currency's icon; the button is enabled only when the
  // player holds at least the amount.
  static void DisplayCost(const CurrencyData* currencyData, platform::Text* textCost, platform::Image* iconCost,
                          BlockInteractable* blockInteractable, bool changeMaterial);
  // Less the player's VIP discount of that kind.
  static void DisplayUpgradeCost(const Equipment& e, platform::Text* textCost, platform::Image* iconCost,
                                 BlockInteractable* blockInteractable, bool changeMaterial);
  static void DisplayCraftCost(const Equipment& e, platform::Text* textCost, platform::Image* iconCost,
                               BlockInteractable* blockInteractable, bool changeMaterial);
  static void DisplayBuildingUpgradeCost(const Equipment& e, platform::Text* textCost, platform::Image* iconCost,
                                         BlockInteractable* blockInteractable, bool changeMaterial);
  // The plain amount and its currency's icon.
  static void DisplaySellCost(const Equipment& e, platform::Text* sellCost, platform::Image* sellCostIcon);
  static void DisplayShardCost(const Equipment& e, platform::Text* sellCost, platform::Image* sellCostIcon);

  // The game tuning values of the data hub; null until they arrived.
  static std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> TuningValues();
};
