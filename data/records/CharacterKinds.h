#pragma once
// The kinds a character record carries: what the character is, its staff role, the land it stands
// in and where a reward comes from. The numbers are stored in character records and sent on the
// wire: never renumber a member.
#include <cstdint>

#include "core/utils/EnumNames.h"

namespace KDR::DataModels::BaseModels {

// Clan buildings are stored as characters of kind Building.
GAME_ENUM(CharacterType, int32_t, Player = 0, Bot = 1, Mob = 2, Npc = 3, Building = 4, Trap = 5)

GAME_ENUM(CharacterRole, int32_t, Player = 0, RoyalGuard = 1, Reporter = 2, Mod = 3, Admin = 4)

GAME_ENUM(LandType, int32_t, CenterLand = 0, BeginnerLand = 1, UndeadLand = 2, Dynamic = 3, WarLand = 4,
          SurvivalLand = 5, ShipLand = 6)

// 1 and 29 are reserved.
GAME_ENUM(BoxSourceType, int32_t, None = 0, QMShop = 2, Combo = 3, Quest = 4, Mob = 5, ActivationCode = 6, Mira = 7,
          Event = 8, DailyReward = 9, UndeathTRex = 10, ShardShop = 11, Boss = 12, System = 13, Captcha = 14,
          ShopArena = 15, HitMap = 16, Beginner = 17, QuestKai = 18, Healer = 19, Tutorial = 20, PK = 21, ClanShop = 22,
          ClanDailyQuest = 23, Market = 24, Admin = 25, Leaderboard = 26, FactionWar = 27, Survival = 28, WatchAd = 30,
          AutoSell = 31, AutomationShop = 32)

}  // namespace KDR::DataModels::BaseModels
