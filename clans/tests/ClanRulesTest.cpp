// The server's clan rules: the invitation registry (one entry per pair, exact tokens, the expiry to
// the tick, the cap with its purge, many threads at once), the membership predicates, the join
// cool-down and its text, the new clan's name rule, the test commands' argument checks and the
// search's paging.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "clans/protocol/ClanRecruitmentCommands.h"
#include "clans/rules/ClanApplicationRules.h"
#include "clans/rules/ClanInviteRegistry.h"
#include "clans/rules/ClanMembershipRules.h"
#include "clans/rules/ClanViewRules.h"
#include "clans/rules/ServerTestClanRules.h"
#include "clans/ui/ClanManagerView.h"
#include "core/time/DataUtilsTime.h"

namespace clan_rules_test {

namespace DU = KDR::DataModel::Utils::DataUtils;
using platform::DateTime;
using platform::TimeSpan;

// A fixed instant passed as the current time to the registry and cool-down calls, so every expiry
// and remaining time below can be worked out exactly.
const DateTime kNow(2026, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc);

TEST(ClanInviteRegistry, IssuesOneEntryPerPairAndOnlyTheLatestExactTokenValidates) {
  ClanInviteRegistry registry;
  // Issue signals refusal by returning an empty token. The count of 0 below confirms that neither
  // refused call leaves an entry behind.
  EXPECT_TRUE(registry.Issue("Wolves_1", "bob_s1", "", kNow).empty()) << "an empty inviter";
  EXPECT_TRUE(registry.Issue("", "bob_s1", "ann_s1", kNow).empty());
  EXPECT_EQ(registry.PendingCount(), 0u);

  // Same clan and user but another inviter: the second call replaces the first entry and its
  // token, so the count stays at 1 and validation later reports cid_s1.
  const std::string first = registry.Issue("Wolves_1", "bob_s1", "ann_s1", kNow);
  const std::string second = registry.Issue("Wolves_1", "bob_s1", "cid_s1", kNow);
  ASSERT_EQ(second.size(), 32u);
  // The token alphabet is digits and upper-case A to F only. The cast is needed because
  // std::isdigit is undefined for negative char values.
  for (char c : second) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << second;
  EXPECT_NE(first, second);
  EXPECT_EQ(registry.PendingCount(), 1u);

  // Preloaded with junk so the test can tell a cleared out-parameter from one that a failed
  // validation left untouched.
  std::string inviter = "stale";
  EXPECT_FALSE(registry.TryValidate("Wolves_1", "bob_s1", first, kNow, inviter));
  EXPECT_EQ(inviter, "");
  std::string lower = second;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_FALSE(registry.TryValidate("Wolves_1", "bob_s1", lower, kNow, inviter)) << "case counts";
  EXPECT_FALSE(registry.TryValidate("wolves_1", "bob_s1", second, kNow, inviter)) << "names are exact";
  // This has to follow the failed attempts above: success here shows that a superseded token, a
  // wrong case and a wrong clan name don't use up the live entry.
  EXPECT_TRUE(registry.TryValidate("Wolves_1", "bob_s1", second, kNow, inviter)) << "a wrong token left it in place";
  EXPECT_EQ(inviter, "cid_s1");
  EXPECT_EQ(registry.PendingCount(), 1u) << "validation keeps the entry";
  // Validating and consuming are separate steps. Consume needs only the pair, not the token, and
  // it is what makes an invitation single-use.
  registry.Consume("Wolves_1", "bob_s1");
  EXPECT_FALSE(registry.TryValidate("Wolves_1", "bob_s1", second, kNow, inviter)) << "used once";
}

TEST(ClanInviteRegistry, AnEntryLivesToItsExpiryTickAndIsRemovedOneTickLater) {
  ClanInviteRegistry registry;
  const std::string token = registry.Issue("Wolves_1", "bob_s1", "ann_s1", kNow);
  const DateTime expiry = kNow.AddSeconds(ClanInviteRegistry::InviteLifetimeSeconds);
  std::string inviter;
  // The expiry moment itself still counts as live, so the comparison in the registry has to be
  // inclusive.
  EXPECT_TRUE(registry.TryValidate("Wolves_1", "bob_s1", token, expiry, inviter));
  // One tick past expiry the correct token fails, and that failing call also drops the entry,
  // which is why the count then reads 0.
  EXPECT_FALSE(registry.TryValidate("Wolves_1", "bob_s1", token, DateTime(expiry.ticks + 1), inviter));
  EXPECT_EQ(registry.PendingCount(), 0u);
  ClanInviteRegistry::Invite invite;
  registry.Issue("Wolves_1", "cid_s1", "ann_s1", kNow);
  // TryGetLive looks an entry up by its pair without a token and hands back the whole invite. It
  // must keep the same inclusive limit as TryValidate.
  EXPECT_TRUE(registry.TryGetLive("Wolves_1", "cid_s1", expiry, invite));
  EXPECT_EQ(invite.Inviter, "ann_s1");
  EXPECT_FALSE(registry.TryGetLive("Wolves_1", "cid_s1", DateTime(expiry.ticks + 1), invite));
}

TEST(ClanInviteRegistry, AFullRegistryRefusesNewPairsUntilExpiredEntriesMakeRoom) {
  ClanInviteRegistry registry;
  // The times used here need a lifetime of at least 200 and less than 400 seconds: everything must
  // be alive at +200, and only entries issued at kNow may be dead at +400.
  const std::size_t cap = ClanInviteRegistry::MaxPendingInvites;
  // Half issued earlier, so they have expired by the later moment.
  for (std::size_t i = 0; i < cap; ++i)
    ASSERT_FALSE(
        registry.Issue("Clan", "u" + std::to_string(i), "ann", i < cap / 2 ? kNow : kNow.AddSeconds(200)).empty());
  EXPECT_TRUE(registry.Issue("Clan", "late", "ann", kNow.AddSeconds(200)).empty()) << "all alive: full";
  // Renewal adds no entry, so the cap doesn't block it. It also moves u0 from the early half to an
  // issue time of +200, which lets it survive the purge below.
  EXPECT_FALSE(registry.Issue("Clan", "u0", "ann", kNow.AddSeconds(200)).empty()) << "a repeated pair still renews";
  EXPECT_EQ(registry.PendingCount(), cap) << "expired entries are counted until a purge";
  EXPECT_FALSE(registry.Issue("Clan", "late", "ann", kNow.AddSeconds(400)).empty()) << "the purge made room";
  // What remains is the later half, the renewed u0 and the new "late" entry. The sum comes to cap
  // / 2 + 2 for an even cap.
  EXPECT_EQ(registry.PendingCount(), cap / 2 + 2);
}

TEST(ClanInviteRegistry, ThreadsIssuingAndValidatingAtOnceLoseNoEntry) {
  ClanInviteRegistry registry;
  constexpr int kThreads = 8, kEach = 200;
  // Shared by all workers, hence atomic. The registry is called from them with no lock on this
  // side, so it has to do its own synchronising.
  std::atomic<int> validated{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // The name is unique to a thread and step, such as t3_17, so no other thread can replace
        // its token between Issue and TryValidate. That is why every validation is expected to
        // succeed.
        const std::string user = "t" + std::to_string(t) + "_" + std::to_string(i);
        const std::string token = registry.Issue("Clan", user, "ann", kNow);
        std::string inviter;
        if (registry.TryValidate("Clan", user, token, kNow, inviter) && inviter == "ann") ++validated;
        // Every thread also renews one shared pair.
        registry.Issue("Clan", "shared", "ann", kNow);
      }
    });
  // Joining comes first because the totals are final only when all workers have ended, and the
  // workers hold references to locals of this test.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(validated.load(), kThreads * kEach);
  // 8 * 200 = 1600 private pairs plus the one shared pair give 1601. The registry's cap must be at
  // least that, or some Issue calls would be refused.
  EXPECT_EQ(registry.PendingCount(), static_cast<std::size_t>(kThreads * kEach + 1));
}

