// The ingredient merge: its points, rarity, chance and weights, the weighted draw, and the server's
// merge of a player's stones (who may merge what, all or nothing).
#include <gtest/gtest.h>

#include <map>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "characters/testing/NullCharacterItems.h"
#include "data/records/CharacterData.h"
#include "market/MergeIngredientRules.h"
#include "market/tests/MarketTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/replication/NetworkIdentity.h"

namespace merge_ingredient_test {

using namespace market_test;
using BM::Equipment;
using BM::EquipmentState;
using Rules = MergeIngredientRules;

// An unlocked ingredient that is not in a trade, on the gold stone's card unless another is named.
// The refusal cases each spoil one such property of it.
std::shared_ptr<Equipment> Stone(const std::string& id, RareType rarity, int32_t level, int32_t itemId = kGoldStone) {
  auto e = std::make_shared<Equipment>();
  e->id = id;
  e->itemId = itemId;
  e->equipmentType = EquipmentType::Ingredient;
  e->rareType = rarity;
  e->level = level;
  e->state = EquipmentState::Ingredient;
  return e;
}

// The ingredient container of a player object, as the client holds it.
class FakeIngredients : public platform::Component, public NullCharacterItems {
 public:
  std::vector<EquipmentPtr> items;
  std::vector<std::string> log;
  ItemContainerKind ContainerKind() const override { return ItemContainerKind::Ingredient; }
  std::vector<EquipmentPtr> GetEquipments() const override { return items; }
  // The call is logged before the search, so a removal that finds nothing shows in the log too.
  // The result comes from comparing sizes around the erase: true only if an item with this id was
  // held.
  bool RemoveEquipment(std::string_view id) override {
    log.push_back("remove " + std::string(id));
    const auto before = items.size();
    std::erase_if(items, [&](const EquipmentPtr& e) { return e->id.str() == id; });
    return items.size() != before;
  }
  void AddEquipment(EquipmentPtr e) override {
    // The id is read before the pointer is moved into the list; after the move `e` would be null.
    log.push_back("add " + e->id.str());
    items.push_back(std::move(e));
  }
};

// Pairs a player object with a character record that the hub knows as "ann". The two hold separate
// lists of stones: the record's ingredients, and a container the player has only after
// GiveContainer.
class MergeIngredientTest : public MarketTest {
 protected:
  MergeIngredientTest() {
    platform::GameObject* go = platform::GameObject::Create("Player");
    go->AddComponent<platform::NetworkIdentity>();
    player = go->AddComponent<PlayerBehavior>();
    record = std::make_shared<BM::CharacterData>();
    record->id = "ann";
    hub->AddCharacter(record);
  }
  // Adds a new component on each call and does not replace an earlier one, so a test that calls it
  // repeatedly must destroy the previous container first. The list is copied but the stones are
  // shared with the caller.
  FakeIngredients* GiveContainer(std::vector<std::shared_ptr<Equipment>> items) {
    auto* container = player->gameObject().AddComponent<FakeIngredients>();
    container->items = std::move(items);
    return container;
  }
  // Reads the record, not the container, and keeps the list's order, so comparing two results also
  // catches a reordering.
  std::vector<std::string> Held() const {
    std::vector<std::string> ids;
    for (const auto& e : record->ingredients) ids.push_back(e->id.str());
    return ids;
  }

  PlayerBehavior* player = nullptr;
  // Shared with the hub: what a test sets here, such as gold or stones, is what the merge finds
  // under "ann".
  std::shared_ptr<BM::CharacterData> record;
};

TEST_F(MergeIngredientTest, PointsRarityAndChanceFollowTheIngredients) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Equipment>> stones;
    float points;
    RareType rarity;
  };
  // Numbers the ids s0, s1 and so on, since the container lookup further down tells stones apart
  // by id.
  const auto many = [](int n, RareType r, int32_t level) {
    std::vector<std::shared_ptr<Equipment>> v;
    for (int i = 0; i < n; ++i) v.push_back(Stone("s" + std::to_string(i), r, level));
    return v;
  };
  // A level 0 Common gives 1 point, so the level 4 Rare brings 3.8 of the 4.8. A Legendary gives 7
  // at level 0 and 11 at level 10. Rarity follows the sum, not the stones: six Commons reach Rare
  // with 6 points, while three Legendaries stop at Epic with 33, short of the 35 that make a
  // Legendary.
  const Case cases[] = {
      {"a Rare of level 4 and a Common",
       {Stone("a", RareType::Rare, 4), Stone("b", RareType::Common, 0)},
       4.8f,
       RareType::Common},
      {"an Epic of level 5", {Stone("a", RareType::Epic, 5)}, 6.5f, RareType::Rare},
      {"three Legendary of level 10", many(3, RareType::Legendary, 10), 33, RareType::Epic},
      {"five Legendary of level 0", many(5, RareType::Legendary, 0), 35, RareType::Legendary},
      {"six Common", many(6, RareType::Common, 0), 6, RareType::Rare},
  };
  for (const Case& c : cases) {
    float points = -1;
    ASSERT_TRUE(Rules::TryGetMergeIngredientPoints(c.stones, points)) << c.name;
    EXPECT_FLOAT_EQ(points, c.points) << c.name;
    EXPECT_EQ(Rules::GetMergeIngredientRarity(points), c.rarity) << c.name;

    // The same through the player's container, as the merge window asks.
    GiveContainer(c.stones);
    std::vector<std::string> ids;
    for (const auto& s : c.stones) ids.push_back(s->id.str());
    RareType rarity = RareType::Common;
    float chance = 0;
    Rules::GetChanceMerge(*player, ids, rarity, chance);
    EXPECT_EQ(rarity, c.rarity) << c.name;
    EXPECT_EQ(chance, 100) << c.name;
    // Without this the next case would add a second container beside this one, and the lookup
    // could meet the old stones.
    platform::DestroyImmediate(player->gameObject().GetComponent<FakeIngredients>());
  }
}

