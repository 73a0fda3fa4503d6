#pragma once
// Amounts of one currency, the currency ids, and the static data record describing a currency.
// The id numbers are stored in data files, character records and wire messages: they never change.
#include <cstdint>
#include <string>

#include "core/utils/EnumNames.h"
#include "data/model/BaseData.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// 18 is reserved.
GAME_ENUM(CurrencyID, int32_t, RealMoney = 0, Gold = 1, Diamond = 2, Shard = 3, QMCoin = 4, ArenaCoin = 5,
          AchievementQuestPoint = 6, DailyQuestPoint = 7, ClanTrophy = 8, PlayerTrophy = 9, ClanScore = 10,
          PlayerClanScore = 11, VipScore = 12, QuestScore = 13, CraftScore = 14, ClanDiamond = 15, SkipAd = 16,
          LoginPoint = 17, ReviveClan = 19, TeamBattlePoint = 20, TeamBattleKillPoint = 21, Announcement = 22,
          CyclicQuestPoint = 23, Progress = 24, QuestNumber = 25, MobFirecraftPoint = 26, ClanCoin = 27,
          AutomationTile = 28, ClanDailyQuestPoint = 29, FreeEventRoll = 30, CenterLandChestNumber = 31,
          UndeadLandChestNumber = 32, TeamBattleScore = 33, RexFang = 34, SkinExchange = 35, LegendFang = 36,
          MythicFang = 37, BonusV3TransferTicket = 38, TransferTicket = 39, NumberRollSkinCosmeticToday = 40,
          TrexPoint = 41, MerchandisePoint = 42, ClanTrexPoint = 43, UndeadPoint = 44, BearHuntPoint = 45,
          OrcPoint = 46, BossEventPoint = 47, SurvivalPoint = 48, PvpClanPoint = 49, PvpPlayerPoint = 50,
          VikingPoint = 51, IngredientPoint = 52, WerewolfPoint = 53, PlayerArena = 54, ClanArena = 55,
          ClanRaidPoint = 56)

// An amount of one currency. `currencyId` is held as a plain number: one that names no currency is
// kept as it is.
struct CurrencyData {
  int32_t value = 0;
  int32_t currencyId = 0;

  CurrencyData() = default;
  CurrencyData(int32_t v, int32_t id) : value(v), currencyId(id) {}
  CurrencyData(int32_t v, CurrencyID id) : value(v), currencyId(static_cast<int32_t>(id)) {}

  CurrencyID GetCurrencyType() const { return static_cast<CurrencyID>(currencyId); }
  // "100 Gold"; an unlisted id prints as its number.
  std::string Log() const;

  GAME_RECORD(CurrencyData, void, GAME_FIELD(value), GAME_FIELD(currencyId))
};

// The static data record of one currency (the table named "Currency").
struct Currency : BaseData {
  platform::Str Code;  // the currency's short code

  GAME_MODEL(Currency, BaseData, GAME_FIELD(Code))
};

}  // namespace KDR::DataModels::BaseModels