TEST(ClanApplicationRules, TheCallersClanAndAFreeApplicant) {
  // Two empty ids are equal as strings but must not match, otherwise a caller without a clan would
  // pass as belonging to an application that names none.
  EXPECT_FALSE(ClanApplicationRules::IsCallerClan("", ""));
  EXPECT_FALSE(ClanApplicationRules::IsCallerClan("", "Wolves_1"));
  EXPECT_FALSE(ClanApplicationRules::IsCallerClan("Wolves_1", "wolves_1"));
  EXPECT_TRUE(ClanApplicationRules::IsCallerClan("Wolves_1", "Wolves_1"));
  EXPECT_TRUE(ClanApplicationRules::IsApplicantFree("", ""));
  // Either argument being filled is enough to make the applicant not free; both have to be empty.
  EXPECT_FALSE(ClanApplicationRules::IsApplicantFree("Wolves_1", ""));
  EXPECT_FALSE(ClanApplicationRules::IsApplicantFree("", "Royal Force"));
}

TEST(ClanMembershipRules, TheJoinCooldownIsNoneOnceOverAndItsTextNeverGoesNegative) {
  // The rule takes the leaving time as text, so the helper formats a moment hoursAgo before kNow
  // with the same utility class the server code offers.
  const auto left = [](double hoursAgo) {
    return ClanMembershipRules::GetJoinClanRemanningTime(kNow, DU::TimeToString(kNow.AddHours(-hoursAgo)));
  };
  EXPECT_FALSE(left(6 + 1.0 / 3600).has_value()) << "6 h 1 s ago";
  EXPECT_FALSE(left(6).has_value()) << "exactly over";
  // An ASSERT rather than an EXPECT, because the next check dereferences the optional. Five of the
  // six hours have passed, so one hour, 3600 seconds, is left.
  ASSERT_TRUE(left(5).has_value());
  EXPECT_EQ(left(5)->TotalSeconds(), 3600);
  EXPECT_FALSE(ClanMembershipRules::GetJoinClanRemanningTime(kNow, "").has_value()) << "never left";
  // Text that doesn't parse is treated like an empty one: no cool-down applies and nothing is
  // thrown.
  EXPECT_FALSE(ClanMembershipRules::GetJoinClanRemanningTime(kNow, "not a time").has_value());
  EXPECT_EQ(ClanMembershipRules::CooldownText(std::nullopt), "00h00m00s");
  // 2 * 3600 + 48 * 60 + 5 = 10085 seconds, split back into hours, minutes and seconds with two
  // digits each.
  EXPECT_EQ(ClanMembershipRules::CooldownText(TimeSpan::FromSeconds(2 * 3600 + 48 * 60 + 5)), "02h48m05s");
}

