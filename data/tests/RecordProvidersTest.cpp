// The records reach the data hub, the static data registry and the quest rules through the
// providers bound in the engine context that runs them: a server and a client in one process each
// see only their own.
#include <gtest/gtest.h>

#include <memory>

#include "data/records/DataHubQueries.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/GameEvent.h"
#include "data/records/ItemPrices.h"
#include "data/testing/InMemoryDataHub.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/records/Json.h"

namespace record_providers_test {

using namespace KDR::DataModels::BaseModels;
using records_test::InMemoryCardCatalog;

// What one context binds: its registry, its card table and its hub.
struct Side {
  explicit Side(const char* name) : engine(platform::EngineOptions{name, true, -1}) {}
  platform::Engine engine;
  std::unique_ptr<InMemoryCardCatalog> cards;
  std::unique_ptr<InMemoryDataHub> hub;

  void Bind(int32_t season, bool shardEvent) {
    platform::EngineScope scope(engine);
    DataHolder::CreateInstance();
    cards = std::make_unique<InMemoryCardCatalog>();
    auto helmet = std::make_shared<Card>();
    helmet->id = 1;
    helmet->equipmentType = EquipmentType::Helmet;
    helmet->isTradable = true;
    cards->Add(helmet);
    hub = std::make_unique<InMemoryDataHub>();
    hub->serverSeason = season;
    hub->gameDataConfig = std::make_shared<GameDataConfig>();
    if (shardEvent) hub->runningEvents.insert(GameEventId::x2Shard);
  }
};

// An epic helmet that breaks down into 14 shards, 28 while the double-shard event runs.
Equipment BigHelmet() {
  Equipment item;
  item.itemId = 1;
  item.equipmentType = EquipmentType::Helmet;
  item.rareType = RareType::Epic;
  for (StatType type : {StatType::Wind, StatType::Dodge}) {
    auto stat = std::make_shared<StatValue>();
    stat->statType = type;
    stat->value = 20;
    item.stats.push_back(stat);
  }
  return item;
}

TEST(RecordProviders, ServerAndClientContextsSeeOnlyTheirOwnHub) {
  Side server("server"), client("client");
  server.Bind(7, true);

  {
    platform::EngineScope scope(server.engine);
    EXPECT_EQ(GetServerSeason(), 7);
    EXPECT_NE(TryGetGameDataConfig(), nullptr);
    EXPECT_NE(FindCard(1), nullptr);
    EXPECT_EQ(ItemPrices::GetShardCost(BigHelmet()).value, 28);
  }
  {
    // Nothing bound here yet: the server's hub and cards are not the client's.
    platform::EngineScope scope(client.engine);
    EXPECT_EQ(DataHub(), nullptr);
    EXPECT_EQ(GetServerSeason(), std::nullopt);
    EXPECT_EQ(TryGetGameDataConfig(), nullptr);
    EXPECT_EQ(FindCard(1), nullptr);
  }

  client.Bind(3, false);
  {
    platform::EngineScope scope(client.engine);
    EXPECT_EQ(GetServerSeason(), 3);
    EXPECT_EQ(ItemPrices::GetShardCost(BigHelmet()).value, 14) << "the server's event is not the client's";
  }
  {
    platform::EngineScope scope(server.engine);
    EXPECT_EQ(GetServerSeason(), 7);
    EXPECT_EQ(ItemPrices::GetShardCost(BigHelmet()).value, 28);
  }

  // The server's hub goes; the client keeps its own, and the server has none.
  {
    platform::EngineScope scope(client.engine);  // unbinding reaches the hub's own context
    server.hub.reset();
  }
  {
    platform::EngineScope scope(server.engine);
    EXPECT_EQ(DataHub(), nullptr);
    EXPECT_EQ(ItemPrices::GetShardCost(BigHelmet()).value, 14);
  }
  {
    platform::EngineScope scope(client.engine);
    ASSERT_NE(DataHub(), nullptr);
    EXPECT_EQ(GetServerSeason(), 3);
  }
  {
    platform::EngineScope scope(client.engine);
    client.hub.reset();
    client.cards.reset();
  }
  platform::EngineScope scope(server.engine);
  server.cards.reset();
}

TEST(RecordProviders, NewRecordsTakeTheirIdFromTheRegistryOfTheirContext) {
  platform::Engine server(platform::EngineOptions{"server", true, -1});
  platform::Engine client(platform::EngineOptions{"client", true, -1});
  {
    platform::EngineScope scope(server);
    DataHolder& registry = DataHolder::CreateInstance();
    registry.AddData<Card>();
    registry.AddData<Card>();
    EXPECT_EQ(Card().id, 2);
  }
  {
    platform::EngineScope scope(client);
    EXPECT_EQ(Card().id, 0) << "no registry in this context";
    DataHolder::CreateInstance().AddData<Card>();
    EXPECT_EQ(Card().id, 1);
  }
  platform::EngineScope scope(server);
  EXPECT_EQ(Card().id, 2);
}

TEST(RecordProviders, TheClientTuningTextOffersTheStoneStatsOfTheRegistrysCards) {
  platform::Engine engine(platform::EngineOptions{"server", true, -1});
  platform::EngineScope scope(engine);
  DataHolder& registry = DataHolder::CreateInstance();
  auto stone = registry.AddData<Card>();
  stone->equipmentType = EquipmentType::Ingredient;
  auto wind = std::make_shared<Stat>();
  wind->statType = StatType::Wind;
  stone->stats.push_back(wind);

  EXPECT_EQ(registry.GetCards().size(), 1u);
  const platform::Json json = platform::Json::parse(GameDataConfig().ToClientJson());
  EXPECT_EQ(json["marketFilters"]["item"]["stats"], platform::Json({static_cast<int>(StatType::Wind)}));
  EXPECT_EQ(json["marketFilters"]["ingredient"]["stats"], platform::Json({static_cast<int>(StatType::Wind)}));
}

}  // namespace record_providers_test
