/*
 * Keeps three running snapshots of economy counters, for the day, the month and all time, and
 * saves each as JSON. The static recording calls go through ForEachPeriod, which applies one
 * change to all three snapshots in memory, so recording touches no file. InitializeInstance has to
 * run first, because it loads the files and starts the loop that calls Flush. Flush moves on to a
 * new day or month before it writes, so finished periods go to files of their own. The admin
 * status and the log line read the same live snapshots.
 */
#include "server/datahub/EconomyManager.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Json.h"
#include "platform/savefile/AtomicFile.h"

GAME_MODEL_DEFINE(EconomyManager::Snapshot)

namespace {

using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;

int64_t FloorAtZero(int64_t v) { return v < 0 ? 0 : v; }

// Moves an unreadable file out of the way under a name of its own, so nothing overwrites it.
void KeepAside(const std::string& path) {
  // Takes the first free name: ".unreadable", then ".unreadable.1", ".unreadable.2" and so on, so
  // earlier kept files survive. The error_code overloads report failure without throwing, so a
  // failed rename costs a warning and the load goes on.
  std::error_code ec;
  std::string aside = path + ".unreadable";
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = path + ".unreadable." + std::to_string(n);
  std::filesystem::rename(path, aside, ec);
  if (ec)
    platform::Debug::LogWarning("[Economy] Cannot keep '" + path + "' aside: " + ec.message());
  else
    platform::Debug::LogWarning("[Economy] The unreadable '" + path + "' is kept as '" + aside + "'");
}

}  // namespace

// ---- life-cycle