TEST(ClanMembershipRules, NewClanNamesKeepToTheNameRule) {
  using P = ClanMembershipRules::ClanNameProblem;
  // badWord is an input: the word lookup happens outside CheckNewClanName, which is why "Wolves"
  // appears twice with different results.
  struct Case {
    const char* name;
    bool badWord;
    P problem;
  };
  // Sixteen letters pass and seventeen are too long, while a name of blanks counts as empty.
  // Reserved words are not matched as mere substrings: "Orc" and "The Orcs" are refused but "orca"
  // is allowed. The byte C3 alone is an incomplete UTF-8 sequence, so it is refused as a bad
  // character.
  for (const Case& c : {Case{"Wolves", false, P::None},
                        Case{"Loups d'or", false, P::None},
                        Case{"  ", false, P::Empty},
                        Case{"", false, P::Empty},
                        Case{"ABCDEFGHIJKLMNOPQ", false, P::TooLong},
                        Case{"ABCDEFGHIJKLMNOP", false, P::None},
                        Case{"<b>x</b>", false, P::BadCharacter},
                        Case{"a{b}", false, P::BadCharacter},
                        Case{"a[1]", false, P::BadCharacter},
                        Case{"a\"b", false, P::BadCharacter},
                        Case{"a|b", false, P::BadCharacter},
                        Case{"Wolves_2", false, P::BadCharacter},
                        Case{"a\nb", false, P::BadCharacter},
                        Case{"\xC3", false, P::BadCharacter},
                        Case{"Royal Force", false, P::Reserved},
                        Case{"Assassin", false, P::Reserved},
                        Case{"The Orcs", false, P::Reserved},
                        Case{"Orc", false, P::Reserved},
                        Case{"orca", false, P::None},
                        Case{"Wolves", true, P::BadWord}}) {
    EXPECT_EQ(ClanMembershipRules::CheckNewClanName(c.name, c.badWord), c.problem) << c.name;
  }
  // The id joins name and number with an underscore. Since the name check refuses underscores, a
  // player can't choose a name that already looks like a suffixed id.
  EXPECT_EQ(ClanMembershipRules::ClanIdWithSuffix("Wolves", 3), "Wolves_3");
}

