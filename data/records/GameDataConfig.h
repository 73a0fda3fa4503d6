/*
 * Keeps the tunable numbers and switches in one model whose field list drives the JSON exchange in
 * both directions. ToClientJson writes the listed fields and narrows the market filters in the
 * text alone, and FromClientJson builds a new object from that text. A default below therefore has
 * two roles: it is the value of a new configuration and the value a reader ends up with when the
 * text lacks the member. Changing one also changes how older texts are read.
 */
#pragma once
// The game-wide tuning values: prices, slot limits, clan, village and building limits, timings,
// arena, quest and event costs, market paging and filters, transfer costs, recruitment limits and
// the feature switches. The server holds the configuration in force and sends it to each client on
// request as compact JSON text (ToClientJson); the client installs the copy it reads back.
// Every field starts at the default of a new configuration.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/model/BaseModel.h"
#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"
#include "data/records/MarketFilterSettings.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// One obstacle of the global arena.
struct ObstacleData {
  float sizeX = 0;
  float sizeY = 0;
  float pading = 0;
  float minX = 0;
  float maxX = 0;
  float minY = 0;
  float maxY = 0;
  int32_t id = 0;

  // The list names the members themselves, so a rename such as one of pading has to be made here
  // as well.
  GAME_RECORD(ObstacleData, void, GAME_FIELD(sizeX), GAME_FIELD(sizeY), GAME_FIELD(pading), GAME_FIELD(minX),
              GAME_FIELD(maxX), GAME_FIELD(minY), GAME_FIELD(maxY), GAME_FIELD(id))
};

