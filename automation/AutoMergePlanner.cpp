/*
 * Turns the player's merge settings into a rule table and chooses ingredients by it, without
 * sending anything. BuildRules fills the table, and RuleKeyOf gives an ingredient the same form of
 * key, so its rule is found by one lookup. FindCombination groups what Candidates lets through and
 * grows a merge until its points reach a target rarity. The functions share no state, and the
 * lists they return hold the caller's own pointers, so the equipment must outlive them.
 */
#include "automation/AutoMergePlanner.h"

#include <algorithm>
#include <cmath>

#include "core/utils/Numeric.h"

namespace AutoMergePlanner {

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;

namespace {

int32_t MergeRarityRank(const Equipment* e) { return e ? static_cast<int32_t>(e->rareType) : 0; }

// Gives 0 both for an ingredient without a rule and for one already above its level, so the sorts
// see no negative gaps.
int32_t MissingLevels(const Equipment* e, const RuleTable& rules) {
  const auto rule = rules.find(RuleKeyOf(e));
  return rule == rules.end() ? 0 : std::max(0, rule->second.requiredLevel - LevelOf(e));
}

// A value that is not finite counts as 0, which RequiredLevelFromSetting then turns into no level
// requirement.
int32_t SettingLevel(const ClientAutomationData& settings, AutoType kind, int32_t itemId, RareType rarity) {
  const float value = settings.GetValue(kind, itemId, rarity);
  return std::isfinite(value) ? KDR::Numeric::RoundToInt(value) : 0;
}

}  // namespace

// Clamps to 1..11 before subtracting, so a setting of 0 gives 0, 5 gives 4 and 20 gives 10.
int32_t RequiredLevelFromSetting(int32_t settingLevel) { return std::min(std::max(settingLevel, 1), 11) - 1; }

RuleTable BuildRules(const ClientAutomationData& settings) {
  RuleTable rules;
  for (const ClientAutomationElement& e : settings.elements()) {
    if (!(e.GetValue() > 0)) continue;
    if (e.GetAutoType() == AutoType::AutoMergeAllowedIngredient && e.GetItemId() >= 1) {
      const int32_t level =
          SettingLevel(settings, AutoType::AutoMergeAllowedIngredientLevel, e.GetItemId(), e.GetRareType());
      // A later element for the same card and rarity replaces the earlier rule.
      rules[{e.GetItemId(), static_cast<int32_t>(e.GetRareType())}] = {e.GetItemId(), e.GetRareType(),
                                                                       RequiredLevelFromSetting(level), false};
    } else if (e.GetAutoType() == AutoType::AutoMergeAllowedEventItem &&
               e.GetItemId() == AutoMergeEventItemWildcardId) {
      const int32_t level = SettingLevel(settings, AutoType::AutoMergeAllowedEventItemLevel,
                                         AutoMergeEventItemWildcardId, e.GetRareType());
      rules[{AutoMergeEventItemWildcardId, static_cast<int32_t>(e.GetRareType())}] = {
          AutoMergeEventItemWildcardId, e.GetRareType(), RequiredLevelFromSetting(level), true};
    }
  }
  return rules;
}

// A null ingredient gets card -1, which matches no rule because BuildRules stores ids from 1 up
// and the event wildcard 0. Event items give up their own id for that wildcard, so one rule per
// rarity covers them all.
RuleKey RuleKeyOf(const Equipment* e) {
  if (!e) return {-1, static_cast<int32_t>(RareType::Common)};
  const int32_t card = e->equipmentType == BM::EquipmentType::EventItem ? AutoMergeEventItemWildcardId : e->itemId;
  return {card, static_cast<int32_t>(e->rareType)};
}

int32_t LevelOf(const Equipment* e) { return e ? std::max(e->level, 0) : 0; }

// Rank 1 at level 4 gives 4 x 0.1 x 2 + 3 = 3.8 points, so two of them make 7.6.
float Contribution(const Equipment* e) {
  if (!e) return 0;
  const auto rarity = static_cast<float>(MergeRarityRank(e));
  return static_cast<float>(LevelOf(e)) * 0.1f * (rarity + 1) + (2 * rarity + 1);
}

float Points(const Ingredients& ingredients) {
  float sum = 0;
  for (const Equipment* e : ingredients) sum += Contribution(e);
  return sum;
}

// Tested from the highest threshold down, each bound inclusive: 7.6 points give Rare, exactly 18
// gives Epic.
RareType GuaranteedOutputRarity(float points) {
  if (points >= 35) return RareType::Legendary;
  if (points >= 18) return RareType::Epic;
  if (points >= 6) return RareType::Rare;
  return RareType::Common;
}

Ingredients Candidates(const Ingredients& ingredients, const RuleTable& rules) {
  Ingredients out;
  for (const Equipment* e : ingredients) {
    if (!e || e->isLock) continue;
    // The key includes the rarity, so a rule for a card at one rarity does not admit it at
    // another.
    const auto rule = rules.find(RuleKeyOf(e));
    if (rule != rules.end() && LevelOf(e) >= rule->second.requiredLevel) out.push_back(e);
  }
  return out;
}

std::optional<Ingredients> FindCombination(const Ingredients& ingredients, const RuleTable& rules, bool mixIngredient,
                                           bool mixRarity,
                                           const std::function<int32_t(const Equipment&)>& sellCurrency) {
  const Ingredients candidates = Candidates(ingredients, rules);
  if (candidates.size() < 2) return std::nullopt;

  // Groups of what may be merged together, in order of first appearance.
  std::vector<std::pair<RuleKey, Ingredients>> byKind;
  for (const Equipment* e : candidates) {
    int32_t currency = sellCurrency ? sellCurrency(*e) : 0;
    if (currency == 0) currency = static_cast<int32_t>(BM::CurrencyID::Gold);
    const RuleKey key = mixIngredient ? RuleKey{0, 0} : RuleKey{currency, RuleKeyOf(e).first};
    auto it = std::find_if(byKind.begin(), byKind.end(), [&](const auto& g) { return g.first == key; });
    if (it == byKind.end()) it = byKind.insert(byKind.end(), {key, {}});
    it->second.push_back(e);
  }
  std::vector<Ingredients> groups;
  for (auto& [key, members] : byKind) {
    if (mixRarity) {
      std::stable_sort(members.begin(), members.end(), [](const Equipment* a, const Equipment* b) {
        if (Contribution(a) != Contribution(b)) return Contribution(a) > Contribution(b);
        if (a->rareType != b->rareType) return a->rareType > b->rareType;
        return LevelOf(a) > LevelOf(b);
      });
      groups.push_back(members);
      continue;
    }
    std::vector<Ingredients> byRarity;
    std::vector<RareType> order;
    for (const Equipment* e : members) {
      auto at = std::find(order.begin(), order.end(), e->rareType);
      if (at == order.end()) {
        order.push_back(e->rareType);
        byRarity.emplace_back();
        // push_back may have moved the storage, so the iterator is taken anew before it serves as
        // an index into byRarity, which grows in step with order.
        at = order.end() - 1;
      }
      byRarity[static_cast<std::size_t>(at - order.begin())].push_back(e);
    }
    for (Ingredients& part : byRarity) {
      std::stable_sort(part.begin(), part.end(), [](const Equipment* a, const Equipment* b) {
        if (Contribution(a) != Contribution(b)) return Contribution(a) > Contribution(b);
        return LevelOf(a) > LevelOf(b);
      });
      groups.push_back(std::move(part));
    }
  }
  std::erase_if(groups, [](const Ingredients& g) { return g.size() < 2; });

  for (const RareType target : {RareType::Rare, RareType::Epic, RareType::Legendary}) {
    for (const Ingredients& group : groups) {
      Ingredients below;
      // Ingredients already at the target rarity are left out, as merging them would gain nothing.
      for (const Equipment* e : group)
        if (e->rareType < target) below.push_back(e);
      std::stable_sort(below.begin(), below.end(), [&](const Equipment* a, const Equipment* b) {
        if (Contribution(a) != Contribution(b)) return Contribution(a) > Contribution(b);
        if (MissingLevels(a, rules) != MissingLevels(b, rules))
          return MissingLevels(a, rules) < MissingLevels(b, rules);
        return LevelOf(a) > LevelOf(b);
      });
      // Takes the n strongest and stops at the first size that lands on the target. Four rank 0
      // ingredients at level 9 give 1.9 points each: 3.8 and 5.7 fall short of Rare, 7.6 reaches
      // it, so four are returned. A size that jumps past the target is refused and the search goes
      // on.
      for (std::size_t n = 2; n <= 8 && n <= below.size(); ++n) {
        Ingredients combo(below.begin(), below.begin() + static_cast<std::ptrdiff_t>(n));
        if (GuaranteedOutputRarity(Points(combo)) == target) return combo;
      }
    }
  }
  return std::nullopt;
}

Ingredients IngredientsToUpgrade(const Ingredients& ingredients, const RuleTable& rules,
                                 const std::function<bool(const Equipment&)>& isPending) {
  Ingredients out;
  if (rules.empty()) return out;
  for (const Equipment* e : ingredients) {
    if (!e || e->isLock) continue;
    const auto rule = rules.find(RuleKeyOf(e));
    if (rule == rules.end() || LevelOf(e) >= rule->second.requiredLevel) continue;
    if (isPending && isPending(*e)) continue;
    out.push_back(e);
  }
  std::stable_sort(out.begin(), out.end(), [&](const Equipment* a, const Equipment* b) {
    if (a->rareType != b->rareType) return a->rareType < b->rareType;
    if (MissingLevels(a, rules) != MissingLevels(b, rules)) return MissingLevels(a, rules) < MissingLevels(b, rules);
    return LevelOf(a) > LevelOf(b);
  });
  // Cut after the sort, so the entries dropped are the last in upgrade order.
  if (out.size() > MaxUpgradeRequestsPerPass) out.resize(MaxUpgradeRequestsPerPass);
  return out;
}

std::vector<CurrencyData> SumByCurrency(const std::vector<CurrencyData>& prices) {
  std::vector<CurrencyData> sums;
  for (const CurrencyData& price : prices) {
    if (price.value <= 0) continue;
    auto it =
        std::find_if(sums.begin(), sums.end(), [&](const CurrencyData& s) { return s.currencyId == price.currencyId; });
    // The first price of a currency sets its place in the result; later ones are added in 64 bits
    // and stop at INT32_MAX rather than overflow. Gold 30, diamonds 5, gold 20 gives gold 50,
    // diamonds 5.
    if (it == sums.end())
      sums.push_back(price);
    else
      it->value = static_cast<int32_t>(std::min<int64_t>(int64_t{it->value} + price.value, INT32_MAX));
  }
  return sums;
}

CurrencyData DiscountedUpgradeCost(CurrencyData cost, float vipUpgradeBonus) {
  // A bonus that is not finite means no discount, and the clamp keeps the bonus from raising the
  // price or turning it negative. 150 at 0.25 gives 112.5, cut to 112.
  const float bonus = std::isfinite(vipUpgradeBonus) ? std::clamp(vipUpgradeBonus, 0.0f, 1.0f) : 0.0f;
  cost.value = static_cast<int32_t>(static_cast<double>(cost.value) * (1.0 - static_cast<double>(bonus)));
  return cost;
}

}  // namespace AutoMergePlanner
