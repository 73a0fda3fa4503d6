// The zone records of the world configuration on the wire.
#include <gtest/gtest.h>

#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "data/tests/WireTestSupport.h"

namespace wire_world_config_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

ZoneConfig AZone() {
  ZoneConfig zone;
  zone.SizeRadius = {40, -3};
  zone.GoldLostRate = 0.25f;
  zone.EquipmentLostAmount = 2;
  zone.CombatZoneType = CombatZoneType::PVPWithProtection;
  // Seven different weights, so two tile fields swapped on the wire would show in the comparison.
  zone.TileWeight = ZoneTileWeight{1, 2, 3, 4, 5, 6, 7};
  zone.OnEnterAssignTeamType = AssignTeamType::Clan;
  zone.OnExitAssignTeamType = AssignTeamType::Reset;
  return zone;
}

// Fourteen four-byte values make the 56 bytes: two for SizeRadius, the rate, the amount, the zone
// type, seven tile weights and the two team types. Enums travel as whole int32 values here, Clan
// as 2 and Reset as 3, so adding, dropping or reordering a field breaks the expected bytes.
TEST(WireWorldConfig, ZoneIsFiftySixInlineBytes) {
  const Bytes bytes = Encode(AZone());
  EXPECT_EQ(bytes, Cat({I32(40), I32(-3), F32(0.25f), I32(2), I32(2), I32(1), I32(2), I32(3), I32(4), I32(5), I32(6),
                        I32(7), I32(2), I32(3)}));
  EXPECT_EQ(bytes.size(), 56u);
  EXPECT_TRUE(platform::FieldEquals(Decode<ZoneConfig>(bytes), AZone()));
  ExpectEveryTruncationFails<ZoneConfig>(bytes);
}

TEST(WireWorldConfig, Catalogue) {
  // Registers twice, so the cases below also cover a repeated registration.
  for (int i = 0; i < 2; ++i) RegisterZoneConfigWireTypes();
  RunWireCases({
      WireCase("ZoneConfig", AZone()),
      WireCase("ZoneTileWeight", ZoneTileWeight{0, 0, 9, 0, 0, 0, 1}),
      WireCase("CombatZoneType", CombatZoneType::PVPArena),
      WireCase("RuntimeAreaController.AssignTeamType", AssignTeamType::Random),
      WireCase("RuntimeAreaController.RuntimeAreaType", RuntimeAreaType::General),
  });
}

}  // namespace wire_world_config_test
