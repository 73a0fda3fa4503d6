// Game event, leaderboard and season records on the wire.
#include <gtest/gtest.h>

#include "data/records/CharacterRecords.h"
#include "data/records/SeasonRecords.h"
#include "data/tests/WireTestSupport.h"
#include "platform/records/Json.h"

namespace wire_season_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// Nests a list of flagged times inside a flagged event, so 01 appears three times in different
// roles: the event's flag, haveTime, and the time's flag after the count 1.
TEST(WireSeason, ScheduledEventKeepsItsArena) {
  auto time = std::make_shared<GameEventTime>();
  time->dayOfWeek = 6;
  time->timeStart = "10:00:00.000Z";
  time->timeEnd = nullptr;
  time->timeType = GameEventTimeType::IsThirdWeekend;
  // The leading :: selects the GameEventData declared at global scope, regardless of the names
  // that the using-directives bring in.
  auto event = std::make_shared<::GameEventData>();
  event->id = "e1";
  event->eventId = GameEventId::FinalWar;
  event->leaderboardConfig = 3;
  event->startDay = "s";
  event->endDay = "d";
  event->haveTime = true;
  event->gameEventTimes = {time};
  event->seasonId = 9;
  event->state = GameEventState::InProgress;
  event->createTime = nullptr;
  event->lastUpdate = "u";
  // Written last as FF FF FF FF. It is an ordinary number here, and the reader must return -1 and
  // not replace it with a default.
  event->arenaId = -1;
  const Bytes bytes = Encode(event);
  EXPECT_EQ(bytes, Cat({Hex("01"), Text("e1"), I32(27), I32(3), Text("s"), Text("d"), Hex("01"), I32(1), Hex("01"),
                        I32(6), Text("10:00:00.000Z"), Text(nullptr), I32(2), I32(9), I32(3), Text(nullptr), Text("u"),
                        Hex("FF FF FF FF")}));
  auto back = Decode<std::shared_ptr<::GameEventData>>(bytes);
  EXPECT_EQ(back->arenaId, -1);
  EXPECT_TRUE(back->gameEventTimes[0]->timeEnd.IsNull());
  EXPECT_TRUE(platform::FieldEquals(back, event));
  ExpectEveryTruncationFails<std::shared_ptr<::GameEventData>>(bytes);
}

TEST(WireSeason, LeaderboardReplyWithoutOwnClanEndsWithZeroBytes) {
  // The arguments of a leaderboard reply, in parameter order.
  platform::NetworkWriter writer;
  // The braces fix the argument as a 32-bit integer. Arguments are written back to back with no
  // names or separators, so both the order and the C++ type passed to Write decide the bytes.
  writer.Write(int32_t{5});
  writer.Write(LeaderboardType::Clan);
  writer.Write(platform::List<std::shared_ptr<CharacterBrief>>{});
  writer.Write(platform::List<std::shared_ptr<ClanDataBrief>>{std::make_shared<ClanDataBrief>()});
  writer.Write(true);
  writer.Write(ErrorCode::Success);
  writer.Write(int32_t{-1});
  // Typed empty pointers tell the writer which record is absent. Each gives one 00, the two zero
  // bytes at the end of the reply.
  writer.Write(std::shared_ptr<CharacterBrief>());
  writer.Write(std::shared_ptr<ClanDataBrief>());
  // A default clan brief is 1 + 2 + 20 = 23 bytes. Its text defaults to empty, not null, hence the
  // prefix 01 00.
  const Bytes clan = Cat({Hex("01"), Text(""), I32(0), I32(0), I32(0), I32(0), I32(0)});
  EXPECT_EQ(writer.ToArray(), Cat({I32(5), I32(1), I32(0), I32(1), clan, Hex("01"), I32(0), I32(-1), Hex("00 00")}));
}

// The edition is set to 7 but has no place in the expected bytes, which end with the game event
// 21. Decoding therefore leaves it at its default of 0.
TEST(WireSeason, RewardEntryLeavesItsEditionBehind) {
  auto entry = std::make_shared<LeaderboardRewardEntry>();
  entry->id = "r";
  entry->userId = "u";
  entry->leaderboardType = LeaderboardType::Player;
  entry->seasonId = 2;
  entry->rank = 1;
  entry->boxId = 40;
  entry->status = RewardStatus::Claimed;
  entry->createdAt = "c";
  entry->claimedAt = nullptr;
  entry->serverIndex = "3";
  entry->gameEvent = 21;
  entry->edition = 7;
  const Bytes bytes = Encode(entry);
  EXPECT_EQ(bytes, Cat({Hex("01"), Text("r"), Text("u"), I32(2), I32(2), I32(1), I32(40), I32(1), Text("c"),
                        Text(nullptr), Text("3"), I32(21)}));
  EXPECT_EQ(Decode<std::shared_ptr<LeaderboardRewardEntry>>(bytes)->edition, 0);
}

TEST(WireSeason, ScheduledEventKeepsTheFinalWarStateInStorageOnly) {
  auto event = std::make_shared<::GameEventData>();
  event->id = "9";
  event->eventId = GameEventId::FinalWar;
  // Taken before the state is attached, so the comparison below shows that adding a state changes
  // no byte of the wire form.
  const Bytes plain = Encode(event);
  event->finalWarState = std::make_shared<FinalWarState>();
  event->finalWarState->owner = "Keepers";
  event->finalWarState->edition = 3;
  EXPECT_EQ(Encode(event), plain) << "the state never reaches a client";
  EXPECT_EQ(Decode<std::shared_ptr<::GameEventData>>(plain)->finalWarState, nullptr);

  // Storage goes through JSON, which does carry the state. No JsonForClients scope is open at this
  // point. The assertion that follows has to come before the state is dereferenced, as parsing can
  // yield nothing.
  const auto stored = platform::FromJsonText<::GameEventData>(platform::ToJsonText(*event));
  ASSERT_TRUE(stored && stored->finalWarState);
  EXPECT_EQ(stored->finalWarState->owner.str(), "Keepers");
  EXPECT_EQ(stored->finalWarState->edition, 3);
}

// Both lists start out null, giving -1 twice. Afterwards a list holding one null writes 1 and 00,
// while an empty list writes 0 and nothing more.
TEST(WireSeason, ClaimRewardReplyIsJustTwoLists) {
  ClaimLeaderboardRewardResponse response;
  EXPECT_EQ(Encode(response), Cat({I32(-1), I32(-1)}));
  response.currencyDatas = {nullptr};
  response.equipment = {};
  EXPECT_EQ(Encode(response), Cat({I32(1), Hex("00"), I32(0)}));
}

// The -1 between IntParam and the error code 20 is the default of a member the test does not set.
// The player counters are an inline value: four i32 and one bool, 4 * 4 + 1 = 17 bytes with no
// flag.
TEST(WireSeason, SeasonEventReplyAndPlayerCounters) {
  SeasonEventResponse response;
  response.SeasonEventType = static_cast<SeasonEventType>(4);
  response.ResponseType = SeasonEventResponseType::Roll;
  response.StringParam = "x";
  response.IntParam = 12;
  response.ErrorCode = ErrorCode::NotEnoughItem;
  EXPECT_EQ(Encode(response), Cat({I32(4), I32(2), Text("x"), I32(12), I32(-1), I32(20)}));

  const Bytes info = Encode(PlayerInfoSimple{1, 2, 3, 4, true});
  EXPECT_EQ(info, Cat({I32(1), I32(2), I32(3), I32(4), Hex("01")}));
  EXPECT_EQ(info.size(), 17u);
}

}  // namespace wire_season_test
