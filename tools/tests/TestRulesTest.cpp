/*
 * Pins down the rules behind the server's test commands and support checks, with values on both
 * sides of their limits. The rules are static functions that get their facts as arguments, so the
 * tests need no server or database; only the own-role rule reads environment variables and
 * therefore needs an engine. Yes-or-no rules return a bool, while command rules return an optional
 * refusal text in which nullopt means accepted. Where a function also fills an output argument,
 * tests start it with an old value to show that a refusal resets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tools/e2e/ServerTestRules.h"
#include "tools/e2e/TestSupportPolicies.h"

namespace test_rules_test {

using namespace Corvane::Testing;
using KDR::DataModels::BaseModels::EquipmentType;
using KDR::DataModels::BaseModels::RareType;
using KDR::DataModels::BaseModels::StatType;
using platform::DateTime;
using platform::TimeSpan;
using Gear = ServerTestCraftedGearRules;
using Clock = ServerTestClockRules;

TEST(TestSupportPolicies, Guards) {
  EXPECT_TRUE(AdminAbuseGuards::IsValidTitleId(0, 1));
  EXPECT_FALSE(AdminAbuseGuards::IsValidTitleId(1, 1));
  EXPECT_TRUE(AdminAbuseGuards::IsValidTitleId(2, 2));
  EXPECT_FALSE(AdminAbuseGuards::IsValidTitleId(-1, 5));
  EXPECT_FALSE(AdminAbuseGuards::IsValidTitleId(0, 0));

  std::string text = "old";
  // Length is measured after trimming: 203 characters go in and the 200 that remain are accepted.
  EXPECT_TRUE(AdminAbuseGuards::TryNormalizeBroadcast("  " + std::string(200, 'a') + "\t", text));
  EXPECT_EQ(text, std::string(200, 'a'));
  // One character too many is refused, and the output is emptied, so the text accepted before does
  // not linger.
  EXPECT_FALSE(AdminAbuseGuards::TryNormalizeBroadcast(std::string(201, 'a'), text));
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(AdminAbuseGuards::TryNormalizeBroadcast(" \n ", text));
  // The interval is inclusive: 10 - 5 = 5 is enough, 10 - 5.5 = 4.5 is not.
  EXPECT_TRUE(AdminAbuseGuards::IntervalElapsed(10, 5, 5));
  EXPECT_FALSE(AdminAbuseGuards::IntervalElapsed(10, 5.5, 5));

  // 220 - 100 = 120 is just enough and 119.9 falls short. When the first flag is true, protection
  // is refused however much time has passed.
  EXPECT_TRUE(WatchAdSessionPolicy::CanGrantProtection(false, 220, 100));
  EXPECT_FALSE(WatchAdSessionPolicy::CanGrantProtection(false, 219.9, 100));
  EXPECT_FALSE(WatchAdSessionPolicy::CanGrantProtection(true, 500, 100));

  EXPECT_FALSE(MarketOrderValidation::HasPositivePrice(0));
  EXPECT_TRUE(MarketOrderValidation::IsWithinInclusiveRange(5, 5, 9));
  EXPECT_FALSE(MarketOrderValidation::IsWithinInclusiveRange(10, 5, 9));
  EXPECT_TRUE(MarketOrderValidation::CanSellerUpdate(false, true));
  EXPECT_TRUE(MarketOrderValidation::IsMarketplaceAccountEligible(true, true, false, false));
  // Differs from the line above in the last flag alone, which is enough to refuse.
  EXPECT_FALSE(MarketOrderValidation::IsMarketplaceAccountEligible(true, true, false, true));

  // Any fixed instant would do, since the cases below are all offsets from it.
  const DateTime end(DateTime::kUnixEpochTicks);
  // The third argument does not scale the limit evenly: at 3, 72 hours is still in time and one
  // tick more is not; at 1, 7 hours is already too late; at 0, 6 hours is in time.
  EXPECT_TRUE(StaleEventSettlementPolicy::ShouldSettle(end + TimeSpan::FromHours(72), end, 3));
  EXPECT_FALSE(StaleEventSettlementPolicy::ShouldSettle(end + TimeSpan::FromHours(72) + TimeSpan(1), end, 3));
  EXPECT_FALSE(StaleEventSettlementPolicy::ShouldSettle(end + TimeSpan::FromHours(7), end, 1));
  EXPECT_TRUE(StaleEventSettlementPolicy::ShouldSettle(end + TimeSpan::FromHours(6), end, 0));
  EXPECT_TRUE(StaleEventSettlementPolicy::ShouldSettle(end - TimeSpan::FromHours(500), end, 2)) << "ends later";
}

TEST(ServerTestClockRules, ClockAndChaosRules) {
  // The server name is compared exactly, so "dev" is refused.
  EXPECT_EQ(Clock::ValidateDevServer("Dev"), std::nullopt);
  EXPECT_EQ(Clock::ValidateDevServer("dev"), "test command is only allowed on server Dev");
  // 64800 minutes are 45 days, allowed in both directions with the ends included.
  for (int64_t ok : {-64800, 0, 64800}) EXPECT_EQ(Clock::ValidateUtcOffsetMinutes(ok), std::nullopt) << ok;
  for (int64_t bad : {-64801, 64801})
    EXPECT_EQ(Clock::ValidateUtcOffsetMinutes(bad), "minutes out of range -64800..64800");
  // True when the first value is non-zero and the second is zero. Going from 30 to 10 does not
  // count, nor does staying at 0.
  EXPECT_TRUE(Clock::ShouldPullFlagsBack(30, 0));
  EXPECT_FALSE(Clock::ShouldPullFlagsBack(0, 0));
  EXPECT_FALSE(Clock::ShouldPullFlagsBack(30, 10));
  // The smaller value wins: 20100 comes back to 20050, while 20000 is already below it and stays.
  EXPECT_EQ(Clock::FlagAfterClockReset(20100, 20050), 20050);
  EXPECT_EQ(Clock::FlagAfterClockReset(20000, 20050), 20000);
  // Control characters become '?' and the result is cut to 24 characters: "ab?cd?" is 6, which
  // leaves room for 18 of the 40 x's.
  EXPECT_EQ(Clock::Safe("ab\ncd\x7f" + std::string(40, 'x')), "ab?cd?" + std::string(18, 'x'));
  EXPECT_EQ(Clock::Safe(""), "");

  // Config 0 passes even though both flags are false, while -3 is refused with both true, so the
  // number is judged before the flags. For 4, being unknown is reported ahead of not being Chaos.
  EXPECT_EQ(Clock::ValidateChaosScheduleConfig(0, false, false), std::nullopt);
  EXPECT_EQ(Clock::ValidateChaosScheduleConfig(-3, true, true), "unknown game event config -3");
  EXPECT_EQ(Clock::ValidateChaosScheduleConfig(4, false, true), "unknown game event config 4");
  EXPECT_EQ(Clock::ValidateChaosScheduleConfig(4, true, false),
            "game event config 4 is not a Chaos (x3 Diamond) config");
  EXPECT_EQ(Clock::ValidateChaosScheduleConfig(4, true, true), std::nullopt);
}

// Only the named test accounts may set their own role: the suffix alone is carried by every account
// of the dev server.
TEST(ServerTestClockRules, OwnRoleOnlyForTheListedTestAccounts) {
  platform::Engine engine{platform::EngineOptions{"rules", true, -1}};
  platform::EngineScope scope(engine);
  engine.environment().SetVariable("GAME_TEST_ACCOUNT_PREFIX", "qa");
  // The space after the comma is deliberate input: qaBob_Dev must still match in the cases below.
  engine.environment().SetVariable("GAME_TEST_ROLE_ACCOUNTS", "qaAlice_Dev, qaBob_Dev");
  struct Case {
    std::string role, server, user;
    std::optional<std::string> refusal;
    ServerTestOwnRole result;
  };
  const std::string notTest = "role Command is only for qa*_Dev test accounts";
  // The server is checked first, then the account, then the role. The role's length is measured
  // before trimming: " player" is 7 characters, so 9 more spaces make 16 and pass, while 10 make
  // 17 and fail. The refusal repeats the role as typed, with the newline shown as '?'.
  const Case cases[] = {
      {"mod", "Live", "qaAlice_Dev", "test command is only allowed on server Dev", ServerTestOwnRole::None},
      {"mod", "Dev", "qaCarol_Dev", notTest, ServerTestOwnRole::None},  // right shape, not listed
      {"mod", "Dev", "", notTest, ServerTestOwnRole::None},
      {"mod", "Dev", "qaalice_dev", notTest, ServerTestOwnRole::None},  // listed names are exact
      {"Moderator", "Dev", "qaAlice_Dev", std::nullopt, ServerTestOwnRole::Mod},
      {" player" + std::string(9, ' '), "Dev", "qaBob_Dev", std::nullopt, ServerTestOwnRole::Player},  // 16
      {" player" + std::string(10, ' '), "Dev", "qaBob_Dev", "unknown role  player" + std::string(10, ' '),
       ServerTestOwnRole::None},  // 17 before trimming
      {"king\n", "Dev", "qaBob_Dev", "unknown role king?", ServerTestOwnRole::None},
      {"  ", "Dev", "qaBob_Dev", "unknown role   ", ServerTestOwnRole::None},
  };
  for (const Case& c : cases) {
    // Starts as Mod so that a None result proves the refusal overwrote it.
    ServerTestOwnRole role = ServerTestOwnRole::Mod;
    EXPECT_EQ(Clock::ValidateSetOwnRole(c.role, c.server, c.user, role), c.refusal) << c.role << "/" << c.user;
    EXPECT_EQ(role, c.result) << c.role << "/" << c.user;
  }
  engine.environment().SetVariable("GAME_TEST_ROLE_ACCOUNTS", "");
  ServerTestOwnRole role;
  EXPECT_EQ(Clock::ValidateSetOwnRole("mod", "Dev", "qaAlice_Dev", role), notTest) << "no list: nobody";
}

TEST(ServerTestCraftedGearRules, StatTexts) {
  std::vector<ServerTestGearStat> stats;
  // Commas and semicolons both separate entries, spaces around names and values are dropped, and
  // names match in any case. Format writes them back in their declared spelling, separated by
  // commas.
  EXPECT_EQ(Gear::TryParseStats("damage=10; Health = 5", stats), std::nullopt);
  EXPECT_EQ(stats, (std::vector<ServerTestGearStat>{{StatType::Damage, 10}, {StatType::Health, 5}}));
  EXPECT_EQ(Gear::Format(&stats), "Damage=10,Health=5");
  // Values are rounded to at most three decimals, and whole numbers print without a point.
  const std::vector<ServerTestGearStat> fraction = {{StatType::Luck, 1.23456f}};
  EXPECT_EQ(Gear::Format(&fraction), "Luck=1.235");
  EXPECT_EQ(Gear::Format(nullptr), "");

  // Empty pieces are skipped, so ",;" leaves nothing, but a piece made of a space is a bad entry.
  // Nine entries are refused by count before their unknown names are looked at. 1e7 is read as a
  // number and exceeds the limit, whereas 0x10 is not read at all. Duplicates are found regardless
  // of case, and a stat's numeric value is not accepted as its name.
  const std::pair<std::string, std::string> refused[] = {
      {"", "stats is empty"},
      {" ;, ", "bad stat entry '' (expected Name=Value)"},
      {",;", "stats is empty"},
      {std::string(257, 'a'), "stats is too long"},
      {"a=1,b=1,c=1,d=1,e=1,f=1,g=1,h=1,i=1", "too many stats (max 8)"},
      {"Damage=0", "value for 'Damage' must be > 0 and <= 1000000"},
      {"Damage=1e7", "value for 'Damage' must be > 0 and <= 1000000"},
      {"Damage=NaN", "bad value for 'Damage'"},
      {"Damage=Infinity", "bad value for 'Damage'"},
      {"Damage=0x10", "bad value for 'Damage'"},
      {"CraftChance=5", "stat 'CraftChance' cannot be on a crafted gear"},
      {"Damage=1,damage=2", "duplicate stat 'Damage'"},
      {"=5", "bad stat entry '=5' (expected Name=Value)"},
      {"Damage=", "bad stat entry 'Damage=' (expected Name=Value)"},
      {"Power=5", "unknown stat 'Power'"},
      {"1=5", "unknown stat '1'"},
  };
  for (const auto& [spec, refusal] : refused) {
    // A leftover entry goes in first, so the emptiness check proves that a refusal clears the
    // list.
    stats = {{StatType::Fury, 1}};
    EXPECT_EQ(Gear::TryParseStats(spec, stats), refusal) << spec;
    EXPECT_TRUE(stats.empty()) << spec;
  }
}

TEST(ServerTestCraftedGearRules, WholeRequests) {
  EXPECT_TRUE(Gear::IsCraftableGearType(EquipmentType::Pet));
  EXPECT_FALSE(Gear::IsCraftableGearType(EquipmentType::Hair));
  // An unknown item is reported before any other property of the card matters.
  EXPECT_EQ(Gear::ValidateCard(false, true, EquipmentType::Boot), "unknown itemId");
  EXPECT_EQ(Gear::ValidateCard(true, false, EquipmentType::Boot), "card is not a craft target (useForCraft=false)");
  EXPECT_EQ(Gear::ValidateCard(true, true, EquipmentType::Hair),
            "equipment type is not craftable gear (Helmet/Cloth/Boot/Back/Weapons/Horse/Pet)");
  // The cast makes a rarity outside the known ones, as a raw number from a request could.
  EXPECT_EQ(Gear::ValidateParameters(static_cast<RareType>(7), 1, 1), "unknown rarity");
  EXPECT_EQ(Gear::ValidateParameters(RareType::Epic, 10, 1), "level must be 0..9");
  EXPECT_EQ(Gear::ValidateParameters(RareType::Epic, 1, 0), "count must be 1..5");
  EXPECT_EQ(Gear::ValidateParameters(RareType::Epic, 1, 6), "count must be 1..5");
  EXPECT_EQ(Gear::ResolveMadeBy("", "user"), "user");
  EXPECT_EQ(Gear::ResolveMadeBy("Hero", "user"), "Hero");

  std::vector<ServerTestGearStat> stats;
  // Everything else is valid, but 8 used slots plus 3 items make 11, over the capacity of 10. The
  // stats had parsed, yet the refusal still leaves the list empty.
  EXPECT_EQ(Gear::Validate(true, true, EquipmentType::Weapons, RareType::Rare, 3, 3, "Damage=10", 8, 10, stats),
            "inventory full");
  EXPECT_TRUE(stats.empty());
  // 8 + 2 fills the inventory exactly, which is allowed.
  EXPECT_EQ(Gear::Validate(true, true, EquipmentType::Weapons, RareType::Rare, 3, 2, "Damage=10", 8, 10, stats),
            std::nullopt);
  EXPECT_EQ(stats.size(), 1u);
  EXPECT_EQ(Gear::Validate(true, false, EquipmentType::Weapons, RareType::Rare, 3, 2, "Damage=10", 8, 10, stats),
            "card is not a craft target (useForCraft=false)");
  // A negative used count is refused, although -1 + 1 would fit within 10.
  EXPECT_FALSE(Gear::HasRoom(-1, 10, 1));
}

}  // namespace test_rules_test