// The fields are plain public values with no range checks in this type. Whoever edits a
// configuration has to keep related values consistent, such as a minimum and its maximum.
struct GameDataConfig : BaseModel {
  int32_t costChangeName = 100;
  // Independent of maxLevelBuilding, which merely has the same default of 9; raising one leaves
  // the other as it is.
  int32_t maxLevel = 9;
  float maxTimeQuit = 10.0f;
  // The defaults leave 8 slots between the basic and the maximum count here (16 - 8), and 24 for
  // ingredients (40 - 16).
  int32_t basicInventorySlot = 8;
  int32_t maxPlayerInventorySlot = 16;
  int32_t basicIngredientSlot = 16;
  int32_t maxPlayerIngredientSlot = 40;
  int32_t maxPlayerTrophy = 110;
  // IsVietnamPublisher compares this text as a whole, without regard to case, so it works as one
  // name and not as a list to search.
  platform::Str publishers = "";
  int32_t clanDayAppear = 6;
  int32_t storageScoreRequirement = 500;
  int32_t chatLimitText = 100;
  int32_t clanMerchandiseDiamondReward = 500;
  int32_t durationCaptureVillageAfterAbanndon = 6;
  int32_t minimumVillageScore = 5000;
  int32_t clanMerchandiseTrophy = 5;
  int32_t maxClanTrophy = 150;
  int32_t promoteLeaderScoreRequire = 1000;
  float joinClanCooldown = 21600.0f;
  int32_t CostQMBuyReviveClan = 10;
  int32_t CostQMAddLimitReviveClan = 10;
  int32_t maxClanBuilding = 15;
  int32_t maxLevelBuilding = 9;
  // Counted in hours, while the next field is in seconds: 24 here is 86400 seconds, and 600 there
  // is ten minutes.
  int32_t hoursBeforeDestroyBuilding = 24;
  float secondsBeforeRepairBuilding = 600.0f;
  // A divisor, so a larger value makes the result smaller: a cost of 100 divided by 5 is 20. It
  // must not be 0, since integer division by zero is undefined.
  int32_t repairBuildingDestroyCostDivisor = 5;
  float RangeVisualTriggerOffset = 0.5f;
  float TrapPlacementRange = 2.0f;
  int32_t MaxTrapRepair = 3;
  // Out of 1000, not out of 100: 20 means 2 percent. Equipment has a constant of the same value,
  // DefaultRandomMultiplierMaxStatChancePerThousand, which does not follow a change made here.
  int32_t RateMultiplierMaxStatChancePerThousand = 20;
  int32_t CostReceiveBlessingBuff = 20;
  // Lower and upper bound belong together, 300 to 600 by default; a minimum above the maximum
  // would leave no valid duration.
  int32_t MinBlessingBuffDuration = 300;
  int32_t MaxBlessingBuffDuration = 600;
  // In seconds: 259200 is three days. The hatch wait and the speed-up below are 86400 each, one
  // day, so by default a single speed-up is as long as the whole wait.
  int32_t clanPetStableCareDurationSeconds = 259200;
  int32_t clanPetStableHatchWaitDurationSeconds = 86400;
  int32_t clanPetStableSpeedUpDurationSeconds = 86400;
  int32_t clanPetStableSpeedUpCostQM = 10;
  float clanPetStableMaxCareStandard = 100.0f;
  // The range is 3.2 to 6.5 by default, and both ends have to move together to keep the minimum
  // below the maximum.
  float clanPetStableHatchMinStandard = 3.2f;
  float clanPetStableHatchMaxStandard = 6.5f;
  // Multipliers below 1 reduce what they are applied to: 6.0 becomes 5.4 with 0.9 and 5.7 with
  // 0.95. A value of 1 would have no effect.
  float clanPetStableHatchOneStatMultiplier = 0.9f;
  float clanPetStableHatchTwoStatMultiplier = 0.95f;
  platform::List<int32_t> forgeCraftOutputIds;
  int32_t forgeBlueprintCraftCost = 100;
  int32_t arenaCost = 10;
  int32_t minTrophyRequire = 50;
  int32_t minClanTrophyRequire = 30;
  // The plain value and its Max counterpart are 50 apart by default (100 and 150); the plain one
  // should not exceed the other.
  int32_t arenaMatchmakingPowerDiff = 100;
  int32_t arenaMatchmakingPowerDiffMax = 150;
  int32_t arenaCoinReward = 1;
  int32_t minPlayerArenaRequire = 80;
  int32_t minArenaPowerRequire = 0;
  int32_t clanArenaCost = 10;
  int32_t clanTrophyMatchMaking = 50;
  int32_t CostQMregisterTeamBattle = 1;
  int32_t CostDiamondRegisterTeamBattle = 10;
  float FactionWarInvincibleDuration = 1.5f;
  // Holds pointers, so an entry can be null and readers have to allow for that.
  platform::List<std::shared_ptr<ObstacleData>> globalArena;
  float maxOpenChestTime = 15.0f;
  int32_t adRate = 4;
  int32_t questDuration = 10800;
  int32_t skipCost = 5;
  int32_t stepGoldReward = 50;
  int32_t stepDiamondReward = 5;
  int32_t questDiamondReward = 50;
  int32_t abandonQuestCost = 50;
  int32_t RerollClanDailyQuestCostQM = 1;
  int32_t TimeActiveAutoShield = 10;
  int32_t MinClanScoreUnlockQuest = 500;
  int32_t MinClanMemberUnlockQuest = 6;
  // Each cost is an amount in its own currency, so the numbers do not compare directly. CostQM and
  // CostQMPermanent are separate fields with very different defaults, 100 and 2; reading the wrong
  // one changes the price fiftyfold.
  int32_t RollEventCostDiamond = 100;
  int32_t RollEventCostQM = 100;
  int32_t RollEventCostQMPermanent = 2;
  int32_t MergeEventCostGold = 500;
  int32_t MergeEventCostDiamond = 100;
  int32_t MergeEventCostQM = 7;
  // The event settings start switched off: no season event here, no event item drops in the next
  // field, and UseSkinEvent further down is false too.
  SeasonEventType seasonEventType = SeasonEventType::None;
  bool DropEventItem = false;
  int32_t UnlockVipCost = 200;
  int32_t AddNumberLoginCostQM = 5;
  int32_t RerollDailyQuestCostQM = 1;
  int32_t RerollAchievementCostQM = 10;
  // A rate per hour, not a total: three hours at the default come to 15.
  int32_t JailUnlockCostPerHourQM = 5;
  // With 20 to a page, 45 orders take three pages, the last with 5. Mail and clan search have
  // their own page sizes, both 5.
  int32_t orderPageSize = 20;
  float MarketRefreshCooldownSeconds = 5.0f;
  // Each new configuration gets its own filter object, so editing one does not touch another. The
  // pointer may still be null: ToClientJson then leaves out its filter rewriting.
  std::shared_ptr<MarketFilterSettings> marketFilters = std::make_shared<MarketFilterSettings>();
  int32_t CostDefaultServerTransfer = 100;
  int32_t CostEachItemServerTransfer = 50;
  float TimeServerTransferLoading = 10.0f;
  int32_t CostBuyTransferTicket = 100;
  // Most switches from here to quickLogin start as true; only isUseTournamentBuilding and
  // isDisplayDevelopmentServer start as false. As a missing member keeps its default, a feature
  // that is on by default is turned off for a client only by an explicit false in the text.
  bool canJoinClan = true;
  bool canLeaveClan = true;
  bool canInviteClanMember = true;
  bool canKickClanMember = true;
  bool canCreateClan = true;
  bool canCheckMarket = true;
  bool canCreateOrder = true;
  bool canCompleteOrder = true;
  bool isOpenMarketVietnam = true;
  bool isUseTournamentBuilding = false;
  bool isDisplayDevelopmentServer = false;
  bool canRegister = true;
  bool quickLogin = true;
  int32_t CostQMBuyExchangeSkinSet = 10;
  int32_t CostSendGiftToFriend = 100;
  int32_t MaxMailInPage = 5;
  // The listing costs range from 10 for SiegeTrapSummon to 100 for General, so picking the wrong
  // field can change a price tenfold.
  int32_t ListingCostCollectionHorse = 50;
  int32_t ListingCostCollectionPet = 20;
  int32_t ListingCostScroll = 20;
  int32_t ListingCostSiegeTrapSummon = 10;
  int32_t ListingCostEmote = 50;
  int32_t ListingCostAvatar = 50;
  int32_t ListingCostSkinHorse = 50;
  int32_t ListingCostGeneral = 100;
  int32_t MaxRequestJoinClan = 10;
  int32_t MaxRequestApplyClan = 10;
  int32_t MaxPlayerTrophyRecruit = 100;
  int32_t MaxVipLevelRecruit = 25;
  int32_t MaxMobNumberRecruit = 1000;
  int32_t MaxBossNumberRecruit = 100;
  int32_t MaxClanSearchResultInPage = 5;
  int32_t CameraZoomValueDefault = 12;
  int32_t CameraZoomInValue = 20;
  float PendingSendChatTime = 3.0f;
  bool UseSkinEvent = false;
  int32_t ResultRollSkinCosmeticCount = 3;
  int32_t RollSkinCosmeticCostQMPermanent = 10;
  int32_t ChangeSkinCosmeticCostQM = 100;
  int32_t MaxNumberRollSkinCosmeticInDay = 10;
  float SwitchSetPendingTime = 2.0f;
  int32_t CostQMRemovePhone = 50;

