/*
 * Declares four data-only models that describe a running server. ServerConfig stands alone, while
 * the others nest: ServerData points to one EconomyStatusData, which holds lists of
 * EconomyBreakdownData lines. None of them has logic for counting, resetting or checking; whoever
 * fills the fields must keep them consistent. Each model ends with a GAME_MODEL list that repeats
 * its fields.
 */
#pragma once
// This server's identity and season, its status snapshot and its economy counters.
#include <cstdint>
#include <memory>

#include "data/model/BaseModel.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// All three dates are text, so counting days between them means parsing them first.
struct ServerConfig : BaseModel {
  platform::Str serverIndex = "";
  // Has a real default, so a config that never sets it still carries "mmo".
  platform::Str gamePrefix = "mmo";
  int32_t seasonId = 0;
  platform::Str startSeasonDate = "";  // season days count from here
  platform::Str endSeasonDate = "";
  platform::Str startServerDate = "";

  // A new field has to be added here as well as above, since the macro sees only the names passed
  // to it.
  GAME_MODEL(ServerConfig, BaseModel, GAME_FIELD(serverIndex), GAME_FIELD(gamePrefix), GAME_FIELD(seasonId),
             GAME_FIELD(startSeasonDate), GAME_FIELD(endSeasonDate), GAME_FIELD(startServerDate))
};

// One line of an economy breakdown: an amount and a count under a code.
struct EconomyBreakdownData : BaseModel {
  // Nothing in the struct stops two lines of one list from having the same code.
  platform::Str code = "";
  int64_t amount = 0;
  // Starts at 0, so dividing amount by count needs a zero check first.
  int64_t count = 0;

  GAME_MODEL(EconomyBreakdownData, BaseModel, GAME_FIELD(code), GAME_FIELD(amount), GAME_FIELD(count))
};

