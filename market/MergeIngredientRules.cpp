/*
 * Computes what an ingredient merge is worth and carries it out on the server. Points decide the
 * rarity, while a separate weighted draw among the ingredients' item ids decides the kind. A
 * command resolves its token to an account, runs the merge on that account's stored record, and
 * replies once the change is stored. The merge does its checks and its draw before it touches
 * gold, container or record, and that order is what keeps a refused request from costing anything.
 */
#include "market/MergeIngredientRules.h"

#include <algorithm>
#include <limits>
#include <set>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterItems.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/ItemPrices.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;
using BM::GameLogType;
using BM::RareType;

namespace {

using EquipmentPtr = std::shared_ptr<BM::Equipment>;

constexpr std::string_view kRequestMergeIngredient =
    "System.Void PlayerBehavior::RequestMergeIngredient(System.Collections.Generic.List`1<System.String>,System.Int32)";

EquipmentPtr FindIngredientIn(const BM::EquipmentList& items, std::string_view id) {
  for (const EquipmentPtr& e : items)
    if (e && std::string_view(e->id.str()) == id) return e;
  return nullptr;
}

// The player's ingredient of that id: from its ingredient container; on a server without one, from
// the stored character.
EquipmentPtr FindIngredient(const PlayerBehavior& player, std::string_view id) {
  // A container, where present, has the last word: an id it lacks is not looked up in the stored
  // record. Without one, only an active server can fall back to the hub.
  if (const ICharacterItems* items = player.GetItemContainer(ItemContainerKind::Ingredient))
    return items->FindEquipment(id);
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub || !platform::NetworkServer::active()) return nullptr;
  const auto record = hub->GetCharacterData(player.GetUserName());
  return record ? FindIngredientIn(record->ingredients, id) : nullptr;
}

float StoneWeightBase(RareType rarity) {
  switch (rarity) {
    case RareType::Common: return 1;
    case RareType::Rare: return 5;
    case RareType::Epic: return 25;
    case RareType::Legendary: return 125;
  }
  // A rarity outside the four named values weighs as much as a Common.
  return 1;
}

void SendMergeResult(PlayerBehavior& player, bool success, const std::string& equipmentId) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcMergeIngredient"), success,
                     platform::Str(equipmentId));
}

// Stops at the largest 32-bit value, since adding one more would overflow a signed integer.
int32_t IncrementedMergeCount(int32_t count) { return count < std::numeric_limits<int32_t>::max() ? count + 1 : count; }

}  // namespace

bool MergeIngredientRules::TryGetMergeIngredientPoints(const std::vector<EquipmentPtr>& ingredients, float& points) {
  points = 0;
  if (ingredients.empty()) return false;
  for (const EquipmentPtr& e : ingredients) {
    if (!e) return false;
    // The enum's number enters the formula, so renumbering the rarities would change every total.
    // With Rare as 1, level 4 gives 4 x 0.1 x 2 + 3 = 3.8.
    const auto rarity = static_cast<float>(static_cast<int32_t>(e->rareType));
    points += static_cast<float>(e->level) * 0.1f * (rarity + 1) + (2 * rarity + 1);
  }
  // Tenths are not exact in binary, so a sum may land just under a round value. Rounding back to
  // one decimal lets a total such as 5.9999995 count as 6 and reach Rare.
  points = KDR::Numeric::RoundHalfEven(points * 10.0f) / 10.0f;
  return true;
}

bool MergeIngredientRules::TryGetMergeIngredientPoints(const PlayerBehavior& player,
                                                       const std::vector<std::string>& ingredients, float& points) {
  points = 0;
  if (ingredients.empty()) return false;
  std::vector<EquipmentPtr> found;
  found.reserve(ingredients.size());
  // Ids are resolved in the order given and a repeated id is counted each time;
  // LogicMergeIngredients is where repeats are refused.
  for (const std::string& id : ingredients) {
    EquipmentPtr e = FindIngredient(player, id);
    if (!e) {
      TryGetMergeIngredientPoints(found, points);  // the partial sum, as the caller may not use it
      return false;
    }
    found.push_back(std::move(e));
  }
  return TryGetMergeIngredientPoints(found, points);
}

void MergeIngredientRules::GetChanceMerge(const PlayerBehavior& player, const std::vector<std::string>& ingredients,
                                          RareType& rarity, float& chance) {
  float points = 0;
  if (!TryGetMergeIngredientPoints(player, ingredients, points)) return;
  rarity = GetMergeIngredientRarity(points);
  chance = MergeChance;
}

