// Auto-merge's decisions: points and the rarity they guarantee, the rules the settings give, the
// combinations it asks for and the ingredients it raises first, and prices kept in their currency.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/AutoMergePlanner.h"

namespace auto_merge_planner_test {

namespace BM = KDR::DataModels::BaseModels;
namespace AMP = AutoMergePlanner;
using BM::AutoType;
using BM::RareType;

// Two different ids let the tests tell mixing kinds of stone apart from mixing rarities.
constexpr int32_t kStone = 700;
constexpr int32_t kOtherStone = 701;

// Owns the test items. The raw pointers it hands out stay valid as long as the bag lives, even
// when the vector grows, because only the shared pointers move.
class Bag {
 public:
  const BM::Equipment* Add(int32_t itemId, RareType rarity, int32_t level, bool locked = false) {
    auto e = std::make_shared<BM::Equipment>();
    // The running index gives each item its own id: i0, i1 and so on.
    e->id = platform::Str("i" + std::to_string(items_.size()));
    e->itemId = itemId;
    e->rareType = rarity;
    e->level = level;
    e->isLock = locked;
    e->equipmentType = BM::EquipmentType::Ingredient;
    items_.push_back(e);
    return e.get();
  }
  // Keeps the order of insertion, which the test of the hundred-item limit relies on when it takes
  // the last entry.
  AMP::Ingredients All() const {
    AMP::Ingredients out;
    for (const auto& e : items_) out.push_back(e.get());
    return out;
  }

 private:
  std::vector<std::shared_ptr<BM::Equipment>> items_;
};

// Every stone may be merged at any level.
AMP::RuleTable AllowAll(int32_t requiredLevel = 0) {
  // Two stones times three rarities give six rules. Legendary has none.
  AMP::RuleTable rules;
  for (int32_t card : {kStone, kOtherStone})
    for (RareType r : {RareType::Common, RareType::Rare, RareType::Epic})
      rules[{card, static_cast<int32_t>(r)}] = {card, r, requiredLevel, false};
  return rules;
}

// Both kinds of mixing are off unless a test asks for them, and the callback returns 1 for every
// item, so it cannot tell one item from another.
std::optional<AMP::Ingredients> Find(const Bag& bag, const AMP::RuleTable& rules, bool mixIngredient = false,
                                     bool mixRarity = false) {
  return AMP::FindCombination(bag.All(), rules, mixIngredient, mixRarity, [](const BM::Equipment&) { return 1; });
}

TEST(AutoMergePlanner, PointsAndTheRarityTheyGuarantee) {
  Bag bag;
  const BM::Equipment* common = bag.Add(kStone, RareType::Common, 0);
  const BM::Equipment* epic = bag.Add(kStone, RareType::Epic, 10);
  // A common at level 0 is worth 1 point, the unit in which the later tests count. A null item
  // counts 0 instead of failing.
  EXPECT_FLOAT_EQ(AMP::Contribution(common), 1);
  EXPECT_FLOAT_EQ(AMP::Contribution(epic), 8) << "10 x 0.1 x 3 + 5";
  EXPECT_FLOAT_EQ(AMP::Contribution(nullptr), 0);
  struct Case {
    float points;
    RareType rarity;
  };
  // The pairs 5.99 and 6, and 17.9 and 18, sit on either side of a limit, which shows that the
  // limit itself already guarantees the higher rarity.
  for (const Case c : {Case{5.99f, RareType::Common}, Case{6, RareType::Rare}, Case{17.9f, RareType::Rare},
                       Case{18, RareType::Epic}, Case{35, RareType::Legendary}})
    EXPECT_EQ(AMP::GuaranteedOutputRarity(c.points), c.rarity) << c.points;
}

TEST(AutoMergePlanner, CombinationsAreAskedForOnlyWhenSureOfTheNextRarity) {
  {
    Bag two;
    two.Add(kStone, RareType::Common, 0);
    two.Add(kStone, RareType::Common, 0);
    EXPECT_FALSE(Find(two, AllowAll())) << "2 points";
  }
  Bag six;
  // Six commons at 1 point each reach exactly the 6 points needed for Rare, so all six must be
  // used.
  for (int i = 0; i < 6; ++i) six.Add(kStone, RareType::Common, 0);
  const auto combo = Find(six, AllowAll());
  ASSERT_TRUE(combo);
  EXPECT_EQ(combo->size(), 6u);
  EXPECT_EQ(AMP::GuaranteedOutputRarity(AMP::Points(*combo)), RareType::Rare);

  struct Case {
    const char* what;
    bool mixIngredient, mixRarity;
    bool found;
  };
  // Three commons of each of two stones, or three commons and a rare of 3 points: 6 points only
  // when the groups are mixed.
  const Case cases[] = {
      {"kinds kept apart", false, false, false},
      {"kinds mixed", true, false, true},
  };
  // Each stone alone gives 3 points and both together 6, so the outcome depends on mixIngredient
  // alone.
  Bag split;
  for (int i = 0; i < 3; ++i) split.Add(kStone, RareType::Common, 0), split.Add(kOtherStone, RareType::Common, 0);
  for (const Case& c : cases)
    EXPECT_EQ(Find(split, AllowAll(), c.mixIngredient, c.mixRarity).has_value(), c.found) << c.what;
  // A rare is no part of a combination for Rare: three commons and a rare make nothing.
  Bag oneRare;
  // The points would suffice, 3 for the commons and 3 for the rare, and rarities may be mixed. The
  // missing result shows that an input already of the target rarity is not counted.
  for (int i = 0; i < 3; ++i) oneRare.Add(kStone, RareType::Common, 0);
  oneRare.Add(kStone, RareType::Rare, 0);
  EXPECT_FALSE(Find(oneRare, AllowAll(), false, true));
  // Five rares (15) and three commons (3) reach Epic only when rarities are mixed.
  Bag rarities;
  // Kept apart, the rares stop at 15 of the 18 points for Epic and the commons at 3 of the 6 for
  // Rare. Together they make exactly 18, which is why all eight items are expected.
  for (int i = 0; i < 5; ++i) rarities.Add(kStone, RareType::Rare, 0);
  for (int i = 0; i < 3; ++i) rarities.Add(kStone, RareType::Common, 0);
  EXPECT_FALSE(Find(rarities, AllowAll(), false, false)) << "rarities kept apart";
  const auto mixed = Find(rarities, AllowAll(), false, true);
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->size(), 8u);
  EXPECT_EQ(AMP::GuaranteedOutputRarity(AMP::Points(*mixed)), RareType::Epic);
}

