/*
 * Pins the byte layout of land areas, lands and the world configuration by comparing encodings
 * with bytes written out by hand and by decoding values back. AZone and ZoneBytes form a pair: the
 * second spells out what the first must encode to, so the two have to change together. AnArea is
 * the shared sample, checked alone first and then nested in a land.
 */
#include <gtest/gtest.h>

#include "data/records/WorldLandRecords.h"
#include "data/tests/WireTestSupport.h"

namespace wire_world_land_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

ZoneConfig AZone(int32_t r) {
  ZoneConfig zone;
  zone.SizeRadius = {r, r};
  zone.CombatZoneType = CombatZoneType::PVP;
  return zone;
}
// The bytes of AZone(r): the radius twice, a zero rate and amount, 3 for PVP, then seven tile
// weights and two team types at 0. The zeros rest on ZoneConfig's defaults, so a changed default
// breaks the land test.
Bytes ZoneBytes(int32_t r) {
  return Cat(
      {I32(r), I32(r), F32(0), I32(0), I32(3), I32(0), I32(0), I32(0), I32(0), I32(0), I32(0), I32(0), I32(0), I32(0)});
}

LandAreaConfigStruct AnArea() {
  LandAreaConfigStruct a;
  a.areaId = "pool";
  a.autoGenerateId = true;
  a.useLocalLocation = false;
  a.spawnMode = LandAreaConfigStruct::SpawnMode::Multiple;
  // Travels as the single byte C8. Being above 127, it would come back negative if that byte were
  // read as signed.
  a.minDistanceFromOther = 200;
  // Two different bytes, so the order shows: the low byte 34 goes out before 12.
  a.multiple_spawnAmount = 0x1234;
  a.multiple_replaceable = true;
  a.multiple_minDistanceFromSame = 3;
  a.multiple_validSpawnArea = RectShape_New({10, 4}, {6, 2});
  a.multiple_invalidSpawnArea = RectShape_New({0, 0}, {1, 1});
  a.position = {5, -6};
  a.radius = {1.5f, 2.5f};
  a.clampOutsideOffset = {0.5f, 0};
  a.clampInsideOffset = {0, 0.5f};
  a.isCircle = true;
  a.goldLostRate = 0.1f;
  a.equipmentLostAmount = 2;
  a.combatZoneType = CombatZoneType::PVE;
  a.onEnterAssignTeamType = AssignTeamType::Random;
  a.onExitAssignTeamType = AssignTeamType::Reset;
  a.type = RuntimeAreaType::Jail;
  a.priority = 9;
  a.passable = true;
  a.inactive = false;
  a.ignoreAuto = true;
  a.spawnAction = LandAreaConfigStruct::SpawnAction::HEALING_POOL;
  return a;
}

// The eight bytes after the id are two flags, the spawn mode, the distance 200, the two-byte spawn
// amount, the replaceable flag and the distance 3. SpawnMode and SpawnAction take one byte each,
// while the zone, team and area types take four.
TEST(WireWorldLand, AreaByteWideFieldsAndRectangles) {
  const Bytes bytes = Encode(AnArea());
  EXPECT_EQ(bytes, Cat({Text("pool"),
                        Hex("01 00 01 C8 34 12 01 03"),
                        F32(10),
                        F32(4),
                        F32(6),
                        F32(2),
                        F32(0),
                        F32(0),
                        F32(1),
                        F32(1),
                        I32(5),
                        I32(-6),
                        F32(1.5f),
                        F32(2.5f),
                        F32(0.5f),
                        F32(0),
                        F32(0),
                        F32(0.5f),
                        Hex("01"),
                        F32(0.1f),
                        I32(2),
                        I32(1),
                        I32(1),
                        I32(3),
                        I32(6),
                        I32(9),
                        Hex("01 00 01 06")}));
  auto back = Decode<LandAreaConfigStruct>(bytes);
  // Only four floats per rectangle travel, so the decoded shape must have worked out its corners
  // itself.
  EXPECT_TRUE(back.multiple_validSpawnArea.IsCached());
  // The centre (10, 4) less half of the size (6, 2) gives (7, 3); adding the half gives (13, 5).
  EXPECT_EQ(back.multiple_validSpawnArea.MinPos(), (platform::Vector2{7, 3}));
  EXPECT_EQ(back.multiple_validSpawnArea.MaxPos(), (platform::Vector2{13, 5}));
  EXPECT_TRUE(platform::FieldEquals(back, AnArea()));
  ExpectEveryTruncationFails<LandAreaConfigStruct>(bytes);
}

TEST(WireWorldLand, LandCarriesFiveZonesInlineInOrder) {
  LandConfigStruct land;
  land.landName = "L";
  land.landCenter = {1, 2};
  land.zoneSize = 3;
  land.usingCollision = true;
  // Radii 1 to 5 tell the otherwise equal zones apart, so a swapped pair changes the bytes.
  land.mainVillageArea = AZone(1);
  land.grassArea = AZone(2);
  land.undeadArea = AZone(3);
  land.whiteArea = AZone(4);
  land.seaArea = AZone(5);
  land.areaConfigs = {AnArea()};
  // The I32(1) before the area is the length of areaConfigs; the five zones have no length or
  // marker of their own.
  EXPECT_EQ(Encode(land), Cat({Text("L"), I32(1), I32(2), I32(3), Hex("01"), ZoneBytes(1), ZoneBytes(2), ZoneBytes(3),
                               ZoneBytes(4), ZoneBytes(5), I32(1), Encode(AnArea())}));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(land), land));
}

TEST(WireWorldLand, WorldConfigNullAndNullLands) {
  // A null record is the single byte 00; a present one opens with 01, as the next encoding shows.
  EXPECT_EQ(Encode(std::shared_ptr<WorldConfig>()), Hex("00"));
  auto world = std::make_shared<WorldConfig>();
  world->mapBehaviorSize = 300;
  world->landConfigs = nullptr;
  // A null list is written as length -1, which is how decoding can give back null and not an empty
  // list.
  EXPECT_EQ(Encode(world), Cat({Hex("01"), I32(300), I32(-1)}));
  EXPECT_TRUE(RoundTrip(world)->landConfigs.IsNull());
}

TEST(WireWorldLand, Catalogue) {
  RegisterWorldConfigWireTypes();
  LandConfigStruct land;
  land.landName = "L";
  land.areaConfigs = {AnArea()};
  auto world = std::make_shared<WorldConfig>();
  world->landConfigs = {land};
  RunWireCases({
      WireCase("WorldConfig", world),
      WireCase("LandConfigStruct", land),
      WireCase("LandAreaConfigStruct", AnArea()),
      WireCase("LandAreaConfigStruct.SpawnMode", LandAreaConfigStruct::SpawnMode::Multiple),
      WireCase("LandAreaConfigStruct.SpawnAction", LandAreaConfigStruct::SpawnAction::BEGINNER_HEALING_POOL),
      WireCase("List<LandConfigStruct>", platform::List<LandConfigStruct>{land}),
      WireCase("LandAreaConfigStruct[]", platform::List<LandAreaConfigStruct>{AnArea()}),
      WireCase("ZoneConfig", AZone(7)),
  });
}

}  // namespace wire_world_land_test
