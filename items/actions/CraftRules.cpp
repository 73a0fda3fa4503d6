/*
 * Works out what a craft can give: the success chance, the usable output cards of each tier, the
 * tier a roll lands on and the scales of that tier. The functions keep no state; card lookups go
 * through the registered IDataHolder. HasTier only asks whether a tier lists any ids, while the
 * valid-output queries also look each listed card up, so a tier can pass the first test and fail
 * the second.
 */
#include "items/actions/CraftRules.h"

#include "characters/ports/ICharacterItems.h"
#include "data/ports/IDataHolder.h"
#include "data/records/ItemPrices.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::RareType;

namespace {

// Null when no card holder is registered or it returns no card; the callers drop such an id.
std::shared_ptr<BM::Card> CraftOutputCard(int32_t id) {
  const BM::IDataHolder* cards = platform::Service<BM::IDataHolder>::Get();
  return cards ? cards->GetCard(id) : nullptr;
}

bool IsEpicOrBetter(RareType r) { return r == RareType::Epic || r == RareType::Legendary; }

// The first of `tiers` the card has; 0 for none.
int32_t HighestTierOf(const BM::Card* card, std::initializer_list<int32_t> tiers) {
  // The order of the list is the preference, so callers write it from high to low.
  for (int32_t t : tiers)
    if (CraftRules::HasTier(card, t)) return t;
  return 0;
}

}  // namespace

float CraftRules::GetCraftChance(const std::vector<std::string>& ingredients, const Equipment& equipment,
                                 const ICharacterItems* held) {
  float chance = static_cast<float>(BM::ItemPrices::GetCraftChance(equipment));
  for (const std::string& id : ingredients) {
    const auto ingredient = held ? held->FindEquipment(id) : nullptr;
    // One missing ingredient voids the whole chance, whatever was added before it.
    if (!ingredient) return 0;
    chance += ingredient->GetStat(BM::StatType::CraftChance);
  }
  // The sum is not clamped, so strong ingredients can take it past 100.
  return chance;
}

bool CraftRules::HasTier(const Card* card, int32_t tier) {
  if (!card || !card->HasCraftOutputTiers()) return false;
  for (const auto& t : card->craftOutputTiers)
    if (t && static_cast<int32_t>(t->tier) == tier && !t->cardIds.empty()) return true;
  return false;
}

std::vector<int32_t> CraftRules::GetValidCraftOutputIds(const Card* card, int32_t tier) {
  std::vector<int32_t> out;
  if (!card || !card->HasCraftOutputTiers()) return out;
  for (int32_t id : card->GetCardIdsByTier(static_cast<CraftTier>(tier))) {
    const auto output = CraftOutputCard(id);
    // An output must be of the card's own equipment type, so an id that leads to no card or to
    // another type drops out.
    if (output && output->id == id && output->equipmentType == card->equipmentType) out.push_back(id);
  }
  return out;
}

bool CraftRules::HasValidCraftOutputTier(const Card* card, int32_t tier) {
  return !GetValidCraftOutputIds(card, tier).empty();
}

int32_t CraftRules::GetHighestValidCraftOutputTier(const Card* card, int32_t maximumTier) {
  // Walks down from the maximum, so the first hit is the highest; a maximum below 1 skips the loop
  // and gives 0.
  for (int32_t t = maximumTier; t >= 1; --t)
    if (HasValidCraftOutputTier(card, t)) return t;
  return 0;
}

std::vector<int32_t> CraftRules::GetValidBlueprintCraftOutputIds(const Card* card, int32_t tier) {
  std::vector<int32_t> out;
  if (!card || card->equipmentType != EquipmentType::Blueprint || !card->HasCraftOutputTiers()) return out;
  for (int32_t id : card->GetCardIdsByTier(static_cast<CraftTier>(tier))) {
    const auto output = CraftOutputCard(id);
    // A blueprint makes something other than a blueprint, so the type test is the reverse of the
    // one in GetValidCraftOutputIds, and the output must also be available.
    if (output && output->id == id && output->isAvailable && output->equipmentType != EquipmentType::Blueprint)
      out.push_back(id);
  }
  return out;
}

int32_t CraftRules::GetHighestValidBlueprintCraftOutputTier(const Card* card, int32_t maximumTier) {
  for (int32_t t = maximumTier; t >= 1; --t)
    if (!GetValidBlueprintCraftOutputIds(card, t).empty()) return t;
  return 0;
}

