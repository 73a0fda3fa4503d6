// What a record made by its default constructor puts on the wire, for the records whose constructor
// sets something other than the field types' own zero (empty texts and lists, -1 ids, set numbers).
// A peer reads these bytes field by field, so a null text in place of an empty one (00 00 instead
// of 01 00) or a missing -1 shifts what it sees.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/model/BaseData.h"
#include "data/model/ItemPack.h"
#include "data/records/AccountInfo.h"
#include "data/records/AutomationSetting.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/ClanRequests.h"
#include "data/records/FriendRecords.h"
#include "data/records/GameEvent.h"
#include "data/records/MailRecords.h"
#include "data/records/OrderData.h"
#include "data/records/QuestData.h"
#include "data/records/SeasonRecords.h"
#include "data/records/ServerConfig.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldLandRecords.h"
#include "data/records/WorldRecords.h"
#include "data/tests/WireTestSupport.h"

namespace wire_default_bytes_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// These constants are built at run time in the order they are declared, and the larger ones below
// copy them. A constant must therefore stay above every other constant that uses it.
const Bytes kPresent = Hex("01");
const Bytes kAbsent = Hex("00");  // a null record, or false
const Bytes kEmpty = Text("");    // 01 00
const Bytes kNull = Text(nullptr);
// This has the same bytes as kZero. The two names only tell the reader of a row whether a list or
// a number is expected, so a mix-up between them would not fail any test.
const Bytes kNoElements = I32(0);  // an empty list, not a null one (FF FF FF FF)
const Bytes kZero = I32(0);
const Bytes kMinusOne = I32(-1);

// Repeats one encoded part n times, so Times(3, kEmpty) gives 01 00 01 00 01 00. With n at 0 the
// result is empty and adds nothing to a Cat.
Bytes Times(int n, const Bytes& part) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The shared pieces below include their own leading flag, so a row can use them either as the
// whole record or as a nested field. This one is 1 + 2 + 4 + 1 = 8 bytes.
const Bytes kClanMember = Cat({kPresent, kEmpty, I32(2), kAbsent});                   // role Member
const Bytes kClanRecruitment = Cat({kPresent, kAbsent, kZero, kNoElements});          // closed, no conditions
// The nested member is present because the brief's constructor creates one. The total is 52 bytes:
// 23 up to the end of the member, then 29 for the two scores, the equipment count, health,
// position, online flag and building level.
const Bytes kCharacterBrief = Cat({kPresent, Times(3, kEmpty), kMinusOne, kMinusOne,  // card, title
                                   kClanMember, kZero, kZero, kNoElements, kZero, F32(0), F32(0), kAbsent, kZero});

// One table row. The record type is hidden behind the two functions, which lets rows for unrelated
// types share one vector and one loop.
struct DefaultBytes {
  std::string name;
  Bytes expected;
  std::function<Bytes()> encodeDefault;
  // Decodes the bytes and encodes the result. A reader that turned an empty text into null would
  // be caught here, because 01 00 would come back as 00 00.
  std::function<Bytes(const Bytes&)> readAndWriteAgain;
};

// The type T is fixed inside the lambdas, which capture nothing, so a row can be copied into the
// vector without depending on anything local. T has to be named at each call because no argument
// mentions it.
template <class T>
DefaultBytes Row(std::string name, Bytes expected) {
  return {std::move(name), std::move(expected), [] { return Encode(DefaultOf<T>()); },
          [](const Bytes& bytes) { return Encode(Decode<T>(bytes)); }};
}

// With a shared_ptr as the row type, each record is written with its flag. DefaultOf has to yield
// a constructed record for these rows: a default shared_ptr is null and would write only 00.
template <class R>
using Shared = std::shared_ptr<R>;