TEST(ServerTestClanRules, CurrencyNamesAndValuesAreCheckedAndRefusedNamesEchoedSafely) {
  ServerTestClanCurrency currency = ServerTestClanCurrency::Score;
  // Surrounding blanks are ignored and the upper limit is inclusive.
  EXPECT_EQ(ServerTestClanRules::ValidateSetClanCurrency(" ClanDiamond ", 100'000'000, currency), std::nullopt);
  EXPECT_EQ(currency, ServerTestClanCurrency::Diamond);
  EXPECT_EQ(ServerTestClanRules::ValidateSetClanCurrency(" ClanDiamond ", 100'000'001, currency),
            "value out of range 0-100000000");
  // A refusal resets the out-parameter to None even when the name was recognised, so the Diamond
  // left by the earlier call can't be mistaken for a result.
  EXPECT_EQ(currency, ServerTestClanCurrency::None);
  // The limit depends on the currency: ten million here against a hundred million for diamonds.
  EXPECT_EQ(ServerTestClanRules::ValidateSetClanCurrency("trophy", -1, currency), "value out of range 0-10000000");
  EXPECT_EQ(ServerTestClanRules::ValidateSetClanCurrency("SCORE", 10'000'000, currency), std::nullopt);
  EXPECT_EQ(currency, ServerTestClanCurrency::Score);
  // The length check looks at the raw text: 6 blanks, 9 letters and 2 blanks. Trimmed first, it
  // would be a known name. The 13 raw characters of " ClanDiamond " are still accepted.
  EXPECT_EQ(ServerTestClanRules::ValidateSetClanCurrency("      clanscore  ", 1, currency),
            "unknown currency       clanscore  ")
      << "17 characters before trimming";
  // The control byte is echoed as a question mark, so raw input can't put control characters into
  // the reply.
  EXPECT_EQ(ServerTestClanRules::ValidateSetClanCurrency("gold\x01", 1, currency), "unknown currency gold?");
  EXPECT_EQ(ServerTestClanRules::ValidateSetClanCurrency("", 1, currency), "unknown currency ");
  EXPECT_EQ(ServerTestClanRules::MaxValueFor(ServerTestClanCurrency::None), 0);
}