int32_t CraftRules::DetermineTier(int32_t n, int32_t evolChance, RareType rareType, EquipmentType equipmentType,
                                  const Card* card, int32_t n1, const Draw& draw) {
  const int32_t e = evolChance;
  const int32_t r = static_cast<int32_t>(rareType);
  const auto has = [&](int32_t t) { return HasTier(card, t); };
  // Kept as a lambda so that the second roll is drawn only in a branch that uses it.
  const auto drawn = [&] { return n1 != -1 ? n1 : (draw ? draw() : 0); };
  const bool legendary = rareType == RareType::Legendary;

  switch (equipmentType) {
    case EquipmentType::Horse:
      // With e = 40 the limit is 998 - 10 = 988, so rolls 989 to 999 get here. A second roll of
      // 950 to 999 then gives tier 5, provided that tier has a valid output; otherwise it stays 4.
      if (n > 998 - e / 4 && has(4)) {
        if (!HasValidCraftOutputTier(card, 5)) return 4;
        const int32_t d = drawn();
        return d >= 950 && d <= 999 ? 5 : 4;
      }
      if (n > 992 - e / 3 - r && has(3)) return 3;
      if (n > 940 - e / 2 - 5 * r && has(2)) return 2;
      if (n > 810 - e - 10 * r && has(1)) return 1;
      return 0;
    case EquipmentType::Pet:
      if (legendary && n > 996 - e / 3) {
        const int32_t d = drawn();
        // The second roll only sets where the search starts; a card without that tier falls to its
        // next lower one.
        if (d >= 991) return HighestTierOf(card, {5, 4, 3, 2, 1});
        if (d >= 901 && d <= 990) return HighestTierOf(card, {4, 3, 2, 1});
        return HighestTierOf(card, {3, 2, 1});
      }
      if (legendary && n > 950 - e / 2) return HighestTierOf(card, {2, 1});
      if (IsEpicOrBetter(rareType) && n > 700 - e) return has(1) ? 1 : 0;
      return 0;
    default: break;
  }
  // Skins are settled before the other types, so a skin card never reaches the cases below.
  if (card && card->IsSkin(false)) return legendary && n > 800 - e && has(1) ? 1 : 0;
  switch (equipmentType) {
    case EquipmentType::Blueprint:
      if (IsEpicOrBetter(rareType)) {
        if (n > 900 - e / 2 && has(3)) return 3;
        if (n > 800 - e / 3 && has(2)) return 2;
      }
      return has(1) ? 1 : 0;
    case EquipmentType::Artifact: return legendary && n > 950 - e && has(1) ? 1 : 0;
    case EquipmentType::Item:
      // Here a low roll gives a low tier. With e = 40 the limits are 420, 760, 930, 967 and 985,
      // so 500 gives tier 2 and 990 tier 6. A tier the card lacks passes the roll on to the next
      // higher one.
      if (n < 500 - 2 * e && has(1)) return 1;
      if (n < 800 - e && has(2)) return 2;
      if (n < 950 - e / 2 && has(3)) return 3;
      if (n < 980 - e / 3 && has(4)) return 4;
      if (n < 995 - e / 4 && has(5)) return 5;
      if (has(6)) return 6;
      // Reached when the card has no tier from the rolled one upward; it then gets its highest.
      return HighestTierOf(card, {6, 5, 4, 3, 2, 1});
    default:
      if (!IsEpicOrBetter(rareType)) return 0;
      if (n > 900 - e / 2 && has(3)) return 3;
      if (n > 800 - e / 3 && has(2)) return 2;
      if (n > 600 - e && has(1)) return 1;
      return 0;
  }
}

CraftRules::Scales CraftRules::GetScaleForTier(int32_t tier, RareType rareType, EquipmentType equipmentType,
                                               const Card* card) {
  if (tier == 0) return {};
  // A float, so these divisions keep their fraction: c = 4 gives a tier 1 horse the scale 1 + 4/20
  // = 1.2.
  const float c = static_cast<float>(static_cast<int32_t>(rareType)) + 1.0f;
  const auto pick = [&](std::initializer_list<Scales> perTier) -> Scales {
    if (tier < 1 || tier > static_cast<int32_t>(perTier.size())) return {};
    return *(perTier.begin() + (tier - 1));
  };
  if (equipmentType == EquipmentType::Horse)
    return pick({{1 + c / 20, 1}, {1 + c / 12, 1}, {1 + c / 6, 1}, {1 + c / 6, 1 + c / 20}, {1 + c / 5, 1 + c / 18}});
  if (equipmentType == EquipmentType::Pet)
    return pick({{1.25f, 1.0f}, {1.5f, 1.0f}, {1.5f, 1.2f}, {1.5f, 1.5f}, {2, 2}});
  if (card && card->IsSkin(false)) return pick({{1, 2}});
  if (equipmentType == EquipmentType::Artifact) return {};
  if (equipmentType == EquipmentType::Item) {
    // An unknown tier of an item takes the tier 1 scales, where pick would give 1 and 1.
    if (tier < 1 || tier > 6) return {1, 0.15f};
    return pick({{1, 0.15f}, {1, 0.2f}, {1, 0.25f}, {1, 0.3f}, {1, 0.4f}, {1, 0.5f}});
  }
  if (IsEpicOrBetter(rareType)) return pick({{1 + c / 20, 1}, {1 + c / 12, 1}, {1 + c / 6, 1}});
  return {};
}
