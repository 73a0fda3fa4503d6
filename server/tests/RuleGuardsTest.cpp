// The rule guards of server commands: moderator edits, the return to the central land, building
// footprints, the paid jail release and the forge.
#include <gtest/gtest.h>

#include "data/records/GameDataConfig.h"
#include "data/rules/ForgeCraftRules.h"
#include "server/datahub/ServerRuleGuards.h"
#include "server/tests/ClanTestSupport.h"

namespace rule_guards_test {

using namespace clan_test;
using ET = BM::EquipmentType;
using ST = BM::StatType;

// Feeds small tables of inputs to the rule guards and compares each answer, checking out
// parameters after refusals as well as successes. The first three tests pass plain values and need
// no set-up. The forge tests share a fixture that lays out a graph of cards, from blueprint
// through summon to the card it makes, and the guards follow those links from the blueprint they
// are given. The card numbers therefore tie the tests together: changing one link in the fixture
// changes which rows should pass.
TEST(AdminSaveRulesTest, ModeratorsEditPlayersOnly) {
  const struct {
    const char *caller, *target;
    bool moderator, edit;
  } cases[] = {{"mod", "bob", false, true},    {"mod", "mod", false, false},  {"Mod", "mod", false, false},
               {"mod", "admin", false, false}, {"mod", "Admin", false, true}, {"mod", "mod2", true, false},
               {"", "bob", false, false},      {"mod", "", false, false}};
  for (const auto& c : cases)
    EXPECT_EQ(AdminSaveRules::CanModeratorEditAccount(c.caller, c.target, "admin", c.moderator), c.edit)
        << c.caller << " -> " << c.target;
  // An empty administrator name protects no account, so the pair refused in the table above is
  // allowed here.
  EXPECT_TRUE(AdminSaveRules::CanModeratorEditAccount("mod", "admin", "", false)) << "no administrator configured";
  // Either a true flag or an empty name is enough to refuse the save.
  EXPECT_TRUE(AdminSaveRules::IsValidCharacterSave(false, "bob"));
  EXPECT_FALSE(AdminSaveRules::IsValidCharacterSave(true, "bob"));
  EXPECT_FALSE(AdminSaveRules::IsValidCharacterSave(false, ""));
}

TEST(LandAndPlacementRulesTest, ReturnAndFootprint) {
  EXPECT_TRUE(LandReturnRules::CanReturnToCenterLand(true, false));
  EXPECT_FALSE(LandReturnRules::CanReturnToCenterLand(true, true));
  EXPECT_FALSE(LandReturnRules::CanReturnToCenterLand(false, false));

  // With a limit of 9 around (10, 10), an offset of 8 (18 - 10) is inside and an offset of 9 is
  // outside, on the other axis and in the negative direction too (1 - 10).
  EXPECT_TRUE(VillagePlacementRules::IsFootprintInsideVillage(10, 10, 9, 18, 10, 1));
  EXPECT_FALSE(VillagePlacementRules::IsFootprintInsideVillage(10, 10, 9, 19, 10, 1));
  EXPECT_FALSE(VillagePlacementRules::IsFootprintInsideVillage(10, 10, 9, 10, 1, 1));
  // The extreme coordinates catch 32-bit arithmetic, where adding to the largest or subtracting
  // from the smallest value could wrap round into the village.
  EXPECT_FALSE(VillagePlacementRules::IsFootprintInsideVillage(0, 0, 9, INT32_MAX, 0, 1)) << "no overflow";
  EXPECT_FALSE(VillagePlacementRules::IsFootprintInsideVillage(0, 0, 9, INT32_MIN, 0, 1));
}

TEST(JailUnlockRulesTest, PricesAndSecondsOfARelease) {
  const double left = 3600.5;
  // A begun hour counts as a whole one: 3600.5 seconds is just over one hour, so 2 are left. NaN
  // and a count too large for the result give 0.
  EXPECT_EQ(JailUnlockRules::RemainingSentenceHours(left), 2);
  EXPECT_EQ(JailUnlockRules::RemainingSentenceHours(0), 0);
  EXPECT_EQ(JailUnlockRules::RemainingSentenceHours(NAN), 0);
  EXPECT_EQ(JailUnlockRules::RemainingSentenceHours(1e300), 0);

  // Starts at a value no price can have, so the 200 below must have been written by the call.
  int32_t cost = -1;
  EXPECT_TRUE(JailUnlockRules::TryGetCost(JailUnlockRules::UnlockAllHours, left, 100, cost));
  EXPECT_EQ(cost, 200);
  // Releasing everything costs two hours but removes the exact 3600.5 seconds, not 7200. Buying
  // one hour removes 3600 and leaves half a second to serve.
  EXPECT_EQ(JailUnlockRules::SecondsToRemove(JailUnlockRules::UnlockAllHours, left), left);
  EXPECT_TRUE(JailUnlockRules::TryGetCost(1, left, 100, cost));
  EXPECT_EQ(cost, 100);
  EXPECT_EQ(JailUnlockRules::SecondsToRemove(1, left), 3600);
  // In order: more hours than the 2 left, no hours, no price, no sentence, and a total that
  // overflows. The last asks for exactly the 2 hours that 7200 seconds hold, so only 2 *
  // 2147483647 can refuse it.
  const struct {
    int32_t hours;
    double seconds;
    int32_t perHour;
  } refused[] = {{3, left, 100}, {0, left, 100}, {1, left, 0}, {1, 0, 100}, {2, 7200, 2147483647}};
  for (const auto& c : refused) {
    EXPECT_FALSE(JailUnlockRules::TryGetCost(c.hours, c.seconds, c.perHour, cost)) << c.hours << " " << c.perHour;
    // The cost still held 100 from the purchase above, so a refusal has to clear it.
    EXPECT_EQ(cost, 0);
  }
  EXPECT_TRUE(JailUnlockRules::IsPriceAccepted(100, 100));
  // The current price comes first and the shown one second: a fall is accepted, but a price of 0
  // is refused although it is lower.
  EXPECT_TRUE(JailUnlockRules::IsPriceAccepted(90, 100));
  EXPECT_FALSE(JailUnlockRules::IsPriceAccepted(110, 100)) << "the price rose above what was shown";
  EXPECT_FALSE(JailUnlockRules::IsPriceAccepted(0, 100));
}

// Cards: a damage trap, a poison trap and a mob, a summon of each, and blueprints of one kind, of
// both kinds and of none.
class ForgeTest : public ::testing::Test {
 protected:
  // The context member is built before this body runs, so the cards are put into a ready context.
  // Blueprint 520 leads through 510 to the damage trap 500, 521 through 511 to the mob 502, and
  // 523 through 512 to the poison trap 501. Only 520 has a cost, which the price test relies on.
  ForgeTest() {
    auto stat = [](ST type) {
      auto s = std::make_shared<BM::Stat>();
      s->statType = type;
      return s;
    };
    PutCard(500, ET::Trap)->stats = {stat(ST::Damage)};
    PutCard(501, ET::Trap)->stats = {stat(ST::PoisonStat)};
    PutCard(502, ET::Mob);
    PutCard(510, ET::Summon)->craftOutputIds = {500};
    PutCard(511, ET::Summon)->craftOutputIds = {502};
    PutCard(512, ET::Summon)->craftOutputIds = {501};
    Blueprint(520, {{510}})->cost = {Cost(10)};
    Blueprint(521, {{511}});
    Blueprint(522, {{510}, {511}});
    Blueprint(523, {{512}});
    Blueprint(524, {});
  }
  // Each inner list becomes one output tier. The card is returned so that the caller can add a
  // cost.
  static std::shared_ptr<BM::Card> Blueprint(int32_t id, std::vector<std::vector<int32_t>> tiers) {
    auto card = PutCard(id, ET::Blueprint);
    for (const auto& ids : tiers) {
      auto tier = std::make_shared<BM::CraftOutputTier>();
      tier->cardIds = ids;
      card->craftOutputTiers.push_back(tier);
    }
    return card;
  }
  static std::shared_ptr<BM::Equipment> Item(int32_t card, ET type, std::vector<ST> stats = {}) {
    auto item = std::make_shared<BM::Equipment>();
    item->itemId = card;
    item->equipmentType = type;
    for (ST s : stats) {
      auto value = std::make_shared<BM::StatValue>();
      value->statType = s;
      value->value = 1;
      item->stats.push_back(value);
    }
    return item;
  }
  static std::shared_ptr<BM::Card> CardOf(int32_t id) { return BM::DataHolder::Instance().GetData<BM::Card>(id); }