void EconomyManager::Awake() {
  // A second manager removes its own object and leaves the registered one in place. Start and
  // OnDestroy repeat the comparison, so the duplicate neither loads the files nor flushes or
  // unregisters the real ledger.
  if (Instance() && Instance() != this) {
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
}

void EconomyManager::Start() {
  if (Instance() == this) InitializeInstance();
}

void EconomyManager::OnDestroy() {
  // A duplicate stops here; going on would let it write its own empty snapshots.
  if (Instance() != this) return;
  // What was counted since the last minute is kept.
  if (initialized_) Flush();
  ClearInstanceIf(this);
}

// An empty folder is resolved at the time of the call, so a folder has to be set before
// InitializeInstance stores the three paths.
std::string EconomyManager::PathOf(std::string_view fileName) const {
  const std::string base = folder.empty() ? platform::Application::persistentDataPath() : folder;
  return (std::filesystem::path(base) / std::string(fileName)).string();
}

// Inserts the period between stem and extension and stays in the same directory:
// "economy-monthly.json" with "2024-03" becomes "economy-monthly-2024-03.json". Load and
// RotatePeriodsIfNeeded both use it, so a period gets the same file name whether it ended while
// running or during downtime.
std::string EconomyManager::PeriodPath(const std::string& path, std::string_view period) {
  std::filesystem::path p(path);
  return (p.parent_path() / (p.stem().string() + "-" + std::string(period) + p.extension().string())).string();
}

void EconomyManager::InitializeInstance() {
  // Both Start and the static Initialize lead here. A second pass would reload the files over
  // counts not yet flushed and start a second LogLoop.
  if (initialized_) return;
  initialized_ = true;
  dailyPath = PathOf(kDailyFile);
  monthlyPath = PathOf(kMonthlyFile);
  totalPath = PathOf(kTotalFile);
  // Loading replaces the whole snapshot, so only what is recorded after this point counts. The
  // paths are set first because Load reads from them.
  daily = Load(dailyPath, Today());
  monthly = Load(monthlyPath, ThisMonth());
  total = Load(totalPath, kTotalPeriod);
  StartCoroutine(LogLoop());
}

// Waits before it flushes, so the first write comes one full interval after the start. The loop
// has no exit of its own.
platform::Routine EconomyManager::LogLoop() {
  while (true) {
    co_yield platform::WaitForSecondsRealtime{kLogInterval};
    Flush();
  }
}

// ---- periods

std::string EconomyManager::Today() const {
  // The clock is read once, so year, month and day belong to the same moment even at midnight.
  // Padding gives "2024-03-05" rather than "2024-3-5"; the text is compared for equality with the
  // stored period and becomes part of a file name.
  const platform::DateTime now = localNow();
  return KDR::Numeric::FormatD(now.Year(), 4) + "-" + KDR::Numeric::FormatD(now.Month(), 2) + "-" +
         KDR::Numeric::FormatD(now.Day(), 2);
}

std::string EconomyManager::ThisMonth() const {
  const platform::DateTime now = localNow();
  return KDR::Numeric::FormatD(now.Year(), 4) + "-" + KDR::Numeric::FormatD(now.Month(), 2);
}

// Only Flush calls this, so what is recorded between midnight and the next flush still belongs to
// the day that ended. The total is left out because its period never changes.
void EconomyManager::RotatePeriodsIfNeeded() {
  auto rotate = [this](Snapshot& snapshot, const std::string& path, const std::string& period) {
    // Tests for a different period, not a later one, so a clock set back also starts a new
    // snapshot.
    if (snapshot.period == period) return;
    // The finished period keeps its last counts in a file of its own.
    if (!snapshot.period.empty()) Write(PeriodPath(path, snapshot.period.str()), snapshot);
    // The reset has to follow the write above, which needs the old counts and the old period.
    // Writing the empty snapshot at once replaces the finished period's data in the live file.
    snapshot = Snapshot();
    snapshot.period = period;
    Write(path, snapshot);
  };
  rotate(daily, dailyPath, Today());
  rotate(monthly, monthlyPath, ThisMonth());
}

// ---- files

EconomyManager::Snapshot EconomyManager::Load(const std::string& path, std::string_view period) {
  // The fallback for a missing file, a failed read or another period: zero counters, already
  // labelled with the requested period.
  Snapshot fresh;
  fresh.period = std::string(period);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return fresh;
  std::string text;
  {
    // The inner scope closes the stream before the file may be renamed further down; Windows
    // normally refuses to rename a file that is open.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    if (!in.good() && !in.eof()) {
      platform::Debug::LogWarning("[Economy] Load failed: cannot read '" + path + "'");
      return fresh;
    }
  }
  // Read into a separate object, so an exception halfway through leaves no partial figures in the
  // snapshot that is returned.
  Snapshot loaded;
  try {
    platform::Json json = platform::ParseJson(text);
    // Valid JSON that is not an object, such as a bare array, is handled like a syntax error and
    // the file is kept aside.
    if (!json.is_object()) throw platform::JsonReadError("'" + path + "' holds no snapshot");
    loaded.ReadJson(json);
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("[Economy] Load failed: ") + e.what());
    KeepAside(path);
    return fresh;
  }
  // Example: a daily file marked 2024-03-05 is found on 2024-03-07. It is renamed to
  // "economy-daily-2024-03-05.json" and the new day starts from zero. The exists check keeps the
  // rename from replacing a file already stored for that period.
  if (loaded.period != std::string(period)) {
    // A period that ended while the server was down keeps its counts too.
    if (!loaded.period.empty() && !std::filesystem::exists(PeriodPath(path, loaded.period.str()), ec))
      std::filesystem::rename(path, PeriodPath(path, loaded.period.str()), ec);
    return fresh;
  }
  // A list that was null in the file would stay null, and RecordBreakdown skips null lists, so its
  // entries would never be counted.
  EnsureCollections(loaded);
  return loaded;
}

// Turning the exception into a warning keeps a failed save from ending LogLoop. The live counters
// stay in memory, so the next flush writes them again.
bool EconomyManager::Write(const std::string& path, const Snapshot& snapshot) {
  try {
    platform::WriteFileAtomic(path, snapshot.ToJson());
    return true;
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("[Economy] Save failed: ") + e.what());
    return false;
  }
}

