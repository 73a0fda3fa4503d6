/*
 * Fixes the wire form of the notice record and of the reply codes. A notice is a plain value
 * written inline, with no presence flag, and the enumerations take four little-endian bytes.
 * Numbers without a named enumerator must pass through reading unchanged, so a reader has to cope
 * with values outside the list.
 */
#include <gtest/gtest.h>

#include "data/records/ErrorCode.h"
#include "data/records/NoticeRecords.h"
#include "data/tests/WireTestSupport.h"

namespace wire_notice_and_reply_codes_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

TEST(WireNotice, NotifyDataIsNineNumbersInline) {
  // Nine fields of four bytes give 36. The comparison also requires each default to be zero.
  EXPECT_EQ(Encode(NotifyData{}), Bytes(36, 0));

  NotifyData notice;
  notice.Sender = Sender::AutoMerge;
  notice.Source = BoxSourceType::AutomationShop;
  notice.RareType = RareType::Epic;
  notice.CurrencyID = CurrencyID::ClanRaidPoint;
  notice.NotifyType = NotifyType::MiddleNotify;
  notice.NotifyStateType = StatType::FightingSpirit;
  // The nine values are all different, so swapping two fields in the writer shows up in the bytes.
  // The negative one also checks that the sign survives.
  notice.IntParam = -3;
  notice.BoxSourceId = 1000;
  notice.ActionType = HistoryLogActionType::Add;
  Bytes bytes = Encode(notice);
  EXPECT_EQ(bytes, Cat({I32(7), I32(32), I32(2), I32(56), I32(11), I32(39), I32(-3), I32(1000), I32(1)}));
  EXPECT_TRUE(platform::RecordEquals(Decode<NotifyData>(bytes), notice));
  // Tries the 36 prefixes of 0 to 35 bytes; a fixed-size record has no shorter valid form.
  ExpectEveryTruncationFails<NotifyData>(bytes);
}

TEST(WireNotice, EnumerationsAreI32AndKeepUnknownNumbers) {
  EXPECT_EQ(Encode(HistoryLogActionType::Lost), Hex("02 00 00 00"));
  EXPECT_EQ(Encode(BoxSourceType::WatchAd), Hex("1E 00 00 00"));
  EXPECT_EQ(static_cast<int32_t>(Decode<BoxSourceType>(Hex("1D 00 00 00"))), 29);  // a reserved number
  EXPECT_EQ(static_cast<int32_t>(Decode<NotifyType>(Hex("FF FF FF FF"))), -1);
}

TEST(WireReplyCodes, CodesAreI32) {
  const struct {
    ErrorCode code;
    const char* bytes;
  } cases[] = {{ErrorCode::Success, "00 00 00 00"},
               {ErrorCode::NotEnoughStandardPointRequire, "7D 00 00 00"},
               {ErrorCode::ApplyClanSuccess, "60 00 00 00"},
               {static_cast<ErrorCode>(4000), "A0 0F 00 00"}};
  // Checks both directions from one row. For example, 4000 is 0x0FA0 and travels as A0 0F 00 00,
  // low byte first.
  for (const auto& c : cases) {
    EXPECT_EQ(Encode(c.code), Hex(c.bytes)) << KDR::EnumName(c.code);
    EXPECT_EQ(Decode<ErrorCode>(Hex(c.bytes)), c.code);  // a number beyond the list is delivered as it is
  }
}

}  // namespace wire_notice_and_reply_codes_test