// The starting values differ from what "mine" alone would give, which is Rare (6.5 points) and
// 100, so a result worked out from only the stones found would show.
TEST_F(MergeIngredientTest, AnIngredientThePlayerLacksLeavesTheCallersValues) {
  GiveContainer({Stone("mine", RareType::Epic, 5)});
  RareType rarity = RareType::Legendary;
  float chance = 42;
  Rules::GetChanceMerge(*player, {"mine", "not mine"}, rarity, chance);
  EXPECT_EQ(rarity, RareType::Legendary);
  EXPECT_EQ(chance, 42);
  float points = 0;
  EXPECT_FALSE(Rules::TryGetMergeIngredientPoints(*player, {}, points));
}

TEST_F(MergeIngredientTest, StonesWeighTheirRarityGrownByLevel) {
  EXPECT_FLOAT_EQ(Rules::CalculateStoneWeight(*Stone("a", RareType::Legendary, 10)), 250);
  EXPECT_FLOAT_EQ(Rules::CalculateStoneWeight(*Stone("a", RareType::Common, 0)), 1);
  EXPECT_FLOAT_EQ(Rules::CalculateStoneWeight(*Stone("a", RareType::Rare, 5)), 7.5f);
  // A rarity value of 9, made by a cast, weighs 1 at level 0, the same as a Common.
  EXPECT_FLOAT_EQ(Rules::CalculateStoneWeight(*Stone("a", static_cast<RareType>(9), 0)), 1);
}

TEST_F(MergeIngredientTest, TheCostIsTheGoldOfTheStonesSellValues) {
  // The fixture's stones are priced 100, so each sells for 50 times its rarity's factor.
  auto dear = AddCard(30, EquipmentType::Ingredient);
  Priced(dear, BM::CurrencyID::Gold);
  // Half of this is 1,000,000,000 for each Common stone. Three add up to 3,000,000,000, past the
  // 2,147,483,647 an int32_t holds; two would still fit.
  dear->cost.front()->value = 2'000'000'000;
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Equipment>> stones;
    bool computed;
    int32_t gold;
  };
  const Case cases[] = {
      {"a Common and a Legendary", {Stone("a", RareType::Common, 0), Stone("b", RareType::Legendary, 0)}, true, 250},
      {"a stone sold for diamonds counts its value",
       {Stone("a", RareType::Rare, 0, kDiamondStone), Stone("b", RareType::Common, 0)},
       true,
       150},
      {"a stone without a card is free",
       {Stone("a", RareType::Epic, 0, 999), Stone("b", RareType::Common, 0)},
       true,
       50},
      {"a sum past the 32-bit range",
       {Stone("a", RareType::Common, 0, 30), Stone("b", RareType::Common, 0, 30), Stone("c", RareType::Common, 0, 30)},
       false,
       -1},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that the failing case can show that no partial sum is left in it.
    int32_t gold = -1;
    EXPECT_EQ(Rules::TryGetMergeCost(c.stones, gold), c.computed) << c.name;
    EXPECT_EQ(gold, c.gold) << c.name;
  }
}

TEST_F(MergeIngredientTest, TheDrawFollowsTheWeightsAndSaysWhenItCannot) {
  platform::LogCapture log;
  // The fixed seed makes the counts below repeatable.
  platform::RandomGenerator random(7);
  EXPECT_EQ(Rules::SelectItemByWeight({{7, 0}, {9, 0}}, random), 7);
  EXPECT_TRUE(log.Contains("[MergeIngredient] totalWeight is 0!"));
  EXPECT_EQ(Rules::SelectItemByWeight({}, random), -1);
  EXPECT_TRUE(log.Contains("[MergeIngredient] itemWeights is empty!"));

  std::map<int32_t, int> drawn;
  // Weights 1 and 3 of a sum of 4 should give about 1000 and 3000 of the 4000 draws. The standard
  // deviation is about 27, so the margin of 150 is wide.
  for (int i = 0; i < 4000; ++i) ++drawn[Rules::SelectItemByWeight({{3, 1}, {4, 3}, {5, 0}}, random)];
  EXPECT_NEAR(drawn[3], 1000, 150);
  EXPECT_NEAR(drawn[4], 3000, 150);
  EXPECT_LE(drawn[5], 2) << "a weight of 0 is reached only by a draw of exactly the sum";
}

