// Reward, VIP, loot and market order records on the wire.
#include <gtest/gtest.h>

#include "data/records/LootRecords.h"
#include "data/records/OrderData.h"
#include "data/tests/WireTestSupport.h"

namespace wire_reward_order_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// Leaves the equipment unset, which the order test depends on. The null buyer beside an empty
// buyerCharacterName lets one order check both forms of a text without characters.
std::shared_ptr<OrderData> AnOrder() {
  auto o = std::make_shared<OrderData>();
  o->id = "o1";
  o->seller = "s";
  o->buyer = nullptr;
  o->sellerCharacterName = "S";
  o->buyerCharacterName = "";
  o->price = 250;
  o->activeTIme = "t";
  o->orderState = OrderState::Active;
  o->lastUpdate = "u";
  o->created = "c";
  o->seasonId = 7;
  return o;
}

// The missing equipment's 00 stands between the price and activeTIme. A null text writes length
// prefix 0 and an empty one writes 1, which is how the reader can restore buyer as null and
// buyerCharacterName as empty.
TEST(WireRewardOrder, OrderWithoutEquipmentHasOneZeroByteInItsPlace) {
  auto order = AnOrder();
  const Bytes bytes = Encode(order);
  EXPECT_EQ(bytes, Cat({Hex("01"), Text("o1"), Text("s"), Text(nullptr), Text("S"), Text(""), I32(250), Hex("00"),
                        Text("t"), I32(2), Text("u"), Text("c"), I32(7)}));
  auto back = Decode<std::shared_ptr<OrderData>>(bytes);
  EXPECT_EQ(back->equipment, nullptr);
  EXPECT_TRUE(back->buyer.IsNull());
  EXPECT_FALSE(back->buyerCharacterName.IsNull());
  EXPECT_TRUE(platform::FieldEquals(back, order));
  // The prefix of zero bytes is included, so running out of data before the flag must raise an
  // error and not be read as a null order.
  ExpectEveryTruncationFails<std::shared_ptr<OrderData>>(bytes);
}

TEST(WireRewardOrder, RateLimitedPageCarriesEveryFieldAndKeepsEmptyApartFromNull) {
  auto page = std::make_shared<MarketOrderPage>();
  page->requestId = 41;
  page->page = 2;
  page->isItem = true;
  page->isMyOrder = false;
  page->refreshCooldownRemaining = 2.5f;
  page->status = MarketQueryStatus::RateLimited;
  page->totalCount = 0;
  page->totalPages = 0;
  // Everything ahead of the orders, shared by the checks below because the list comes last and is
  // the part that changes. The 01 00 pair is isItem and isMyOrder, and the 4 after the cooldown is
  // RateLimited.
  const Bytes head = Cat({Hex("01"), I32(41), I32(2), Hex("01 00"), F32(2.5f), I32(4), I32(0), I32(0)});

  page->orders = {};
  EXPECT_EQ(Encode(page), Cat({head, I32(0)}));
  auto empty = RoundTrip(page);
  EXPECT_FALSE(empty->orders.IsNull());

  // Reassigning the same page proves that the difference lies in the list alone: count 0 before,
  // -1 now. Reading must keep that difference, so a reader may not turn a negative count into an
  // empty list.
  page->orders = nullptr;
  EXPECT_EQ(Encode(page), Cat({head, I32(-1)}));
  EXPECT_TRUE(RoundTrip(page)->orders.IsNull());

  // Two entries must come back as two, with the null still in second place.
  page->orders = {AnOrder(), nullptr};
  auto back = RoundTrip(page);
  ASSERT_EQ(back->orders.size(), 2u);
  EXPECT_EQ(back->orders[1], nullptr);
  EXPECT_TRUE(platform::FieldEquals(back, page));
}

TEST(WireRewardOrder, DailyRewardAndVipStatLayouts) {
  auto reward = std::make_shared<PlayerDailyReward>();
  reward->itemId = 3;
  reward->boxId = 9;
  reward->itemType = ItemType::TransferServer;
  reward->rewardState = RewardState::Opening;
  reward->createdTime = nullptr;
  reward->remaining = -1;
  EXPECT_EQ(Encode(reward), Cat({Hex("01"), I32(3), I32(9), I32(14), I32(3), Text(nullptr), I32(-1)}));
  EXPECT_TRUE(RoundTrip(reward)->createdTime.IsNull());

  // The constructor takes the bonus type first, but the wire carries -1 first and then the type,
  // 55. The float comes last in both.
  auto vip = std::make_shared<PlayerVipStat>(VipBonusType::FilterMarket, -1, 0.25f);
  EXPECT_EQ(Encode(vip), Cat({Hex("01"), I32(-1), I32(55), F32(0.25f)}));
}

TEST(WireRewardOrder, HistoryContextKeepsNullLooksApartFromNone) {
  CharacterHistoryContext ctx;
  ctx.characterName = "Ann";
  // Copies ctx into a shared pointer, which is what adds the leading 01; later changes go to this
  // copy.
  auto p = std::make_shared<CharacterHistoryContext>(ctx);
  EXPECT_EQ(Encode(p), Cat({Hex("01"), Text("Ann"), I32(-1)}));
  EXPECT_TRUE(RoundTrip(p)->equipments.IsNull());

  auto look = std::make_shared<EquipmentVisual>();
  look->itemId = 5;
  look->level = 2;
  // The first look is its flag, 5, two zero enumerations and a one-byte level 02, 14 bytes in
  // total. The null look adds a single 00 after it.
  p->equipments = {look, nullptr};
  EXPECT_EQ(Encode(p), Cat({Hex("01"), Text("Ann"), I32(2), Hex("01"), I32(5), I32(0), I32(0), Hex("02"), Hex("00")}));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(p), p));
}

}  // namespace wire_reward_order_test