  // A new field has to be added here as well as declared above; otherwise it is not among the
  // fields the model handles and a client would keep its default. The field names also appear as
  // JSON keys: ToClientJson looks up "marketFilters" by that spelling, so renaming that field
  // means changing the lookup too.
  GAME_MODEL(GameDataConfig, BaseModel, GAME_FIELD(costChangeName), GAME_FIELD(maxLevel), GAME_FIELD(maxTimeQuit),
             GAME_FIELD(basicInventorySlot), GAME_FIELD(maxPlayerInventorySlot), GAME_FIELD(basicIngredientSlot),
             GAME_FIELD(maxPlayerIngredientSlot), GAME_FIELD(maxPlayerTrophy), GAME_FIELD(publishers),
             GAME_FIELD(clanDayAppear), GAME_FIELD(storageScoreRequirement), GAME_FIELD(chatLimitText),
             GAME_FIELD(clanMerchandiseDiamondReward), GAME_FIELD(durationCaptureVillageAfterAbanndon),
             GAME_FIELD(minimumVillageScore), GAME_FIELD(clanMerchandiseTrophy), GAME_FIELD(maxClanTrophy),
             GAME_FIELD(promoteLeaderScoreRequire), GAME_FIELD(joinClanCooldown), GAME_FIELD(CostQMBuyReviveClan),
             GAME_FIELD(CostQMAddLimitReviveClan), GAME_FIELD(maxClanBuilding), GAME_FIELD(maxLevelBuilding),
             GAME_FIELD(hoursBeforeDestroyBuilding), GAME_FIELD(secondsBeforeRepairBuilding),
             GAME_FIELD(repairBuildingDestroyCostDivisor), GAME_FIELD(RangeVisualTriggerOffset),
             GAME_FIELD(TrapPlacementRange), GAME_FIELD(MaxTrapRepair),
             GAME_FIELD(RateMultiplierMaxStatChancePerThousand), GAME_FIELD(CostReceiveBlessingBuff),
             GAME_FIELD(MinBlessingBuffDuration), GAME_FIELD(MaxBlessingBuffDuration),
             GAME_FIELD(clanPetStableCareDurationSeconds), GAME_FIELD(clanPetStableHatchWaitDurationSeconds),
             GAME_FIELD(clanPetStableSpeedUpDurationSeconds), GAME_FIELD(clanPetStableSpeedUpCostQM),
             GAME_FIELD(clanPetStableMaxCareStandard), GAME_FIELD(clanPetStableHatchMinStandard),
             GAME_FIELD(clanPetStableHatchMaxStandard), GAME_FIELD(clanPetStableHatchOneStatMultiplier),
             GAME_FIELD(clanPetStableHatchTwoStatMultiplier), GAME_FIELD(forgeCraftOutputIds),
             GAME_FIELD(forgeBlueprintCraftCost), GAME_FIELD(arenaCost), GAME_FIELD(minTrophyRequire),
             GAME_FIELD(minClanTrophyRequire), GAME_FIELD(arenaMatchmakingPowerDiff),
             GAME_FIELD(arenaMatchmakingPowerDiffMax), GAME_FIELD(arenaCoinReward), GAME_FIELD(minPlayerArenaRequire),
             GAME_FIELD(minArenaPowerRequire), GAME_FIELD(clanArenaCost), GAME_FIELD(clanTrophyMatchMaking),
             GAME_FIELD(CostQMregisterTeamBattle), GAME_FIELD(CostDiamondRegisterTeamBattle),
             GAME_FIELD(FactionWarInvincibleDuration), GAME_FIELD(globalArena), GAME_FIELD(maxOpenChestTime),
             GAME_FIELD(adRate), GAME_FIELD(questDuration), GAME_FIELD(skipCost), GAME_FIELD(stepGoldReward),
             GAME_FIELD(stepDiamondReward), GAME_FIELD(questDiamondReward), GAME_FIELD(abandonQuestCost),
             GAME_FIELD(RerollClanDailyQuestCostQM), GAME_FIELD(TimeActiveAutoShield),
             GAME_FIELD(MinClanScoreUnlockQuest), GAME_FIELD(MinClanMemberUnlockQuest),
             GAME_FIELD(RollEventCostDiamond), GAME_FIELD(RollEventCostQM), GAME_FIELD(RollEventCostQMPermanent),
             GAME_FIELD(MergeEventCostGold), GAME_FIELD(MergeEventCostDiamond), GAME_FIELD(MergeEventCostQM),
             GAME_FIELD(seasonEventType), GAME_FIELD(DropEventItem), GAME_FIELD(UnlockVipCost),
             GAME_FIELD(AddNumberLoginCostQM), GAME_FIELD(RerollDailyQuestCostQM), GAME_FIELD(RerollAchievementCostQM),
             GAME_FIELD(JailUnlockCostPerHourQM), GAME_FIELD(orderPageSize), GAME_FIELD(MarketRefreshCooldownSeconds),
             GAME_FIELD(marketFilters), GAME_FIELD(CostDefaultServerTransfer), GAME_FIELD(CostEachItemServerTransfer),
             GAME_FIELD(TimeServerTransferLoading), GAME_FIELD(CostBuyTransferTicket), GAME_FIELD(canJoinClan),
             GAME_FIELD(canLeaveClan), GAME_FIELD(canInviteClanMember), GAME_FIELD(canKickClanMember),
             GAME_FIELD(canCreateClan), GAME_FIELD(canCheckMarket), GAME_FIELD(canCreateOrder),
             GAME_FIELD(canCompleteOrder), GAME_FIELD(isOpenMarketVietnam), GAME_FIELD(isUseTournamentBuilding),
             GAME_FIELD(isDisplayDevelopmentServer), GAME_FIELD(canRegister), GAME_FIELD(quickLogin),
             GAME_FIELD(CostQMBuyExchangeSkinSet), GAME_FIELD(CostSendGiftToFriend), GAME_FIELD(MaxMailInPage),
             GAME_FIELD(ListingCostCollectionHorse), GAME_FIELD(ListingCostCollectionPet),
             GAME_FIELD(ListingCostScroll), GAME_FIELD(ListingCostSiegeTrapSummon), GAME_FIELD(ListingCostEmote),
             GAME_FIELD(ListingCostAvatar), GAME_FIELD(ListingCostSkinHorse), GAME_FIELD(ListingCostGeneral),
             GAME_FIELD(MaxRequestJoinClan), GAME_FIELD(MaxRequestApplyClan), GAME_FIELD(MaxPlayerTrophyRecruit),
             GAME_FIELD(MaxVipLevelRecruit), GAME_FIELD(MaxMobNumberRecruit), GAME_FIELD(MaxBossNumberRecruit),
             GAME_FIELD(MaxClanSearchResultInPage), GAME_FIELD(CameraZoomValueDefault), GAME_FIELD(CameraZoomInValue),
             GAME_FIELD(PendingSendChatTime), GAME_FIELD(UseSkinEvent), GAME_FIELD(ResultRollSkinCosmeticCount),
             GAME_FIELD(RollSkinCosmeticCostQMPermanent), GAME_FIELD(ChangeSkinCosmeticCostQM),
             GAME_FIELD(MaxNumberRollSkinCosmeticInDay), GAME_FIELD(SwitchSetPendingTime),
             GAME_FIELD(CostQMRemovePhone))

  // The configuration as a client receives it: every field, then in "marketFilters" the item
  // market offers no currency filter, only the valid groups and the stat types that occur on
  // available ingredient cards (of `cards`, or of the installed card catalog); the ingredient
  // market only Gold and Diamond among its currencies. Compact JSON.
  std::string ToClientJson() const;
  // The span only views the cards, so the caller keeps them alive during the call; the returned
  // text does not depend on them afterwards. This overload does not fetch the catalog itself,
  // which lets a caller supply its own set.
  std::string ToClientJson(std::span<const std::shared_ptr<Card>> cards) const;
  // The client's reading of that text: a member missing from it keeps the default; null when the
  // text does not read as a configuration.
  static std::shared_ptr<GameDataConfig> FromClientJson(std::string_view text);

  // Whether `publishers` names the Vietnamese publisher (case ignored).
  bool IsVietnamPublisher() const;
};

}  // namespace KDR::DataModels::BaseModels
