/*
 * Checks the exact bytes of an auction record and that reading them gives the record back. The
 * tests start from one small auction, change its item or bid list, and encode it. The bid list is
 * written last, so the tests can find its count and entries by counting back from the end.
 */
#include <gtest/gtest.h>

#include "data/records/WorldRecords.h"
#include "data/tests/WireTestSupport.h"

namespace wire_auction_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

std::shared_ptr<AuctionData> Auction() {
  auto auction = std::make_shared<AuctionData>();
  auction->id = "x";
  auction->seller = "s";
  auction->buyer = nullptr;
  auction->startPrice = 10;
  auction->price = 12;
  auction->state = BidState::Dropping;
  auction->created = "c";
  return auction;
}

TEST(WireAuction, NullEquipmentIsOneByteBeforeTheState) {
  auto auction = Auction();
  auction->list = nullptr;
  Bytes bytes = Encode(auction);
  // The first 01 marks the auction itself as present, the 00 before the state is the missing item,
  // and the closing -1 is the null list.
  EXPECT_EQ(bytes, Cat({Hex("01"), Text("x"), Text("s"), Text(nullptr), Text(""), Text(""), I32(10), I32(12), Hex("00"),
                        I32(3), Text("c"), Text(""), Text(""), I32(-1)}));
  EXPECT_EQ(Decode<std::shared_ptr<AuctionData>>(bytes)->equipment, nullptr);
}

TEST(WireAuction, NullAndEmptyBidListsReadBackAsSent) {
  for (bool null : {true, false}) {
    auto auction = Auction();
    if (null)
      auction->list = nullptr;
    else
      auction->list = {};
    Bytes bytes = Encode(auction);
    // With no bids the tail is only the 4-byte count, -1 for null and 0 for empty.
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), null ? Hex("FF FF FF FF") : Hex("00 00 00 00"));
    auto back = Decode<std::shared_ptr<AuctionData>>(bytes);
    EXPECT_EQ(back->list.IsNull(), null);
    EXPECT_TRUE(back->list.empty());
  }
}

TEST(WireAuction, BidsAndItem) {
  auto auction = Auction();
  auto bid = std::make_shared<BidData>();
  bid->username = "u";
  bid->characterName = nullptr;
  bid->bidPrice = 15;
  bid->bidTime = 1700000000;
  auction->list = {bid, nullptr};
  auction->equipment = std::make_shared<Equipment>();
  auction->equipment->id = "e";
  auction->equipment->stats = nullptr;
  Bytes bytes = Encode(auction);
  // 19 bytes: count 4, flag 1, text 3, null text 2, price 4, time 4, null bid 1.
  EXPECT_EQ(Bytes(bytes.end() - 19, bytes.end()),
            Cat({I32(2), Hex("01"), Text("u"), Text(nullptr), I32(15), I32(1700000000), Hex("00")}));
  EXPECT_TRUE(platform::FieldEquals(Decode<std::shared_ptr<AuctionData>>(bytes), auction));

  // A bid count larger than the bytes behind it is refused before anything is allocated.
  Bytes hostile = Encode(Auction());
  // Cuts off the real count so that 8388607 takes its place with no bids behind it.
  hostile.resize(hostile.size() - 4);
  Bytes count = I32(0x7FFFFF);
  hostile.insert(hostile.end(), count.begin(), count.end());
  EXPECT_THROW(Decode<std::shared_ptr<AuctionData>>(hostile), platform::WireReadError);
}

}  // namespace wire_auction_test