// Rotation comes first so that the files and the log line carry the current period. Done last, it
// would leave a finished day in the live file until the rotation itself.
void EconomyManager::Flush() {
  RotatePeriodsIfNeeded();
  Write(dailyPath, daily);
  Write(monthlyPath, monthly);
  Write(totalPath, total);
  platform::Debug::Log(SummaryLine());
}

std::string EconomyManager::SummaryLine() const {
  const Snapshot& d = daily;
  const Snapshot& m = monthly;
  // Placeholders go by position: 0 to 16 are the day's values and 17 to 33 the month's, in the
  // same order. A figure inserted in the middle shifts the numbers after it, so the text and the
  // list have to change together.
  return KDR::Numeric::FormatText(
      "[Economy] D {0} G+{1}/-{2} D+{3}/-{4} S+{5}/-{6} T+{7}/-{8} C+{9}/-{10} Craft {11}/{12}/{13} Vik "
      "{14}/{15}/{16} | M {17} G+{18}/-{19} D+{20}/-{21} S+{22}/-{23} T+{24}/-{25} C+{26}/-{27} Craft "
      "{28}/{29}/{30} Vik {31}/{32}/{33}",
      {d.period.str(), d.goldAdded,      d.goldBurned,       d.diamondAdded,      d.diamondBurned,     d.shardAdded,
       d.shardBurned,  d.qmAdded,        d.qmBurned,         d.clanDiamondAdded,  d.clanDiamondBurned, d.craftAttempts,
       d.craftSuccess, d.craftFail,      d.vikingAttempts,   d.vikingSuccess,     d.vikingFail,        m.period.str(),
       m.goldAdded,    m.goldBurned,     m.diamondAdded,     m.diamondBurned,     m.shardAdded,        m.shardBurned,
       m.qmAdded,      m.qmBurned,       m.clanDiamondAdded, m.clanDiamondBurned, m.craftAttempts,     m.craftSuccess,
       m.craftFail,    m.vikingAttempts, m.vikingSuccess,    m.vikingFail});
}

// ---- building blocks

void EconomyManager::AddCurrency(Snapshot& s, CurrencyID currencyId, int64_t delta) {
  // The switch picks the pair of counters and the sign of delta picks one of the two. A delta of
  // -30 gold adds 30 to goldBurned; both counters only take positive amounts here.
  int64_t* added = nullptr;
  int64_t* burned = nullptr;
  switch (currencyId) {
    case CurrencyID::Gold: added = &s.goldAdded, burned = &s.goldBurned; break;
    case CurrencyID::Diamond: added = &s.diamondAdded, burned = &s.diamondBurned; break;
    case CurrencyID::Shard: added = &s.shardAdded, burned = &s.shardBurned; break;
    case CurrencyID::QMCoin: added = &s.qmAdded, burned = &s.qmBurned; break;
    case CurrencyID::ClanDiamond: added = &s.clanDiamondAdded, burned = &s.clanDiamondBurned; break;
    // Currencies outside the five above are not counted.
    default: return;
  }
  // A zero delta takes the second branch and changes nothing. INT64_MIN has no positive
  // counterpart, so negating it would overflow; INT64_MAX is used instead.
  if (delta >= 1)
    *added += delta;
  else
    *burned += delta == INT64_MIN ? INT64_MAX : -delta;
}

// Unlike AddCurrency, this moves both sides in one call and accepts negative deltas, so counts can
// be taken back. It acts on QMCoin alone; another currency or a null snapshot leaves everything
// unchanged.
void EconomyManager::AdjustCurrencyCounter(Snapshot* s, CurrencyID currencyId, int64_t addedDelta,
                                           int64_t burnedDelta) {
  if (!s || currencyId != CurrencyID::QMCoin) return;
  // A correction may exceed what the period holds, for instance just after a new day began: 40
  // added with a delta of -90 gives 0, not -50.
  s->qmAdded = FloorAtZero(s->qmAdded + addedDelta);
  s->qmBurned = FloorAtZero(s->qmBurned + burnedDelta);
}