// No container is given here, so the checks concern the record and the hub alone.
TEST_F(MergeIngredientTest, AMergeTheServerRefusesChangesNothing) {
  auto locked = Stone("locked", RareType::Common, 0);
  locked->isLock = true;
  auto trading = Stone("trading", RareType::Common, 0);
  trading->state = EquipmentState::Trading;
  auto helmet = Stone("helmet", RareType::Common, 0, kHelmetCard);
  // The state stays Ingredient from Stone, so the equipment type and the card are what set this
  // item apart.
  helmet->equipmentType = EquipmentType::Helmet;
  record->ingredients = {Stone("a", RareType::Common, 0), Stone("b", RareType::Common, 0), locked, trading, helmet};
  for (int i = 0; i < 8; ++i) record->ingredients.push_back(Stone("x" + std::to_string(i), RareType::Common, 0));
  // Enough for each case, nine Common stones costing 450, so a refusal in the table is not for
  // want of gold.
  record->gold = 1000;
  const std::vector<std::string> before = Held();
  struct Case {
    const char* name;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"one stone", {"a"}},
      {"nine stones", {"a", "b", "x0", "x1", "x2", "x3", "x4", "x5", "x6"}},
      {"a stone named twice", {"a", "a"}},
      {"a stone of someone else", {"a", "elsewhere"}},
      {"a locked stone", {"a", "locked"}},
      {"a stone in a trade", {"a", "trading"}},
      {"an item that is no ingredient", {"a", "helmet"}},
  };
  // The cases share one record and run in sequence, so a stone lost in one would spoil the next;
  // the list is compared after each.
  for (const Case& c : cases) {
    EXPECT_EQ(Rules::LogicMergeIngredients(*player, "ann", c.ids), nullptr) << c.name;
    EXPECT_EQ(Held(), before) << c.name;
  }
  EXPECT_EQ(Rules::LogicMergeIngredients(*player, "nobody", {"a", "b"}), nullptr);
  EXPECT_EQ(record->gold, 1000);
  // Two Common stones cost 100 gold.
  record->gold = 99;
  EXPECT_EQ(Rules::LogicMergeIngredients(*player, "ann", {"a", "b"}), nullptr) << "short of gold";
  EXPECT_EQ(Held(), before);
  EXPECT_EQ(record->gold, 99);
  EXPECT_EQ(record->mergeNumber, 0);
  // A refused merge must not queue the record with the hub, whereas a successful one queues it
  // once.
  EXPECT_TRUE(hub->pendingCharacters.empty());
}

TEST_F(MergeIngredientTest, AMergeReplacesTheStonesWithOneOfTheirKindsAndRarity) {
  auto diamond = Stone("d", RareType::Legendary, 0, kDiamondStone);
  record->ingredients = {Stone("keep", RareType::Common, 0)};
  for (int i = 0; i < 4; ++i) record->ingredients.push_back(Stone("l" + std::to_string(i), RareType::Legendary, 0));
  record->ingredients.push_back(diamond);
  // Taken once the record's list is complete, as the container gets its own copy. The removals
  // logged later are thus calls on the container, not a side effect of changing the record.
  FakeIngredients* container = GiveContainer(record->ingredients);
  record->gold = 1007;  // five Legendary stones cost 1000

  const auto merged = Rules::LogicMergeIngredients(*player, "ann", {"l0", "l1", "l2", "l3", "d"});
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->rareType, RareType::Legendary) << "5 Legendary stones: 35 points";
  // The kind is drawn, so either of the merged kinds is right. The diamond stone counts 200
  // towards the cost like the others, though its card is priced in diamonds.
  EXPECT_TRUE(merged->itemId == kGoldStone || merged->itemId == kDiamondStone);
  EXPECT_EQ(merged->state, EquipmentState::Ingredient);
  // The stone not named stays, and the new one goes to the end of the list.
  EXPECT_EQ(Held(), (std::vector<std::string>{"keep", merged->id.str()}));
  EXPECT_EQ(record->gold, 7);
  EXPECT_EQ(record->mergeNumber, 1);
  EXPECT_EQ(record->totalMergeNumber, 1);
  ASSERT_EQ(hub->pendingCharacters.size(), 1u);
  EXPECT_EQ(hub->pendingCharacters.front(), record);
  // The container is brought in line stone by stone: removals in the order the ids were passed,
  // then the new stone.
  EXPECT_EQ(container->log, (std::vector<std::string>{"remove l0", "remove l1", "remove l2", "remove l3", "remove d",
                                                      "add " + merged->id.str()}));
}

}  // namespace merge_ingredient_test