MergeIngredientRules::RareType MergeIngredientRules::GetMergeIngredientRarity(float point) {
  // Tested from the highest threshold down, so the first match wins: 18 points give Epic, 17.9
  // still Rare.
  if (point >= PlayerBehavior::MergeLegendaryPoint) return RareType::Legendary;
  if (point >= PlayerBehavior::MergeEpicPoint) return RareType::Epic;
  if (point >= PlayerBehavior::MergeRarePoint) return RareType::Rare;
  return RareType::Common;
}

bool MergeIngredientRules::TryGetMergeCost(const std::vector<EquipmentPtr>& ingredients, int32_t& gold) {
  // Summed in 64 bits so that the range test below sees the true total rather than a wrapped one.
  // Null entries cost nothing, and `gold` is left alone on failure.
  int64_t sum = 0;
  for (const EquipmentPtr& e : ingredients)
    if (e) sum += BM::ItemPrices::GetSellCost(*e).value;
  if (sum < 0 || sum > std::numeric_limits<int32_t>::max()) return false;
  gold = static_cast<int32_t>(sum);
  return true;
}

float MergeIngredientRules::CalculateStoneWeight(const Equipment& ingredient) {
  const float base = StoneWeightBase(ingredient.rareType);
  // Every ten levels add one more base, so a Rare of level 20 weighs 5 + 5 x 2 = 15, still less
  // than a plain Epic at 25.
  return base + base * (static_cast<float>(ingredient.level) * 0.1f);
}

int32_t MergeIngredientRules::SelectItemByWeight(const ItemWeights& itemWeights, platform::RandomGenerator& random) {
  if (itemWeights.empty()) {
    BattleManagerLog::Log(GameLogType::Error, "[MergeIngredient] itemWeights is empty!");
    return -1;
  }
  float total = 0;
  for (const auto& [id, weight] : itemWeights) total += weight;
  // Written as a negation so that a NaN total is caught here too, before it reaches the random
  // range.
  if (!(total > 0)) {
    BattleManagerLog::Log(GameLogType::Error, "[MergeIngredient] totalWeight is 0!");
    return itemWeights.front().first;
  }
  const float r = random.Range(0.0f, total);
  float running = 0;
  // Each id owns a stretch of the range as long as its weight: with weights 5 and 15, a draw of 3
  // picks the first id and a draw of 12 the second.
  for (const auto& [id, weight] : itemWeights) {
    running += weight;
    if (running >= r) return id;
  }
  // Reached only if the draw lies above the last running sum.
  return itemWeights.back().first;
}

// Nothing about the ingredients is checked on this side; count, ownership, locks and cost are
// judged by the server when the command arrives.
void MergeIngredientRules::RequestMergeIngredient(PlayerBehavior& player, const std::vector<std::string>& ingredients,
                                                  int32_t apiToken) {
  platform::List<platform::Str> ids;
  for (const std::string& id : ingredients) ids.push_back(platform::Str(id));
  player.SendRequest(kRequestMergeIngredient, PlayerCallRegistry::RequirePlayerSignature("CmdMergeIngredient"), ids,
                     apiToken);
}

