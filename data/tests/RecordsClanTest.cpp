/*
 * Checks the clan record and its companions through the services they depend on. Level, member cap
 * and building cap derive from the score, with configuration and server kind read from the hub;
 * permissions derive from the leader field and the member entries. Further tests follow protection
 * times, currencies, the season reset and the daily quest points. The last group covers copies,
 * summaries and serialization, where the wire form carries fewer fields than JSON. Tests that
 * inspect the log clear it first where earlier calls could have written to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/time/DataUtilsTime.h"
#include "data/records/Clan.h"
#include "data/records/ClanRequests.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/tests/RecordsTestSupport.h"
#include "platform/records/Json.h"

namespace records_clan_test {

using namespace records_test;
namespace DU = KDR::DataModel::Utils::DataUtils;
using platform::DateTime;

// Supplies the hub, the log capture and RemoveHub, which some tests call midway to see the
// behaviour without services.
class ClanRecords : public RecordServicesFixture {};

std::shared_ptr<ClanMember> Member(const std::string& name, MemberRole role) {
  return std::make_shared<ClanMember>(name, role);
}

// Rows sit on both sides of the level boundaries at 300 and 900. Up to level 7 the member cap is
// level + 3 and the building cap is level + 1; level 26 would give 29 and 27 but is held at 17 and
// 15 by the default configuration.
TEST_F(ClanRecords, LevelTableGivesLimitsAndProgressTarget) {
  hub->gameDataConfig = std::make_shared<GameDataConfig>();
  const struct {
    int32_t score, level, target, maxMember, maxBuilding;
  } rows[] = {{0, 1, 300, 4, 2},     {299, 1, 300, 4, 2},    {300, 2, 1200, 5, 3},
              {899, 2, 1200, 5, 3},  {900, 3, 2100, 6, 4},   {1499, 3, 2100, 6, 4},
              {2400, 5, 4800, 8, 6}, {5000, 7, 7800, 10, 8}, {30000, 26, 52200, 17, 15}};
  for (const auto& row : rows) {
    ClanData clan;
    clan.score = row.score;
    EXPECT_EQ(clan.GetClanLevel(), row.level) << row.score;
    EXPECT_EQ(ClanData::ProgressTarget(clan.GetClanLevel()), row.target) << row.score;
    EXPECT_FLOAT_EQ(clan.GetMaxMember(), static_cast<float>(row.maxMember)) << row.score;
    EXPECT_EQ(clan.GetMaxBuilding(), row.maxBuilding) << row.score;
  }
  ClanData clan;
  clan.score = 299;
  EXPECT_NEAR(clan.CalculateProgressToNextLevel(), 99.667f, 0.001f);
  clan.score = 300;
  // Progress is the score as a percentage of the target: 300 / 1200 is 25. The target is not the
  // score at which the level ends, since level 3 begins at 900, so the bar need not start at 0 or
  // reach 100.
  EXPECT_FLOAT_EQ(clan.CalculateProgressToNextLevel(), 25.0f);
  clan.score = -900;  // a score driven below zero stays at the first level
  EXPECT_EQ(clan.GetClanLevel(), 1);
}

TEST_F(ClanRecords, MemberCapCountsSlotsAndNpcClans) {
  ClanData clan;
  clan.score = 300;
  clan.clanSlot = 2.5f;
  // Level 2 allows 5 members and the slots add 2.5; the fraction is kept.
  EXPECT_FLOAT_EQ(clan.GetMaxMember(), 7.5f);
  for (const char* npc : {"Assassin", "Royal Force"}) {
    clan.clanName = npc;
    // For an NPC clan name the fixed cap replaces the level and slot sum altogether.
    EXPECT_FLOAT_EQ(clan.GetMaxMember(), 100000.0f) << npc;
  }

  Equipment slotItem;
  slotItem.itemId = ClanData::kClanSlotItemId;
  auto stat = std::make_shared<StatValue>();
  stat->statType = StatType::ClanSlot;
  stat->value = 3;
  slotItem.stats.push_back(stat);
  clan.clanName = "Wolves";
  clan.UpdateClanSlot(slotItem);
  // The item's value replaces the former 2.5 and is not added to it.
  EXPECT_FLOAT_EQ(clan.clanSlot, 3.0f);
  slotItem.itemId = 134;
  // The item's list holds this same stat object, so the change reaches the item and the next call
  // would store 9 if it ignored the item id.
  stat->value = 9;
  clan.UpdateClanSlot(slotItem);  // any other item leaves the slots alone
  EXPECT_FLOAT_EQ(clan.clanSlot, 3.0f);
}

TEST_F(ClanRecords, BuildingLimitFollowsConfigurationServerKindAndFallsBackToDefaults) {
  ClanData clan;
  clan.score = 30000;  // level 26
  // No configuration installed: the default bound of a new configuration applies.
  EXPECT_EQ(clan.GetMaxBuilding(), 15);

  auto config = std::make_shared<GameDataConfig>();
  config->maxClanBuilding = 5;
  hub->gameDataConfig = config;
  EXPECT_EQ(clan.GetMaxBuilding(), 5);
  clan.score = 0;
  // At level 1 the level's own limit of 2 is below the bound of 5, and the smaller one applies.
  EXPECT_EQ(clan.GetMaxBuilding(), 2);
  // The hub shares this configuration object, so the edit takes effect without installing it
  // again.
  config->maxClanBuilding = 0;  // a bound below the floor: the floor is tested first
  EXPECT_EQ(clan.GetMaxBuilding(), 0);

  // In the final war the fixed limit of 20 applies, although the configured bound is still 0 and
  // the clan is at level 1.
  hub->finalWar = true;
  EXPECT_EQ(clan.GetMaxBuilding(), 20);

  // Without the hub both the configuration and the server kind are out of reach. The war question
  // is answered with false and logged, and level 3 gives 4 under the default bound.
  RemoveHub();
  clan.score = 900;
  EXPECT_EQ(clan.GetMaxBuilding(), 4);
  EXPECT_TRUE(log_.Contains("BattleManager is null while checking IsFinalWar. Returning false."));
}

// Leadership comes from the leader field and co-leadership from the member entry. Boss passes
// without an entry, while Fake is refused in spite of a Leader entry, so changing a role in the
// list does not hand over the clan.
TEST_F(ClanRecords, PermissionMatrixFollowsTheLeaderFieldAndCoLeaderEntries) {
  ClanData clan;
  clan.leader = "Boss";  // not in the member list: still the leader
  clan.AddClanMember(Member("Co", MemberRole::Coleader));
  clan.AddClanMember(Member("Joe", MemberRole::Member));
  clan.AddClanMember(Member("Fake", MemberRole::Leader));  // a Leader entry without the leader field

  using Check = bool (ClanData::*)(std::string_view) const;
  // The last column says whether a co-leader may perform the operation. The final five rows are
  // reserved for the leader.
  const struct {
    const char* name;
    Check check;
    bool coLeader;
  } ops[] = {{"CanInvite", &ClanData::CanInvite, true},
             {"CanGiveStorePermission", &ClanData::CanGiveStorePermission, true},
             {"CanBuild", &ClanData::CanBuild, true},
             {"CanUpgrade", &ClanData::CanUpgrade, true},
             {"CanLockItemOnStorage", &ClanData::CanLockItemOnStorage, true},
             {"CanSetProtect", &ClanData::CanSetProtect, true},
             {"CanRegisterArena", &ClanData::CanRegisterArena, true},
             {"CanGetOrEditRecruitmentInfo", &ClanData::CanGetOrEditRecruitmentInfo, true},
             {"CanKickMember", &ClanData::CanKickMember, false},
             {"CanDestroy", &ClanData::CanDestroy, false},
             {"CanPromote", &ClanData::CanPromote, false},
             {"CanDemote", &ClanData::CanDemote, false},
             {"CanStartMerchandise", &ClanData::CanStartMerchandise, false}};
  for (const auto& op : ops) {
    EXPECT_TRUE((clan.*op.check)("Boss")) << op.name;
    EXPECT_EQ((clan.*op.check)("Co"), op.coLeader) << op.name;
    EXPECT_FALSE((clan.*op.check)("Joe")) << op.name;
    EXPECT_FALSE((clan.*op.check)("Fake")) << op.name;
    EXPECT_FALSE((clan.*op.check)("boss")) << op.name;  // names are exact
    EXPECT_FALSE((clan.*op.check)("Stranger")) << op.name;
  }

  // A reset clan has no leader: an empty name gains nothing from the empty field.
  ClanData reset;
  // The empty name equals the empty leader field here, so a bare comparison would grant
  // everything; an empty name has to be refused before it.
  for (const auto& op : ops) EXPECT_FALSE((reset.*op.check)("")) << op.name;
}

TEST_F(ClanRecords, MembersAreKeyedByExactName) {
  ClanData clan;
  clan.AddClanMember(Member("Ann", MemberRole::Leader));
  clan.AddClanMember(Member("Bob", MemberRole::Coleader));
  clan.AddClanMember(nullptr);
  clan.AddClanMember(Member("", MemberRole::Member));
  // The null member and the one without a name are dropped, leaving Ann and Bob.
  ASSERT_EQ(clan.GetNumberMember(), 2);
  EXPECT_TRUE(clan.GetClanMember("Ann")->storePermission);  // a leader may use the store
  EXPECT_FALSE(clan.GetClanMember("Bob")->storePermission);
  EXPECT_EQ(clan.GetClanMember("ann"), nullptr);

  // Clearing first ties the error line below to the duplicate and not to the rejected entries
  // above.
  log_.Clear();
  clan.AddClanMember(Member("Ann", MemberRole::Member));
  EXPECT_EQ(clan.GetNumberMember(), 2);
  // A duplicate is refused, not merged: the first entry keeps its role.
  EXPECT_EQ(clan.GetClanMember("Ann")->memberRole, MemberRole::Leader);
  EXPECT_TRUE(log_.Contains(" - Error - ClanData - void AddClanMember - Add member fail"));

  clan.AddClanMember(Member("Cy", MemberRole::Member));
  auto moderators = clan.GetModerators();
  // Leaders and co-leaders are returned in list order; Cy, a plain member, is left out.
  ASSERT_EQ(moderators.size(), 2u);
  EXPECT_EQ(moderators[0]->playerName, "Ann");
  EXPECT_EQ(moderators[1]->playerName, "Bob");
  EXPECT_TRUE(clan.IsRole("Bob", MemberRole::Coleader));
  // Roles are compared for equality, so a co-leader does not also count as a member.
  EXPECT_FALSE(clan.IsRole("Bob", MemberRole::Member));

  // Removing an unknown name changes nothing, so three members less Bob leaves 2.
  clan.RemoveClanMember("Nobody");
  clan.RemoveClanMember("Bob");
  EXPECT_EQ(clan.GetNumberMember(), 2);
  EXPECT_EQ(clan.GetClanMember("Bob"), nullptr);
}

TEST_F(ClanRecords, FixMemberKeepsTheFirstEntryOfEachName) {
  ClanData clan;
  clan.clanMembers = {Member("A", MemberRole::Member), Member("B", MemberRole::Member), nullptr,
                      Member("A", MemberRole::Coleader)};
  clan.FixMember();
  ASSERT_EQ(clan.clanMembers.size(), 2u);
  EXPECT_EQ(clan.clanMembers[0]->playerName, "A");
  // The later Coleader entry for A is discarded and its role is not carried over to the first.
  EXPECT_EQ(clan.clanMembers[0]->memberRole, MemberRole::Member);
  EXPECT_EQ(clan.clanMembers[1]->playerName, "B");
  EXPECT_FALSE(log_.Contains("Fix Member"));  // a debug line: not written
}

// A null or empty id counts as no clan. The near misses show that the whole name is compared with
// its case: Orchid and MyOrcs rule out a match on part of a name, Assassins rules out one on a
// prefix.
TEST_F(ClanRecords, NpcClansMatchExactlyAndAgreeWithThePlayerClanTest) {
  const struct {
    platform::Str id;
    bool npc;
  } cases[] = {{platform::Str::Null(), true}, {"", true},           {"Assassin", true}, {"Royal Force", true},
               {"Orc Revenge", true},         {"Orchid", false},    {"MyOrcs", false},  {"orc revenge", false},
               {"royal force", false},        {"Assassins", false}, {"Wolves", false}};
  for (const auto& c : cases) EXPECT_EQ(ClanData::IsNoClanOrClanNPC(c.id), c.npc) << c.id;
}

TEST_F(ClanRecords, ProtectionCostAndWindows) {
  ClanData clan;
  for (int32_t n = 0; n <= 3; ++n) {
    clan.protectionNumber = n;
    EXPECT_EQ(clan.GetProtectionCost(), 5000 * (n + 1));
  }
  // The loop ends with protectionNumber at 3, so this literal pins the formula to a number: 5000 *
  // 4.
  EXPECT_EQ(clan.GetProtectionCost(), 20000);

  const DateTime now = DateTime::Now();
  // A clan whose protection time was not set is neither protected nor preparing.
  EXPECT_FALSE(clan.IsProtected(now));
  EXPECT_FALSE(clan.IsPreparation(now));
  EXPECT_EQ(clan.GetPrepreparationTime(now), 0);

  clan.protectionTime = DU::TimeToString(now.AddHours(5));
  // Protection covers the last six hours before the stored time, and anything earlier is
  // preparation. Five hours ahead is therefore already protected, while seven hours ahead leaves
  // one hour, 3600 seconds, of preparation.
  EXPECT_TRUE(clan.IsProtected(now));
  EXPECT_FALSE(clan.IsPreparation(now));
  EXPECT_EQ(clan.GetPrepreparationTime(now), 0);

  clan.protectionTime = DU::TimeToString(now.AddHours(7));
  EXPECT_TRUE(clan.IsPreparation(now));
  EXPECT_NEAR(clan.GetPrepreparationTime(now), 3600, 1);

  // Once the stored time has passed, protection is over; the text need not be cleared.
  clan.protectionTime = DU::TimeToString(now.AddHours(-1));
  EXPECT_FALSE(clan.IsProtected(now));
}

// The sign of a cost is ignored, so -50 needs 50, and the comparison is inclusive. A cost of 0
// passes for any currency tried, even the id 999, while 1 Gold fails because a clan holds no gold.
// INT32_MIN has no positive counterpart in 32 bits and is refused.
TEST_F(ClanRecords, CurrencyChecksNeedTheHubAndTheAbsoluteAmount) {
  ClanData clan;
  clan.clanName = "Wolves";
  clan.score = 50;
  clan.trophy = 8;
  clan.diamond = 100;
  clan.clanDailyQuestPoint = 3;
  const struct {
    CurrencyData cost;
    bool enough;
  } cases[] = {{{0, CurrencyID::Gold}, true},
               {{0, 999}, true},
               {{-50, CurrencyID::ClanScore}, true},
               {{51, CurrencyID::ClanScore}, false},
               {{8, CurrencyID::ClanTrophy}, true},
               {{9, CurrencyID::ClanTrophy}, false},
               {{-100, CurrencyID::ClanDiamond}, true},
               {{101, CurrencyID::ClanDiamond}, false},
               {{3, CurrencyID::ClanDailyQuestPoint}, true},
               {{1, CurrencyID::Gold}, false},
               {{INT32_MIN, CurrencyID::ClanScore}, false}};
  for (const auto& c : cases) EXPECT_EQ(clan.HaveEnoughMoney(c.cost), c.enough) << c.cost.Log();

  log_.Clear();
  // The clan owns 100 ClanDiamond, yet a cost in the older Diamond id is not converted: it is
  // refused and a warning names the clan.
  EXPECT_FALSE(clan.HaveEnoughMoney({1, CurrencyID::Diamond}));
  EXPECT_TRUE(
      log_.Contains("[TryAddClanCurrencyData] Legacy Diamond(id=2) detected for clan 'Wolves'. "
                    "Is this should be ClanDiamond?(id=15)"));
  CurrencyData zero(0, CurrencyID::ClanScore);
  // A missing clan or cost is refused before the amount is looked at, so even a cost of 0 fails.
  EXPECT_FALSE(HaveEnoughClanCurrencyData(nullptr, &zero));
  EXPECT_FALSE(HaveEnoughClanCurrencyData(&clan, nullptr));

  RemoveHub();
  // Without the hub the answer is no even for a cost of 0, which passed above.
  EXPECT_FALSE(clan.HaveEnoughMoney(zero));
}

// Another currency leaves the score alone. The logged NewScore is the value after the addition: 10
// + 25 = 35.
TEST_F(ClanRecords, ClanScoreOnlyTakesClanScore) {
  ClanData clan;
  clan.clanName = "Wolves";
  clan.score = 10;
  clan.AddClanScore({5, CurrencyID::ClanDiamond});
  EXPECT_EQ(clan.score, 10);
  clan.AddClanScore({25, CurrencyID::ClanScore});
  EXPECT_EQ(clan.score, 35);
  EXPECT_TRUE(log_.Contains(" - Info - [ClanData.AddClanScore] ClanName=Wolves Value=25 NewScore=35"));
}

TEST_F(ClanRecords, SeasonResetClearsTheSeasonAndKeepsIdentity) {
  ClanData clan;
  clan.clanName = "Wolves";
  clan.serverName = "S1";
  clan.finalWarGrantKey = "key";
  clan.villageId = "v1";
  // The counters start at a nonzero value, so a 0 after the reset proves that the field was
  // cleared.
  clan.diamond = clan.score = clan.trophy = clan.inviteNumber = clan.protectionNumber = clan.arenaCount = 7;
  clan.clanDailyQuestPoint = clan.numberMemberOnCreateDailyQuestPoint = clan.killBossNumber = 7;
  clan.clanSlot = 2;
  clan.clanBuildings = {"b1"};
  clan.areaClashBuildings = {"a1"};
  clan.AddClanMember(Member("Ann", MemberRole::Leader));
  clan.leader = "Ann";
  clan.protectionTime = clan.villageDate = clan.abandondate = clan.clanDailyQuestPointResetTime = "t";
  clan.clanDailyTrophyClaimPeriod = "p";
  clan.lastReductTrophyDayUtc = 20240101;
  clan.requestJoinClans = {"Joe"};
  clan.isSave = true;
  // Held so that the last check can compare the pointer and show that the record was neither
  // replaced nor copied.
  auto recruitment = clan.clanRecruitment;

  // The argument becomes the new season id. The reset also sets isReset and stamps lastUpdate; the
  // village, the members and the leader go, so the clan has to be populated again afterwards.
  clan.Reset(9);
  EXPECT_EQ(clan.seasonId, 9);
  EXPECT_TRUE(clan.isReset);
  EXPECT_TRUE(clan.DontHaveVillage());
  for (int32_t v : {clan.diamond, clan.score, clan.trophy, clan.inviteNumber, clan.protectionNumber, clan.arenaCount,
                    clan.clanDailyQuestPoint, clan.numberMemberOnCreateDailyQuestPoint, clan.killBossNumber})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(clan.clanSlot, 0);
  EXPECT_TRUE(clan.clanBuildings.empty());
  EXPECT_TRUE(clan.areaClashBuildings.empty());
  EXPECT_EQ(clan.GetNumberMember(), 0);
  EXPECT_EQ(clan.leader, "");
  EXPECT_EQ(clan.protectionTime, "");
  EXPECT_EQ(clan.clanDailyQuestPointResetTime, "");
  EXPECT_FALSE(clan.lastUpdate.empty());
  // What stays.
  EXPECT_EQ(clan.clanName, "Wolves");
  EXPECT_EQ(clan.serverName, "S1");
  EXPECT_EQ(clan.finalWarGrantKey, "key");
  EXPECT_EQ(clan.clanDailyTrophyClaimPeriod, "p");
  EXPECT_EQ(clan.lastReductTrophyDayUtc, 20240101);
  // Join requests outlive the reset even though the member list is emptied.
  EXPECT_EQ(clan.requestJoinClans.size(), 1u);
  EXPECT_TRUE(clan.isSave);
  EXPECT_EQ(clan.clanRecruitment, recruitment);
}

TEST_F(ClanRecords, DailyQuestPointsResetOncePerUtcDay) {
  ClanData clan;
  clan.AddClanMember(Member("Ann", MemberRole::Leader));
  clan.AddClanMember(Member("Bob", MemberRole::Member));
  EXPECT_TRUE(clan.HasEnoughMemberForCreateDailyQuestPoint(2));
  EXPECT_FALSE(clan.HasEnoughMemberForCreateDailyQuestPoint(3));

  // Taken once so that all calls judge the same day, even if midnight passes while the test runs.
  const DateTime now = DateTime::UtcNow();
  // A clan that has not yet been reset counts as outdated, so the first use triggers a reset.
  EXPECT_TRUE(clan.IsClanDailyQuestPointOutdated(now));
  clan.clanDailyQuestPoint = 40;
  clan.ResetClanDailyQuestPoint(now);
  EXPECT_EQ(clan.clanDailyQuestPoint, 0);
  // The reset also records the current member count, here 2, as the number at creation.
  EXPECT_EQ(clan.numberMemberOnCreateDailyQuestPoint, 2);
  EXPECT_FALSE(clan.IsClanDailyQuestPointOutdated(now));
  // One day later is a new UTC date, so the points fall due again.
  EXPECT_TRUE(clan.IsClanDailyQuestPointOutdated(now.AddDays(1)));
}

// Copying duplicates the condition objects as well as the list. If the copy shared them, setting 9
// in it would also change the original's 5.
TEST_F(ClanRecords, RecruitmentCopiesOwnTheirConditions) {
  ClanRecruitment recruitment;
  recruitment.isCruiting = true;
  recruitment.recruitType = ClanRecruitType::Permission;
  recruitment.recruitConditions.push_back(
      std::make_shared<ClanRecruitCondition>(true, ClanRecruitElement::VipLevel, 5));
  ClanRecruitment copy(recruitment);
  EXPECT_TRUE(platform::RecordEquals(copy, recruitment));
  ASSERT_EQ(copy.recruitConditions.size(), 1u);
  EXPECT_NE(copy.recruitConditions[0], recruitment.recruitConditions[0]);
  copy.recruitConditions[0]->requireValue = 9;
  EXPECT_EQ(recruitment.recruitConditions[0]->requireValue, 5);

  ClanData clan;
  auto edited = std::make_shared<ClanRecruitment>(recruitment);
  clan.EditRecruitmentInfo(edited);
  // Editing stores the given pointer, unlike the copy above, so later changes through edited reach
  // the clan.
  EXPECT_EQ(clan.clanRecruitment, edited);  // the record itself
}

// The brief is computed when it is built: level 5 comes from score 2400, and the counts come from
// the lists. A null building list counts as 0.
TEST_F(ClanRecords, SummariesTakeTheClanValues) {
  ClanData clan;
  clan.clanName = "Wolves";
  clan.score = 2400;
  clan.trophy = 12;
  clan.clanBuildings = {"a", "b"};
  clan.AddClanMember(Member("Ann", MemberRole::Leader));
  ClanDataBrief brief(clan);
  EXPECT_EQ(brief.clanName, "Wolves");
  EXPECT_EQ(brief.score, 2400);
  EXPECT_EQ(brief.level, 5);
  EXPECT_EQ(brief.numberMember, 1);
  EXPECT_EQ(brief.numberBuilding, 2);
  EXPECT_EQ(brief.trophy, 12);
  clan.clanBuildings = nullptr;
  EXPECT_EQ(ClanDataBrief(clan).numberBuilding, 0);

  // The numbers are passed by position and share one type, so a swap would compile; the checks on
  // 5 and 3 guard two of the positions.
  ClanSearchDataBrief search("Wolves", "Ann", 12, 1, 5, 2, 3, nullptr);
  EXPECT_EQ(search.leader, "Ann");
  EXPECT_EQ(search.maxMember, 5);
  EXPECT_EQ(search.clanArenaCount, 3);
}

// Three of the fields set here exist in JSON alone. After the wire trip they are back at their
// defaults, so a receiver must not rely on them, while members and recruitment conditions arrive
// whole.
TEST_F(ClanRecords, PropertiesTravelInJsonButNotOnTheWire) {
  auto clan = std::make_shared<ClanData>();
  clan->clanName = "Wolves";
  clan->finalWarGrantKey = "grant";
  clan->areaClashBuildings = {"a1"};
  clan->clanDailyTrophyClaimPeriod = "2024-03";
  clan->AddClanMember(Member("Ann", MemberRole::Leader));
  clan->clanRecruitment->recruitConditions.push_back(
      std::make_shared<ClanRecruitCondition>(true, ClanRecruitElement::BossNumber, 3));

  auto back = WireRoundTrip(clan);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->clanName, "Wolves");
  EXPECT_EQ(back->finalWarGrantKey, "");
  EXPECT_TRUE(back->areaClashBuildings.empty());
  EXPECT_EQ(back->clanDailyTrophyClaimPeriod, "");
  ASSERT_EQ(back->GetNumberMember(), 1);
  EXPECT_TRUE(back->GetClanMember("Ann")->storePermission);
  EXPECT_EQ(back->clanRecruitment->recruitConditions[0]->requireValue, 3);

  auto fromJson = platform::FromJsonText<ClanData>(clan->ToJson());
  ASSERT_TRUE(fromJson);
  EXPECT_TRUE(platform::RecordEquals(*fromJson, *clan));
  auto json = platform::Json::parse(clan->ToJson());
  // This key precedes areaClashBuildings, so the output follows the record's own order and not the
  // alphabet.
  EXPECT_EQ(json.begin().key(), "finalWarGrantKey");
  EXPECT_EQ(json["areaClashBuildings"][0], "a1");
}

// A null quest list is written as null and must come back null, since an empty list would lose the
// difference between absent and none.
TEST_F(ClanRecords, FinalWarReturnStateKeepsAbsentQuestLists) {
  FinalWarReturnData state;
  EXPECT_EQ(state.memberRole, MemberRole::Member);
  EXPECT_TRUE(state.clanDailyQuestData.IsNull());
  const std::string text = platform::ToJsonText(state);
  EXPECT_NE(text.find("\"clanDailyQuestData\":null"), std::string::npos);
  state.originClan = "Wolves";
  state.clanDailyQuestDataQuestPoint = {std::make_shared<QuestData>()};
  FinalWarReturnData back;
  ASSERT_TRUE(platform::TryReadJsonText(platform::ToJsonText(state), back));
  EXPECT_TRUE(platform::RecordEquals(back, state));
  EXPECT_TRUE(back.clanDailyQuestData.IsNull());
  ASSERT_EQ(back.clanDailyQuestDataQuestPoint.size(), 1u);
  // The -1 is the default id of a new quest, which shows that untouched fields survive the trip
  // too.
  EXPECT_EQ(back.clanDailyQuestDataQuestPoint[0]->questId, -1);
}

// The request keeps the brief it was given by pointer, without a copy. The wire carries the
// brief's content, so the receiver gets an equal record.
TEST_F(ClanRecords, JoinRequestsCarryThePlayerBrief) {
  auto brief = std::make_shared<CharacterBrief>();
  brief->characterName = "Joe";
  auto request = std::make_shared<RequestJoinClanData>("joe01", brief, "Wolves", 80, 1200, 3, true);
  EXPECT_EQ(request->characterBrief, brief);
  auto back = WireRoundTrip(request);
  ASSERT_TRUE(back);
  EXPECT_TRUE(platform::RecordEquals(*back, *request));
  EXPECT_EQ(back->characterBrief->characterName, "Joe");
  EXPECT_EQ(back->bossNumber, 3);
  EXPECT_TRUE(back->isActiveAccount);
}

}  // namespace records_clan_test