// Keeps one entry per code, found by a linear search. The entry is shared with the list, so
// changing it through the pointer updates the list.
void EconomyManager::RecordBreakdown(Breakdown& entries, std::string_view code, int64_t amount) {
  if (entries.IsNull()) return;
  std::shared_ptr<EconomyBreakdownData> entry;
  for (const auto& e : entries)
    if (e && e->code.str() == code) {
      entry = e;
      break;
    }
  if (!entry) {
    entry = std::make_shared<EconomyBreakdownData>();
    entry->code = std::string(code);
    entries.push_back(entry);
  }
  // A negative amount adds nothing to the sum but still counts as one event.
  entry->amount += FloorAtZero(amount);
  entry->count += 1;
}

// Copies the entries themselves, not just the pointers, because RecordBreakdown keeps changing the
// ledger's entries after the copy is handed out. Null entries are dropped.
EconomyManager::Breakdown EconomyManager::CopyBreakdown(const Breakdown& source) {
  Breakdown out = Breakdown();
  for (const auto& e : source)
    if (e) out.push_back(std::make_shared<EconomyBreakdownData>(*e));
  return out;
}

void EconomyManager::EnsureCollections(Snapshot& s) {
  for (Breakdown* list : {&s.qmEarnBreakdown, &s.qmBurnBreakdown, &s.adminBreakdown, &s.iapBreakdown})
    if (list->IsNull()) *list = Breakdown();
}

EconomyManager::Snapshot EconomyManager::Clone(const Snapshot& source, std::string_view period) {
  Snapshot copy;
  copy.ReadJson(platform::ParseJson(source.ToJson()));
  copy.period = std::string(period);
  EnsureCollections(copy);
  return copy;
}

// ---- recording

template <class F>
void EconomyManager::ForEachPeriod(F f) {
  // Without a registered ledger the recording is silently dropped, so callers need no check of
  // their own.
  EconomyManager* ledger = Instance();
  if (!ledger) return;
  f(ledger->daily);
  f(ledger->monthly);
  f(ledger->total);
}

void EconomyManager::Initialize() {
  if (EconomyManager* ledger = Instance()) ledger->InitializeInstance();
}

void EconomyManager::RecordCurrency(CurrencyID currencyId, int64_t delta) {
  ForEachPeriod([&](Snapshot& s) { AddCurrency(s, currencyId, delta); });
}

// The counter and the breakdown are updated together, so the source list explains where the earned
// amount came from.
void EconomyManager::RecordQmEarn(int64_t amount, std::string_view source) {
  ForEachPeriod([&](Snapshot& s) {
    AdjustCurrencyCounter(&s, CurrencyID::QMCoin, amount, 0);
    RecordBreakdown(s.qmEarnBreakdown, source, amount);
  });
}

void EconomyManager::RecordQmBurn(int64_t amount, std::string_view sink) {
  ForEachPeriod([&](Snapshot& s) {
    AdjustCurrencyCounter(&s, CurrencyID::QMCoin, 0, amount);
    RecordBreakdown(s.qmBurnBreakdown, sink, amount);
  });
}

// Raises the burned counter without a breakdown entry, so qmBurned can be higher than the sum of
// qmBurnBreakdown.
void EconomyManager::RecordQmSupplyBurn(int64_t amount) {
  ForEachPeriod([&](Snapshot& s) { AdjustCurrencyCounter(&s, CurrencyID::QMCoin, 0, amount); });
}

// Grants also enter the ordinary currency counters. The breakdown is keyed by source alone: 100
// gold and 5 diamonds from one source end up as one entry with amount 105 and count 2.
void EconomyManager::RecordAdminGrant(CurrencyID currencyId, int64_t amount, std::string_view source) {
  ForEachPeriod([&](Snapshot& s) {
    AddCurrency(s, currencyId, amount);
    RecordBreakdown(s.adminBreakdown, source, amount);
  });
}

// Attempts and results are counted by separate calls, and nothing here forces attempts to equal
// successes plus failures.
void EconomyManager::RecordCraftAttempt() {
  ForEachPeriod([](Snapshot& s) { ++s.craftAttempts; });
}