// Works on the stored record rather than the player's container, which is only brought in line
// afterwards. Every refusal goes through `refuse`, which logs the reason and yields null.
std::shared_ptr<BM::Equipment> MergeIngredientRules::LogicMergeIngredients(
    PlayerBehavior& player, std::string_view userName, const std::vector<std::string>& ingredients) {
  const auto refuse = [&](const std::string& why) -> EquipmentPtr {
    BattleManagerLog::Log(GameLogType::Warning,
                          "[MergeIngredient] merge of " + std::string(userName) + " refused: " + why);
    return nullptr;
  };
  if (ingredients.size() < MinIngredients || ingredients.size() > MaxIngredients)
    return refuse(std::to_string(ingredients.size()) + " ingredients");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub && !userName.empty() ? hub->GetCharacterData(userName) : nullptr;
  if (!record) return refuse("no character");

  std::vector<EquipmentPtr> used;
  // Holds views into the strings of `ingredients`, not copies; they are used again when the record
  // is cleaned, so that list must stay unchanged throughout.
  std::set<std::string_view> seen;
  for (const std::string& id : ingredients) {
    // Without this, one stone named twice would add its points and weight twice while only one is
    // used up.
    if (!seen.insert(id).second) return refuse("ingredient " + id + " named twice");
    EquipmentPtr e = FindIngredientIn(record->ingredients, id);
    if (!e) return refuse("ingredient " + id + " is not the player's");
    if (e->state != EquipmentState::Ingredient || e->isLock || e->equipmentType != EquipmentType::Ingredient)
      return refuse("ingredient " + id + " is locked, in a trade or not an ingredient");
    used.push_back(std::move(e));
  }

  int32_t cost = 0;
  if (!TryGetMergeCost(used, cost)) return refuse("cost out of range");
  if (record->gold < cost)
    return refuse("cost " + std::to_string(cost) + " gold, holds " + std::to_string(record->gold));

  float points = 0;
  // The result can be ignored: `used` holds at least two entries by now and none is null, the only
  // two cases that fail.
  TryGetMergeIngredientPoints(used, points);
  ItemWeights weights;
  for (const EquipmentPtr& e : used) {
    // Ingredients of one kind pool their weight. Two level 0 Rares of item 7 and a level 0 Epic of
    // item 9 give 10 and 25, so item 7 is drawn 10 times in 35.
    auto it = std::find_if(weights.begin(), weights.end(), [&](const auto& w) { return w.first == e->itemId; });
    if (it == weights.end()) it = weights.insert(weights.end(), {e->itemId, 0.0f});
    it->second += CalculateStoneWeight(*e);
  }
  const int32_t itemId = SelectItemByWeight(weights, platform::Random::Generator());
  const BM::IDataHolder* cards = platform::Service<BM::IDataHolder>::Get();
  const auto card = cards ? cards->GetCard(itemId) : nullptr;
  // The drawn kind must have an ingredient card. This is tested before any gold moves, so a
  // missing card costs the player nothing.
  if (!card || card->equipmentType != EquipmentType::Ingredient)
    return refuse("no ingredient card " + std::to_string(itemId));
  // The rarity comes from the points of the whole set, not from the stone whose kind was drawn.
  auto merged =
      std::make_shared<BM::Equipment>(itemId, GetMergeIngredientRarity(points), false, &platform::Random::Generator());
  merged->level = 0;
  merged->state = EquipmentState::Ingredient;

  // Everything is checked: the change is made whole. The hub takes the gold, so the player's
  // replicated balance follows.
  if (cost > 0) {
    // Read before the hub call, because the check after it expects that call to change this same
    // record. Anything but an exact drop by `cost` stops the merge before a stone is removed.
    const int32_t held = record->gold;
    hub->AddCurrencyData(userName, BM::CurrencyData(-cost, BM::CurrencyID::Gold), false, false);
    if (record->gold != held - cost) return refuse("the hub did not take the cost");
  }
  // The replicated container, where there is one, takes the change first: it writes what it holds
  // back into the record. The record then holds the merge once, whatever the container held.
  if (ICharacterItems* items = player.GetItemContainer(ItemContainerKind::Ingredient)) {
    for (const std::string& id : ingredients)
      if (items->FindEquipment(id)) items->RemoveEquipment(id);
    if (!items->FindEquipment(merged->id.str())) items->AddEquipment(merged);
  }
  auto& held = record->ingredients;
  // Removal goes by id, so it works whether or not the container has already written its list
  // back. The ids live in the request's strings, so erasing stones does not disturb them.
  held.erase(std::remove_if(held.begin(), held.end(),
                            [&](const EquipmentPtr& e) { return e && seen.count(std::string_view(e->id.str())); }),
             held.end());
  if (std::none_of(held.begin(), held.end(), [&](const EquipmentPtr& e) { return e && e->id == merged->id; }))
    held.push_back(merged);
  record->mergeNumber = IncrementedMergeCount(record->mergeNumber);
  record->totalMergeNumber = IncrementedMergeCount(record->totalMergeNumber);
  // Comes after both counters are raised, so the player object is given the new numbers; saving
  // follows once the record holds every change.
  player.SetMergeNumber(*record);
  hub->SaveCharacterData(*record);
  player.Log(BM::LogAction::MergeIngredient,
             "Merge " + std::to_string(ingredients.size()) + " ingredients into " + merged->id.str() + " for " +
                 std::to_string(cost) + " gold",
             std::to_string(itemId), std::to_string(static_cast<int32_t>(merged->rareType)));
  return merged;
}

void MergeIngredientRules::CmdMergeIngredient(PlayerBehavior& player, platform::List<platform::Str> ingredients,
                                              int32_t apiToken) {
  // The account comes from the token, never from a name in the request; an empty name means no
  // account, and the merge is not tried.
  const std::string name = player.ServerAccountFor(apiToken, "CmdMergeIngredient");
  if (name.empty()) return SendMergeResult(player, false, "");
  std::vector<std::string> ids(ingredients.begin(), ingredients.end());
  const EquipmentPtr merged = LogicMergeIngredients(player, name, ids);
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!merged || !hub) return SendMergeResult(player, false, "");
  // The callback may run after the player object is gone, so it holds a reference it can test and
  // its own copy of the id. If storing fails, the client is told the merge failed, with an empty
  // id.
  hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), id = merged->id.str()](bool stored) {
    if (PlayerBehavior* owner = ref.get()) SendMergeResult(*owner, stored, stored ? id : std::string());
  });
}
