#pragma once
// Items sold in shops or granted by VIP and daily rewards, and the VIP bonuses they carry.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/model/BaseItem.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// 2 is reserved.
GAME_ENUM(ItemType, int32_t, None = 0, Mira = 1, QMShop = 3, Combo = 4, Event = 5, Anbe = 6, Vip = 7,
          ContinuosLogin = 8, Arena = 9, ClanShop = 10, VipStat = 11, All = 12, Healer = 13, TransferServer = 14)

GAME_ENUM(VipBonusType, int32_t, None = 0, IngredientRate = 1, DiamondRate = 2, GoldRate = 3, MarketTax = 4,
          FreeEventRoll = 5, ListingCost = 6, AutoSellIngredient = 7, AutoMove = 8, IngredientMap = 9, EvoRate = 10,
          DailyQuestNumber = 11, AchivementNumber = 12, CraftCost = 13, UpgradeCost = 14, LimitReviveClan = 15,
          EventItemMap = 16, FreeAnnouncement = 17, AutomationTile = 18, ShieldAuto = 19, AutoAttackMob = 20,
          AutoUseHp = 21, AutoUseSkipAd = 22, AutomationTile2 = 23, AutomationTile3 = 24, AutomationTile4 = 25,
          AutomationTile5 = 26, AutomationTile6 = 27, AutomationTile7 = 28, AutomationTile8 = 29, AutomationTile9 = 30,
          AutomationTile10 = 31, AutomationTile11 = 32, AutomationTile12 = 33, AutomationTile13 = 34,
          AutomationTile14 = 35, AutomationTile15 = 36, AutomationTile16 = 37, AutomationTile17 = 38,
          AutomationTile18 = 39, AutomationTile19 = 40, AutomationTile20 = 41, AutomationTile21 = 42,
          AutomationTileMidSeasonReward = 43, AutoReturnToSafeZone = 44, AutoMerge = 45, SendGiftToFriend = 46,
          BonusV3TransferTicket = 47, EquipmentSet3 = 48, ExpandCamera = 49, EquipmentSet = 50, AutomationTile31 = 51,
          AutomationTile32 = 52, AutomationTile33 = 53, AutomationTile34 = 54, FilterMarket = 55)

// One VIP bonus and its amount.
struct VipStat : BaseModel {
  VipBonusType vipBonusType = VipBonusType::None;
  float value = 0;

  GAME_MODEL(VipStat, BaseModel, GAME_FIELD(vipBonusType), GAME_FIELD(value))
};

// An item of a shop or of the VIP and daily rewards (the table "Item").
struct Item : BaseItem {
  ItemType itemType = ItemType::None;
  platform::Str productId = "";  // an identifier in an outside catalogue
  int32_t boxId = -1;            // the box it gives; -1 for none
  bool isDailyReward = false;
  bool isSameDailyBox = true;  // every day gives the same box
  platform::List<int32_t> dailyBoxIds;
  platform::List<std::shared_ptr<VipStat>> vipStats;  // granted
  platform::List<VipBonusType> vipStatRequire;        // required
  int32_t maxDay = 30;                                // days of the daily reward
  int32_t vipLevel = 0;
  int32_t dialogInfo = -1;  // dialog of its information text; -1 for none
  // Dialog asked before buying with in-game currency; -1 for none (the shop then asks with dialog
  // 319 for a price in ClanCoin or QMCoin).
  int32_t dialogPurchase = -1;
  int32_t sortingOrder = 0;

  GAME_MODEL(Item, BaseItem, GAME_FIELD(itemType), GAME_FIELD(productId), GAME_FIELD(boxId), GAME_FIELD(isDailyReward),
             GAME_FIELD(isSameDailyBox), GAME_FIELD(dailyBoxIds), GAME_FIELD(vipStats), GAME_FIELD(vipStatRequire),
             GAME_FIELD(maxDay), GAME_FIELD(vipLevel), GAME_FIELD(dialogInfo), GAME_FIELD(dialogPurchase),
             GAME_FIELD(sortingOrder))
};

}  // namespace KDR::DataModels::BaseModels