// The server's economy counters for the current day and month and in total. The three "Other"
// breakdowns are carried as they are; nothing here reads them.
struct EconomyStatusData : BaseModel {
  // The day and month are plain text next to the counters. Changing them resets nothing; the daily
  // and monthly fields have to be cleared separately.
  platform::Str day = "";
  platform::Str month = "";
  // Earned and burned amounts are kept apart and no net is stored: 500 earned and 120 burned
  // leaves the reader to work out 380.
  int64_t dailyGoldEarn = 0;
  int64_t dailyGoldBurn = 0;
  int64_t dailyDiamondEarn = 0;
  int64_t dailyDiamondBurn = 0;
  int64_t dailyShardEarn = 0;
  int64_t dailyShardBurn = 0;
  int64_t dailyQmEarn = 0;
  int64_t dailyQmBurn = 0;
  int64_t dailyClanDiamondEarn = 0;
  int64_t dailyClanDiamondBurn = 0;
  // Attempts, successes and failures are three separate counters, and nothing here makes the first
  // equal the sum of the other two. The craft and viking groups exist per day and in total, with
  // no monthly fields.
  int64_t dailyCraftAttempts = 0;
  int64_t dailyCraftSuccess = 0;
  int64_t dailyCraftFail = 0;
  int64_t dailyVikingAttempts = 0;
  int64_t dailyVikingSuccess = 0;
  int64_t dailyVikingFail = 0;
  // The monthly fields are stored in their own right, not computed from the daily ones, so an
  // event that counts for both periods must be added to both.
  int64_t monthlyGoldEarn = 0;
  int64_t monthlyGoldBurn = 0;
  int64_t monthlyDiamondEarn = 0;
  int64_t monthlyDiamondBurn = 0;
  int64_t monthlyShardEarn = 0;
  int64_t monthlyShardBurn = 0;
  int64_t monthlyQmEarn = 0;
  int64_t monthlyQmBurn = 0;
  int64_t monthlyClanDiamondEarn = 0;
  int64_t monthlyClanDiamondBurn = 0;
  // From here to the listing costs, daily and monthly fields alternate, where the ones above are
  // grouped by period.
  int64_t dailyAccountCreated = 0;
  int64_t monthlyAccountCreated = 0;
  int64_t dailyBeginnerLandPassed = 0;
  int64_t monthlyBeginnerLandPassed = 0;
  int64_t dailyPhoneOtpSent = 0;
  int64_t monthlyPhoneOtpSent = 0;
  int64_t dailyOrderCompleted = 0;
  int64_t monthlyOrderCompleted = 0;
  int64_t dailyTransactionTotal = 0;
  int64_t monthlyTransactionTotal = 0;
  // Market cuts and listing costs have counters of their own; no code here adds them to the burn
  // fields of the currencies.
  int64_t dailyMarketCutBurn = 0;
  int64_t monthlyMarketCutBurn = 0;
  int64_t dailyListingCostBurn = 0;
  int64_t monthlyListingCostBurn = 0;
  // Totals are separate fields too. They cover every counter that has a daily form, including the
  // craft and viking groups that have no monthly one.
  int64_t totalGoldEarn = 0;
  int64_t totalGoldBurn = 0;
  int64_t totalDiamondEarn = 0;
  int64_t totalDiamondBurn = 0;
  int64_t totalShardEarn = 0;
  int64_t totalShardBurn = 0;
  int64_t totalQmEarn = 0;
  int64_t totalQmBurn = 0;
  int64_t totalClanDiamondEarn = 0;
  int64_t totalClanDiamondBurn = 0;
  int64_t totalCraftAttempts = 0;
  int64_t totalCraftSuccess = 0;
  int64_t totalCraftFail = 0;
  int64_t totalVikingAttempts = 0;
  int64_t totalVikingSuccess = 0;
  int64_t totalVikingFail = 0;
  int64_t totalAccountCreated = 0;
  int64_t totalBeginnerLandPassed = 0;
  int64_t totalPhoneOtpSent = 0;
  int64_t totalOrderCompleted = 0;
  int64_t totalTransactionTotal = 0;
  int64_t totalMarketCutBurn = 0;
  int64_t totalListingCostBurn = 0;
  // Lines are held by shared_ptr, so a copied pointer refers to the same line and a change through
  // one shows through the other. Nothing ties the sum of the lines to the matching counter.
  platform::List<std::shared_ptr<EconomyBreakdownData>> dailyQmEarnBreakdown;
  platform::List<std::shared_ptr<EconomyBreakdownData>> dailyQmBurnBreakdown;
  platform::List<std::shared_ptr<EconomyBreakdownData>> dailyAdminBreakdown;
  platform::List<std::shared_ptr<EconomyBreakdownData>> monthlyQmEarnBreakdown;
  platform::List<std::shared_ptr<EconomyBreakdownData>> monthlyQmBurnBreakdown;
  platform::List<std::shared_ptr<EconomyBreakdownData>> monthlyAdminBreakdown;
  platform::List<std::shared_ptr<EconomyBreakdownData>> totalQmEarnBreakdown;
  platform::List<std::shared_ptr<EconomyBreakdownData>> totalQmBurnBreakdown;
  platform::List<std::shared_ptr<EconomyBreakdownData>> totalAdminBreakdown;
  // These three come after the other breakdowns rather than within their period's group, and the
  // field list below keeps that order.
  platform::List<std::shared_ptr<EconomyBreakdownData>> dailyOtherBreakdown;
  platform::List<std::shared_ptr<EconomyBreakdownData>> monthlyOtherBreakdown;
  platform::List<std::shared_ptr<EconomyBreakdownData>> totalOtherBreakdown;

