// Automation, trap, teleport, server transfer, shop, map item and skin records on the wire.
#include <gtest/gtest.h>

#include "data/records/AutomationSetting.h"
#include "data/records/PlayerActionRecords.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"
#include "data/tests/WireTestSupport.h"

namespace wire_player_action_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// The two trap results and the teleport mode are one byte wide, while the other rows take four.
// The width is part of the layout: changing an enumeration's underlying type would shift whatever
// follows it in a message.
TEST(WirePlayerAction, ByteWideAndWideEnumerations) {
  // Holds finished bytes instead of enumeration values, because the rows come from different types
  // and could not share one member. The encoding happens while the table is built, and the name
  // tells which row failed.
  struct Row {
    const char* name;
    Bytes bytes;
    Bytes expected;
  };
  const Row rows[] = {
      {"TrapPlacementResult.ForeignVillage", Encode(TrapPlacementResult::ForeignVillage), Hex("0A")},
      {"TrapRepairResult.InsufficientDiamond", Encode(TrapRepairResult::InsufficientDiamond), Hex("06")},
      {"TeleportData.TeleportMode.Arena", Encode(TeleportData::TeleportMode::Arena), Hex("01")},
      {"SkinCosmeticSource.None", Encode(SkinCosmeticSource::None), Hex("FF FF FF FF")},
      {"TrapState.AwaitingRepair", Encode(TrapState::AwaitingRepair), I32(5)},
      {"AutomationState.AutoMove", Encode(AutomationState::AutoMove), I32(3)},
      {"MapItemState.Opened", Encode(MapItemState::Opened), I32(2)},
      {"ShopId.VipStat", Encode(ShopId::VipStat), I32(4)},
      {"ServerType.FinalWar", Encode(ServerType::FinalWar), I32(4)},
      {"AutoType.AutoMergeAllowedEventItemLevel", Encode(AutoType::AutoMergeAllowedEventItemLevel), I32(42)},
  };
  for (const auto& row : rows) EXPECT_EQ(row.bytes, row.expected) << row.name;
  // A number that names no member travels unchanged.
  EXPECT_EQ(Decode<TrapPlacementResult>(Hex("C8")), static_cast<TrapPlacementResult>(200));
}

// The record is written by value, so its leading 01 is Arena and not a presence flag. The whole
// message is 1 + 4 + 4 + 3 + 2 + 4 = 18 bytes, where "L" takes 3: the prefix 02 00, which is the
// length plus one, and the letter.
TEST(WirePlayerAction, TeleportStartsWithTheModeByte) {
  TeleportData teleport;
  teleport.teleportMode = TeleportData::TeleportMode::Arena;
  teleport.worldPos = {1.5f, -2};
  teleport.landId = "L";
  teleport.areaId = nullptr;
  teleport.lockTimeAfterTeleport = 0.75f;
  const Bytes bytes = Encode(teleport);
  EXPECT_EQ(bytes, Cat({Hex("01"), F32(1.5f), F32(-2), Text("L"), Text(nullptr), F32(0.75f)}));
  EXPECT_TRUE(platform::FieldEquals(Decode<TeleportData>(bytes), teleport));
  ExpectEveryTruncationFails<TeleportData>(bytes);
}

// The promotion tag and the price are left unset and must still hold their places between endTime
// and isAvailable: one 00 for the missing tag, then -1 for the null price list. Without them a
// reader would take later bytes for the wrong fields.
TEST(WirePlayerAction, OfferWithoutPromotionAndWithoutPrice) {
  auto offer = std::make_shared<ShopItemData>();
  offer->itemId = 3;
  offer->guid = "g";
  offer->count = 1;
  offer->countdownType = CountdownType::RealTime;
  offer->startTime = "s";
  offer->endTime = "e";
  offer->isAvailable = true;
  const Bytes offerBytes =
      Cat({Hex("01"), I32(3), Text("g"), I32(1), I32(2), Text("s"), Text("e"), Hex("00"), I32(-1), Hex("01")});
  EXPECT_EQ(Encode(offer), offerBytes);
  auto back = RoundTrip(offer);
  EXPECT_EQ(back->promotionTag, nullptr);
  EXPECT_TRUE(back->cost.IsNull());

  // Changes the same offer after its first check. The tag sits in the middle of the record, so the
  // expected bytes are spelled out again instead of reusing offerBytes. Its 20 is a float on the
  // wire, and its null text takes two zero bytes.
  offer->promotionTag = std::make_shared<PromotionTag>(PromotionTag{"-20%", 20, nullptr});
  auto shop = std::make_shared<ShopData>();
  shop->shopId = ShopId::Mirra;
  // The shop's list writes its count and then the offer behind the offer's own flag, since the
  // elements are pointers.
  shop->items = {offer};
  EXPECT_EQ(Encode(shop), Cat({Hex("01"), I32(2), I32(1), Hex("01"), I32(3), Text("g"), I32(1), I32(2), Text("s"),
                               Text("e"), Hex("01"), Text("-20%"), F32(20), Text(nullptr), I32(-1), Hex("01")}));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(shop), shop));
}

// The destinations are stored by value, so after the count 2 the text "2" starts at once. Such a
// list has no way to carry a missing element, but a text within an element can still be null, as
// in the second one.
TEST(WirePlayerAction, TransferDestinationsAreStructsWithoutFlags) {
  auto snapshot = std::make_shared<TransferServerListSnapshot>();
  snapshot->sourceServerId = "1";
  snapshot->sourceServerType = ServerType::Beginner;
  snapshot->destinations = {TransferServerOption{"2", "Two", ServerType::Normal},
                            TransferServerOption{"3", nullptr, ServerType::Tournament}};
  EXPECT_EQ(Encode(snapshot), Cat({Hex("01"), Text("1"), I32(3), I32(2), Text("2"), Text("Two"), I32(1), Text("3"),
                                   Text(nullptr), I32(2)}));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(snapshot), snapshot));
}

TEST(WirePlayerAction, AutomationSettingLayout) {
  auto setting = std::make_shared<AutomationSetting>();
  // The constructor's order is not the wire order: it takes 7.5 before -1, while the record writes
  // type 6, then -1, then 7.5, then the rarity. Copying the argument order into the expected bytes
  // would fail. The null second element is one 00.
  setting->elements = {std::make_shared<AutoSettingElement>(AutoType::FarmRadius, 7.5f, -1, RareType::Epic), nullptr};
  setting->updateTime = nullptr;
  setting->version = 12;
  EXPECT_EQ(Encode(setting), Cat({Hex("01"), I32(2), Hex("01"), I32(6), I32(-1), F32(7.5f),
                                  I32(static_cast<int32_t>(RareType::Epic)), Hex("00"), Text(nullptr), I32(12)}));
  auto back = RoundTrip(setting);
  EXPECT_TRUE(back->updateTime.IsNull());
  EXPECT_EQ(back->elements[1], nullptr);
}

}  // namespace wire_player_action_test
