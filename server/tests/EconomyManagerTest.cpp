// The economy ledger: counting, the three snapshots and their files, rotation and the summary.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/records/Json.h"
#include "server/datahub/EconomyManager.h"
#include "server/tests/ServerTestSupport.h"

namespace economy_manager_test {

using namespace server_test;
namespace fs = std::filesystem;
using Snapshot = EconomyManager::Snapshot;
using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;

// Gives each test an empty data folder of its own and a clock one minute before midnight on 5
// March 2024, so two minutes of added time are enough to end a day. Files meant to look like the
// leavings of an earlier run must be put in the folder before Start, which loads them.
class LedgerTest : public ::testing::Test {
 protected:
  // The clock and the folder are replaced before Initialize, since Initialize is what reads the
  // stored snapshots and decides which day and month are current. The lambda reads the fixture's
  // clock at each call, so a test moves time by assigning to that member after Start.
  EconomyManager* Start() {
    auto* ledger = platform::GameObject::Create("Ledger")->AddComponent<EconomyManager>();
    ledger->localNow = [this] { return clock; };
    ledger->folder = context.DataFolder();
    EconomyManager::Initialize();
    return ledger;
  }
  fs::path File(const std::string& name) const { return fs::path(context.DataFolder()) / name; }
  std::string Read(const std::string& name) const { return platform::testing::ReadFileBytes(File(name)); }
  void Put(const std::string& name, const std::string& bytes) const {
    platform::testing::WriteFileBytes(File(name), bytes);
  }
  // Reads the file back through the snapshot's own ReadJson, so the tests compare counters and do
  // not depend on the layout of the text.
  Snapshot Stored(const std::string& name) const {
    Snapshot s;
    s.ReadJson(platform::ParseJson(Read(name)));
    return s;
  }