TEST(AutoMergePlanner, LockedAndUnderLevelIngredientsStayOut) {
  Bag bag;
  // Only the first stone is locked, which leaves one point too few.
  for (int i = 0; i < 6; ++i) bag.Add(kStone, RareType::Common, 0, i == 0);
  EXPECT_FALSE(Find(bag, AllowAll())) << "five free commons make 5 points";
  for (const BM::Equipment* e : Find(bag, AllowAll(), true, true).value_or(AMP::Ingredients{})) {
    EXPECT_FALSE(e->isLock);
  }

  // Level setting 10 requires level 9: below it a stone is raised, not merged.
  EXPECT_EQ(AMP::RequiredLevelFromSetting(10), 9);
  // The required level is one below the setting, held between 0 and 10: settings 1 and 0 both give
  // 0, and 40 gives 10 instead of 39.
  EXPECT_EQ(AMP::RequiredLevelFromSetting(1), 0);
  EXPECT_EQ(AMP::RequiredLevelFromSetting(0), 0);
  EXPECT_EQ(AMP::RequiredLevelFromSetting(40), 10);
  Bag low;
  // Level 8 is just one short of the required 9, and the last of the six is locked, so five are
  // left to raise.
  for (int i = 0; i < 6; ++i) low.Add(kStone, RareType::Common, 8, i == 5);
  const AMP::RuleTable level9 = AllowAll(9);
  EXPECT_FALSE(Find(low, level9));
  // The empty last argument means that no item is reported as pending.
  const AMP::Ingredients raise = AMP::IngredientsToUpgrade(low.All(), level9, {});
  EXPECT_EQ(raise.size(), 5u) << "the locked one is never raised";
}

