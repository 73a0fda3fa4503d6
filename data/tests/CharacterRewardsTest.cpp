/*
 * Checks what a character gains from VIP points, currencies, items and boxes. Tests define VIP
 * items, boxes, bundles and clans in the fixture's registry and hub, let a character receive
 * something, and then read the character, its wallet or its clan. The fixture also records audit
 * entries, log lines and processed VIP bonuses, which show what was refused or reported. VIP
 * levels refer to items by their place among the available ones, so the order of adding them is
 * part of the setup.
 */
#include <gtest/gtest.h>

#include "data/records/Clan.h"
#include "data/records/Item.h"
#include "data/tests/CharacterTestSupport.h"
#include "platform/records/Json.h"

namespace character_rewards_test {

using namespace character_test;

class CharacterRewardsTest : public CharacterFixture {
 protected:
  // The box id is the item's one-time box, and dailyBoxIds are the boxes that become ready again
  // each day. An item added with available set to false does not take up a VIP level.
  std::shared_ptr<Item> AddVipItem(int32_t boxId, std::vector<std::pair<VipBonusType, float>> stats,
                                   std::vector<int32_t> dailyBoxIds = {}, bool available = true) {
    auto item = registry.AddData<Item>();
    item->itemType = ItemType::Vip;
    item->isAvailable = available;
    item->boxId = boxId;
    item->dailyBoxIds = platform::List<int32_t>(dailyBoxIds);
    for (const auto& [type, value] : stats) {
      auto stat = std::make_shared<VipStat>();
      stat->vipBonusType = type;
      stat->value = value;
      item->vipStats.push_back(stat);
    }
    return item;
  }
  // Pairs are written with the currency first, while the CurrencyData constructor takes the amount
  // first; the order is swapped here.
  static platform::List<std::shared_ptr<CurrencyData>> Amounts(std::vector<std::pair<CurrencyID, int32_t>> list) {
    platform::List<std::shared_ptr<CurrencyData>> out;
    for (const auto& [id, value] : list) out.push_back(std::make_shared<CurrencyData>(value, id));
    return out;
  }
  // The hub keeps the same object that is returned, so a test can read the clan's new totals
  // through its own pointer.
  std::shared_ptr<ClanData> AddClan(const std::string& name) {
    auto clan = std::make_shared<ClanData>();
    clan->clanName = name;
    characterHub->AddClan(clan);
    return clan;
  }
};

// ---- VIP

TEST_F(CharacterRewardsTest, VipLevelIsTheRootOfPointsOverFifty) {
  // The level is the square root of points / 50, rounded down: 450 / 50 = 9 gives level 3, and
  // 3199 / 50 = 63.98 gives 7. Negative points give level 0, and the largest int must not overflow
  // on the way to 6553.
  const struct {
    int32_t points, level;
  } cases[] = {{-5, 0},  {0, 0},   {49, 0},   {50, 1},   {199, 1},         {200, 2},
               {449, 2}, {450, 3}, {3199, 7}, {3200, 8}, {INT32_MAX, 6553}};
  for (const auto& k : cases) {
    CharacterData c;
    c.vipPoint = k.points;
    EXPECT_EQ(c.GetVipLevel(), k.level) << k.points;
    // The points come back as stored, even when negative.
    EXPECT_EQ(c.GetVipPoint(), k.points);
  }
}

TEST_F(CharacterRewardsTest, RisingALevelAddsTheNextVipItemsRewardsAndBonuses) {
  registry.AddData<Item>();  // id 0: not a VIP item
  auto first = AddVipItem(10, {{VipBonusType::GoldRate, 0.1f}, {VipBonusType::AutoMove, 1}}, {11});
  AddVipItem(99, {{VipBonusType::GoldRate, 5}}, {}, false);  // unavailable: skipped
  auto second =
      AddVipItem(12, {{VipBonusType::GoldRate, 0.2f}, {VipBonusType::GoldRate, 0.3f}, {VipBonusType::AutoMove, 1}});
  auto c = AddCharacter("vip");
  // 199 points is the last value of level 1, so a single point more reaches level 2.
  c->vipPoint = 199;
  c->UpdateVipReward();
  ASSERT_EQ(c->playerDailyRewards.size(), 2u);
  // Two rewards come from the item's boxes 10 and 11, and two bonuses from its stats.
  EXPECT_EQ(c->playerVipStats.size(), 2u);

  EXPECT_TRUE(c->AddVipPoint(1));
  ASSERT_EQ(c->playerDailyRewards.size(), 3u);
  // A one-time box has 1 opening remaining, and a daily box is marked with -1. The unavailable
  // item is missing, so level 2 belongs to the third VIP item added.
  const struct {
    int32_t itemId, boxId, remaining;
  } rewards[] = {{first->id, 10, 1}, {first->id, 11, -1}, {second->id, 12, 1}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& r = c->playerDailyRewards[i];
    EXPECT_EQ(r->itemId, rewards[i].itemId) << i;
    EXPECT_EQ(r->boxId, rewards[i].boxId) << i;
    EXPECT_EQ(r->remaining, rewards[i].remaining) << i;
    EXPECT_EQ(r->itemType, ItemType::Vip);
    EXPECT_EQ(r->rewardState, RewardState::Ready);
  }
  // Rate bonuses stack one per item; an automation bonus stays one entry, moved to the new item.
  ASSERT_EQ(c->playerVipStats.size(), 4u);
  // The entry keeps its position in the list while its level now names the second item. Two gold
  // rates were added behind it, which makes four entries and not five.
  EXPECT_EQ(c->playerVipStats[1]->vipBonusType, VipBonusType::AutoMove);
  EXPECT_EQ(c->playerVipStats[1]->vipLevel, second->id);
  // 0.1 + 0.2 + 0.3 from both items; the 5 of the unavailable item would show up here.
  EXPECT_FLOAT_EQ(c->GetVipStatValue(VipBonusType::GoldRate), 0.6f);
  EXPECT_EQ(c->GetVipStatValue(VipBonusType::DiamondRate), 0);
  // Of several entries of one kind, the first is returned.
  EXPECT_EQ(c->GetPlayerVipStat(VipBonusType::GoldRate)->vipLevel, first->id);
  EXPECT_EQ(c->GetPlayerVipStat(VipBonusType::DiamondRate), nullptr);
  // The match goes by kind and level and ignores the value: no stored bonus has the value 9, yet
  // this is found, while level 77 is not.
  EXPECT_TRUE(c->ContainsVipStat(PlayerVipStat(VipBonusType::GoldRate, second->id, 9)));
  EXPECT_FALSE(c->ContainsVipStat(PlayerVipStat(VipBonusType::GoldRate, 77, 0.1f)));
  EXPECT_EQ(characterHub->processedVipStats.size(), 4u);

  // Losing points lowers nothing.
  EXPECT_FALSE(c->AddVipPoint(-500));
  // The points now stand for level 0, but the rewards stay until UpdateVipReward runs.
  EXPECT_EQ(c->playerDailyRewards.size(), 3u);
  EXPECT_FALSE(c->AddVipPoint(1));

  // At level 0 the VIP rewards go; bonuses that came from boxes stay.
  c->playerVipStats.push_back(std::make_shared<PlayerVipStat>(VipBonusType::IngredientMap, -1, 1));
  c->UpdateVipReward();
  EXPECT_TRUE(c->playerDailyRewards.empty());
  ASSERT_EQ(c->playerVipStats.size(), 1u);
  EXPECT_EQ(c->playerVipStats[0]->vipLevel, -1);

  // Unlike the update above, a reset also drops the bonus that came from a box.
  c->ResetVipStat();
  EXPECT_TRUE(c->playerVipStats.empty());
  c->vipPoint = 200;
  c->ResetVipStat();
  // A reset rebuilds the list from the items of both levels, 2 + 3 stats, and here AutoMove
  // appears once for each item instead of being merged.
  EXPECT_EQ(c->playerVipStats.size(), 5u);
}

TEST_F(CharacterRewardsTest, DailyVipUpkeep) {
  AddVipItem(10, {{VipBonusType::GoldRate, 0.1f}}, {11});
  auto c = AddCharacter("daily");
  c->vipPoint = 50;
  // 50 points is level 1. The one-time box is entry 0 and the daily box is entry 1, an order the
  // lines below rely on.
  c->UpdateVipReward();
  c->playerDailyRewards[1]->rewardState = RewardState::Rewarded;
  c->playerDailyRewards[0]->rewardState = RewardState::Rewarded;
  c->ResetDailyPlayerVipStat();
  EXPECT_EQ(c->playerDailyRewards[1]->rewardState, RewardState::Ready);     // the daily box
  EXPECT_EQ(c->playerDailyRewards[0]->rewardState, RewardState::Rewarded);  // the one-time box
  c->playerVipStats.clear();
  c->AddDailyPlayerVipStat();
  // The second call must add nothing, so the upkeep can run more than once a day without stacking
  // bonuses.
  c->AddDailyPlayerVipStat();
  EXPECT_EQ(c->playerVipStats.size(), 1u);
  EXPECT_FALSE(c->EnsureVipFilterMarket());
}

// ---- currencies

TEST_F(CharacterRewardsTest, PremiumCurrencyFromASourceNotAllowedGrantsNothingAndIsAudited) {
  auto c = AddCharacter("payer");
  c->ReceiveCurrencies(Amounts({{CurrencyID::Gold, 10}, {CurrencyID::QMCoin, 5}}), BoxSourceType::Quest);
  // The gold in the same batch is refused too: the source is checked before anything is credited,
  // so no part of a refused batch gets through.
  EXPECT_EQ(c->gold, 0);
  EXPECT_EQ(WalletOf("payer")->token, 0);
  ASSERT_EQ(audit->entries.size(), 1u);
  EXPECT_EQ(audit->entries[0].Username, "payer");
  EXPECT_EQ(audit->entries[0].CharacterName, "payer-name");
  EXPECT_EQ(audit->entries[0].Description,
            "Reason:QMSourceNotAllowed|Context:CharacterData.ReceiveCurrencies|Source:Quest");
  EXPECT_TRUE(audit->entries[0].ActionObject.empty());
  EXPECT_TRUE(audit->entries[0].ActionValue.empty());

  c->ReceiveCurrencies(Amounts({{CurrencyID::Gold, 10}, {CurrencyID::QMCoin, 5}}), BoxSourceType::ActivationCode);
  EXPECT_EQ(c->gold, 10);
  EXPECT_EQ(WalletOf("payer")->token, 5);
  // An allowed source leaves no new entry of this kind.
  EXPECT_EQ(audit->entries.size(), 1u);
  // Without the premium currency any source credits.
  c->ReceiveCurrencies(Amounts({{CurrencyID::Gold, 1}}), BoxSourceType::Mob);
  EXPECT_EQ(c->gold, 11);
}

TEST_F(CharacterRewardsTest, EachCurrencyGoesWhereItBelongs) {
  auto c = AddCharacter("member");
  auto clan = AddClan("Wolves");
  c->clanId = "Wolves";
  // The same 4 trophies are ignored from this source and credited from the default one below, so
  // the source matters for clan trophies as well.
  c->ReceiveCurrencies(Amounts({{CurrencyID::ClanTrophy, 4}}), BoxSourceType::Leaderboard);
  EXPECT_EQ(clan->trophy, 0);
  c->ReceiveCurrencies(Amounts({{CurrencyID::ClanTrophy, 4},
                                {CurrencyID::ClanScore, 6},
                                {CurrencyID::ClanDiamond, 2},
                                {CurrencyID::PlayerClanScore, 3},
                                {CurrencyID::VipScore, 60},
                                {CurrencyID::CraftScore, 2},
                                {CurrencyID::MythicFang, 1},
                                {CurrencyID::QuestScore, 9},  // not credited by rewards
                                {CurrencyID::SkipAd, 2},
                                {CurrencyID::PlayerArena, 5}}));
  EXPECT_EQ(clan->trophy, 4);
  EXPECT_EQ(clan->score, 6);
  EXPECT_EQ(clan->diamond, 2);
  EXPECT_EQ(c->clanScore, 3);
  EXPECT_EQ(c->vipPoint, 60);
  EXPECT_EQ(c->craftNumber, 2);
  EXPECT_EQ(c->mythicFang, 1);
  EXPECT_EQ(c->questScore, 0);
  EXPECT_EQ(c->adSkipNumber, 2);
  EXPECT_EQ(c->playerArena, 5);
  EXPECT_TRUE(log.Contains("member Before receive Mythic Fang - Current: 0"));
  EXPECT_TRUE(log.Contains("member Received Mythic Fang: 1, total: 1"));
  // The three currencies that go to the clan are audited, under the clan's name and with the
  // giving player in the description. Those kept by the character add no entry here.
  ASSERT_EQ(audit->entries.size(), 3u);
  EXPECT_EQ(audit->entries[0].Scope, LogScope::Clan);
  EXPECT_EQ(audit->entries[0].Username, "Wolves");
  EXPECT_EQ(audit->entries[0].ActionType, LogAction::ClanTrophy);
  EXPECT_EQ(audit->entries[0].Description, "Event:AdminGift|SourcePlayer:member-name|PlayerId:member");
  EXPECT_EQ(audit->entries[0].ActionValue, "4");
  EXPECT_EQ(audit->entries[1].ActionType, LogAction::ClanScore);
  EXPECT_EQ(audit->entries[1].Description, "Event:AdminGift|SourcePlayer:member-name|PlayerId:member|Delta:6|Final:6");
  EXPECT_EQ(audit->entries[2].ActionType, LogAction::ClanDiamond);

  // In a clan of the world's factions the clan currencies go nowhere.
  auto npc = AddCharacter("guard");
  // The clan exists in the hub, so the zeros below come from its being a faction and not from a
  // failed lookup.
  AddClan("Royal Force");
  npc->clanId = "Royal Force";
  npc->ReceiveCurrencies(Amounts({{CurrencyID::PlayerClanScore, 3}, {CurrencyID::ClanScore, 3}}));
  EXPECT_EQ(npc->clanScore, 0);
  EXPECT_EQ(characterHub->GetClanData("Royal Force")->score, 0);
}

// ---- items and boxes

TEST_F(CharacterRewardsTest, ReceivedItemsAreFiledByKind) {
  auto c = AddCharacter("collector");
  auto herb = MakeItem(1, EquipmentType::Ingredient);
  auto pumpkin = MakeItem(2, EquipmentType::EventItem);
  auto pet = MakeItem(3, EquipmentType::SkinRunPet);
  // A title whose text is a number is stored one lower on receipt, \"8\" becoming \"7\"; other
  // text such as \"best\" is left as it is.
  auto title = MakeItem(4, EquipmentType::SkinTitle, "8");
  auto oddTitle = MakeItem(5, EquipmentType::SkinTitle, "best");
  auto sword = MakeItem(6, EquipmentType::Weapons);
  // Seven entries go in and six are filed and audited; the null one is skipped.
  c->ReceiveEquipments({herb, nullptr, pumpkin, pet, title, oddTitle, sword}, true);
  EXPECT_EQ(c->ingredients, (EquipmentList{herb, pumpkin}));
  EXPECT_EQ(c->collections, (EquipmentList{pet}));
  EXPECT_EQ(c->titleEquipment, (EquipmentList{title, oddTitle}));
  EXPECT_EQ(c->inventory, (EquipmentList{sword}));
  EXPECT_EQ(herb->state, EquipmentState::Ingredient);
  EXPECT_EQ(pet->state, EquipmentState::Collection);
  EXPECT_EQ(title->state, EquipmentState::Title);
  EXPECT_EQ(sword->state, EquipmentState::Inventory);
  EXPECT_EQ(title->madeBy, "7");
  EXPECT_EQ(oddTitle->madeBy, "best");
  ASSERT_EQ(audit->entries.size(), 6u);
  EXPECT_EQ(audit->entries[0].ActionType, LogAction::ReciveEndSeasonReward);
  EXPECT_EQ(audit->entries[0].Description, "1");
  // Compares with the item as it is after filing, so an item changed after its audit entry was
  // written would fail here.
  EXPECT_EQ(audit->entries[0].ActionObject, herb->ToJson());

  c->ReceiveEquipments({MakeItem(7, EquipmentType::Boot)}, false);
  // With the flag off the item is received without an audit entry.
  EXPECT_EQ(audit->entries.size(), 6u);
}

TEST_F(CharacterRewardsTest, ABoxGivesItsItemsCurrenciesAndBonuses) {
  auto c = AddCharacter("opener");
  // A number of 2 on a card means two separate items, while on a currency or a bonus the number is
  // the amount or value.
  auto box = AddBox({Pack(ItemClass::Card, 20, 2, RareType::Rare),
                     Pack(ItemClass::Currency, static_cast<int32_t>(CurrencyID::Gold), 7),
                     Pack(ItemClass::VipBonusStat, static_cast<int32_t>(VipBonusType::GoldRate), 1),
                     Pack(ItemClass::VipBonusStat, static_cast<int32_t>(VipBonusType::GoldRate), 2)});
  c->ReceiveBox(box.get(), false);
  ASSERT_EQ(c->inventory.size(), 2u);
  EXPECT_EQ(c->inventory[0]->itemId, 20);
  EXPECT_EQ(c->inventory[0]->rareType, RareType::Rare);
  EXPECT_NE(c->inventory[0], c->inventory[1]);
  EXPECT_EQ(c->gold, 7);
  ASSERT_EQ(c->playerVipStats.size(), 2u);
  // Level -1 marks a bonus that came from a box and not from a VIP level. Both gold rates are
  // kept, although their kind and level are the same.
  EXPECT_EQ(c->playerVipStats[0]->vipLevel, -1);
  EXPECT_EQ(c->playerVipStats[1]->vipValue, 2);
  EXPECT_EQ(characterHub->processedVipStats.size(), 2u);
  c->ReceiveBox(nullptr, BoxSourceType::Quest, false);  // nothing to open
  EXPECT_EQ(c->gold, 7);
}

TEST_F(CharacterRewardsTest, ABoxThatCouldGivePremiumCurrencyThroughABundleIsRefusedWhole) {
  auto c = AddCharacter("greedy");
  auto bundle = registry.AddData<Bundle>();
  auto premium = std::make_shared<ItemPack>(Pack(ItemClass::Currency, static_cast<int32_t>(CurrencyID::QMCoin), 5));
  bundle->itemPacks.push_back(premium);
  // The gold lies directly in the box and is harmless by itself; it shows below that the refusal
  // covers the whole box.
  auto box = AddBox({Pack(ItemClass::Currency, static_cast<int32_t>(CurrencyID::Gold), 7)});
  auto viaBundle = std::make_shared<RandomPack>();
  viaBundle->itemClass = ItemClass::Bundle;
  // The premium currency can be reached only by following the bundle id, so a look at the box's
  // own packs would miss it.
  viaBundle->itemId = bundle->id;
  box->randomPacks.push_back(viaBundle);

  c->ReceiveBox(box.get(), BoxSourceType::None, false);
  EXPECT_EQ(c->gold, 0);
  ASSERT_EQ(audit->entries.size(), 1u);
  // The path lists each step from the box to the currency, whose number is 4, so the audit entry
  // shows how it could have been reached.
  EXPECT_EQ(audit->entries[0].Description,
            "Reason:QMSourceNotAllowed|Context:CharacterData.ReceiveBox|Source:None|BoxId:" + std::to_string(box->id) +
                "|RewardPath:Box:" + std::to_string(box->id) + ">Bundle:" + std::to_string(bundle->id) + ">Currency:4");

  c->ReceiveBox(box.get(), BoxSourceType::ActivationCode, false);
  EXPECT_EQ(c->gold, 7);
}

TEST_F(CharacterRewardsTest, BoxInspectionFollowsNestedBoxesAndSurvivesCycles) {
  auto outer = registry.AddData<Box>();
  auto inner = registry.AddData<Box>();
  auto toInner = std::make_shared<RandomPack>();
  toInner->itemClass = ItemClass::Box;
  toInner->itemId = inner->id;
  // Copies the pack to keep its Box class, then points it back at the outer box.
  auto toOuter = std::make_shared<RandomPack>(*toInner);
  toOuter->itemId = outer->id;
  outer->randomPacks = {toInner};
  inner->randomPacks = {toOuter};  // a loop in the data
  // Reaching this result at all shows that the search remembers or limits where it has been.
  EXPECT_FALSE(InspectBoxForCurrency(outer.get(), CurrencyID::QMCoin).found);

  auto coin = std::make_shared<RandomPack>();
  coin->itemClass = ItemClass::Currency;
  coin->itemId = static_cast<int32_t>(CurrencyID::QMCoin);
  // The coin comes after the pack that closes the loop, so the search has to return from the loop
  // and go on with the remaining packs.
  inner->randomPacks.push_back(coin);
  const auto found = InspectBoxForCurrency(outer.get(), CurrencyID::QMCoin);
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.path, "Box:" + std::to_string(outer->id) + ">Box:" + std::to_string(inner->id) + ">Currency:4");
  // A null box is reported as not found, with a path that says so.
  const auto none = InspectBoxForCurrency(nullptr, CurrencyID::QMCoin);
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.path, "Box:null");
}

