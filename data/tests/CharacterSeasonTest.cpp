/*
 * Checks what happens to a character record when the season changes, and how items are protected
 * or removed around that change. A test fills a record held by the in-memory hub, runs the
 * operation, then reads the record, its wallet, the hub's pending queues, the mail and the
 * captured log. The server stands at season 8, so setting a record's seasonId to 7 makes it due
 * for a reset. Cards, boxes, quests and the wallet must be in place before the call, because the
 * reset looks them up while it runs. Log texts are compared too, so rewording a message breaks
 * tests.
 */
#include <gtest/gtest.h>

#include "core/time/DataUtilsTime.h"
#include "data/records/ItemPrices.h"
#include "data/records/Quest.h"
#include "data/tests/CharacterTestSupport.h"
#include "platform/records/Json.h"

namespace character_season_test {

using namespace character_test;
namespace DU = KDR::DataModel::Utils::DataUtils;

class CharacterSeasonTest : public CharacterFixture {
 protected:
  // Runs after the base fixture has built the hub, so records added by a test pick up season 8
  // from the server config. The start date is taken relative to now, 53 hours back, so the season
  // is always two days and five hours old whenever the test runs.
  CharacterSeasonTest() {
    characterHub->serverConfig->seasonId = 8;
    characterHub->serverConfig->startSeasonDate =
        DU::TimeToString(platform::DateTime::Now() - platform::TimeSpan::FromHours(2 * 24 + 5));
  }

  // Status and claimedAt keep their defaults, so a reward that the reset leaves alone still reads
  // as Pending.
  std::shared_ptr<LeaderboardRewardEntry> Reward(int32_t season, int32_t boxId) {
    auto entry = std::make_shared<LeaderboardRewardEntry>();
    entry->seasonId = season;
    entry->boxId = boxId;
    entry->leaderboardType = LeaderboardType::Player;
    return entry;
  }

  // A multi-level quest whose first level gives these boxes.
  std::shared_ptr<Quest> AddQuest(QuestType type, std::vector<int32_t> boxIds, QuestType levelType = QuestType::Text,
                                  CurrencyID currencyRequire = CurrencyID::RealMoney) {
    // The registry gives the quest its id, so tests read it from the returned object instead of
    // choosing one.
    auto quest = registry.AddData<Quest>();
    quest->questType = type;
    quest->isMultiLevel = true;
    auto level = std::make_shared<QuestLevelData>();
    level->boxIds = platform::List<int32_t>(boxIds);
    level->questType = levelType;
    level->currencyRequire = currencyRequire;
    quest->levels.push_back(level);
    return quest;
  }

