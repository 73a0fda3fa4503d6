// Clan building, pet stable, box suggestion and area clash records on the wire.
#include <gtest/gtest.h>

#include "data/records/ClanBuildingRecords.h"
#include "data/tests/WireTestSupport.h"

namespace wire_clan_building_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// The two replies put their first two fields in opposite order. With the same error code 19, the
// building reply writes 8 then 19, while the stable reply writes 19 then 4.
TEST(WireClanBuilding, BuildingReplyStartsWithTypeAndPetStableReplyWithCode) {
  BuildingResponse building;
  building.Type = BuildingResponseType::Repair;
  building.ErrorCode = ErrorCode::InsufficientMoney;
  building.Id = "b";
  // Assigning {} makes the list empty rather than null, so its count is 0. Left alone it would be
  // -1, as in the default elements of the next test.
  building.Equipments = {};
  building.Level = 3;
  building.ClanDiamond = 40;
  EXPECT_EQ(Encode(building), Cat({I32(8), I32(19), Text("b"), I32(0), I32(3), I32(40)}));

  ClanPetStableResponse stable;
  stable.ErrorCode = ErrorCode::InsufficientMoney;
  stable.Type = ClanPetStableResponseType::HatchEgg;
  stable.BuildingId = "s";
  const Bytes bytes = Encode(stable);
  // Null eggs, pets and timings; no updated egg and no hatched pet: the last two bytes are 00 00.
  EXPECT_EQ(bytes, Cat({I32(19), I32(4), Text("s"), I32(-1), I32(-1), I32(-1), Hex("00 00")}));
  auto back = Decode<ClanPetStableResponse>(bytes);
  EXPECT_EQ(back.UpdatedEgg, nullptr);
  EXPECT_EQ(back.HatchedPet, nullptr);
  EXPECT_TRUE(back.Eggs.IsNull());
}

TEST(WireClanBuilding, SingleListStructIsJustTheList) {
  // The struct adds nothing around its only field, so a null list is the whole message: four
  // bytes.
  GetBuildingEquipmentResponse none;
  EXPECT_EQ(Encode(none), Hex("FF FF FF FF"));

  // Struct elements carry no flag of their own.
  GetBuildingEquipmentResponse two;
  two.datas = {BuildingResponse{}, BuildingResponse{}};
  two.datas[1].Type = BuildingResponseType::Get;
  // One default element takes 4 + 4 + 2 + 4 + 4 + 4 = 22 bytes, so the reply with two of them is 4
  // + 44 = 48 bytes long.
  const Bytes one = Cat({I32(0), I32(0), Text(nullptr), I32(-1), I32(0), I32(0)});
  const Bytes get = Cat({I32(1), I32(0), Text(nullptr), I32(-1), I32(0), I32(0)});
  EXPECT_EQ(Encode(two), Cat({I32(2), one, get}));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(two), two));

  platform::List<AreaClashMapData> map = {AreaClashMapData{"b1", 7, 1.5f, -2}};
  EXPECT_EQ(Encode(map), Cat({I32(1), Text("b1"), I32(7), F32(1.5f), F32(-2)}));
}

TEST(WireClanBuilding, BoxSuggestionsHaveAFlagEachAndAnEightByteRemainingTime) {
  auto box = std::make_shared<BoxSuggestion>();
  box->guId = "g";
  box->ownerCharacterName = "o";
  box->itemId = 12;
  box->countdownType = CountdownType::OnlineOnly;
  // A null startTime writes 00 00, whereas an empty text would write 01 00.
  box->startTime = nullptr;
  box->endTime = "e";
  box->count = 2;
  // This is a double, eight bytes on the wire. The lone 00 in front of it belongs to a field that
  // the test leaves at its default.
  box->remainingOnlineTime = 90.5;
  const Bytes one =
      Cat({Hex("01"), Text("g"), Text("o"), I32(12), I32(1), Text(nullptr), Text("e"), I32(2), Hex("00"), F64(90.5)});
  EXPECT_EQ(Encode(box), one);
  // Each entry brings its own flag, so the null one shrinks to a single 00 and still counts
  // towards the 2.
  platform::List<std::shared_ptr<BoxSuggestion>> list = {box, nullptr};
  EXPECT_EQ(Encode(list), Cat({I32(2), one, Hex("00")}));
  auto back = RoundTrip(list);
  EXPECT_EQ(back[0]->remainingOnlineTime, 90.5);
  EXPECT_EQ(back[1], nullptr);
}

TEST(WireClanBuilding, HostileCountsFailBeforeAllocating) {
  // The counts are 2147483647 with nothing after it, and 16777216 with only four bytes after it.
  // Neither list can be filled from the input, and the read has to end in WireReadError; any other
  // exception type fails the test.
  for (const Bytes& bytes : {Hex("FF FF FF 7F"), Hex("00 00 00 01  00 00 00 00")}) {
    platform::NetworkReader reader(std::span<const uint8_t>(bytes.data(), bytes.size()));
    EXPECT_THROW(reader.Read<GetBuildingEquipmentResponse>(), platform::WireReadError);
  }
}

TEST(WireClanBuilding, SmallReplies) {
  // A reply with one field is just that field, without flag or header. The negative point value is
  // written as a signed integer, FD FF FF FF.
  EXPECT_EQ(Encode(CreateBuildingResponse{ErrorCode::DataAlreadyExisted}), I32(14));
  EXPECT_EQ(Encode(ClanQuestPointResponse{-3}), I32(-3));
}

}  // namespace wire_clan_building_test
