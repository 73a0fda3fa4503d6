// Reward resolution on scripted draws: option and checkbox rolls, counts, the valid packs of a
// season, nested flattening, the guards against broken box data, titles and the items of card
// packs, the preview of a box, and the fixed rules around rewards.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Random.h"
#include "server/datahub/RewardResolver.h"
#include "server/tests/EconomyTestSupport.h"

namespace reward_resolver_test {

using namespace economy_test;
using BM::CurrencyID;
using BM::EquipmentType;
using BM::RandomType;
using BM::StatType;

// Opens boxes, bundles and packs with a generator whose draws are written out beforehand, so each
// roll has one known result. The option tests queue floats and the check box and count tests queue
// ints; intRanges keeps the bounds the resolver asked for, which shows both the range and the
// number of draws. Tests with nested rewards install their tables before they build a resolver,
// since its catalog comes from the registry. A result is read as a flat list of packs or items,
// and a resolver that gives nothing because of broken data explains it through failure(). The last
// test draws from the real generator instead.
class RewardResolverTest : public EconomyTest {
 protected:
  static constexpr int32_t kGold = static_cast<int32_t>(CurrencyID::Gold);

  // The resolver draws from the fixture's generator and keeps no queue of its own. Draws queued
  // after it is built still reach it, and several resolvers in one test use up the same queue.
  RewardResolver Resolver(int32_t season = 0, BM::SeasonEventType event = BM::SeasonEventType::None) {
    return RewardResolver(RewardCatalog::FromRegistry(), *random, RewardSeason{season, event});
  }
  // The item ids of the packs, in order.
  static std::vector<int32_t> ItemIds(const RewardResolver::ItemPacks& packs) {
    std::vector<int32_t> ids;
    for (const auto& pack : packs) ids.push_back(pack->itemId);
    return ids;
  }
  // Counts in pack order, for cases where the packs share an item id and only the number tells
  // them apart.
  static std::vector<int32_t> Numbers(const RewardResolver::ItemPacks& packs) {
    std::vector<int32_t> numbers;
    for (const auto& pack : packs) numbers.push_back(pack->number);
    return numbers;
  }
};

// ---- rolls

TEST_F(RewardResolverTest, AnOptionBoxGivesOnePackByWeightAndNeverOneOfNoWeight) {
  // The weights 30, 0 and 70 add up to 100. Item 10 owns the draws up to and including 30, and
  // item 12 those above it up to 100.
  auto box = MakeBox(1, RandomType::Option,
                     {Pack(ItemClass::Currency, 10, 30, 1, 1), Pack(ItemClass::Currency, 11, 0, 1, 1),
                      Pack(ItemClass::Currency, 12, 70, 1, 1)});
  const struct {
    float draw;
    int32_t item;
  } cases[] = {{0, 10}, {30, 10}, {30.5f, 12}, {100, 12}};
  for (const auto& c : cases) {
    random->floats = {c.draw};
    EXPECT_EQ(ItemIds(Resolver().GetItemPacksFromBox(*box)), std::vector<int32_t>{c.item}) << "draw " << c.draw;
  }
  // With the weightless pack in front the running sum is still 0 when a draw of 0 is compared, so
  // the pack has to be skipped by its weight and not by the comparison.
  auto leadingZero =
      MakeBox(2, RandomType::Option, {Pack(ItemClass::Currency, 11, 0, 1, 1), Pack(ItemClass::Currency, 12, 50, 1, 1)});
  random->floats = {0};
  EXPECT_EQ(ItemIds(Resolver().GetItemPacksFromBox(*leadingZero)), std::vector<int32_t>{12})
      << "a draw of 0 does not land on a pack of no weight";
  // A negative weight counts as none, so the total is not above zero and the box stays empty.
  auto nothing =
      MakeBox(3, RandomType::Option, {Pack(ItemClass::Currency, 11, 0, 1, 1), Pack(ItemClass::Currency, 12, -5, 1, 1)});
  EXPECT_TRUE(Resolver().GetItemPacksFromBox(*nothing).empty()) << "no weight at all: nothing";
}

TEST_F(RewardResolverTest, ACheckBoxTriesEveryPackOnItsOwnChance) {
  // The chance is a percentage held against a draw out of 1000. 100 covers even 999, while 0.05 is
  // half a step, so a draw of 0 passes and a draw of 1 fails.
  auto box = MakeBox(1, RandomType::CheckBox,
                     {Pack(ItemClass::Currency, 10, 100, 1, 1), Pack(ItemClass::Currency, 11, 0.05f, 1, 1)});
  const struct {
    int32_t first, second;
    std::vector<int32_t> items;
  } cases[] = {{999, 999, {10}}, {999, 0, {10, 11}}, {0, 1, {10}}};
  for (const auto& c : cases) {
    random->ints = {c.first, c.second};
    random->intRanges.clear();
    EXPECT_EQ(ItemIds(Resolver().GetItemPacksFromBox(*box)), c.items) << c.first << ", " << c.second;
    // One draw for each pack, whether or not the first one hit. The counts are 1 to 1 and add no
    // draws.
    ASSERT_EQ(random->intRanges.size(), 2u);
    EXPECT_EQ(random->intRanges[0], std::make_pair(0, 1000));
  }
}

TEST_F(RewardResolverTest, CountsAreDrawnFromMinUpToButNotIncludingMax) {
  auto resolver = Resolver();
  // Only the first pack takes this value. The queue is empty by the third pack, whose result is
  // then the lower bound of its range, 2.
  random->ints = {2};
  auto packs =
      resolver.GetItemPackFromRandomPacks({Pack(ItemClass::Currency, 1, 1, 1, 3), Pack(ItemClass::Currency, 1, 1, 5, 5),
                                           Pack(ItemClass::Currency, 1, 1, 7, 2)});
  EXPECT_EQ(Numbers(packs), (std::vector<int32_t>{2, 5, 2}));
  ASSERT_EQ(random->intRanges.size(), 2u) << "equal bounds need no draw";
  EXPECT_EQ(random->intRanges[0], std::make_pair(1, 3));
  EXPECT_EQ(random->intRanges[1], std::make_pair(2, 7)) << "bounds given the wrong way round are swapped";
}

TEST_F(RewardResolverTest, SeasonAndEventBoxesCountOnlyTheirPacks) {
  auto packFor = [](std::vector<int32_t> seasons, std::vector<BM::SeasonEventType> events, int32_t id) {
    auto pack = Pack(ItemClass::Currency, id, 1, 1, 1);
    pack->seasonIDs = std::move(seasons);
    pack->seasonEventTypes = std::move(events);
    return pack;
  };
  // Pack 1 has no limits, pack 2 a season, pack 3 an event and pack 4 both.
  auto box = MakeBox(1, RandomType::CheckBox,
                     {packFor({}, {}, 1), packFor({3}, {}, 2), packFor({}, {BM::SeasonEventType::Noel}, 3),
                      packFor({3}, {BM::SeasonEventType::Noel}, 4)});
  box->isSeason = true;
  const auto validIds = [&](int32_t season, BM::SeasonEventType event) {
    std::vector<int32_t> ids;
    for (const auto& pack : RewardResolver::GetValidRandomPacks(*box, season, event)) ids.push_back(pack->itemId);
    return ids;
  };
  // On a season box the event is not asked for, so pack 4 counts through its season alone.
  EXPECT_EQ(validIds(3, BM::SeasonEventType::None), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(validIds(4, BM::SeasonEventType::Noel), (std::vector<int32_t>{1}))
      << "event-only packs never count on a season box";
  box->isEventType = true;
  // With both flags a limited pack has to name both the season and the event. Pack 2 lacks the
  // event and pack 3 the season; pack 1, without limits, still counts.
  EXPECT_EQ(validIds(3, BM::SeasonEventType::Noel), (std::vector<int32_t>{1, 4}));
  box->isSeason = false;
  // On an event box the season ids are ignored, so pack 4 counts in season 9 although it names
  // season 3.
  EXPECT_EQ(validIds(9, BM::SeasonEventType::Noel), (std::vector<int32_t>{1, 3, 4}));

  // The only pack belongs to season 3 and the resolver runs in season 4, so nothing is left to
  // roll.
  auto empty = MakeBox(5, RandomType::Option, {packFor({3}, {}, 2)});
  empty->isSeason = true;
  EXPECT_TRUE(Resolver(4).GetItemPacksFromBox(*empty).empty());
  EXPECT_TRUE(
      log.Contains("validRandompack is empty after filtering (give 0 gold to avoid error) || try checking "
                   "reward in boxId: 5"));
}

// ---- flattening

TEST_F(RewardResolverTest, NestedBoxesAndBundlesOpenAnewForEveryUnit) {
  auto inner = MakeBox(2, RandomType::Option, {Pack(ItemClass::Currency, kGold, 1, 1, 100)});
  auto bundle = MakeBundle(3, {Items(ItemClass::Currency, kGold, 100), Items(ItemClass::Box, 2, 1)});
  auto outer =
      MakeBox(1, RandomType::CheckBox, {Pack(ItemClass::Box, 2, 100, 3, 3), Pack(ItemClass::Bundle, 3, 100, 2, 2)});
  InstallTable<BM::Box>("Box", {outer, inner});
  InstallTable<BM::Bundle>("Bundle", {bundle});
  // Both checks are drawn before any nested box is opened. Then 10, 20 and 30 go to the three
  // openings of box 2, and 40 and 50 to the box inside each of the two bundles.
  random->ints = {999, 999, 10, 20, 30, 40, 50};  // the two checks, then the five rolls of box 2
  const auto packs = Resolver().GetItemPacksFromBox(*outer);
  EXPECT_EQ(Numbers(packs), (std::vector<int32_t>{10, 20, 30, 100, 40, 100, 50}))
      << "three openings of box 2, then the bundle twice, its box rolled each time";
  // This compares pointers, not values. The pack is shared with the installed bundle, so a caller
  // that wrote to it would change the bundle for everyone.
  EXPECT_EQ(packs[3], BM::DataHolder::Instance().GetData<BM::Bundle>(3)->itemPacks[0])
      << "a pack passed through is the data's own record";
}

TEST_F(RewardResolverTest, ABoxThatContainsItselfGivesNothing) {
  // Box 7 names itself directly; box 8 comes back to itself only through bundle 9, so the check
  // has to follow bundles as well.
  auto self =
      MakeBox(7, RandomType::Option, {Pack(ItemClass::Currency, kGold, 1, 5, 5), Pack(ItemClass::Box, 7, 1, 1, 1)});
  auto viaBundle = MakeBox(8, RandomType::Option, {Pack(ItemClass::Bundle, 9, 1, 1, 1)});
  auto loop = MakeBundle(9, {Items(ItemClass::Currency, kGold, 5), Items(ItemClass::Box, 8, 1)});
  InstallTable<BM::Box>("Box", {self, viaBundle});
  InstallTable<BM::Bundle>("Bundle", {loop});
  random->floats = {0};  // the roll that would have given the gold alone
  auto resolver = Resolver();
  // The draw of 0 would have chosen the gold, so the loop is refused whatever the roll says.
  EXPECT_TRUE(resolver.GetItemPacksFromBox(*self).empty());
  EXPECT_NE(resolver.failure().find("Box:7 -> Box:7"), std::string::npos) << resolver.failure();
  EXPECT_TRUE(resolver.GetItemPacksFromBox(*viaBundle).empty());
  // The resolver is reused, and failure() now describes the latest box, not box 7.
  EXPECT_NE(resolver.failure().find("Bundle:9"), std::string::npos) << resolver.failure();
  EXPECT_TRUE(log.Contains("[RewardResolver] Box 8 gives nothing"));
  EXPECT_TRUE(resolver.GetRawItemPackFromItemPacks({Items(ItemClass::Bundle, 9, 1)}).empty())
      << "the same loop reached from packs ends at the depth limit";
}

TEST_F(RewardResolverTest, DeepOrHugeRewardsGiveNothingRatherThanPartOfThem) {
  std::vector<std::shared_ptr<BM::Box>> chain;
  // Boxes 1 to 9 each hold the next one and box 10 holds the gold, as kMaxDepth is 8. Starting at
  // chain[0] goes ten boxes deep, at chain[1] nine and at chain[2] eight.
  for (int32_t id = 1; id <= RewardResolver::kMaxDepth + 1; ++id)
    chain.push_back(MakeBox(id, RandomType::CheckBox, {Pack(ItemClass::Box, id + 1, 100, 1, 1)}));
  chain.push_back(
      MakeBox(RewardResolver::kMaxDepth + 2, RandomType::CheckBox, {Pack(ItemClass::Currency, kGold, 100, 1, 1)}));
  // Box 21 is empty, so 20,000 openings yield no packs at all and only the limit on openings can
  // stop them.
  auto manyOpenings = MakeBox(20, RandomType::CheckBox, {Pack(ItemClass::Box, 21, 100, 20'000, 20'000)});
  auto empty = MakeBox(21, RandomType::CheckBox, {});
  // 4,000 bundles of three packs make 12,000 packs, which runs into the limit on packs instead.
  auto manyPacks = MakeBox(22, RandomType::CheckBox, {Pack(ItemClass::Bundle, 1, 100, 4'000, 4'000)});
  auto three = MakeBundle(1, {Items(ItemClass::Currency, kGold, 1), Items(ItemClass::Currency, kGold, 1),
                              Items(ItemClass::Currency, kGold, 1)});
  // These go in at the end so that the indexes 0 to 2 used below still point at the chain.
  chain.insert(chain.end(), {manyOpenings, empty, manyPacks});
  InstallTable<BM::Box>("Box", chain);
  InstallTable<BM::Bundle>("Bundle", {three});
  random->ints.assign(100, 0);
  auto resolver = Resolver();
  EXPECT_TRUE(resolver.GetItemPacksFromBox(*chain[0]).empty());
  EXPECT_NE(resolver.failure().find("nested deeper"), std::string::npos) << resolver.failure();
  EXPECT_TRUE(Resolver().GetItemPacksFromBox(*chain[1]).empty()) << "nine boxes deep";
  // The longest chain allowed still delivers its one gold pack, which pins the limit from the
  // other side.
  EXPECT_EQ(Resolver().GetItemPacksFromBox(*chain[2]).size(), 1u) << "eight boxes deep: within the limit";
  EXPECT_TRUE(resolver.GetItemPacksFromBox(*manyOpenings).empty());
  EXPECT_NE(resolver.failure().find("opened"), std::string::npos) << resolver.failure();
  EXPECT_TRUE(resolver.GetItemPacksFromBox(*manyPacks).empty());
  EXPECT_NE(resolver.failure().find("packs"), std::string::npos) << resolver.failure();
}

TEST_F(RewardResolverTest, EqualCurrencyPacksStaySeparate) {
  auto bundle = MakeBundle(1, {Items(ItemClass::Currency, kGold, 100), Items(ItemClass::Currency, kGold, 100),
                               Items(ItemClass::Currency, kGold, 100)});
  const auto packs = Resolver().GetItemPackFromBundle(*bundle);
  EXPECT_EQ(Numbers(packs), (std::vector<int32_t>{100, 100, 100}));
  // The resolver the hub builds for itself keeps the packs apart too.
  EXPECT_EQ(hub->CreateRewardResolver().GetItemPackFromBundle(*bundle).size(), 3u);
}

// ---- items

TEST_F(RewardResolverTest, TitlesAreTheSeasonsAndOnlyTheCurrentSeasonsHaveAStat) {
  // These answer the ranges checked below: index 3 out of 0 to 13, then the value 120 out of 100
  // to 149.
  random->ints = {3, 120};  // the stat type's index, then its value
  auto items = Resolver(4).GetEquipmentsFromItemPacks(
      {Items(ItemClass::CharacterTitle, 0, 9), Items(ItemClass::ClanTitle, 0, 1)}, false);
  ASSERT_EQ(items.size(), 2u) << "one title whatever the number";
  const auto& title = *items[0];
  EXPECT_EQ(title.itemId, 6);
  EXPECT_EQ(items[1]->itemId, 5);
  EXPECT_EQ(title.state, BM::EquipmentState::Title);
  EXPECT_EQ(title.equipmentType, EquipmentType::SkinTitle);
  // Season 4 writes 5 here, one more than the season number, and the title marked 5 is the one
  // that counts as current.
  EXPECT_EQ(title.madeBy.str(), "5");
  ASSERT_EQ(title.stats.size(), 1u);
  EXPECT_EQ(title.stats[0]->statType, BattleManager::titleStats[3]);
  EXPECT_EQ(title.stats[0]->value, 120);
  EXPECT_EQ(random->intRanges[0], std::make_pair(0, 14));
  EXPECT_EQ(random->intRanges[1], std::make_pair(100, 150));
  // 36 characters is the length of a GUID written with its dashes.
  EXPECT_EQ(title.id.str().size(), 36u);

  // The first argument is the number that ends up in madeBy. 2 is not the current 5, so no stat is
  // rolled.
  auto old = Resolver(4).CreateEquipmentFromTitle(2, 1, false);
  EXPECT_TRUE(old->stats.empty()) << "another season's title";
  EXPECT_EQ(old->madeBy.str(), "2");
  // The last argument set to true gives the stat even to another season's title.
  EXPECT_EQ(Resolver(4).CreateEquipmentFromTitle(2, 1, true)->stats.size(), 1u);
}

TEST_F(RewardResolverTest, CardPacksGiveOneItemPerUnitWithTheirKindsStats) {
  random->ints = {2};  // the avatar's stat type
  // Two swords and one avatar make the three items. The sword pack with number 0 adds nothing.
  auto items = Resolver().GetEquipmentsFromItemPacks(
      {Items(ItemClass::Card, kSword, 2), Items(ItemClass::Card, kAvatar, 1), Items(ItemClass::Card, kMob, 3),
       Items(ItemClass::Card, 99, 1), Items(ItemClass::Currency, kGold, 5), Items(ItemClass::Card, kSword, 0)},
      false);
  ASSERT_EQ(items.size(), 3u) << "mobs, unknown cards and other classes give no item";
  EXPECT_EQ(items[0]->itemId, kSword);
  // Units of one pack are separate items, each with its own id.
  EXPECT_NE(items[0]->id, items[1]->id);
  ASSERT_EQ(items[2]->stats.size(), 1u);
  // The queued 2 is the index into the collection stats.
  EXPECT_EQ(items[2]->stats[0]->statType, BattleManager::collectionStats[2]);
  EXPECT_EQ(items[2]->stats[0]->value, 0) << "an avatar from a reward has a stat worth a score of 0";
}

TEST_F(RewardResolverTest, ACollectionPetFromARewardHasThreeQuartersOfItsFirstStat) {
  platform::RandomGenerator sameRolls(1);  // the scripted generator's first seed
  // Built from the same card with the same seed, this pet has the rolls the reward's pet starts
  // from, before the reduction. The pet has to be the resolver's first item, or the seeds would
  // differ.
  const BM::Equipment plain(kPet, BM::RareType::Common, false, &sameRolls);
  ASSERT_FALSE(plain.stats.empty());
  auto items = Resolver().GetEquipmentsFromItemPacks({Items(ItemClass::Card, kPet, 1)}, false);
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(items[0]->stats.size(), plain.stats.size());
  // A first stat of 8 would come out as 6.
  EXPECT_FLOAT_EQ(items[0]->stats[0]->value, plain.stats[0]->value * 0.75f);
}

TEST_F(RewardResolverTest, APreviewListsEverythingTheBoxCanGiveOnce) {
  // The sword has weight 0 and could not be rolled, yet the preview lists it. The second pack
  // leads back to box 1.
  auto inner =
      MakeBox(2, RandomType::Option, {Pack(ItemClass::Card, kSword, 0, 1, 1), Pack(ItemClass::Box, 1, 1, 1, 1)});
  auto outer = MakeBox(
      1, RandomType::Option,
      {Pack(ItemClass::Bundle, 1, 5, 1, 1), Pack(ItemClass::Box, 2, 5, 1, 1), Pack(ItemClass::Card, kHerb, 5, 1, 1)});
  // Bundle 4 sits inside a bundle and is not installed, so it appears in the preview as its own id
  // and is not opened.
  auto bundle = MakeBundle(1, {Items(ItemClass::Currency, kGold, 50), Items(ItemClass::Bundle, 4, 1)});
  InstallTable<BM::Box>("Box", {outer, inner});
  InstallTable<BM::Bundle>("Bundle", {bundle});
  std::vector<int32_t> ids;
  for (const auto& pack : Resolver().GetAllPossibleRandomPacks(*outer)) ids.push_back(pack->itemId);
  // The order is that of the packs, with each nested reward listed in full before the next pack:
  // bundle 1, then box 2, then the herb.
  EXPECT_EQ(ids, (std::vector<int32_t>{kGold, 4, kSword, kHerb})) << "the loop back to box 1 is not followed";
}

// ---- fixed rules

TEST_F(RewardResolverTest, TheFixedRulesOfRewards) {
  const auto catalog = RewardCatalog::FromRegistry();
  // A mob id is repeated for each unit, so a number of 2 gives it twice. The box that carries the
  // mob's id is left out, since the item class decides.
  EXPECT_EQ(RewardResolver::GetMobIdsFromItemPack(
                {Items(ItemClass::Card, kMob, 2), Items(ItemClass::Card, kSword, 1), Items(ItemClass::Box, kMob, 1)},
                catalog),
            (std::vector<int32_t>{kMob, kMob}));
  for (auto type : {StatType::Duration, StatType::CoolDown, StatType::NumberTarget, StatType::Radius})
    EXPECT_FALSE(RewardResolver::IsArtifactIgnoreStat(type)) << KDR::EnumName(type);
  EXPECT_TRUE(RewardResolver::IsArtifactIgnoreStat(StatType::Damage));
  EXPECT_TRUE(RewardResolver::IsArtifactIgnoreStat(static_cast<StatType>(40)));
  // Several automation tile bonuses share one currency, and a bonus without a currency answers 0.
  const struct {
    BM::VipBonusType type;
    CurrencyID currency;
  } vip[] = {{BM::VipBonusType::FreeEventRoll, CurrencyID::FreeEventRoll},
             {BM::VipBonusType::FreeAnnouncement, CurrencyID::Announcement},
             {BM::VipBonusType::AutomationTile, CurrencyID::AutomationTile},
             {BM::VipBonusType::AutomationTile21, CurrencyID::AutomationTile},
             {BM::VipBonusType::AutomationTileMidSeasonReward, CurrencyID::AutomationTile},
             {BM::VipBonusType::AutomationTile34, CurrencyID::AutomationTile},
             {BM::VipBonusType::AutoReturnToSafeZone, static_cast<CurrencyID>(0)},
             {BM::VipBonusType::GoldRate, static_cast<CurrencyID>(0)}};
  for (const auto& c : vip) {
    EXPECT_EQ(RewardResolver::GetCurrencyIdFromVipBonusType(c.type), c.currency) << KDR::EnumName(c.type);
    // The two functions have to agree: a type counts as an automation tile exactly when it maps to
    // that currency.
    EXPECT_EQ(RewardResolver::IsVipTypeAutomationTile(c.type), c.currency == CurrencyID::AutomationTile);
  }
}

TEST_F(RewardResolverTest, AnIngredientsTierFollowsItsFirstStat) {
  const auto ingredient = [](int32_t id, StatType type) {
    auto card = MakeCard(id, EquipmentType::Ingredient);
    auto stat = std::make_shared<BM::Stat>();
    stat->statType = type;
    card->stats = {stat};
    return card;
  };
  InstallTable<BM::Card>(
      "Card", {ingredient(1, StatType::Speed), ingredient(2, StatType::Luck), ingredient(3, StatType::GoldRate),
               ingredient(4, StatType::FireStat), ingredient(5, StatType::Summon), ingredient(6, StatType::Heal),
               MakeCard(7, EquipmentType::Ingredient), MakeCard(8, EquipmentType::Weapons)});
  const auto catalog = RewardCatalog::FromRegistry();
  // The tier of card id is at id - 1. The -1 entries are a stat without a tier (6), an ingredient
  // given no stat here (7), a weapon (8) and a card that is not installed (9).
  const int32_t tiers[] = {1, 2, 3, 4, 5, -1, -1, -1, -1};
  for (int32_t id = 1; id <= 9; ++id) EXPECT_EQ(RewardResolver::GetIngredientTier(id, catalog), tiers[id - 1]) << id;
}

TEST(CryptoRewardRandom, DrawsStayInTheirRangesAndReachEveryValue) {
  CryptoRewardRandom random;
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    // The upper bound is left out, so the possible values are -3 to 3, seven in all. With 2000
    // even draws the chance of missing one is negligible.
    const int32_t value = random.Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    seen.insert(value);
    const float f = random.Range(2.0f, 2.5f);
    ASSERT_GE(f, 2.0f);
    // Unlike the integer range, the float range may return its upper bound.
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_EQ(seen.size(), 7u);
  // Equal bounds answer the bound itself, although the integer range would otherwise hold no
  // value.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(random.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
  // The width of this range does not fit in an int32_t, so it has to be worked out in a wider or
  // unsigned type.
  const int32_t wide = random.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

}  // namespace reward_resolver_test
