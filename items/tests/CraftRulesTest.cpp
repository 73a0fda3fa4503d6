// The craft rules: the chance a set of ingredients gives, the tier of a craft output by its rolls
// and the scales of a tier, and which craft outputs count as valid.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "characters/testing/NullCharacterItems.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "items/actions/CraftRules.h"

namespace craft_rules_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::RareType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// Ingredients held by id.
class HeldIngredients : public NullCharacterItems {
 public:
  // Lets a rule that asks for the kind of the container it was given take this one for an
  // ingredient container.
  ItemContainerKind ContainerKind() const override { return ItemContainerKind::Ingredient; }
  // Returns a copy of the list, but the entries are shared pointers to the same items.
  std::vector<EquipmentPtr> GetEquipments() const override { return items; }
  std::vector<EquipmentPtr> items;
};

// The chance an ingredient adds is carried by one CraftChance stat. Rarity and level stay at their
// defaults, so the sums in the chance test come from that stat.
EquipmentPtr Ingredient(const std::string& id, float craftChance) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  e->equipmentType = EquipmentType::Ingredient;
  auto stat = std::make_shared<BM::StatValue>();
  stat->statType = BM::StatType::CraftChance;
  stat->value = craftChance;
  e->stats.push_back(stat);
  return e;
}

// Builds cards with tiered outputs in the catalog `cards` that the base fixture provides. The
// rules find an output's type and availability through the output's own card, so the outputs have
// to be in the catalog as well.
class CraftRulesTest : public records_test::RecordServicesTest {
 protected:
  // A card of that type with output lists per tier; each output is a registered card of `outputType`.
  std::shared_ptr<BM::Card> Tiered(int32_t id, EquipmentType type, const std::map<int32_t, std::vector<int32_t>>& tiers,
                                   EquipmentType outputType) {
    auto card = std::make_shared<BM::Card>();
    card->id = id;
    card->equipmentType = type;
    for (const auto& [tier, ids] : tiers) {
      // The tier number is cast without a check, so the tests may use any tier. The map hands the
      // tiers over in ascending order.
      auto entry = std::make_shared<BM::CraftOutputTier>(static_cast<BM::CraftTier>(tier));
      for (int32_t output : ids) {
        entry->cardIds.push_back(output);
        // Only the id and the type are set. A test that needs an output to be missing, unavailable
        // or of another type changes the catalog after this call.
        auto made = std::make_shared<BM::Card>();
        made->id = output;
        made->equipmentType = outputType;
        cards->Add(made);
      }
      card->craftOutputTiers.push_back(entry);
    }
    // The catalog and the caller share this object, so a later change through either one is seen
    // by both.
    cards->Add(card);
    return card;
  }
};

TEST_F(CraftRulesTest, TheChanceIsTheItemsOwnPlusEachIngredientsAndZeroForOneNotHeld) {
  BM::Equipment rare;
  rare.rareType = RareType::Rare;
  rare.level = 10;
  HeldIngredients held;
  held.items = {Ingredient("a", 2.5f), Ingredient("b", 2.5f)};
  // The item alone, Rare at level 10, gives 80. The two ingredients of the next line add 2.5 each
  // and make it 85.
  EXPECT_FLOAT_EQ(CraftRules::GetCraftChance({}, rare, &held), 80);
  EXPECT_FLOAT_EQ(CraftRules::GetCraftChance({"a", "b"}, rare, &held), 85);
  // One id that is not held voids the whole craft: the answer is 0, not the 82.5 that the item and
  // ingredient "a" would give.
  EXPECT_FLOAT_EQ(CraftRules::GetCraftChance({"a", "someone-elses"}, rare, &held), 0);
  // Without a container no ingredient can be found, which ends in the same 0.
  EXPECT_FLOAT_EQ(CraftRules::GetCraftChance({"a"}, rare, nullptr), 0);
}