TEST_F(CharacterRewardsTest, InMemoryBoxOpeningDrawsByTheBoxKindAndExpandsBundles) {
  auto pack = [](ItemClass cls, int32_t id, float chance, int32_t min, int32_t max) {
    auto p = std::make_shared<RandomPack>();
    p->itemClass = cls;
    p->itemId = id;
    p->chance = chance;
    p->minNumber = min;
    p->maxNumber = max;
    return p;
  };
  auto bundle = registry.AddData<Bundle>();
  bundle->itemPacks.push_back(std::make_shared<ItemPack>(Pack(ItemClass::Card, 5, 1)));
  auto option = registry.AddData<Box>();
  option->randomType = RandomType::Option;
  // An Option box draws one pack by weight. The card has weight 0, so the bundle is drawn each
  // time, and its number of 2 gives its single card twice.
  option->randomPacks = {pack(ItemClass::Card, 1, 0, 1, 1), pack(ItemClass::Bundle, bundle->id, 3, 2, 2)};
  auto check = registry.AddData<Box>();
  check->randomType = RandomType::CheckBox;
  // A CheckBox box tests each pack by itself: a chance of 100 passes and a chance of 0 does not,
  // so exactly one pack is left, with a number from 1 to 3.
  check->randomPacks = {pack(ItemClass::Card, 2, 100, 1, 3), pack(ItemClass::Card, 3, 0, 1, 1)};
  // The draws are random, so they are repeated to give a wrong pick or an out-of-range number a
  // chance to show.
  for (int i = 0; i < 50; ++i) {
    auto fromOption = characterHub->GetItemPacksFromBox(*option);
    ASSERT_EQ(fromOption.size(), 2u);  // the bundle, twice
    EXPECT_EQ(fromOption[0]->itemId, 5);
    auto fromCheck = characterHub->GetItemPacksFromBox(*check);
    ASSERT_EQ(fromCheck.size(), 1u);
    EXPECT_EQ(fromCheck[0]->itemId, 2);
    EXPECT_GE(fromCheck[0]->number, 1);
    EXPECT_LE(fromCheck[0]->number, 3);
  }
  // A box that names itself stops at the depth limit instead of looping.
  auto loop = registry.AddData<Box>();
  loop->randomType = RandomType::CheckBox;
  loop->randomPacks = {pack(ItemClass::Box, loop->id, 100, 1, 1)};
  // The box holds nothing but itself, so no item is left once the nesting is cut off, and the log
  // line tells this apart from an ordinary empty box.
  EXPECT_TRUE(characterHub->GetItemPacksFromBox(*loop).empty());
  EXPECT_TRUE(log.Contains("boxes nested too deep"));
}

}  // namespace character_rewards_test
