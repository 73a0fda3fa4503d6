// Clan and recruitment records on the wire.
#include <gtest/gtest.h>

#include "data/records/ClanResponses.h"
#include "data/tests/WireTestSupport.h"

namespace wire_clan_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// A missing clan costs one 00 byte between the type and the code, giving 4 + 1 + 4 = 9 bytes. The
// init reply has no type field, so it starts directly with that flag and takes 5 bytes.
TEST(WireClan, ResponsesWithoutClanAreTypeFlagAndCode) {
  ClanResponse response;
  response.ResponseType = ClanResponseType::Update;
  response.ErrorCode = ErrorCode::ClanNotJoin;
  const Bytes bytes = Encode(response);
  EXPECT_EQ(bytes, Cat({I32(3), Hex("00"), I32(26)}));
  EXPECT_EQ(bytes.size(), 9u);
  EXPECT_EQ(Decode<ClanResponse>(bytes).ClanData, nullptr);

  InitClanDataResponse init;
  init.ErrorCode = ErrorCode::DataNotExist;
  EXPECT_EQ(Encode(init), Cat({Hex("00"), I32(13)}));
}

// Builds a clan with every travelling field set, in wire order. It mixes null, empty and filled
// texts, and the neighbouring isReset and isSave differ, so that swapping them would show as 00 01
// instead of 01 00. The recruitment and the join requests are set to null explicitly because the
// constructor would otherwise supply a recruitment and an empty list.
std::shared_ptr<ClanData> AClan() {
  auto clan = std::make_shared<ClanData>();
  clan->clanName = "Wolves";
  clan->serverName = nullptr;
  clan->seasonId = 4;
  clan->diamond = 10;
  clan->score = 900;
  clan->villageId = "v1";
  clan->killBossNumber = 2;
  clan->clanSlot = 1.5f;
  clan->clanBuildings = {"b1", nullptr};
  clan->clanMembers = {std::make_shared<ClanMember>("Ann", MemberRole::Leader)};
  clan->leader = "Ann";
  clan->lastSave = "ls";
  clan->lastUpdate = "lu";
  clan->isReset = true;
  clan->isSave = false;
  clan->villageDate = "vd";
  clan->abandondate = "";
  clan->trophy = 30;
  clan->inviteNumber = 1;
  clan->protectionTime = "pt";
  clan->protectionNumber = 2;
  clan->arenaCount = 3;
  clan->clanDailyQuestPoint = 5;
  clan->clanDailyQuestPointResetTime = "r";
  clan->numberMemberOnCreateDailyQuestPoint = 6;
  clan->lastReductTrophyDayUtc = 7;
  clan->clanRecruitment = nullptr;
  clan->requestJoinClans = nullptr;
  return clan;
}

TEST(WireClan, ClanDataLayoutSkipsItsThreeProperties) {
  // The three values set next appear nowhere in the expected bytes. They must be non-default here,
  // or the checks after decoding could not tell a skipped field from one that travelled.
  auto clan = AClan();
  clan->finalWarGrantKey = "grant";
  clan->areaClashBuildings = {"x", "y"};
  clan->clanDailyTrophyClaimPeriod = "p";
  // The closing 01 is the member's storePermission. It comes from the two-argument constructor, as
  // AClan does not assign it; a default-made member writes 00 there.
  const Bytes member = Cat({Hex("01"), Text("Ann"), I32(static_cast<int32_t>(MemberRole::Leader)), Hex("01")});
  const Bytes bytes = Encode(clan);
  EXPECT_EQ(bytes,
            Cat({Hex("01"),  Text("Wolves"), Text(nullptr), I32(4),        I32(10), I32(900),  Text("v1"),  I32(2),
                 F32(1.5f),  I32(2),         Text("b1"),    Text(nullptr), I32(1),  member,    Text("Ann"), Text("ls"),
                 Text("lu"), Hex("01 00"),   Text("vd"),    Text(""),      I32(30), I32(1),    Text("pt"),  I32(2),
                 I32(3),     I32(5),         Text("r"),     I32(6),        I32(7),  Hex("00"), I32(-1)}));

  auto back = Decode<std::shared_ptr<ClanData>>(bytes);
  // A received clan has the constructor's values for what never travels.
  EXPECT_EQ(back->finalWarGrantKey, "");
  EXPECT_FALSE(back->areaClashBuildings.IsNull());
  EXPECT_TRUE(back->areaClashBuildings.empty());
  EXPECT_EQ(back->clanDailyTrophyClaimPeriod, "");
  // A recruitment written as null stays null, not the constructor's default one.
  EXPECT_EQ(back->clanRecruitment, nullptr);
  EXPECT_TRUE(back->requestJoinClans.IsNull());
  ASSERT_EQ(back->clanBuildings.size(), 2u);
  // The second building has to return as null, not as an empty text, since 00 00 and 01 00 are
  // different values on the wire.
  EXPECT_TRUE(back->clanBuildings[1].IsNull());
  ExpectEveryTruncationFails<std::shared_ptr<ClanData>>(bytes);
}