TEST_F(CraftRulesTest, TheTierFollowsTheRollsOfEachGroup) {
  // The cards differ in the tiers they offer, because the result depends on the card as well as on
  // the rolls. This one has tiers 4 and 5, the pet's stops at 3, and horseTierThree has tier 3
  // alone.
  const auto horse = Tiered(100, EquipmentType::Horse, {{4, {101}}, {5, {102}}}, EquipmentType::Horse);
  const auto pet = Tiered(110, EquipmentType::Pet, {{1, {111}}, {2, {112}}, {3, {113}}}, EquipmentType::Pet);
  const auto item = Tiered(120, EquipmentType::Item, {{1, {121}}, {2, {122}}}, EquipmentType::Item);
  const auto blueprint = Tiered(130, EquipmentType::Blueprint, {{1, {131}}}, EquipmentType::Weapons);
  const auto horseTierThree = Tiered(140, EquipmentType::Horse, {{3, {141}}}, EquipmentType::Horse);
  // Here n is the first roll, n1 the second, and a third of e lowers the threshold that n is
  // compared with. The card is a raw pointer; the shared pointers above keep it alive until the
  // test ends.
  struct Case {
    const char* name;
    int32_t n, e;
    RareType rarity;
    EquipmentType type;
    const BM::Card* card;
    int32_t n1, tier;
  };
  // The second roll has an upper edge: 950 gives tier 5, while 949 and 1000 both give 4. With e at
  // 300 the shift is 100, enough to bring a threshold below zero, so even a first roll of 0
  // reaches tier 2. A missing card gives 0 whatever the rolls are.
  const Case cases[] = {
      {"legendary horse, second roll 950", 999, 0, RareType::Legendary, EquipmentType::Horse, horse.get(), 950, 5},
      {"legendary horse, second roll 949", 999, 0, RareType::Legendary, EquipmentType::Horse, horse.get(), 949, 4},
      {"legendary horse, second roll 1000", 999, 0, RareType::Legendary, EquipmentType::Horse, horse.get(), 1000, 4},
      {"legendary pet, tiers 1 to 3 only", 997, 0, RareType::Legendary, EquipmentType::Pet, pet.get(), 991, 3},
      {"epic item whose first threshold is negative", 0, 300, RareType::Epic, EquipmentType::Item, item.get(), -1, 2},
      {"common blueprint, low roll", 0, 0, RareType::Common, EquipmentType::Blueprint, blueprint.get(), -1, 1},
      {"common blueprint, high roll", 999, 0, RareType::Common, EquipmentType::Blueprint, blueprint.get(), -1, 1},
      // e / 3 of -7 is -2 (toward zero): the threshold is 994, not 995.
      {"negative bonus truncates toward zero", 995, -7, RareType::Common, EquipmentType::Horse, horseTierThree.get(),
       -1, 3},
      {"just below it", 994, -7, RareType::Common, EquipmentType::Horse, horseTierThree.get(), -1, 0},
      {"no card", 999, 0, RareType::Legendary, EquipmentType::Horse, nullptr, 999, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CraftRules::DetermineTier(c.n, c.e, c.rarity, c.type, c.card, c.n1), c.tier) << c.name;
}

TEST_F(CraftRulesTest, TheScalesOfATierFollowTheGroupTable) {
  // The expected pair holds the scale of the item and, apart from it, the scale of its stats; a
  // tier can change one and leave the other at 1.
  struct Case {
    int32_t tier;
    RareType rarity;
    EquipmentType type;
    CraftRules::Scales scales;
  };
  // Rarity matters within a tier: tier 2 weapons expect 1.25 when Epic and 1 when Rare. Tiers 0
  // and -1 leave both scales at 1. For Item the stat scale is 0.15 at tier 1 and still 0.15 at
  // tier 9.
  const Case cases[] = {
      {4, RareType::Epic, EquipmentType::Horse, {1.5f, 1.15f}}, {6, RareType::Common, EquipmentType::Pet, {1, 1}},
      {1, RareType::Common, EquipmentType::Item, {1, 0.15f}},   {9, RareType::Common, EquipmentType::Item, {1, 0.15f}},
      {0, RareType::Legendary, EquipmentType::Pet, {1, 1}},     {2, RareType::Epic, EquipmentType::Weapons, {1.25f, 1}},
      {2, RareType::Rare, EquipmentType::Weapons, {1, 1}},      {-1, RareType::Epic, EquipmentType::Horse, {1, 1}},
  };
  for (const Case& c : cases) {
    // The card argument is null, so these scales follow from tier, rarity and type alone.
    const auto got = CraftRules::GetScaleForTier(c.tier, c.rarity, c.type, nullptr);
    // The rows have no names, so the message carries the tier and the type to tell which one
    // failed.
    EXPECT_FLOAT_EQ(got.scale, c.scales.scale) << "tier " << c.tier << " type " << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(got.statScale, c.scales.statScale) << "tier " << c.tier << " type " << static_cast<int>(c.type);
  }
}

TEST_F(CraftRulesTest, OnlyOutputsOfTheCardsOwnTypeOrAvailableNonBlueprintsAreValid) {
  const auto sword = Tiered(200, EquipmentType::Weapons, {{1, {201}}, {2, {999}}}, EquipmentType::Weapons);
  // Tiered has just registered 999 along with the other outputs, so its entry must be overwritten
  // here.
  cards->Set(999, nullptr);  // tier 2 names a card that does not exist
  // A weapon card whose output is a registered helmet: the output exists, and the difference in
  // type is what rules it out.
  const auto mixed = Tiered(210, EquipmentType::Weapons, {{1, {211}}}, EquipmentType::Helmet);
  EXPECT_EQ(CraftRules::GetValidCraftOutputIds(sword.get(), 1), (std::vector<int32_t>{201}));
  EXPECT_TRUE(CraftRules::GetValidCraftOutputIds(sword.get(), 2).empty());
  EXPECT_TRUE(CraftRules::GetValidCraftOutputIds(mixed.get(), 1).empty()) << "another type";
  // The search starts at tier 6 and goes down to the first tier with a valid output. Tier 2 has
  // none, so the answer is 1.
  EXPECT_EQ(CraftRules::GetHighestValidCraftOutputTier(sword.get(), 6), 1);
  // With a limit of 0 even the valid tier 1 is out of reach, and 0 stands for no tier.
  EXPECT_EQ(CraftRules::GetHighestValidCraftOutputTier(sword.get(), 0), 0);
  EXPECT_EQ(CraftRules::GetHighestValidCraftOutputTier(nullptr, 0), 0);

  const auto blueprint =
      Tiered(220, EquipmentType::Blueprint, {{1, {221}}, {2, {222}}, {3, {223}}}, EquipmentType::Weapons);
  // Changes the registered card itself, after Tiered created it. Card 221 stays as it was made and
  // is valid, so a card counts as available unless marked otherwise.
  cards->GetCard(222)->isAvailable = false;
  cards->GetCard(223)->equipmentType = EquipmentType::Blueprint;
  EXPECT_EQ(CraftRules::GetValidBlueprintCraftOutputIds(blueprint.get(), 1), (std::vector<int32_t>{221}));
  EXPECT_TRUE(CraftRules::GetValidBlueprintCraftOutputIds(blueprint.get(), 2).empty()) << "unavailable";
  EXPECT_TRUE(CraftRules::GetValidBlueprintCraftOutputIds(blueprint.get(), 3).empty()) << "a blueprint";
  // Tiers 3 and 2 have one output each, and both were made invalid above, so the answer falls to
  // tier 1.
  EXPECT_EQ(CraftRules::GetHighestValidBlueprintCraftOutputTier(blueprint.get(), 6), 1);
  // The same card and tier gave 201 under the other rule; here the card's own type decides before
  // its outputs count.
  EXPECT_TRUE(CraftRules::GetValidBlueprintCraftOutputIds(sword.get(), 1).empty()) << "not a blueprint";
}

}  // namespace craft_rules_test
