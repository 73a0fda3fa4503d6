#pragma once
// The ingredient merge: the points a set of ingredients is worth, the rarity and chance they give,
// the weights by which the merged stone's kind is drawn, the request, and the server's merge.
//
//   points: per ingredient level x 0.1 x (rarity + 1) + (2 x rarity + 1), single precision, the
//           total rounded to one decimal (halves to even): a Rare of level 4 and a Common of
//           level 0 give 4.8;
//   rarity: Legendary from 35 points, Epic from 18, Rare from 6, else Common; chance always 100;
//   weight: base 1, 5, 25, 125 by rarity, plus base x level x 0.1 (a Legendary of level 10: 250).
//
//   cost:   in gold, the sum of the ingredients' sell values, as the merge window shows it.
//
// The server's merge takes 2 to 8 of the sender's own ingredients (each in the ingredient state,
// not locked, none twice) and their cost, all or nothing: the merged stone is of the rarity the
// points give, of a kind drawn among the ingredients' kinds by their weights, and replaces them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/records/Equipment.h"
#include "platform/records/Nullable.h"

class PlayerBehavior;
namespace platform {
class RandomGenerator;
}

class MergeIngredientRules {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using RareType = KDR::DataModels::BaseModels::RareType;
  // Item id and weight, in the order the ids first appear.
  using ItemWeights = std::vector<std::pair<int32_t, float>>;

  static constexpr float MergeChance = 100;
  static constexpr std::size_t MinIngredients = 2;
  static constexpr std::size_t MaxIngredients = 8;

  // False for no ids or an id the player's ingredients lack (then `points` holds a partial sum).
  static bool TryGetMergeIngredientPoints(const PlayerBehavior& player, const std::vector<std::string>& ingredients,
                                          float& points);
  static bool TryGetMergeIngredientPoints(const std::vector<std::shared_ptr<Equipment>>& ingredients, float& points);
  // The rarity and chance of the merge; both left as passed when the points cannot be computed.
  static void GetChanceMerge(const PlayerBehavior& player, const std::vector<std::string>& ingredients,
                             RareType& rarity, float& chance);
  static RareType GetMergeIngredientRarity(float point);
  // The gold the merge of these ingredients costs; false when the sum leaves the 32-bit range.
  static bool TryGetMergeCost(const std::vector<std::shared_ptr<Equipment>>& ingredients, int32_t& gold);
  static float CalculateStoneWeight(const Equipment& ingredient);
  // An item id drawn by weight (r uniform over [0, total], the first running sum reaching it); -1
  // for no weights; the first id when the weights add up to 0 or less. Both cases are logged.
  static int32_t SelectItemByWeight(const ItemWeights& itemWeights, platform::RandomGenerator& random);

  // Client: sends CmdMergeIngredient (nothing unless connected).
  static void RequestMergeIngredient(PlayerBehavior& player, const std::vector<std::string>& ingredients,
                                     int32_t apiToken);
  // Server: the merged stone, with the player's records changed and queued for saving; null (and
  // nothing changed) when the ids are not a merge the player may make.
  static std::shared_ptr<Equipment> LogicMergeIngredients(PlayerBehavior& player, std::string_view userName,
                                                          const std::vector<std::string>& ingredients);
  // Server body of CmdMergeIngredient, answered by RpcMergeIngredient(success, merged id) once the
  // change is stored.
  static void CmdMergeIngredient(PlayerBehavior& player, platform::List<platform::Str> ingredients, int32_t apiToken);
};