  // The scratch context comes first among the members, so it is built before the log capture and
  // the clock and destroyed after them.
  ScratchContext context{"ledger"};
  platform::LogCapture log;
  DateTime clock = DateTime(2024, 3, 5, 23, 59, 0, 0, platform::DateTimeKind::Local);
};

// The sign picks the counter and burned amounts are stored as positive numbers: Gold -30 leaves
// goldAdded at 0 and makes goldBurned 30. A change of 0 touches neither side, and ArenaCoin moves
// none of the counters looked at here.
TEST(LedgerCounting, CurrencyChangesBySign) {
  const struct {
    CurrencyID currency;
    int64_t delta;
    int64_t goldAdded, goldBurned, qmBurned;
  } cases[] = {
      {CurrencyID::Gold, 0, 0, 0, 0},    {CurrencyID::Gold, -30, 0, 30, 0},   {CurrencyID::Gold, 5, 5, 0, 0},
      {CurrencyID::QMCoin, -4, 0, 0, 4}, {CurrencyID::ArenaCoin, 9, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Snapshot s;
    EconomyManager::AddCurrency(s, c.currency, c.delta);
    EXPECT_EQ(s.goldAdded, c.goldAdded) << c.delta;
    EXPECT_EQ(s.goldBurned, c.goldBurned) << c.delta;
    EXPECT_EQ(s.qmBurned, c.qmBurned) << c.delta;
    EXPECT_EQ(s.diamondAdded + s.shardAdded + s.qmAdded + s.clanDiamondAdded, 0);
  }
}

// Entries are merged by code. The two "shop" records become one entry with amount 7, because the
// -5 adds nothing, but with count 2, because every call is counted. Entries keep the order of
// their first use, which is why index 0 is "shop".
TEST(LedgerCounting, BreakdownsCountEveryEntryAndNeverSubtract) {
  EconomyManager::Breakdown entries = EconomyManager::Breakdown();
  EconomyManager::RecordBreakdown(entries, "shop", 7);
  EconomyManager::RecordBreakdown(entries, "shop", -5);
  EconomyManager::RecordBreakdown(entries, "ad", 1);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->amount, 7);
  EXPECT_EQ(entries[0]->count, 2);
  // A null breakdown stays null: recording into it neither fails nor creates a list.
  EconomyManager::Breakdown none = nullptr;
  EconomyManager::RecordBreakdown(none, "shop", 7);
  EXPECT_TRUE(none.IsNull());

  Snapshot s;
  s.qmAdded = 3;
  // The third argument moves the added counter and the fourth the burned one. Here 3 - 10 would be
  // -7 and is floored at 0, while burned goes from 0 to 2. The same call for Gold leaves goldAdded
  // at 0.
  EconomyManager::AdjustCurrencyCounter(&s, CurrencyID::QMCoin, -10, 2);
  EXPECT_EQ(s.qmAdded, 0) << "floored at 0";
  EXPECT_EQ(s.qmBurned, 2);
  EconomyManager::AdjustCurrencyCounter(&s, CurrencyID::Gold, 10, 10);
  EXPECT_EQ(s.goldAdded, 0);
}

// One recording has to reach all three snapshots, so the same expectations run over the day, the
// month and the total. The admin grant shows up twice in each: as 50 in goldAdded and as one
// breakdown entry under its code.
TEST_F(LedgerTest, EveryRecordingCountsInTheDayTheMonthAndTheTotal) {
  EconomyManager* ledger = Start();
  EconomyManager::RecordCurrency(CurrencyID::Diamond, 4);
  EconomyManager::RecordQmEarn(20, "iap");
  EconomyManager::RecordAdminGrant(CurrencyID::Gold, 50, "admin_task");
  EconomyManager::RecordCraftAttempt();
  EconomyManager::RecordCraftResult(false);
  EconomyManager::RecordMarketOrderCompleted(100, 5);
  for (const Snapshot* s : {&ledger->daily, &ledger->monthly, &ledger->total}) {
    EXPECT_EQ(s->diamondAdded, 4);
    EXPECT_EQ(s->qmAdded, 20);
    EXPECT_EQ(s->goldAdded, 50);
    EXPECT_EQ(s->craftAttempts, 1);
    EXPECT_EQ(s->craftFail, 1);
    EXPECT_EQ(s->orderCompleted, 1);
    EXPECT_EQ(s->transactionTotal, 100);
    ASSERT_EQ(s->adminBreakdown.size(), 1u);
    EXPECT_EQ(s->adminBreakdown[0]->code.str(), "admin_task");
  }
  const auto status = EconomyManager::GetAdminStatus();
  EXPECT_EQ(status.day.str(), "2024-03-05");
  EXPECT_EQ(status.month.str(), "2024-03");
  EXPECT_EQ(status.dailyGoldEarn, 50);
  EXPECT_EQ(status.totalQmEarn, 20);
  EXPECT_EQ(status.monthlyTransactionTotal, 100);
}

// The pairs in the line are added and burned amounts, with QMCoin under T. The month repeats the
// day's numbers because both snapshots started empty in this test. The flush also writes the
// files, which the last two checks read back.
TEST_F(LedgerTest, TheSummaryLine) {
  Start();
  EconomyManager::RecordCurrency(CurrencyID::Gold, 10);
  EconomyManager::RecordCurrency(CurrencyID::Gold, -3);
  EconomyManager::RecordCurrency(CurrencyID::QMCoin, 2);
  EconomyManager::RecordVikingAttempt();
  EconomyManager::RecordVikingResult(true);
  EconomyManager::FlushNow();
  EXPECT_TRUE(log.Contains(
      "[Economy] D 2024-03-05 G+10/-3 D+0/-0 S+0/-0 T+2/-0 C+0/-0 Craft 0/0/0 Vik 1/1/0 | M 2024-03 G+10/-3 D+0/-0 "
      "S+0/-0 T+2/-0 C+0/-0 Craft 0/0/0 Vik 1/1/0"));
  EXPECT_EQ(Stored("economy-daily.json").goldAdded, 10);
  EXPECT_EQ(Stored("economy-total.json").period.str(), "total");
}

// The rotation happens inside FlushNow, which notices that the clock's day no longer matches the
// stored period. The old counts must go to the dated file before the daily snapshot is emptied, or
// the last minutes before midnight would be lost.
TEST_F(LedgerTest, AFinishedDayKeepsItsCountsInAFileOfItsOwn) {
  EconomyManager* ledger = Start();
  EconomyManager::RecordCurrency(CurrencyID::Gold, 10);
  clock = clock.AddMinutes(2);  // 00:01 of the next day
  EconomyManager::FlushNow();

  EXPECT_EQ(ledger->daily.period.str(), "2024-03-06");
  EXPECT_EQ(ledger->daily.goldAdded, 0);
  EXPECT_EQ(Stored("economy-daily.json").period.str(), "2024-03-06");
  EXPECT_EQ(Stored("economy-daily-2024-03-05.json").goldAdded, 10) << "the counts before midnight";
  EXPECT_EQ(ledger->monthly.goldAdded, 10) << "the month goes on";
  EXPECT_EQ(Stored("economy-total.json").goldAdded, 10);

  // This jump ends the month as well as the day. The 10 gold were recorded in March, so they
  // belong in the file of 2024-03 and April starts at 0.
  clock = DateTime(2024, 4, 1, 0, 1, 0, 0, platform::DateTimeKind::Local);
  EconomyManager::FlushNow();
  EXPECT_EQ(Stored("economy-monthly-2024-03.json").goldAdded, 10);
  EXPECT_EQ(ledger->monthly.goldAdded, 0);
}

// The stored period, not the file's age, decides: 2024-03-04 differs from the clock's 2024-03-05,
// so loading rotates at once and the 8 gold move to the dated file.
TEST_F(LedgerTest, YesterdaysFileStartsANewDayAndIsKept) {
  Snapshot yesterday;
  yesterday.period = "2024-03-04";
  yesterday.goldAdded = 8;
  Put("economy-daily.json", yesterday.ToJson());
  EconomyManager* ledger = Start();
  EXPECT_EQ(ledger->daily.period.str(), "2024-03-05");
  EXPECT_EQ(ledger->daily.goldAdded, 0);
  EXPECT_EQ(Stored("economy-daily-2024-03-04.json").goldAdded, 8);
}

TEST_F(LedgerTest, TheTotalCarriesOnAcrossRestarts) {
  Snapshot total;
  total.period = "total";
  total.goldAdded = 12;
  Put("economy-total.json", total.ToJson());
  EconomyManager* ledger = Start();
  EXPECT_EQ(ledger->total.goldAdded, 12);
  EconomyManager::RecordCurrency(CurrencyID::Gold, 3);
  EconomyManager::FlushNow();
  EXPECT_EQ(Stored("economy-total.json").goldAdded, 15);
}

// The text lacks its closing brace, so parsing fails and the total starts from 0. Its bytes must
// be set aside before the first write, which would otherwise replace the only record of the 1200
// gold.
TEST_F(LedgerTest, ATornFileIsKeptAsideNotOverwritten) {
  const std::string torn = R"({"period":"total","goldAdded":1200)";
  Put("economy-total.json", torn);
  EconomyManager* ledger = Start();
  EXPECT_EQ(ledger->total.goldAdded, 0);
  EXPECT_TRUE(log.Contains("[Economy] Load failed: "));
  EXPECT_EQ(Read("economy-total.json.unreadable"), torn);

  EconomyManager::RecordCurrency(CurrencyID::Gold, 1);
  EconomyManager::FlushNow();
  EXPECT_EQ(Stored("economy-total.json").goldAdded, 1);
  EXPECT_EQ(Read("economy-total.json.unreadable"), torn) << "the torn file survives the next write";
}

// A regular file stands where the daily file's folder should be, so opening anything below it
// fails whatever rights the test runs with. The counters must outlive the failed save so that a
// later flush can still store them.
TEST_F(LedgerTest, AFailedWriteKeepsTheCounters) {
  EconomyManager* ledger = Start();
  Put("blocker", "a file where the folder should be");
  ledger->dailyPath = (File("blocker") / "economy-daily.json").string();
  EconomyManager::RecordCurrency(CurrencyID::Shard, 6);
  EconomyManager::FlushNow();
  EXPECT_TRUE(log.Contains("[Economy] Save failed: "));
  EXPECT_EQ(ledger->daily.shardAdded, 6);
}

// After 59 seconds nothing may be logged. The extra 0.01 s after the sixtieth second keeps the
// test independent of whether the interval ends at 60 s or just past it, and the count of 1 shows
// that the timer starts over.
TEST_F(LedgerTest, TheSummaryComesOnceAMinuteOfRealTime) {
  Start();
  for (int i = 0; i < 59; ++i) context.engine.Tick(1.0f);
  EXPECT_FALSE(log.Contains("[Economy] D "));
  context.engine.Tick(1.0f);
  context.engine.Tick(0.01f);
  EXPECT_EQ(log.Count("[Economy] D "), 1u);
}

}  // namespace economy_manager_test