  // The maker's name and the damage stat are both set because tests value this sword in shards;
  // with the 225 damage used here, card 31 gives 15 shards.
  std::shared_ptr<Equipment> Sword(int32_t cardId, const char* madeBy) {
    auto sword = MakeItem(cardId, EquipmentType::Weapons, madeBy);
    sword->stats.push_back(records_test::MakeValue(StatType::Damage, 225));
    return sword;
  }
};

TEST_F(CharacterSeasonTest, FullSeasonResetOfAPreparedRecord) {
  auto c = AddCharacter("hero");
  c->seasonId = 7;
  // The wallet has a season of its own. It is set back as well, so that the check for 8 at the end
  // proves the wallet was reset and did not merely start there.
  WalletOf("hero")->seasonId = 7;
  // Leaderboard rewards of seasons 4, 6 and 7; the last of season 7 names no box.
  auto fangBox = AddBox({Pack(ItemClass::Currency, static_cast<int32_t>(CurrencyID::RexFang), 3),
                         Pack(ItemClass::Card, 21, 1, RareType::Epic)});
  c->leaderboardRewards = {Reward(4, fangBox->id), Reward(6, fangBox->id), Reward(7, fangBox->id), Reward(7, 999)};
  // These handles are taken before the reset because it removes the season 4 entry and shifts the
  // indexes; afterwards the rewards can only be followed by pointer.
  const auto season6 = c->leaderboardRewards[1];
  const auto season7 = c->leaderboardRewards[2];
  const auto missingBox = c->leaderboardRewards[3];

  // Season items: a summon worth 40 diamonds, a crafted sword worth shards, and what stays.
  auto summonCard = SeasonCard(30, EquipmentType::Summon);
  // A summon pays back half its gold cost in diamonds: 80 gold gives the 40 expected below.
  summonCard->cost.push_back(std::make_shared<CurrencyData>(80, CurrencyID::Gold));
  auto swordCard = SeasonCard(31, EquipmentType::Weapons);
  swordCard->isTradable = true;
  // This card is not marked for season reset, so a sword with the same maker and stats as the
  // removed one must survive.
  SeasonCard(32, EquipmentType::Weapons, false);
  SeasonCard(33, EquipmentType::SkinTitle);
  auto summon = MakeItem(30, EquipmentType::Summon);
  auto sword = Sword(31, "smith");
  auto keptSword = Sword(32, "smith");
  auto wornTitle = MakeItem(33, EquipmentType::SkinTitle, "7");
  auto lostWeapon = MakeItem(999, EquipmentType::Weapons);         // its card is gone: it stays
  auto lostIngredient = MakeItem(998, EquipmentType::Ingredient);  // its card is gone: it goes
  // Priced before the reset, while the sword is still in the record. The value is also pinned to
  // 15, so a change in the price rules fails here and not in the less obvious shard total further
  // down.
  const int32_t swordShards = ItemPrices::GetShardCost(*sword).value;
  ASSERT_EQ(swordShards, 15);
  c->equipments = {sword, wornTitle, keptSword};
  c->inventory = {summon, lostWeapon};
  c->ingredients = {lostIngredient};
  // Starting balances are not zero, so the later sums show that the payments are added to what the
  // player had and do not replace it.
  c->diamond = 1;
  c->shard = 2;
  // Titles: the worn one's stats last through season 7 only; a stored one through 8; one unreadable.
  wornTitle->stats.push_back(records_test::MakeValue(StatType::Health, 5));
  auto laterTitle = MakeItem(33, EquipmentType::SkinTitle, "8");
  laterTitle->stats.push_back(records_test::MakeValue(StatType::Health, 5));
  auto badTitle = MakeItem(33, EquipmentType::SkinTitle, "soon");
  badTitle->stats.push_back(records_test::MakeValue(StatType::Health, 5));
  c->titleEquipment = {laterTitle, badTitle};

  // An achievement whose goal is met opens its level's box (5 diamonds).
  auto achievementBox = AddBox({Pack(ItemClass::Currency, static_cast<int32_t>(CurrencyID::Diamond), 5)});
  auto achievementQuest = AddQuest(QuestType::KillMobNumber, {achievementBox->id});
  auto achievement = std::make_shared<QuestData>();
  // The achievement is tied to its quest by id only. The same id keys the checker's answer, and
  // without that entry the fake would return its default result and the box would stay closed.
  achievement->questId = achievementQuest->id;
  c->achievements = {achievement};
  checker->results[achievementQuest->id] = QuestCheckResult{ErrorCode::Success, 1, 1};
  // The main quest counts from the season start; the tutorial's quest is gone.
  auto mainQuest = AddQuest(QuestType::KillMobNumber, {});
  c->questData->questId = mainQuest->id;
  // Progress is counted from a starting value: 50 required with 20 already there leaves 30 to do.
  // The reset stores that difference and sets the starting value to 0.
  c->questData->initialValue = 20;
  c->questData->requireValue = 50;
  // No quest with this id is registered, so the lookup fails; the reset must log that and carry
  // on.
  c->tutorial->questId = 4242;

  // Season counters and values of the ending season.
  c->craftNumber = 5;
  // Each counter of the season is added to its total before being cleared: 10 + 5 gives 15 here,
  // and 1000 + 100 gives 1100 for play time. Clearing first would lose the season's share.
  c->totalCraftNumber = 10;
  c->totalPlayerTime = 100;
  c->totalTimePlay = 1000;
  c->killMobNumber = 7;
  // Adding the 7 kills goes past the top of the range: the first step lands on INT32_MIN and the
  // other six give INT32_MIN + 6.
  c->totalKillMobNumber = INT32_MAX;  // wraps
  c->chestNumber = 2;
  c->mergeNumber = 3;
  c->trophy = 50;
  c->gold = 999;
  c->mythicFang = 4;
  c->changeNameNumber = 5;
  c->memberRole = MemberRole::Leader;
  c->isVip = true;
  c->clanId = "Wolves";
  c->teamId = "t";
  c->health = 3;
  c->numberLoginOnSeason = 9;
  // No land is configured in this test, so the fake world answers CenterLand and the position is
  // not protected from being moved.
  c->posX = 12.7f;
  c->posY = -3.2f;
  c->effects.push_back(std::make_shared<Effect>());
  c->buffs.push_back(std::make_shared<Buff>());
  c->dailyQuestDatas.push_back(std::make_shared<QuestData>());
  c->dailyQuestCreateTime = "2025-01-01T00:00:00.000Z";
  c->clanDailyQuestData.push_back(std::make_shared<QuestData>());

  c->Reset(8);

  // Leaderboard: S-3 removed, S-1 kept as it was, S granted; a missing box leaves it pending.
  ASSERT_EQ(c->leaderboardRewards.size(), 3u);
  EXPECT_EQ(c->leaderboardRewards[0], season6);
  EXPECT_EQ(season6->status, RewardStatus::Pending);
  EXPECT_EQ(season7->status, RewardStatus::Claimed);
  EXPECT_FALSE(season7->claimedAt.empty());
  EXPECT_EQ(missingBox->status, RewardStatus::Pending);
  // The fangs are credited, then cleared with the new season's values; the card is mailed.
  EXPECT_TRUE(log.Contains("[LeaderboardReward] Before receive Fang, Player hero have RexFang: 0"));
  EXPECT_TRUE(log.Contains("[LeaderboardReward] After receive Fang, Player hero have RexFang: 3"));
  EXPECT_EQ(c->rexFang, 0);
  ASSERT_EQ(mail->mails.size(), 1u);
  EXPECT_EQ(mail->mails[0].receivers, std::vector<std::string>{"hero"});
  EXPECT_EQ(mail->mails[0].sender, "System");
  EXPECT_EQ(mail->mails[0].title, "Leaderboard Reward");
  EXPECT_EQ(mail->mails[0].description, "Season leaderboard reward has been sent to your mailbox.");
  // The mail carries its rewards as a JSON array. It has one element because the currency pack is
  // credited directly and only the card is sent by mail; the rarity travels as a number, 2 for
  // Epic.
  const auto mailed = platform::Json::parse(mail->mails[0].rewards);
  ASSERT_TRUE(mailed.is_array());
  ASSERT_EQ(mailed.size(), 1u);
  EXPECT_EQ(mailed[0].at("itemId"), 21);
  EXPECT_EQ(mailed[0].at("rareType"), 2);
  EXPECT_TRUE(
      log.Contains("hero Claim Leaderboard Give Boxid: " + std::to_string(fangBox->id) + " | LeaderboardType: Player"));

  // Items: season items removed and paid for, titles and card-less gear kept.
  EXPECT_EQ(c->equipments, (EquipmentList{wornTitle, keptSword}));
  EXPECT_EQ(c->inventory, (EquipmentList{lostWeapon}));
  EXPECT_TRUE(c->ingredients.empty());
  // 1 held before, 40 for the summon and 5 from the achievement's box make 46. The removed
  // ingredient has no card and adds nothing.
  EXPECT_EQ(c->diamond, 1 + 40 + 5);
  EXPECT_EQ(c->shard, 2 + swordShards);
  // The new season, 8, is compared with the number in madeBy. 7 is over, so those stats go; 8 is
  // still running, so they stay; "soon" is not a number, so its stats are cleared and an error is
  // logged. The titles themselves remain in all three cases.
  EXPECT_TRUE(wornTitle->stats.empty());
  EXPECT_EQ(laterTitle->stats.size(), 1u);
  EXPECT_TRUE(badTitle->stats.empty());
  EXPECT_EQ(c->titleEquipment.size(), 2u);
  EXPECT_TRUE(log.Contains("hero Title Error : SeasonId soon ItemID: 33"));

  // Totals kept, season counters cleared.
  EXPECT_EQ(c->seasonId, 8);
  EXPECT_EQ(c->totalCraftNumber, 15);
  EXPECT_EQ(c->totalTimePlay, 1100);
  EXPECT_EQ(c->totalKillMobNumber, INT32_MIN + 6);
  EXPECT_EQ(c->totalChestNumber, 2);
  EXPECT_EQ(c->totalMergeNumber, 3);
  // Gold and mythic fangs are wiped together with the counters, unlike diamonds and shards, which
  // carry over into the new season.
  for (int32_t counter : {c->craftNumber, c->totalPlayerTime, c->killMobNumber, c->chestNumber, c->mergeNumber,
                          c->trophy, c->gold, c->mythicFang, c->numberLoginOnSeason})
    EXPECT_EQ(counter, 0);
  // These do not go to zero: the rename count drops by one from 5, and skinExchange, which this
  // test never sets, ends at 1.
  EXPECT_EQ(c->changeNameNumber, 4);
  EXPECT_EQ(c->skinExchange, 1);
  EXPECT_EQ(c->health, 100);
  EXPECT_EQ(c->memberRole, MemberRole::Member);
  EXPECT_FALSE(c->isVip);
  EXPECT_EQ(c->clanId, "");
  EXPECT_EQ(c->teamId, "");
  // 120 + 7200 gives 7320.
  EXPECT_EQ(c->protectionTime, 120 + 3600 * 2);
  EXPECT_TRUE(c->effects.empty());
  EXPECT_TRUE(c->buffs.empty());
  EXPECT_FALSE(c->lastUpdate.empty());

  // Quests: the main quest restarts its count, season quests are dropped.
  EXPECT_EQ(c->questData->requireValue, 30);
  EXPECT_EQ(c->questData->initialValue, 0);
  EXPECT_TRUE(log.Contains("hero tutorial null. Id 4242"));
  EXPECT_EQ(achievement->questState, QuestState::Rewarded);
  EXPECT_TRUE(c->achievements.empty());
  // The list must be emptied and not turned into a null one; platform::List tells the two apart.
  EXPECT_FALSE(c->achievements.IsNull());
  EXPECT_TRUE(c->dailyQuestDatas.empty());
  EXPECT_TRUE(c->clanDailyQuestData.empty());
  EXPECT_EQ(c->dailyQuestCreateTime, "");
  EXPECT_EQ(c->dailyQuestDataQuestPoint, nullptr);

  // Back near the origin, on whole numbers.
  EXPECT_GE(c->posX, -5);
  EXPECT_LE(c->posX, 4);
  EXPECT_EQ(c->posX, std::trunc(c->posX));
  EXPECT_GE(c->posY, -5);
  EXPECT_LE(c->posY, 4);

  // The wallet had its own reset; both are queued once.
  EXPECT_EQ(WalletOf("hero")->seasonId, 8);
  // The queue must hold this very object exactly once, although the reset touches the record in
  // many places.
  EXPECT_EQ(characterHub->pendingCharacters, (std::vector<std::shared_ptr<CharacterData>>{c}));
  EXPECT_EQ(characterHub->pendingWallets.size(), 1u);
  EXPECT_TRUE(log.Contains("hero Characterdata was reset succesfully 8"));
}

TEST_F(CharacterSeasonTest, WithoutAWalletTheResetChangesNothing) {
  auto c = AddCharacter("poor", false);
  c->seasonId = 7;
  c->gold = 10;
  // The whole record is compared as JSON, so a partial change is caught in any field that is
  // serialized. Season 7 and the 10 gold are there because a reset that went ahead would alter
  // both.
  const std::string before = c->ToJson();
  c->Reset(8);
  EXPECT_EQ(c->ToJson(), before);
  EXPECT_TRUE(log.Contains("poor reset error. Wallet Data not found"));
  EXPECT_TRUE(characterHub->pendingCharacters.empty());
}

TEST_F(CharacterSeasonTest, PositionInABeginnerLandIsKept) {
  // The rectangle includes its edges and covers (12.7, 30.2). Both coordinates have fractions, so
  // an exact match afterwards also shows that they were not rounded.
  lands->lands.push_back({{0, 0}, {100, 100}, LandType::BeginnerLand});
  auto c = AddCharacter("newbie");
  c->posX = 12.7f;
  c->posY = 30.2f;
  c->Reset(8);
  EXPECT_EQ(c->posX, 12.7f);
  EXPECT_EQ(c->posY, 30.2f);
}

TEST_F(CharacterSeasonTest, ResetItemSelectionOfSeasonAndTournament) {
  SeasonCard(40, EquipmentType::Ingredient);
  SeasonCard(41, EquipmentType::Ingredient, false);
  SeasonCard(42, EquipmentType::Weapons);
  SeasonCard(43, EquipmentType::SkinTitle);
  // The season scan takes an item when its card is marked for reset; without a card only
  // ingredients and event items go. The tournament scan looks for "QM Tournament" anywhere in
  // madeBy, case included, and ignores the card's season mark: item 41 is kept by the first scan
  // and taken by the second. Titles are taken by neither.
  const struct {
    std::shared_ptr<Equipment> item;
    bool season;
    bool tournament;
  } cases[] = {
      {MakeItem(40, EquipmentType::Ingredient), true, false},
      {MakeItem(41, EquipmentType::Ingredient), false, false},
      {MakeItem(997, EquipmentType::EventItem), true, false},  // no card
      {MakeItem(997, EquipmentType::Weapons), false, false},   // no card
      {MakeItem(42, EquipmentType::Weapons), true, false},
      {MakeItem(43, EquipmentType::SkinTitle), false, false},
      {MakeItem(42, EquipmentType::Weapons, "QM Tournament"), true, true},
      {MakeItem(41, EquipmentType::Ingredient, "by QM Tournament 3"), false, true},
      {MakeItem(43, EquipmentType::SkinTitle, "QM Tournament"), false, false},
      {MakeItem(42, EquipmentType::Weapons, "qm tournament"), true, false},
  };
  CharacterData c;
  EquipmentList source;
  for (const auto& k : cases) source.push_back(k.item);
  // A null entry in the list must not break either scan.
  source.push_back(nullptr);
  const auto season = c.GetResetItems(source, false).items;
  const auto tournament = c.GetResetItems(source, true).items;
  for (const auto& k : cases) {
    // Looked up by pointer because several cases share an item id, such as the two cardless items
    // numbered 997.
    const bool inSeason = std::find(season.begin(), season.end(), k.item) != season.end();
    const bool inTournament = std::find(tournament.begin(), tournament.end(), k.item) != tournament.end();
    EXPECT_EQ(inSeason, k.season) << k.item->itemId << " " << k.item->madeBy;
    EXPECT_EQ(inTournament, k.tournament) << k.item->itemId << " " << k.item->madeBy;
  }
  EXPECT_EQ(source.size(), std::size(cases) + 1);  // the source is not changed
  EXPECT_EQ(c.GetResetIngredient().size(), 0u);
}

TEST_F(CharacterSeasonTest, TitleSeasonDecidesWhenItsStatsExpire) {
  CharacterData c;
  auto title = MakeItem(1, EquipmentType::SkinTitle, " 6 ");
  title->stats.push_back(records_test::MakeValue(StatType::Health, 5));
  // Season 6 is tried first because clearing cannot be undone. The spaces around the 6 must not
  // stop it from being read as a number, or the stats would already be gone at this step.
  c.ResetTitleStat(6, title);
  EXPECT_EQ(title->stats.size(), 1u);
  c.ResetTitleStat(7, title);
  EXPECT_TRUE(title->stats.empty());
}

// ---- the hub's season check

TEST_F(CharacterSeasonTest, SavingARecordOfAnOlderSeasonResetsItOnceAndKeepsTheOldCopy) {
  auto c = AddCharacter("old");
  c->seasonId = 7;
  c->gold = 70;
  // The pet starts without stats, so the single stat found after the save was added by the reset.
  auto pet = MakeItem(60, EquipmentType::SkinRunPet);
  c->collections.push_back(pet);
  characterHub->SaveCharacterData(*c);

  EXPECT_EQ(c->seasonId, 8);
  // The kept copy must be separate from the live record: it still shows season 7 and 70 gold,
  // while the record itself has moved to season 8.
  ASSERT_TRUE(characterHub->characterDataReset.count("old"));
  EXPECT_EQ(characterHub->characterDataReset["old"]->seasonId, 7);
  EXPECT_EQ(characterHub->characterDataReset["old"]->gold, 70);
  EXPECT_EQ(pet->stats.size(), 1u);
  // A reset queues the record for saving as well, so a count of one here also shows that the reset
  // did not set off another.
  EXPECT_EQ(log.Count("old Reset season by check CharacterData"), 1u);
  EXPECT_TRUE(log.Contains("Add collection stat of old-name - ID 60"));
  EXPECT_EQ(characterHub->pendingCharacters.size(), 1u);

  // Saved again in the new season: no second reset, still queued once.
  characterHub->SaveCharacterData(*c);
  EXPECT_EQ(log.Count("Reset season by check CharacterData"), 1u);
  EXPECT_EQ(characterHub->pendingCharacters.size(), 1u);
  // Taking the queue empties it, so the next save queues the record again; the once-only rule
  // applies only while an entry is waiting.
  EXPECT_EQ(characterHub->TakePendingCharacters().size(), 1u);
  characterHub->SaveCharacterData(*c);
  EXPECT_EQ(characterHub->pendingCharacters.size(), 1u);
}

TEST_F(CharacterSeasonTest, ARecordWithoutAWalletIsSavedUnresetWithoutRecursing) {
  auto c = AddCharacter("nowallet", false);
  // The reset gives up without a wallet and leaves the season at 7, so the record still looks due
  // afterwards. The save must go on regardless and try the reset only once, as the single log line
  // shows.
  c->seasonId = 7;
  characterHub->SaveCharacterData(*c);
  EXPECT_EQ(c->seasonId, 7);
  EXPECT_EQ(log.Count("nowallet reset error. Wallet Data not found"), 1u);
  EXPECT_EQ(characterHub->pendingCharacters.size(), 1u);
}

TEST_F(CharacterSeasonTest, ARecordTheHubDoesNotHoldIsNotQueued) {
  CharacterData stranger;
  stranger.id = "stranger";
  // Same season as the server, so the season check does not come into play and the refusal can
  // only come from the hub not holding this id.
  stranger.seasonId = 8;
  characterHub->SaveCharacterData(stranger);
  EXPECT_TRUE(characterHub->pendingCharacters.empty());
  EXPECT_TRUE(
      log.Contains("[BattleManager] SaveCharacterData: CRITICAL - Character 'stranger' not in "
                   "characterDatas dictionary! This should never happen. Skipping save to prevent "
                   "corruption."));
}

// ---- protected items and the tournament reset

TEST_F(CharacterSeasonTest, ProtectMovesValuableSeasonItemsAndRevertPaysForThem) {
  auto c = AddCharacter("keeper");
  auto wallet = WalletOf("keeper");
  auto swordCard = SeasonCard(50, EquipmentType::Weapons);
  // Weapons need both a maker and a tradable card to be protected in this set-up; item 53 has
  // neither and stays with the character. The summon's card may go to the market, while the herb
  // is moved without either mark.
  swordCard->isTradable = true;
  auto summonCard = SeasonCard(51, EquipmentType::Summon);
  summonCard->canPutToMarket = true;
  summonCard->cost.push_back(std::make_shared<CurrencyData>(80, CurrencyID::Gold));
  auto herbCard = SeasonCard(52, EquipmentType::Ingredient);
  herbCard->cost.push_back(std::make_shared<CurrencyData>(30, CurrencyID::Gold));
  SeasonCard(53, EquipmentType::Weapons);

  auto craftedSword = Sword(50, "smith");
  auto plainSword = MakeItem(53, EquipmentType::Weapons);  // not crafted: not protected
  auto summon = MakeItem(51, EquipmentType::Summon);
  auto herb = MakeItem(52, EquipmentType::Ingredient);
  auto walletHerb = MakeItem(52, EquipmentType::Ingredient);
  c->equipments = {craftedSword, plainSword};
  c->inventory = {summon};
  c->ingredients = {herb};
  wallet->ingredients = {walletHerb};
  // Taken before the sword moves, as the reference for what the later revert must pay in shards.
  const int32_t swordShards = ItemPrices::GetShardCost(*craftedSword).value;
  ASSERT_GT(swordShards, 0);

  c->ProtectItems(*wallet);
  EXPECT_EQ(c->equipments, (EquipmentList{plainSword}));
  EXPECT_TRUE(c->inventory.empty());
  EXPECT_TRUE(c->ingredients.empty());
  // The order follows the character's lists: equipment, then inventory, then ingredients. The
  // wallet's own herb goes to a separate list, which gives the 3 and 1 in the log line.
  EXPECT_EQ(wallet->protectedCharacterItems, (EquipmentList{craftedSword, summon, herb}));
  EXPECT_EQ(wallet->protectedWalletItems, (EquipmentList{walletHerb}));
  EXPECT_EQ(craftedSword->madeBy, "smith");  // what the revert values it by
  EXPECT_TRUE(log.Contains("keeper Protected 4 items before season reset (character: 3, wallet: 1)"));
  // A second run finds nothing new and reports the lists again.
  c->ProtectItems(*wallet);
  EXPECT_EQ(log.Count("keeper Protected 4 items before season reset"), 2u);
  EXPECT_TRUE(characterHub->pendingCharacters.empty());

  // Balances are cleared so that what follows is exactly the payment. The summon's 80 gold gives
  // 40 diamonds and the sword gives its shards; the two herbs count among the 4 items but add
  // nothing.
  c->diamond = 0;
  c->shard = 0;
  c->RevertProtectedItems();
  EXPECT_EQ(c->diamond, 40);
  EXPECT_EQ(c->shard, swordShards);
  EXPECT_TRUE(wallet->protectedCharacterItems.empty());
  EXPECT_TRUE(wallet->protectedWalletItems.empty());
  EXPECT_EQ(characterHub->pendingCharacters.size(), 1u);
  EXPECT_EQ(characterHub->pendingWallets.size(), 1u);
  EXPECT_TRUE(log.Contains("keeper RevertProtectedItems: reverted 4 items (diamond: +40, shard: +" +
                           std::to_string(swordShards) + ")"));

  // The first call emptied both lists, and that is what keeps a repeated call from paying a second
  // time: diamonds stay at 40.
  c->RevertProtectedItems();
  EXPECT_TRUE(log.Contains("keeper RevertProtectedItems: no protected items to revert"));
  EXPECT_EQ(c->diamond, 40);
}

TEST_F(CharacterSeasonTest, ProtectAndRevertWithoutAWallet) {
  auto c = AddCharacter("lonely", false);
  c->RevertProtectedItems();
  EXPECT_TRUE(log.Contains("RevertProtectedItems error. Wallet Data not found"));
  // False covers two cases, a missing wallet and nothing to reset; only the log line tells them
  // apart.
  EXPECT_FALSE(c->ResetTournamentItems());
  EXPECT_TRUE(log.Contains("lonely ResetTournamentItems error. Wallet Data not found"));
}

TEST_F(CharacterSeasonTest, TournamentResetRemovesMarkedItemsAndTheWalletsProtectedOnes) {
  hub->tournament = false;
  auto c = AddCharacter("champ");
  auto wallet = WalletOf("champ");
  EXPECT_FALSE(c->ResetTournamentItems());
  EXPECT_TRUE(log.Contains("champ ResetTournamentItems: no tournament items to reset"));

  auto summonCard = AddCard(70, EquipmentType::Summon);
  summonCard->cost.push_back(std::make_shared<CurrencyData>(20, CurrencyID::Gold));
  auto prize = MakeItem(70, EquipmentType::Summon, "QM Tournament");
  auto kept = MakeItem(70, EquipmentType::Summon, "smith");
  // Card 71 is never added, so the medal is removed on its mark alone and pays nothing.
  auto medal = MakeItem(71, EquipmentType::Ingredient, "QM Tournament");
  c->inventory = {prize, kept};
  c->ingredients = {medal};
  // This item has no tournament mark, yet it must go too: the wallet's protected list is emptied
  // whole.
  wallet->protectedWalletItems = {MakeItem(72, EquipmentType::Weapons)};
  wallet->nfts = {MakeItem(73, EquipmentType::Weapons, "QM Tournament")};

  EXPECT_TRUE(c->ResetTournamentItems());
  EXPECT_EQ(c->inventory, (EquipmentList{kept}));
  EXPECT_TRUE(c->ingredients.empty());
  // The prize cost 20 gold and pays half of it. The two wallet items are neither paid for nor
  // counted, so the log line speaks of 2 items, the prize and the medal.
  EXPECT_EQ(c->diamond, 10);
  EXPECT_TRUE(wallet->protectedWalletItems.empty());
  EXPECT_TRUE(wallet->nfts.empty());
  EXPECT_TRUE(log.Contains("champ ResetTournamentItems: reset 2 items (diamond: +10, shard: +0)"));
  EXPECT_EQ(characterHub->pendingCharacters.size(), 1u);
  EXPECT_EQ(characterHub->pendingWallets.size(), 1u);
}

}  // namespace character_season_test
