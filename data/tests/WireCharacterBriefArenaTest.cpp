/*
 * Pins the exact bytes of arena replies, character briefs and a few enums, and decodes several of
 * them to check that the same values come back. The expected bytes are spelled out by hand and
 * joined with Cat, so a field order swapped in both writer and reader still fails, which a round
 * trip alone would miss. Records held by shared_ptr start with a flag byte, 01 for present and 00
 * for null, while replies and list elements held by value have none. Lists start with a four-byte
 * count, where -1 means a null list.
 */
#include <gtest/gtest.h>

#include "data/records/ArenaReplies.h"
#include "data/tests/WireTestSupport.h"

namespace wire_character_brief_arena_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// Seven fields of four bytes each make the 28. The two FF groups are the untouched lists, which
// are null; an empty list would write a count of 0 and look like the zeros around it.
TEST(WireArenaReplies, EmptyReplyIsTwentyEightBytes) {
  ArenaResponse reply;
  Bytes bytes = Encode(reply);
  EXPECT_EQ(bytes, Hex("00 00 00 00  00 00 00 00  FF FF FF FF  FF FF FF FF  00 00 00 00  00 00 00 00  00 00 00 00"));
  ArenaResponse back = Decode<ArenaResponse>(bytes);
  EXPECT_TRUE(back.PlayerBehaviors.IsNull());
  EXPECT_TRUE(back.ArenaTeamDatas.IsNull());
}

TEST(WireArenaReplies, ReplyWithBriefsAndTeams) {
  ArenaResponse reply;
  reply.ArenaID = 4;
  reply.ResponseType = ArenaResponseType::UpdateInfo;
  // This is a list holding one null brief, not a null list: it writes count 1 and then the single
  // byte 00.
  reply.PlayerBehaviors = {nullptr};
  auto team = std::make_shared<ArenaTeamData>();
  team->id = 2;
  team->members = {"a", nullptr};
  team->score = 10;
  team->round = 1;
  team->power = 0.25f;
  team->stringId = nullptr;
  reply.ArenaTeamDatas = {team};
  reply.IntParam = 6;
  reply.ArenaState = ArenaState::CooldownMatch;
  reply.ErrorCode = ErrorCode::EndArena;
  Bytes bytes = Encode(reply);
  EXPECT_EQ(bytes, Cat({I32(4), I32(9), I32(1), Hex("00"), I32(1), Hex("01"), I32(2), I32(2), Text("a"), Text(nullptr),
                        I32(10), I32(1), F32(0.25f), Text(nullptr), I32(6), I32(11), I32(31)}));
  EXPECT_TRUE(platform::RecordEquals(Decode<ArenaResponse>(bytes), reply));
}

TEST(WireCharacterBrief, NullClanMemberStaysNull) {
  auto brief = std::make_shared<CharacterBrief>();
  brief->clanMember = nullptr;
  brief->equipments = nullptr;
  brief->clanScore = 0x11;
  // The prefix compared below is 1 flag + 3 texts of 2 bytes + 2 ids of 4 + 1 member flag + 4 for
  // clanScore = 20 bytes.
  Bytes bytes = Encode(brief);
  // flag, three empty texts, cardId and titleId -1, the member's 00, then clanScore.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 20),
            Cat({Hex("01"), Text(""), Text(""), Text(""), I32(-1), I32(-1), Hex("00"), I32(0x11)}));
  auto back = Decode<std::shared_ptr<CharacterBrief>>(bytes);
  EXPECT_EQ(back->clanMember, nullptr);  // although the constructor makes one
  EXPECT_TRUE(back->equipments.IsNull());
}

TEST(WireCharacterBrief, FullBriefLayout) {
  auto brief = std::make_shared<CharacterBrief>();
  brief->id = "i";
  brief->characterName = "n";
  brief->clanId = nullptr;
  brief->cardId = 3;
  brief->titleId = 4;
  // The constructor has already made the clanMember, so it can be filled in without assigning one
  // first.
  brief->clanMember->playerName = "n";
  brief->clanMember->memberRole = MemberRole::Coleader;
  brief->clanMember->storePermission = true;
  brief->clanScore = 5;
  brief->trophy = 6;
  auto visual = std::make_shared<EquipmentVisual>();
  visual->itemId = 7;
  // The level travels as one unsigned byte, so 200 is written as C8.
  visual->level = 200;
  brief->equipments = {visual};
  brief->health = 8;
  brief->posX = 1.5f;
  brief->posY = -2;
  brief->isOnline = true;
  brief->buildingLevel = 9;
  Bytes bytes = Encode(brief);
  EXPECT_EQ(bytes,
            Cat({Hex("01"), Text("i"), Text("n"), Text(nullptr), I32(3), I32(4),                     //
                 Hex("01"), Text("n"), I32(1),    Hex("01"),                                         // clanMember
                 I32(5),    I32(6),    I32(1),    Hex("01"),     I32(7), I32(0), I32(0), Hex("C8"),  // equipments
                 I32(8),    F32(1.5f), F32(-2),   Hex("01"),     I32(9)}));
  EXPECT_TRUE(platform::FieldEquals(Decode<std::shared_ptr<CharacterBrief>>(bytes), brief));
}

TEST(WireArenaReplies, TeamResultsAndSyncedStates) {
  // The result is held by value, so no flag follows the count. The text starts with its length
  // plus one in two bytes: "A" gives 02 00 41, which leaves 0 for null and 1 for empty.
  platform::List<NewArenaTeamResult> results{NewArenaTeamResult("A", true)};
  EXPECT_EQ(Encode(results), Hex("01 00 00 00  02 00 41  01"));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(results), results));

  // Each enum travels as a four-byte little-endian integer, so Completed, with value 10, is 0A 00
  // 00 00. Renumbering an enumerator changes the wire format.
  const struct {
    Bytes written;
    const char* expected;
  } enums[] = {{Encode(TeamState::InBattle), "01 00 00 00"},
               {Encode(MemberInBattleState::Disconnected), "02 00 00 00"},
               {Encode(ArenaPhase::End), "04 00 00 00"},
               {Encode(LandType::ShipLand), "06 00 00 00"},
               {Encode(MemberRole::Member), "02 00 00 00"},
               {Encode(ArenaState::Completed), "0A 00 00 00"},
               {Encode(ArenaResponseType::OutOfArena), "08 00 00 00"}};
  for (const auto& e : enums) EXPECT_EQ(e.written, Hex(e.expected));
}

}  // namespace wire_character_brief_arena_test
