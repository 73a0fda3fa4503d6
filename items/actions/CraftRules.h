#pragma once
// The craft rules both sides share: the success chance a set of ingredients gives an item, the
// queries on a card's craft outputs, and the tier and scales of a craft output.
//
//   chance: the item's own (level - 5 x rarity + 75) plus each ingredient's CraftChance stat; an
//           ingredient the player lacks makes it 0.
//   tier:   from a roll n (0..999), an evolution bonus e that lowers the thresholds and a second
//           roll n1 (-1: drawn when needed), by groups in a fixed order (horse, pet, skin,
//           blueprint, artifact, item, every other type); integer divisions truncate toward zero.
//   scales: (scale, statScale) of a tier, c = rarity + 1; tier 0 and unknown tiers (1, 1).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"

class ICharacterItems;

class CraftRules {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  using CraftTier = KDR::DataModels::BaseModels::CraftTier;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using RareType = KDR::DataModels::BaseModels::RareType;
  // A uniform integer from 0 to 999, for the draws a tier rule needs.
  using Draw = std::function<int32_t()>;

  struct Scales {
    float scale = 1;
    float statScale = 1;
    bool operator==(const Scales&) const = default;
  };

  // The chance in percent; `ingredients` are looked up in `held` (null: none held).
  static float GetCraftChance(const std::vector<std::string>& ingredients, const Equipment& equipment,
                              const ICharacterItems* held);

  static bool HasTier(const Card* card, int32_t tier);
  static std::vector<int32_t> GetValidCraftOutputIds(const Card* card, int32_t tier);
  static bool HasValidCraftOutputTier(const Card* card, int32_t tier);
  static int32_t GetHighestValidCraftOutputTier(const Card* card, int32_t maximumTier);
  static std::vector<int32_t> GetValidBlueprintCraftOutputIds(const Card* card, int32_t tier);
  static int32_t GetHighestValidBlueprintCraftOutputTier(const Card* card, int32_t maximumTier);

  // `draw` serves when n1 is -1 and a rule needs a second roll (null: 0).
  static int32_t DetermineTier(int32_t n, int32_t evolChance, RareType rareType, EquipmentType equipmentType,
                               const Card* card, int32_t n1, const Draw& draw = {});
  static Scales GetScaleForTier(int32_t tier, RareType rareType, EquipmentType equipmentType, const Card* card);
};