  server_test::ScratchContext context{"forge"};
};

TEST_F(ForgeTest, AnIngredientMustSuitTheBlueprintsKind) {
  // The output's kind decides the stat: 523 ends at a poison trap, so poison suits it and fire
  // does not. An item without stats, a blueprint of mixed kinds and one without outputs are
  // refused.
  const struct {
    int32_t blueprint;
    std::vector<ST> stats;
    bool valid;
  } cases[] = {{521, {ST::Speed}, true},  {521, {ST::PoisonStat}, false}, {520, {ST::Damage}, true},
               {520, {ST::Speed}, false}, {523, {ST::PoisonStat}, true},  {523, {ST::FireStat}, false},
               {521, {}, false},          {522, {ST::Speed}, false},      {522, {ST::Damage}, false},
               {524, {ST::Speed}, false}};
  for (const auto& c : cases) {
    auto blueprint = Item(c.blueprint, ET::Blueprint);
    auto ingredient = Item(1, ET::Ingredient, c.stats);
    // The temporary pointer from CardOf lives until the end of the full expression, so the raw
    // pointer stays valid during the call.
    EXPECT_EQ(ForgeCraftRules::IsValidIngredient(blueprint.get(), CardOf(c.blueprint).get(), ingredient.get()), c.valid)
        << "blueprint " << c.blueprint << " stats " << c.stats.size();
  }
  auto blueprint = Item(521, ET::Blueprint);
  // Speed suits blueprint 521, so only the item's type can cause the refusal.
  auto wrong = Item(1, ET::Weapons, {ST::Speed});
  EXPECT_FALSE(ForgeCraftRules::IsValidIngredient(blueprint.get(), CardOf(521).get(), wrong.get()));
  EXPECT_FALSE(ForgeCraftRules::IsValidIngredient(nullptr, CardOf(521).get(), wrong.get()));

  auto ingredientCard = PutCard(600, ET::Ingredient);
  auto ingredient = Item(600, ET::Ingredient);
  EXPECT_TRUE(ForgeCraftRules::IsValidCraftIngredient(ingredient.get(), ingredientCard.get()));
  EXPECT_FALSE(ForgeCraftRules::IsValidCraftIngredient(ingredient.get(), CardOf(500).get()));
}

TEST_F(ForgeTest, BlueprintsAreFoundByTheOutputChosen) {
  EXPECT_TRUE(ForgeCraftRules::BlueprintMatchesOutput(CardOf(520).get(), 500)) << "the summon's output";
  EXPECT_TRUE(ForgeCraftRules::BlueprintMatchesOutput(CardOf(520).get(), 510)) << "the summon itself";
  EXPECT_FALSE(ForgeCraftRules::BlueprintMatchesOutput(CardOf(520).get(), 502));
  // Card 510 does list 500 as its output, so its type alone rules it out.
  EXPECT_FALSE(ForgeCraftRules::BlueprintMatchesOutput(CardOf(510).get(), 500)) << "not a blueprint";

  // The search must pass over an ingredient, an empty slot and blueprint 521, which makes 502,
  // before it reaches 520.
  const std::vector<std::shared_ptr<BM::Equipment>> inventory = {Item(600, ET::Ingredient), nullptr,
                                                                 Item(521, ET::Blueprint), Item(520, ET::Blueprint)};
  std::shared_ptr<BM::Equipment> found;
  EXPECT_TRUE(ForgeCraftRules::TryFindMatchingBlueprint(inventory, 500, found));
  EXPECT_EQ(found, inventory[3]);
  EXPECT_FALSE(ForgeCraftRules::TryFindMatchingBlueprint(inventory, 999, found));
  // The failed search clears the result, which still held blueprint 520.
  EXPECT_EQ(found, nullptr);

  EXPECT_EQ(ForgeCraftRules::GetBaseStatScale(ET::Blueprint, ET::Summon, 2), 5);
  EXPECT_EQ(ForgeCraftRules::GetBaseStatScale(ET::Ingredient, ET::Summon, 2), 2);
}

TEST_F(ForgeTest, TheCraftCostsTheForgesPriceLessTheVipDiscount) {
  BM::GameDataConfig config;
  config.forgeBlueprintCraftCost = 1000;
  auto blueprint = Item(520, ET::Blueprint);
  // A quarter off 1000 leaves 750. Discounts are held between 0 and 1, so 1.5 makes the craft free
  // and -1 changes nothing.
  const struct {
    float discount;
    int32_t cost;
  } cases[] = {{0.25f, 750}, {1.5f, 0}, {-1, 1000}, {0, 1000}};
  for (const auto& c : cases) {
    auto cost = ForgeCraftRules::GetCraftCost(blueprint.get(), &config, c.discount);
    ASSERT_TRUE(cost) << c.discount;
    EXPECT_EQ(cost->value, c.cost) << c.discount;
    EXPECT_EQ(cost->GetCurrencyType(), BM::CurrencyID::Gold);
  }
  EXPECT_FALSE(ForgeCraftRules::GetCraftCost(blueprint.get(), &config, NAN)) << "a discount that is no number";
  EXPECT_FALSE(ForgeCraftRules::GetCraftCost(blueprint.get(), nullptr, 0));
  // The amount comes from the config, yet a blueprint card without a cost of its own gets no price
  // at all.
  EXPECT_FALSE(ForgeCraftRules::GetCraftCost(Item(521, ET::Blueprint).get(), &config, 0)) << "no craft price";
  // A negative configured price is raised to 0, so a craft never pays the player.
  config.forgeBlueprintCraftCost = -5;
  EXPECT_EQ(ForgeCraftRules::GetCraftCost(blueprint.get(), &config, 0)->value, 0);
}

}  // namespace rule_guards_test