void EconomyManager::RecordCraftResult(bool success) {
  // The conditional yields the field itself, not a copy, so the increment reaches the snapshot.
  ForEachPeriod([&](Snapshot& s) { ++(success ? s.craftSuccess : s.craftFail); });
}

void EconomyManager::RecordVikingAttempt() {
  ForEachPeriod([](Snapshot& s) { ++s.vikingAttempts; });
}

void EconomyManager::RecordVikingResult(bool success) {
  ForEachPeriod([&](Snapshot& s) { ++(success ? s.vikingSuccess : s.vikingFail); });
}

void EconomyManager::RecordAccountCreated() {
  ForEachPeriod([](Snapshot& s) { ++s.accountCreated; });
}

void EconomyManager::RecordBeginnerLandPassed() {
  ForEachPeriod([](Snapshot& s) { ++s.beginnerLandPassed; });
}

void EconomyManager::RecordPhoneOtpSent() {
  ForEachPeriod([](Snapshot& s) { ++s.phoneOtpSent; });
}

// Touches only the market figures. The currency counters are corrected separately by
// ExcludeMarketplaceTransfer.
void EconomyManager::RecordMarketOrderCompleted(int32_t transactionValue, int32_t marketCut) {
  ForEachPeriod([&](Snapshot& s) {
    ++s.orderCompleted;
    s.transactionTotal += transactionValue;
    s.marketCutBurn += marketCut;
  });
}

// Takes back counts that were already made: with a payout of 95 and a payment of 100, qmAdded
// falls by 95 and qmBurned by 100. It has to follow the recording of both movements, since on a
// counter still at 0 the floor swallows the correction.
void EconomyManager::ExcludeMarketplaceTransfer(int64_t sellerPayout, int64_t buyerPayment) {
  ForEachPeriod([&](Snapshot& s) { AdjustCurrencyCounter(&s, CurrencyID::QMCoin, -sellerPayout, -buyerPayment); });
}

void EconomyManager::RecordListingCost(int32_t value) {
  ForEachPeriod([&](Snapshot& s) { s.listingCostBurn += value; });
}

// Before initialization the paths are empty and nothing has been loaded, so there is nothing to
// write.
void EconomyManager::FlushNow() {
  if (EconomyManager* ledger = Instance(); ledger && ledger->initialized_) ledger->Flush();
}

