#pragma once
// The server's economy ledger: how much gold, diamond, shard, premium currency and clan diamond
// enters and leaves the game, how crafting and the Viking village spawns turn out, and a few
// growth figures, counted for the current day, the current month and all time. Each snapshot has
// its own JSON file in the data folder; a flush (once a minute, and on request) writes all three
// and logs a one-line summary.
//
// A day or month that ends is written to a file of its own ("economy-daily-2024-03-05.json")
// before the new period starts, so its last counts survive. Files are replaced through a temporary
// file; a file that does not read is moved aside (".unreadable") rather than overwritten.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/model/BaseModel.h"
#include "data/model/CurrencyData.h"
#include "data/records/ServerConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"
#include "platform/routines/Routine.h"

class EconomyManager : public platform::Component, public platform::SingleInstance<EconomyManager> {
 public:
  using EconomyBreakdownData = KDR::DataModels::BaseModels::EconomyBreakdownData;
  using EconomyStatusData = KDR::DataModels::BaseModels::EconomyStatusData;
  using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;
  using Breakdown = platform::List<std::shared_ptr<EconomyBreakdownData>>;

  struct Snapshot : KDR::DataModels::BaseModels::BaseModel {
    platform::Str period = "";
    int64_t goldAdded = 0, goldBurned = 0;
    int64_t diamondAdded = 0, diamondBurned = 0;
    int64_t shardAdded = 0, shardBurned = 0;
    int64_t qmAdded = 0, qmBurned = 0;
    int64_t clanDiamondAdded = 0, clanDiamondBurned = 0;
    int64_t craftAttempts = 0, craftSuccess = 0, craftFail = 0;
    int64_t vikingAttempts = 0, vikingSuccess = 0, vikingFail = 0;
    int64_t accountCreated = 0;
    int64_t beginnerLandPassed = 0;
    int64_t phoneOtpSent = 0;
    int64_t orderCompleted = 0;
    int64_t transactionTotal = 0;
    int64_t marketCutBurn = 0;
    int64_t listingCostBurn = 0;
    Breakdown qmEarnBreakdown = Breakdown();
    Breakdown qmBurnBreakdown = Breakdown();
    Breakdown adminBreakdown = Breakdown();
    Breakdown iapBreakdown = Breakdown();

    GAME_MODEL(Snapshot, BaseModel, GAME_FIELD(period), GAME_FIELD(goldAdded), GAME_FIELD(goldBurned),
               GAME_FIELD(diamondAdded), GAME_FIELD(diamondBurned), GAME_FIELD(shardAdded), GAME_FIELD(shardBurned),
               GAME_FIELD(qmAdded), GAME_FIELD(qmBurned), GAME_FIELD(clanDiamondAdded), GAME_FIELD(clanDiamondBurned),
               GAME_FIELD(craftAttempts), GAME_FIELD(craftSuccess), GAME_FIELD(craftFail), GAME_FIELD(vikingAttempts),
               GAME_FIELD(vikingSuccess), GAME_FIELD(vikingFail), GAME_FIELD(accountCreated),
               GAME_FIELD(beginnerLandPassed), GAME_FIELD(phoneOtpSent), GAME_FIELD(orderCompleted),
               GAME_FIELD(transactionTotal), GAME_FIELD(marketCutBurn), GAME_FIELD(listingCostBurn),
               GAME_FIELD(qmEarnBreakdown), GAME_FIELD(qmBurnBreakdown), GAME_FIELD(adminBreakdown),
               GAME_FIELD(iapBreakdown))
  };

  static constexpr std::string_view kDailyFile = "economy-daily.json";
  static constexpr std::string_view kMonthlyFile = "economy-monthly.json";
  static constexpr std::string_view kTotalFile = "economy-total.json";
  // The period of the total snapshot: fixed, so the total always loads.
  static constexpr std::string_view kTotalPeriod = "total";
  static constexpr float kLogInterval = 60;

  Snapshot daily, monthly, total;
  std::string dailyPath, monthlyPath, totalPath;
  // The local clock; tests put a fixed one here.
  std::function<platform::DateTime()> localNow = [] { return platform::DateTime::Now(); };
  // The folder of the three files; empty: the persistent data folder.
  std::string folder;

  // ---- the recording operations (on the running context's ledger; nothing without one)
  // Loads the three snapshots and starts the minute summary; the ledger does it when it starts.
  static void Initialize();
  static void RecordCurrency(CurrencyID currencyId, int64_t delta);
  static void RecordQmEarn(int64_t amount, std::string_view source);
  static void RecordQmBurn(int64_t amount, std::string_view sink);
  static void RecordQmSupplyBurn(int64_t amount);
  static void RecordAdminGrant(CurrencyID currencyId, int64_t amount, std::string_view source);
  static void RecordCraftAttempt();
  static void RecordCraftResult(bool success);
  static void RecordVikingAttempt();
  static void RecordVikingResult(bool success);
  static void RecordAccountCreated();
  static void RecordBeginnerLandPassed();
  static void RecordPhoneOtpSent();
  static void RecordMarketOrderCompleted(int32_t transactionValue, int32_t marketCut);
  // A completed order moves the premium currency between two players: neither minted nor burned.
  static void ExcludeMarketplaceTransfer(int64_t sellerPayout, int64_t buyerPayment);
  static void RecordListingCost(int32_t value);
  static void FlushNow();
  static EconomyStatusData GetAdminStatus();

  // ---- the building blocks
  static void AddCurrency(Snapshot& snapshot, CurrencyID currencyId, int64_t delta);
  static void AdjustCurrencyCounter(Snapshot* snapshot, CurrencyID currencyId, int64_t addedDelta, int64_t burnedDelta);
  static void RecordBreakdown(Breakdown& entries, std::string_view code, int64_t amount);
  static Breakdown CopyBreakdown(const Breakdown& source);
  static void EnsureCollections(Snapshot& snapshot);
  static Snapshot Clone(const Snapshot& source, std::string_view period);
  // The snapshot of `path` when it holds `period`; else a new one of that period.
  Snapshot Load(const std::string& path, std::string_view period);
  // False (with the console warning) when the file could not be written.
  bool Write(const std::string& path, const Snapshot& snapshot);
  void RotatePeriodsIfNeeded();
  void Flush();
  std::string SummaryLine() const;
  platform::Routine LogLoop();

  // "yyyy-MM-dd" and "yyyy-MM" of the local clock.
  std::string Today() const;
  std::string ThisMonth() const;
  bool IsInitialized() const { return initialized_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializeInstance();
  std::string PathOf(std::string_view fileName) const;
  // The file that keeps a finished period: "economy-daily.json" -> "economy-daily-2024-03-05.json".
  static std::string PeriodPath(const std::string& path, std::string_view period);
  template <class F>
  static void ForEachPeriod(F f);

  bool initialized_ = false;
};