TEST(ServerTestClanRules, DeltasDaysAndProtectionWindows) {
  int32_t delta = 7;
  // The result is target minus current. Here that is 4,000,000,000, beyond the int32_t maximum of
  // 2,147,483,647, so the call fails and overwrites the preset 7 with 0.
  EXPECT_FALSE(ServerTestClanRules::TryComputeDelta(-2'000'000'000, 2'000'000'000, delta));
  EXPECT_EQ(delta, 0);
  EXPECT_TRUE(ServerTestClanRules::TryComputeDelta(100, 40, delta));
  EXPECT_EQ(delta, -60);
  // The upper limit is the second argument plus 30, inclusive: with 100 the last accepted flag is
  // 130.
  EXPECT_EQ(ServerTestClanRules::ValidateReductFlag(130, 100), std::nullopt);
  EXPECT_EQ(ServerTestClanRules::ValidateReductFlag(131, 100), "flag out of range 0-130");
  EXPECT_EQ(ServerTestClanRules::ValidateReductFlag(-1, 100), "flag out of range 0-130");
  // 2,147,483,640 + 30 doesn't fit in 32 bits. A wrapped, negative limit would refuse even flag 0.
  EXPECT_EQ(ServerTestClanRules::ValidateReductFlag(0, 2'147'483'640), std::nullopt) << "summed in 64 bits";
  EXPECT_EQ(ServerTestClanRules::ValidateReductionDayOffset(31), "dayOffset out of range 0-30");
  EXPECT_EQ(ServerTestClanRules::ReductionResultName(2), "Reduced");
  // A code without a name of its own falls back to "Unavailable".
  EXPECT_EQ(ServerTestClanRules::ReductionResultName(9), "Unavailable");

  struct Case {
    DateTime now;
    int32_t minutes;
    std::optional<std::string> refusal;
    DateTime start, end;
  };
  const DateTime day(2026, 3, 5, 0, 0, 0, 0, platform::DateTimeKind::Utc);
  // 23:59:59, the latest end a window may have: windows don't cross midnight UTC.
  const DateTime last = day.AddSeconds(86399);
  // A window starts one second before now and ends after the given minutes or at 23:59:59,
  // whichever is earlier. At 86370 only 29 seconds remain, so it is refused, yet start and end are
  // still filled in. At 86280 there are 119 seconds left, which is enough. At midnight exactly the
  // start stays at 0:00 instead of slipping into the previous day. Refused minute values leave
  // both times at their default.
  for (const Case& c :
       {Case{day.AddSeconds(86370), 30, "too close to 00:00 UTC, retry after midnight", day.AddSeconds(86369), last},
        Case{day.AddSeconds(86280), 30, std::nullopt, day.AddSeconds(86279), last},
        Case{day, 10, std::nullopt, day, day.AddMinutes(10)},
        Case{day, 0, "minutes must be 1-30 to open a window", DateTime(), DateTime()},
        Case{day, 31, "minutes out of range 0-30", DateTime(), DateTime()}}) {
    DateTime start, end;
    EXPECT_EQ(ServerTestClanRules::ResolveVillageProtectionWindow(c.now, c.minutes, start, end), c.refusal)
        << DU::TimeToString(c.now);
    EXPECT_EQ(start, c.start) << DU::TimeToString(c.now);
    EXPECT_EQ(end, c.end) << DU::TimeToString(c.now);
  }
}

TEST(ClanSearchPaging, APageIsClampedIntoThePagesThereAre) {
  using ClanRecruitmentCommands::CalculateTotalPageSearchClan;
  using ClanRecruitmentCommands::ClampSearchPage;
  // Pages hold ten results, and an empty search still has one page.
  EXPECT_EQ(CalculateTotalPageSearchClan(0), 1);
  EXPECT_EQ(CalculateTotalPageSearchClan(10), 1);
  EXPECT_EQ(CalculateTotalPageSearchClan(11), 2);
  // The lower bound wins over the last page number, so the answer is 1 even when the page count is
  // 0.
  EXPECT_EQ(ClampSearchPage(0, 0), 1) << "a panel with no pages asks for page 0";
  EXPECT_EQ(ClampSearchPage(-4, 3), 1);
  EXPECT_EQ(ClampSearchPage(7, 3), 3);
  EXPECT_EQ(ClampSearchPage(2, 3), 2);
}

TEST(ClanViewRules, MembersSortByRoleThenScoreAndTheCapRoundsUp) {
  namespace BM = KDR::DataModels::BaseModels;
  // Builds a member with just the fields the sort needs; the id doubles as the label compared in
  // the expected order.
  const auto brief = [](const char* id, BM::MemberRole role, int32_t score) {
    auto b = std::make_shared<BM::CharacterBrief>();
    b->id = id;
    b->clanMember = std::make_shared<BM::ClanMember>(id, role);
    b->clanScore = score;
    return b;
  };
  ClanViewRules::CharacterBriefList members;
  members.push_back(brief("m200", BM::MemberRole::Member, 200));
  members.push_back(brief("m9500", BM::MemberRole::Member, 9500));
  // Null entries are dropped rather than sorted: six go in and five are expected back.
  members.push_back(nullptr);
  members.push_back(brief("co", BM::MemberRole::Coleader, 9000));
  members.push_back(brief("lead", BM::MemberRole::Leader, 50));
  // Same role and score as "m200" but added later, so the expected order holds only if ties keep
  // their input order.
  members.push_back(brief("m200-later", BM::MemberRole::Member, 200));
  std::vector<std::string> order;
  for (const auto& b : ClanViewRules::SortMembers(members)) order.push_back(b->id.str());
  EXPECT_EQ(order, (std::vector<std::string>{"lead", "co", "m9500", "m200", "m200-later"}));
  members.clear();
  // Adding a role weight to this score in 32 bits would overflow and could push "rich" below
  // "poor".
  members.push_back(brief("rich", BM::MemberRole::Member, INT32_MAX));
  members.push_back(brief("poor", BM::MemberRole::Member, 1));
  EXPECT_EQ(ClanViewRules::SortMembers(members)[0]->id.str(), "rich") << "no score wraps round";

  // The cap is a float, and any fraction counts as a further place: 20.4 shows as 21 while 20.0
  // stays 20.
  EXPECT_EQ(ClanViewRules::MemberCountText(7, 20.4f), "7/21");
  EXPECT_EQ(ClanViewRules::MemberCountText(7, 20.0f), "7/20");
  struct Case {
    bool leader, hasData;
    int32_t members;
    bool canLeave;
  };
  // Of these cases only a leader with loaded data and other members is held back. A leader who is
  // alone may leave, and so may one whose clan data is absent, whatever the member count says.
  for (const Case& c : {Case{true, true, 1, true}, Case{true, true, 2, false}, Case{true, false, 5, true},
                        Case{false, true, 9, true}}) {
    EXPECT_EQ(ClanViewRules::CanLeave(c.leader, c.hasData, c.members), c.canLeave) << c.leader << c.members;
  }
}

TEST(ClanManagerRules, FoundingChecksGoInTheirOrderAndTheCooldownReadsInHoursMinutesSeconds) {
  using Step = ClanManagerView::FoundingStep;
  using Verdict = ClanManagerView::FoundingVerdict;
  // A baseline that passes every check. Each case copies it and spoils chosen facts, so the
  // verdict can be traced to those facts alone.
  ClanManagerView::FoundingFacts ok;
  ok.hasConfig = true;
  ok.seasonDays = 6;
  ok.diamonds = 10;
  ok.name = "Wolves";
  struct Case {
    const char* what;
    std::function<void(ClanManagerView::FoundingFacts&)> change;
    Verdict verdict;
  };
  // The verdict's number is the notice to show, and it is 0 for the other steps. Cases that break
  // several conditions at once pin the order: configuration, season day, diamonds, existing clan,
  // then the name.
  const std::vector<Case> cases = {
      {"all met", [](auto&) {}, {Step::Send, 0}},
      {"no configuration, whatever else", [](auto& f) { f = {}; }, {Step::Nothing, 0}},
      {"season day 5 of 6, whatever the name",
       [](auto& f) {
         // Day 5 is refused while the baseline's day 6 passes. The name and diamonds are spoiled
         // too, to show that neither is reached first.
         f.seasonDays = 5;
         f.name.clear();
         f.diamonds = 0;
       },
       {Step::Notice, 208}},
      {"short of diamonds and in a clan",
       [](auto& f) {
         // One below the baseline's 10, which is just enough. Being in a clan as well must not
         // change the verdict, since the money check comes earlier.
         f.diamonds = 9;
         f.inClan = true;
       },
       {Step::InsufficientMoney, 0}},
      {"in a clan with an empty name",
       [](auto& f) {
         // Both the clan and the name are wrong here; notice 857 instead of 246 shows that the
         // clan is checked first.
         f.inClan = true;
         f.name.clear();
       },
       {Step::Notice, 857}},
      {"an empty name", [](auto& f) { f.name.clear(); }, {Step::Notice, 246}},
      {"a rejected name", [](auto& f) { f.badWord = true; }, {Step::Notice, 491}},
  };
  for (const Case& c : cases) {
    ClanManagerView::FoundingFacts facts = ok;
    c.change(facts);
    EXPECT_EQ(ClanManagerView::CheckFounding(facts), c.verdict) << c.what;
  }
  const platform::DateTime left(2026, 5, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc);
  // 21600 - 3723 seconds have passed since leaving, so 3723 remain: 3600 + 2 * 60 + 3.
  EXPECT_EQ(ClanManagerView::CooldownText(left, 21600, left.AddSeconds(21600 - 3723)), "01h02m03s");
  // 30000 seconds is past the 21600 limit; the remainder of -8400 is shown as zero.
  EXPECT_EQ(ClanManagerView::CooldownText(left, 21600, left.AddSeconds(30000)), "00h00m00s");
}

}  // namespace clan_rules_test