std::shared_ptr<ClanRecruitment> ARecruitment() {
  auto r = std::make_shared<ClanRecruitment>();
  r->isCruiting = true;
  r->recruitType = ClanRecruitType::Permission;
  // The null second condition still counts, so the list writes 2, the full condition and then a
  // single 00.
  r->recruitConditions = {std::make_shared<ClanRecruitCondition>(true, ClanRecruitElement::BossNumber, 12), nullptr};
  return r;
}

TEST(WireClan, RecruitmentRepliesAndSearchResults) {
  // The first 01 01 is the record's flag followed by isCruiting, and the second is the condition's
  // flag followed by its own bool. In between stand recruitType 2 and the count 2. The total is 2
  // + 4 + 4 + 2 + 4 + 4 + 1 = 21 bytes.
  const Bytes recruitment = Cat({Hex("01 01"), I32(2), I32(2), Hex("01 01"), I32(4), I32(12), Hex("00")});
  EXPECT_EQ(Encode(ARecruitment()), recruitment);

  GetClanRecruitmentDataResponse get;
  get.ErrorCode = ErrorCode::InvalidParams;
  get.ClanRecruitmentData = ARecruitment();
  EXPECT_EQ(Encode(get), Cat({I32(5), recruitment}));

  // The last argument is a null record, not a text, so it takes one byte. In the expected bytes
  // the first 00 therefore ends this brief and the second is the null list entry after it.
  auto brief = std::make_shared<ClanSearchDataBrief>("C", "L", 1, 2, 3, 4, 5, nullptr);
  ClanSearchDataBriefResponse search;
  search.SearchType = ClanSearchType::Filter;
  search.ClanSearchDatas = {brief, nullptr};
  search.TotalPage = 9;
  EXPECT_EQ(Encode(search), Cat({I32(0), I32(1), I32(2), Hex("01"), Text("C"), Text("L"), I32(1), I32(2), I32(3),
                                 I32(4), I32(5), Hex("00"), Hex("00"), I32(9)}));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(search), search));
}

TEST(WireClan, JoinRequestsCarryTheBriefWithItsFlag) {
  // The nullptr is a record as well and writes a single 00; a null text in that place would take
  // two bytes and shift everything after it.
  auto request = std::make_shared<RequestJoinClanData>("u", nullptr, "C", 10, 20, 30, true);
  GetJoinClanDatasResponse response;
  response.RequestJoinClanDatas = {request};
  EXPECT_EQ(Encode(response),
            Cat({I32(0), I32(1), Hex("01"), Text("u"), Hex("00"), Text("C"), I32(10), I32(20), I32(30), Hex("01")}));
  // The list was never assigned, so it goes out as null with count -1, not as an empty list with
  // count 0.
  RejectJoinClanDataResponse none;
  EXPECT_EQ(Encode(none), Cat({I32(0), I32(-1)}));
}

TEST(WireClan, MemberRepliesAreTwoTexts) {
  // No flag or code surrounds the texts: "m" and null give 02 00 6D 00 00, five bytes in all.
  EXPECT_EQ(Encode(LeaveClanResponse{"m", nullptr}), Cat({Text("m"), Text(nullptr)}));
  EXPECT_EQ(Encode(KickClanMemberResponse{"", "M"}), Cat({Text(""), Text("M")}));
}

}  // namespace wire_clan_test