TEST(WireDefaultBytes, NewRecordsWriteTheDefaultsTheirConstructorsSet) {
  // Each row lists the fields in wire order, so a changed constructor default or a moved field
  // needs the matching edit here. Defaults are not uniform even within one record: BoxSuggestion
  // starts with a null text, then an empty one, and has a count of 1. Others start from set
  // values, such as 10 in WorldConfig or "mmo" in ServerConfig. ClanData contains a whole default
  // recruitment of 10 bytes instead of a single null flag.
  const std::vector<DefaultBytes> rows = {
      Row<Shared<::GameEventData>>(
          "GameEventData", Cat({kPresent, kEmpty, kZero, kZero, kEmpty, kEmpty, kAbsent, kNoElements, kZero, kZero,
                                kEmpty, kEmpty, Hex("FF FF FF FF")})),
      Row<Shared<GameEventTime>>("GameEventTime", Cat({kPresent, kMinusOne, kEmpty, Text("00:00:00.000Z"), kZero})),
      Row<Shared<MailData>>("MailData", Cat({kPresent, Times(5, kEmpty), kZero, kEmpty, kEmpty, kNoElements})),
      Row<Shared<FriendSendGiftData>>("FriendSendGiftData", Cat({kPresent, Times(3, kEmpty)})),
      Row<Shared<WorldConfig>>("WorldConfig", Cat({kPresent, I32(10), kNoElements})),
      Row<Shared<ShopData>>("ShopData", Cat({kPresent, kZero, kNoElements})),
      Row<Shared<ServerConfig>>("ServerConfig", Cat({kPresent, kEmpty, Text("mmo"), kZero, Times(3, kEmpty)})),
      Row<Shared<AccountInfo>>(
          "AccountInfo", Cat({kPresent, Times(7, kEmpty), F64(0), Times(3, kEmpty), F64(0), kZero, Times(11, kEmpty),
                              kAbsent, kAbsent, Times(3, kEmpty), kZero, kZero, kAbsent})),
      Row<Shared<ClanMember>>("ClanMember", kClanMember),
      Row<Shared<CharacterBrief>>("CharacterBrief", kCharacterBrief),
      Row<Shared<ClanRecruitment>>("ClanRecruitment", kClanRecruitment),
      Row<Shared<ClanDataBrief>>("ClanDataBrief", Cat({kPresent, kEmpty, Times(5, kZero)})),
      Row<Shared<ClanSearchDataBrief>>("ClanSearchDataBrief",
                                       Cat({kPresent, kEmpty, kEmpty, Times(5, kZero), kAbsent})),
      Row<Shared<ClanData>>("ClanData",
                            Cat({kPresent,   kEmpty,          kEmpty, kZero,       kZero,       kZero,
                                 kEmpty,     kZero,           F32(0), kNoElements, kNoElements, Times(3, kEmpty),
                                 kAbsent,    kAbsent,         kEmpty, kEmpty,      kZero,       kZero,
                                 kEmpty,     Times(3, kZero), kEmpty, kZero,       kZero,       kClanRecruitment,
                                 kNoElements})),
      Row<Shared<RequestJoinClanData>>("RequestJoinClanData",
                                       Cat({kPresent, kEmpty, kAbsent, kEmpty, Times(3, kZero), kAbsent})),
      Row<Shared<ArenaTeamData>>("ArenaTeamData", Cat({kPresent, kZero, kNoElements, kZero, kZero, F32(0), kEmpty})),
      Row<Shared<AuctionData>>("AuctionData", Cat({kPresent, Times(5, kEmpty), kZero, kZero, kAbsent, kZero,
                                                   Times(3, kEmpty), kNoElements})),
      Row<Shared<BidData>>("BidData", Cat({kPresent, kEmpty, kEmpty, kZero, kZero})),
      Row<Shared<OrderData>>("OrderData",
                             Cat({kPresent, Times(5, kEmpty), kZero, kAbsent, kEmpty, kZero, kEmpty, kEmpty, kZero})),
      Row<Shared<AutoSettingElement>>("AutoSettingElement", Cat({kPresent, kZero, kMinusOne, F32(0), kZero})),
      Row<Shared<AutomationSetting>>("AutomationSetting", Cat({kPresent, kNoElements, kEmpty, kZero})),
      Row<Shared<BoxSuggestion>>("BoxSuggestion",
                                 Cat({kPresent, kNull, kEmpty, kZero, kZero, kNull, kNull, I32(1), kAbsent, F64(0)})),
      Row<Shared<Buff>>("Buff", Cat({kPresent, kMinusOne, F32(0), kNoElements})),
      Row<Shared<Effect>>("Effect", Cat({kPresent, kMinusOne, kEmpty, kNoElements})),
      Row<Shared<PlayerDailyReward>>("PlayerDailyReward",
                                     Cat({kPresent, kZero, kZero, I32(7), kZero, kEmpty, kZero})),  // item type Vip
      Row<Shared<QuestData>>("QuestData", Cat({kPresent, kMinusOne, kZero, kZero, kZero, kEmpty, kZero, kNoElements,
                                               kZero, Times(5, kZero), kZero, Times(3, kEmpty), kMinusOne, kZero})),
      Row<Shared<RandomPack>>("RandomPack", Cat({kPresent, kNoElements, kNoElements, F32(0), Times(5, kZero)})),
      Row<Shared<LanguageItem>>("LanguageItem", Cat({kPresent, kEmpty, kEmpty})),
  };
  for (const auto& row : rows) {
    // All rows share the same assertions, so the record's name is added to any failure message.
    // EXPECT does not stop the loop, and one run reports every row that differs.
    SCOPED_TRACE(row.name);
    const Bytes bytes = row.encodeDefault();
    // Compares against the handwritten bytes first. The second check only shows that reading and
    // writing agree with each other, which they could also do on a wrong layout.
    EXPECT_EQ(bytes, row.expected);
    // A peer that reads them keeps every empty text and list (the zero date-time reads back as
    // 1899-12-30, which writes as 0.0 again).
    EXPECT_EQ(row.readAndWriteAgain(bytes), bytes);
  }
}

}  // namespace wire_default_bytes_test