// Reads the live snapshots without flushing or rotating, so shortly after midnight the day shown
// can still be the previous one. Without a ledger the status keeps its default values.
EconomyManager::EconomyStatusData EconomyManager::GetAdminStatus() {
  EconomyStatusData status;
  EconomyManager* ledger = Instance();
  if (!ledger) return status;
  const Snapshot& d = ledger->daily;
  const Snapshot& m = ledger->monthly;
  const Snapshot& t = ledger->total;
  status.day = d.period;
  status.month = m.period;
  status.dailyGoldEarn = d.goldAdded, status.dailyGoldBurn = d.goldBurned;
  status.dailyDiamondEarn = d.diamondAdded, status.dailyDiamondBurn = d.diamondBurned;
  status.dailyShardEarn = d.shardAdded, status.dailyShardBurn = d.shardBurned;
  status.dailyQmEarn = d.qmAdded, status.dailyQmBurn = d.qmBurned;
  status.dailyClanDiamondEarn = d.clanDiamondAdded, status.dailyClanDiamondBurn = d.clanDiamondBurned;
  status.dailyCraftAttempts = d.craftAttempts, status.dailyCraftSuccess = d.craftSuccess;
  status.dailyCraftFail = d.craftFail;
  status.dailyVikingAttempts = d.vikingAttempts, status.dailyVikingSuccess = d.vikingSuccess;
  status.dailyVikingFail = d.vikingFail;
  // The monthly part carries no craft or Viking figures; those appear in the log line.
  status.monthlyGoldEarn = m.goldAdded, status.monthlyGoldBurn = m.goldBurned;
  status.monthlyDiamondEarn = m.diamondAdded, status.monthlyDiamondBurn = m.diamondBurned;
  status.monthlyShardEarn = m.shardAdded, status.monthlyShardBurn = m.shardBurned;
  status.monthlyQmEarn = m.qmAdded, status.monthlyQmBurn = m.qmBurned;
  status.monthlyClanDiamondEarn = m.clanDiamondAdded, status.monthlyClanDiamondBurn = m.clanDiamondBurned;
  status.dailyAccountCreated = d.accountCreated, status.monthlyAccountCreated = m.accountCreated;
  status.dailyBeginnerLandPassed = d.beginnerLandPassed, status.monthlyBeginnerLandPassed = m.beginnerLandPassed;
  status.dailyPhoneOtpSent = d.phoneOtpSent, status.monthlyPhoneOtpSent = m.phoneOtpSent;
  status.dailyOrderCompleted = d.orderCompleted, status.monthlyOrderCompleted = m.orderCompleted;
  status.dailyTransactionTotal = d.transactionTotal, status.monthlyTransactionTotal = m.transactionTotal;
  status.dailyMarketCutBurn = d.marketCutBurn, status.monthlyMarketCutBurn = m.marketCutBurn;
  status.dailyListingCostBurn = d.listingCostBurn, status.monthlyListingCostBurn = m.listingCostBurn;
  status.totalGoldEarn = t.goldAdded, status.totalGoldBurn = t.goldBurned;
  status.totalDiamondEarn = t.diamondAdded, status.totalDiamondBurn = t.diamondBurned;
  status.totalShardEarn = t.shardAdded, status.totalShardBurn = t.shardBurned;
  status.totalQmEarn = t.qmAdded, status.totalQmBurn = t.qmBurned;
  status.totalClanDiamondEarn = t.clanDiamondAdded, status.totalClanDiamondBurn = t.clanDiamondBurned;
  status.totalCraftAttempts = t.craftAttempts, status.totalCraftSuccess = t.craftSuccess;
  status.totalCraftFail = t.craftFail;
  status.totalVikingAttempts = t.vikingAttempts, status.totalVikingSuccess = t.vikingSuccess;
  status.totalVikingFail = t.vikingFail;
  status.totalAccountCreated = t.accountCreated, status.totalBeginnerLandPassed = t.beginnerLandPassed;
  status.totalPhoneOtpSent = t.phoneOtpSent, status.totalOrderCompleted = t.orderCompleted;
  status.totalTransactionTotal = t.transactionTotal, status.totalMarketCutBurn = t.marketCutBurn;
  status.totalListingCostBurn = t.listingCostBurn;
  // Breakdowns go through CopyBreakdown so that the status stays as it was when taken.
  status.dailyQmEarnBreakdown = CopyBreakdown(d.qmEarnBreakdown);
  status.dailyQmBurnBreakdown = CopyBreakdown(d.qmBurnBreakdown);
  status.dailyAdminBreakdown = CopyBreakdown(d.adminBreakdown);
  status.monthlyQmEarnBreakdown = CopyBreakdown(m.qmEarnBreakdown);
  status.monthlyQmBurnBreakdown = CopyBreakdown(m.qmBurnBreakdown);
  status.monthlyAdminBreakdown = CopyBreakdown(m.adminBreakdown);
  status.totalQmEarnBreakdown = CopyBreakdown(t.qmEarnBreakdown);
  status.totalQmBurnBreakdown = CopyBreakdown(t.qmBurnBreakdown);
  status.totalAdminBreakdown = CopyBreakdown(t.adminBreakdown);
  // The record names its fourth breakdown "Other"; the ledger's fourth list is the IAP one.
  status.dailyOtherBreakdown = CopyBreakdown(d.iapBreakdown);
  status.monthlyOtherBreakdown = CopyBreakdown(m.iapBreakdown);
  status.totalOtherBreakdown = CopyBreakdown(t.iapBreakdown);
  return status;
}