  // Repeats all the members in declaration order. With this many similar names, a counter is
  // easily added above and forgotten here, which would leave it unknown to the macro.
  GAME_MODEL(EconomyStatusData, BaseModel, GAME_FIELD(day), GAME_FIELD(month), GAME_FIELD(dailyGoldEarn),
             GAME_FIELD(dailyGoldBurn), GAME_FIELD(dailyDiamondEarn), GAME_FIELD(dailyDiamondBurn),
             GAME_FIELD(dailyShardEarn), GAME_FIELD(dailyShardBurn), GAME_FIELD(dailyQmEarn), GAME_FIELD(dailyQmBurn),
             GAME_FIELD(dailyClanDiamondEarn), GAME_FIELD(dailyClanDiamondBurn), GAME_FIELD(dailyCraftAttempts),
             GAME_FIELD(dailyCraftSuccess), GAME_FIELD(dailyCraftFail), GAME_FIELD(dailyVikingAttempts),
             GAME_FIELD(dailyVikingSuccess), GAME_FIELD(dailyVikingFail), GAME_FIELD(monthlyGoldEarn),
             GAME_FIELD(monthlyGoldBurn), GAME_FIELD(monthlyDiamondEarn), GAME_FIELD(monthlyDiamondBurn),
             GAME_FIELD(monthlyShardEarn), GAME_FIELD(monthlyShardBurn), GAME_FIELD(monthlyQmEarn),
             GAME_FIELD(monthlyQmBurn), GAME_FIELD(monthlyClanDiamondEarn), GAME_FIELD(monthlyClanDiamondBurn),
             GAME_FIELD(dailyAccountCreated), GAME_FIELD(monthlyAccountCreated), GAME_FIELD(dailyBeginnerLandPassed),
             GAME_FIELD(monthlyBeginnerLandPassed), GAME_FIELD(dailyPhoneOtpSent), GAME_FIELD(monthlyPhoneOtpSent),
             GAME_FIELD(dailyOrderCompleted), GAME_FIELD(monthlyOrderCompleted), GAME_FIELD(dailyTransactionTotal),
             GAME_FIELD(monthlyTransactionTotal), GAME_FIELD(dailyMarketCutBurn), GAME_FIELD(monthlyMarketCutBurn),
             GAME_FIELD(dailyListingCostBurn), GAME_FIELD(monthlyListingCostBurn), GAME_FIELD(totalGoldEarn),
             GAME_FIELD(totalGoldBurn), GAME_FIELD(totalDiamondEarn), GAME_FIELD(totalDiamondBurn),
             GAME_FIELD(totalShardEarn), GAME_FIELD(totalShardBurn), GAME_FIELD(totalQmEarn), GAME_FIELD(totalQmBurn),
             GAME_FIELD(totalClanDiamondEarn), GAME_FIELD(totalClanDiamondBurn), GAME_FIELD(totalCraftAttempts),
             GAME_FIELD(totalCraftSuccess), GAME_FIELD(totalCraftFail), GAME_FIELD(totalVikingAttempts),
             GAME_FIELD(totalVikingSuccess), GAME_FIELD(totalVikingFail), GAME_FIELD(totalAccountCreated),
             GAME_FIELD(totalBeginnerLandPassed), GAME_FIELD(totalPhoneOtpSent), GAME_FIELD(totalOrderCompleted),
             GAME_FIELD(totalTransactionTotal), GAME_FIELD(totalMarketCutBurn), GAME_FIELD(totalListingCostBurn),
             GAME_FIELD(dailyQmEarnBreakdown), GAME_FIELD(dailyQmBurnBreakdown), GAME_FIELD(dailyAdminBreakdown),
             GAME_FIELD(monthlyQmEarnBreakdown), GAME_FIELD(monthlyQmBurnBreakdown), GAME_FIELD(monthlyAdminBreakdown),
             GAME_FIELD(totalQmEarnBreakdown), GAME_FIELD(totalQmBurnBreakdown), GAME_FIELD(totalAdminBreakdown),
             GAME_FIELD(dailyOtherBreakdown), GAME_FIELD(monthlyOtherBreakdown), GAME_FIELD(totalOtherBreakdown))
};

// A status snapshot of the server.
struct ServerData : BaseModel {
  int32_t fps = 0;
  float serverTime = 0;
  int32_t extraCounter = 0;  // carried as it is; nothing here reads it
  int32_t qmValue = 0;
  int32_t codeValue = 0;
  int32_t onlinePlayer = 0;
  int32_t playerCount = 0;
  int32_t buildingCount = 0;
  // The three mob counts are independent fields; nothing here derives one from another.
  int32_t mobCount = 0;
  int32_t bossMobCount = 0;
  int32_t summonMobCount = 0;
  int32_t activeOrderCount = 0;
  platform::Str lastSaveStatus = "";
  platform::Str saveError = "";
  // Starts at -1, unlike the other integers here, which start at 0, so an untouched value can be
  // told from an id of 0.
  int32_t eventId = -1;
  int32_t duration = 0;
  // Each new snapshot gets its own economy object, so the pointer is not null at the start.
  // Copying the pointer shares that object instead of duplicating the counters.
  std::shared_ptr<EconomyStatusData> economy = std::make_shared<EconomyStatusData>();

  GAME_MODEL(ServerData, BaseModel, GAME_FIELD(fps), GAME_FIELD(serverTime), GAME_FIELD(extraCounter),
             GAME_FIELD(qmValue), GAME_FIELD(codeValue), GAME_FIELD(onlinePlayer), GAME_FIELD(playerCount),
             GAME_FIELD(buildingCount), GAME_FIELD(mobCount), GAME_FIELD(bossMobCount), GAME_FIELD(summonMobCount),
             GAME_FIELD(activeOrderCount), GAME_FIELD(lastSaveStatus), GAME_FIELD(saveError), GAME_FIELD(eventId),
             GAME_FIELD(duration), GAME_FIELD(economy))
};

}  // namespace KDR::DataModels::BaseModels
