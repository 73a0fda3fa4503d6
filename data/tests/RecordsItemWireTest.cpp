/*
 * Sends an item, an event time window, an arena config and a game configuration through the
 * network codec and checks what comes out. The first test expects equal records back, while the
 * second expects one field to be missing from the bytes.
 */
#include <gtest/gtest.h>

#include "data/records/Equipment.h"
#include "data/records/GameDataConfiguration.h"
#include "data/records/GameEvent.h"
#include "data/records/NewArenaConfig.h"
#include "data/tests/RecordsTestSupport.h"
#include "platform/replication/WireCodec.h"

namespace records_item_wire_test {

using namespace KDR::DataModels::BaseModels;

TEST(ItemRecordsOnTheWire, ItemsWindowsAndArenaConfigsRoundTrip) {
  Equipment item;
  item.itemId = 9;
  item.level = 2;
  item.madeBy = nullptr;
  // The decoded item holds its own StatValue, so the equality below has to look through the
  // pointer instead of comparing addresses.
  auto stat = std::make_shared<StatValue>();
  stat->statType = StatType::Wind;
  stat->value = 2.5f;
  stat->statValueType = StatValueType::Max;
  item.stats = {stat};
  EXPECT_TRUE(platform::RecordEquals(records_test::WireRoundTrip(item), item));

  GameEventTime window;
  window.dayOfWeek = 4;
  window.timeStart = "13:00:00.000Z";
  EXPECT_TRUE(platform::RecordEquals(records_test::WireRoundTrip(window), window));

  NewArenaConfig config;
  config.arenaPosition = platform::Vector2(3, 4);
  config.registerConditions = {NewArenaCondition{}};
  config.registerConditions[0].stringValue = "CenterLand";
  config.teamConfig.teamName = {"Red", "Blue"};
  config.spawnConfigs = {ArenaSpawnConfig{}};
  config.quitBattleTelePoint.randomRange = platform::Vector2(1, 1);
  EXPECT_TRUE(platform::RecordEquals(records_test::WireRoundTrip(config), config));
}

TEST(ItemRecordsOnTheWire, TheSecretKeyStaysOnTheServer) {
  GameDataConfiguration config;
  config.SecretKey = "server-only";
  platform::NetworkWriter writer;
  writer.Write(config);
  // The size is passed explicitly because wire data may hold zero bytes, which would otherwise end
  // the string early and hide what follows from the search.
  std::string bytes(reinterpret_cast<const char*>(writer.ToSpan().data()), writer.ToSpan().size());
  EXPECT_EQ(bytes.find("server-only"), std::string::npos);
  EXPECT_EQ(records_test::WireRoundTrip(config).SecretKey, "");
}

}  // namespace records_item_wire_test
