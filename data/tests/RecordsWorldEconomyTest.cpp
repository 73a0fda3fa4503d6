/*
 * Checks the records behind the map, quests, arenas, server status, market orders and social
 * rewards. Each test sets fields, calls the small calculations on the record, and often sends it
 * through JSON or the wire form to compare what comes back. The quest tests depend on a
 * configuration placed on the hub, which is read at the time of each call, and on defaults when
 * there is none. Times are stored as text and converted when read, with a fixed end of the date
 * range standing in for an empty text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/time/DataUtilsTime.h"
#include "data/records/GameDataConfig.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/MapRecords.h"
#include "data/records/NewArenaRecords.h"
#include "data/records/OrderData.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/records/ServerConfig.h"
#include "data/records/SocialRewardKeys.h"
#include "data/tests/RecordsTestSupport.h"
#include "platform/records/Json.h"

namespace records_world_economy_test {

using namespace records_test;
namespace DU = KDR::DataModel::Utils::DataUtils;
using platform::DateTime;

TEST(MapRecords, TileHealthFollowsItsKind) {
  MapData plain;
  EXPECT_EQ(plain.mapType, MapType::Wheat);
  EXPECT_EQ(plain.health, 100);  // not the Wheat value of the table
  EXPECT_EQ(plain.GetDefaultHealth(), 200);

  // A tile built from a position forms its id from the two coordinates and starts without a kind,
  // hence with zero health.
  MapData tile(3, 7);
  EXPECT_EQ(tile.id, "3_7");
  EXPECT_EQ(tile.mapType, MapType::None);
  EXPECT_EQ(tile.health, 0);
  EXPECT_EQ(tile.pos, platform::Vector2Int(3, 7));
  // Setting the kind also refills the health from the table, so any damage already taken is lost.
  tile.SetMapType(MapType::Rock);
  EXPECT_EQ(tile.health, 300);
  tile.AddHeath(-450);
  // Health is not held at zero: 300 - 450 leaves -150. Code that looks for a destroyed tile has to
  // test for zero or less.
  EXPECT_EQ(tile.health, -150);
  tile.ResetHealth();
  EXPECT_EQ(tile.health, 300);

  tile.health = 5;
  // The copy takes the kind and position but not the damage: its health is the full 300 of Rock,
  // not the 5 of the source.
  MapData copy = MapData::CopyTile(tile);
  EXPECT_EQ(copy.id, "3_7");
  EXPECT_EQ(copy.mapType, MapType::Rock);
  EXPECT_EQ(copy.pos, tile.pos);
  EXPECT_EQ(copy.health, 300);

  const struct {
    MapType type;
    int32_t health;
  } table[] = {{MapType::Grass, 100},         {MapType::Wheat, 200},
               {MapType::Rock, 300},          {MapType::Undead_Grass, 400},
               {MapType::Undead_Wheat, 500},  {MapType::Undead_Rock, 600},
               {MapType::White_Grass, 700},   {MapType::White_Wheat, 800},
               {MapType::White_Rock, 900},    {MapType::Sea, 0},
               {static_cast<MapType>(500), 0}};
  // Sea and the unlisted number 500 both give 0, so an unknown kind from stored data yields no
  // health instead of an error.
  for (const auto& c : table) EXPECT_EQ(MapData::DefaultHealthOf(c.type), c.health) << static_cast<int>(c.type);

  MapConfig config;
  // The count changes whenever a field is added or removed, which makes such a change a deliberate
  // one.
  EXPECT_EQ(platform::FieldCount<MapConfig>(), 22u);
  EXPECT_EQ(config.sizeX, 900);
  EXPECT_EQ(config.whiteVillageRate, 25);
  auto json = platform::Json::parse(config.ToJson());
  EXPECT_EQ(json.begin().key(), "id");
  EXPECT_EQ(std::prev(json.end()).key(), "whiteVillageRate");
}

TEST(MapRecords, VillageBuildingsByIdWithOrWithoutOverride) {
  VillageData village;
  EXPECT_EQ(village.size, 1);
  auto first = std::make_shared<VillageBuilding>();
  first->id = "b1";
  first->posX = 1;
  auto second = std::make_shared<VillageBuilding>();
  second->id = "b1";
  second->posX = 2;
  // Null is ignored even with override on. With override off the first building under an id stays,
  // and with it on the later one takes its place, so b1 never appears twice.
  village.AddBuilding(nullptr, true);
  village.AddBuilding(first, false);
  village.AddBuilding(second, false);
  EXPECT_EQ(village.villageBuildings.at("b1"), first);
  village.AddBuilding(second, true);
  EXPECT_EQ(village.villageBuildings.at("b1"), second);
  EXPECT_EQ(village.villageBuildings.size(), 1u);

  auto back = platform::FromJsonText<VillageData>(village.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->villageBuildings.at("b1")->posX, 2);
}

class QuestProgress : public RecordServicesFixture {
 protected:
  // Replaces the hub's whole configuration with known prices. The duration is in seconds, 10800
  // being three hours.
  void Install(int32_t questDuration = 10800) {
    auto config = std::make_shared<GameDataConfig>();
    config->questDuration = questDuration;
    config->skipCost = 5;
    config->abandonQuestCost = 50;
    config->RerollClanDailyQuestCostQM = 2;
    hub->gameDataConfig = config;
  }
};

TEST_F(QuestProgress, RerollPriceStepsEveryTenRerollsAndIsFreeAfterTheDuration) {
  Install();
  const DateTime now = DateTime::Now();
  QuestData quest;
  quest.questRareType = RareType::Epic;
  quest.lastUpdate = DU::TimeToString(now.AddSeconds(-60));
  // The price is the skip cost of 5, times 3 for Epic, times 1 plus the full tens of rerolls. 9
  // rerolls cost 15, 10 cost 30 and 20 cost 45.
  const struct { int32_t rerolls, cost; } cases[] = {{0, 15}, {9, 15}, {10, 30}, {19, 30}, {20, 45}};
  for (const auto& c : cases) EXPECT_EQ(quest.GetRerollCost(c.rerolls, now), c.cost) << c.rerolls;

  // One second beyond the duration is enough to make the reroll free, whatever the count.
  quest.lastUpdate = DU::TimeToString(now.AddSeconds(-10801));
  EXPECT_EQ(quest.GetRerollCost(9, now), 0);

  // The same factor of 3 for Epic applies to the abandon cost of 50.
  EXPECT_EQ(quest.GetAbandonCost(), 150);
  quest.skipNumber = 2;
  const CurrencyData skip = quest.GetRerollSkipCost();
  EXPECT_EQ(skip.value, 6);
  EXPECT_EQ(skip.currencyId, static_cast<int32_t>(CurrencyID::QMCoin));
}

TEST_F(QuestProgress, NextQuestTimeCountsFromTheLastUpdate) {
  const DateTime now = DateTime::Now();
  QuestData quest;
  quest.lastUpdate = DU::TimeToString(now);

  // No configuration: the duration reads as the largest float, and the next-quest time falls back
  // to the default duration rather than leave the date range.
  EXPECT_EQ(quest.GetQuestDuration(), std::numeric_limits<float>::max());
  // Adding the largest float to a date would overflow it, so this call needs a finite duration of
  // its own.
  EXPECT_NEAR(quest.GetNextQuestTime(now).TotalSeconds(), 10800, 1);
  // With the default skip cost of 5 and this quest's factor of 1, 50 rerolls cost 5 * (1 + 5) =
  // 30. The elapsed time never exceeds the largest float, so the free case cannot occur.
  EXPECT_EQ(quest.GetRerollCost(50, now), 30);  // the default skip cost, never free
  EXPECT_EQ(quest.GetAbandonCost(), 50);

  Install(600);
  EXPECT_FLOAT_EQ(quest.GetQuestDuration(), 600);
  EXPECT_NEAR(quest.GetNextQuestTime(now).TotalSeconds(), 600, 1);
  // An overdue quest gives a negative time, 600 - 900 = -300 seconds. Callers that display it must
  // handle that themselves.
  EXPECT_NEAR(quest.GetNextQuestTime(now.AddSeconds(900)).TotalSeconds(), -300, 1);
}

TEST_F(QuestProgress, StepsAndLevels) {
  QuestData quest;
  EXPECT_EQ(quest.questId, -1);
  EXPECT_EQ(quest.mobId, -1);
  EXPECT_TRUE(quest.IsCompleteQuest());
  // Two comparisons are at work. The quest is complete once the received steps reach the total,
  // and a step is ongoing while fewer steps are completed than received: 1 of 2 is ongoing, 2 of 2
  // is not.
  quest.totalStep = 3;
  quest.receivedStep = 2;
  quest.completedStep = 1;
  EXPECT_FALSE(quest.IsCompleteQuest());
  EXPECT_TRUE(quest.IsStepOngoing());
  quest.completedStep = 2;
  EXPECT_FALSE(quest.IsStepOngoing());

  Quest definition;
  definition.levels.push_back(std::make_shared<QuestLevelData>());
  definition.levels.push_back(std::make_shared<QuestLevelData>());
  // Levels count from 1, so with two levels defined the last one is 2, not the list index 1.
  quest.questLevel = 1;
  EXPECT_FALSE(quest.IsLastLevel(definition));
  quest.questLevel = 2;
  EXPECT_TRUE(quest.IsLastLevel(definition));

  auto sent = std::make_shared<QuestData>(quest);
  sent->requireStatValues.push_back(std::make_shared<StatValue>());
  auto back = WireRoundTrip(sent);
  ASSERT_TRUE(back);
  EXPECT_TRUE(platform::RecordEquals(*back, *sent));
}

TEST(ArenaRecords, EmptyTimesReadAsTheEndsOfTheRange) {
  NewArenaSaveData save;
  EXPECT_EQ(save.arenaId, -1);
  EXPECT_TRUE(save.isOpen);
  // With no end time set, the arena reads as ending at the latest possible date, so a comparison
  // with the current time does not treat it as over.
  EXPECT_EQ(save.ArenaEndUtc(), DateTime::MaxValue());
  const DateTime end = DU::StringToTime("2024-03-05T09:07:08.250Z");
  save.SetArenaEndUtc(end);
  // The setter must write the milliseconds and the trailing Z exactly, or the value read back
  // would differ from the one set.
  EXPECT_EQ(save.arenaEndUtc, "2024-03-05T09:07:08.250Z");
  EXPECT_EQ(save.ArenaEndUtc(), end);
  save.spawnIsSpawned = {true, false};
  const std::string text = save.ToJson();
  // The saved text has to stay on one line.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  auto back = platform::FromJsonText<NewArenaSaveData>(text);
  ASSERT_TRUE(back);
  EXPECT_TRUE(platform::RecordEquals(*back, save));

  NewArenaMatchHistory history;
  // A match history uses the opposite end of the range from the arena's end time: an unset start
  // or finish reads as the earliest date.
  EXPECT_EQ(history.StartTimeUtc(), DateTime::MinValue());
  EXPECT_EQ(history.EndTimeUtc(), DateTime::MinValue());
  history.SetStartTimeUtc(end);
  EXPECT_EQ(history.StartTimeUtc(), end);
  EXPECT_EQ(MatchTeamData().teamIndex, -1);
}

TEST(ServerRecords, DefaultsAndFieldOrder) {
  ServerConfig config;
  EXPECT_EQ(config.gamePrefix, "mmo");
  EXPECT_EQ(config.serverIndex, "");
  auto sent = WireRoundTrip(std::make_shared<ServerConfig>(config));
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->gamePrefix, "mmo");

  ServerData status;
  EXPECT_EQ(status.eventId, -1);
  ASSERT_TRUE(status.economy);
  EXPECT_EQ(platform::FieldCount<EconomyStatusData>(), 77u);
  EXPECT_FALSE(status.economy->totalAdminBreakdown.IsNull());
  // Five billion is above the 32-bit limit of 2,147,483,647, so the total must stay 64 bits wide
  // in the record and in JSON.
  status.economy->totalQmEarn = 5'000'000'000LL;
  auto breakdown = std::make_shared<EconomyBreakdownData>();
  breakdown->code = "Admin";
  breakdown->amount = 7;
  status.economy->dailyAdminBreakdown.push_back(breakdown);
  auto back = platform::FromJsonText<ServerData>(status.ToJson());
  ASSERT_TRUE(back);
  EXPECT_TRUE(platform::RecordEquals(*back, status));
}

TEST(OrderRecords, OrdersAndPagesTravel) {
  auto order = std::make_shared<OrderData>();
  order->id = "o1";
  order->price = 250;
  order->orderState = OrderState::Active;
  order->equipment = std::make_shared<Equipment>();
  order->equipment->itemId = 64;
  MarketOrderPage page;
  page.requestId = 9;
  page.status = MarketQueryStatus::RateLimited;
  page.refreshCooldownRemaining = 2.5f;
  // The null order must keep its place in the list on the wire; dropping it would change the
  // length and fail the comparison.
  page.orders = {order, nullptr};
  auto back = WireRoundTrip(std::make_shared<MarketOrderPage>(page));
  ASSERT_TRUE(back);
  EXPECT_TRUE(platform::RecordEquals(*back, page));
  EXPECT_EQ(back->orders[0]->equipment->itemId, 64);

  LeaderboardEntry entry;
  EXPECT_TRUE(entry.id.IsNull());
  EXPECT_TRUE(entry.username.IsNull());
  LeaderboardTable table(12, true);
  EXPECT_EQ(table.gameEventConfigId, 12);
  EXPECT_TRUE(table.isClanLeaderboard);
  EXPECT_EQ(table.lastUpdate, DateTime::MinValue());
  EXPECT_FALSE(table.isDirty);
  // The lists start empty but not null, unlike the id and name of a single entry, which start as
  // null.
  EXPECT_TRUE(table.players.empty() && !table.players.IsNull());
  EXPECT_TRUE(table.clans.empty() && !table.clans.IsNull());
}

TEST(SocialRewardKeys, ClaimableAndClaimed) {
  EXPECT_TRUE(SocialRewardKeys::IsClaimable("Rate Us"));
  EXPECT_TRUE(SocialRewardKeys::IsClaimable("Game Wiki"));
  EXPECT_FALSE(SocialRewardKeys::IsClaimable("rate us"));
  EXPECT_FALSE(SocialRewardKeys::IsClaimable(""));
  EXPECT_FALSE(SocialRewardKeys::IsClaimable(platform::Str::Null()));
  // The rating key can be claimed but is absent from the dot keys, so the two lists cannot stand
  // in for each other.
  EXPECT_EQ(std::count(SocialRewardKeys::DotRewardKeys.begin(), SocialRewardKeys::DotRewardKeys.end(), "Rate Us"), 0);
  EXPECT_EQ(SocialRewardKeys::ClaimableRewardKeys.back(), "Rate Us");
  EXPECT_EQ(SocialRewardKeys::RewardDiamond, 20);

  // A player with no list yet has claimed nothing, so null is answered with false rather than
  // treated as an error.
  EXPECT_FALSE(SocialRewardKeys::IsClaimed(platform::List<platform::Str>::Null(), "Discord"));
  platform::List<platform::Str> claimed = {"Discord"};
  EXPECT_TRUE(SocialRewardKeys::IsClaimed(claimed, "Discord"));
  EXPECT_FALSE(SocialRewardKeys::IsClaimed(claimed, "TikTok"));
}

}  // namespace records_world_economy_test