TEST(AutoMergePlanner, AtMostAHundredAreRaisedInAPassAndPendingOnesWait) {
  Bag bag;
  // One stone more than a pass may take, each at level 0 and so below the required 4.
  for (int i = 0; i < 101; ++i) bag.Add(kStone, RareType::Common, 0);
  const AMP::RuleTable rules = AllowAll(4);
  AMP::Ingredients first = AMP::IngredientsToUpgrade(bag.All(), rules, {});
  ASSERT_EQ(first.size(), 100u);
  // All returns a temporary list, but the pointer stays good because the bag owns the item.
  const BM::Equipment* last = bag.All().back();
  EXPECT_EQ(std::count(first.begin(), first.end(), last), 0) << "the 101st waits";
  // Reports the whole first pass as pending, matched by address. The second pass must then return
  // only the stone left over, so pending items neither come back nor use up the limit.
  const auto pending = [&](const BM::Equipment& e) { return std::find(first.begin(), first.end(), &e) != first.end(); };
  EXPECT_EQ(AMP::IngredientsToUpgrade(bag.All(), rules, pending), AMP::Ingredients{last});
}

TEST(AutoMergePlanner, RulesComeFromTheSwitchedOnElements) {
  ClientAutomationData settings;
  int32_t version = 0;
  // Every update carries a higher version number than the one before it.
  const auto set = [&](AutoType type, float value, int32_t item, RareType rarity) {
    settings.UpdateElement(BM::AutoSettingElement(type, value, item, rarity), ++version);
  };
  set(AutoType::AutoMergeAllowedIngredient, 1, kStone, RareType::Rare);
  set(AutoType::AutoMergeAllowedIngredientLevel, 10, kStone, RareType::Rare);
  set(AutoType::AutoMergeAllowedIngredient, 0, kOtherStone, RareType::Rare);  // off
  set(AutoType::AutoMergeAllowedIngredient, 1, 0, RareType::Rare);            // no card
  set(AutoType::AutoMergeAllowedEventItem, 1, 0, RareType::Common);
  set(AutoType::AutoMergeAllowedEventItemLevel, 4.5f, 0, RareType::Common);  // half to even: 4
  // Six elements leave two rules: a level element adds to the rule of its own card and rarity,
  // while the switched-off stone and the ingredient without a card give none.
  const AMP::RuleTable rules = AMP::BuildRules(settings);
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules.at({kStone, static_cast<int32_t>(RareType::Rare)}).requiredLevel, 9);
  // Card 0 is valid for an event item, though it ruled out the ingredient above.
  const AMP::AutoMergeAllowedRule& event = rules.at({0, static_cast<int32_t>(RareType::Common)});
  EXPECT_TRUE(event.isEventItem);
  // 4.5 rounds to 4 and the required level is one less, 3. Rounding halves up would give 5 and
  // then 4, so this check catches a changed rounding mode.
  EXPECT_EQ(event.requiredLevel, 3);
  // Every event item shares the event-item rule.
  BM::Equipment item;
  // The item id must not appear in the key: the expected card is 0, not 9001.
  item.itemId = 9001;
  item.equipmentType = BM::EquipmentType::EventItem;
  EXPECT_EQ(AMP::RuleKeyOf(&item), (AMP::RuleKey{0, 0}));
}

TEST(AutoMergePlanner, PricesStayInTheirCurrencyAndTheUpgradeBonusApplies) {
  // The two Gold amounts are added although Diamond stands between them, the zero Shard price
  // disappears, and Gold comes before Diamond in the result.
  const std::vector<BM::CurrencyData> sums = AMP::SumByCurrency({{100, BM::CurrencyID::Gold},
                                                                 {3, BM::CurrencyID::Diamond},
                                                                 {50, BM::CurrencyID::Gold},
                                                                 {0, BM::CurrencyID::Shard}});
  ASSERT_EQ(sums.size(), 2u);
  EXPECT_EQ(sums[0].value, 150);
  EXPECT_EQ(sums[0].GetCurrencyType(), BM::CurrencyID::Gold);
  EXPECT_EQ(sums[1].value, 3);
  EXPECT_EQ(sums[1].GetCurrencyType(), BM::CurrencyID::Diamond);
  EXPECT_EQ(AMP::DiscountedUpgradeCost({99, BM::CurrencyID::Gold}, 0.2f).value, 79) << "79.2 cut toward zero";
  // A bonus of 2 would turn the price into -99, so the result is held at 0.
  EXPECT_EQ(AMP::DiscountedUpgradeCost({99, BM::CurrencyID::Gold}, 2).value, 0);
  // A bonus that is not a number leaves the full price standing.
  EXPECT_EQ(AMP::DiscountedUpgradeCost({99, BM::CurrencyID::Gold}, std::nanf("")).value, 99);
}

}  // namespace auto_merge_planner_test
