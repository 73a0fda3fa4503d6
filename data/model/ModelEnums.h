#pragma once
// The kinds that the base data records use. Their numbers are stored in data files and character
// records and sent on the wire: never renumber a member, and never reuse a number left out.
#include <cstdint>

#include "core/utils/EnumNames.h"

namespace KDR::DataModels::BaseModels {

// Which table a thing belongs to; a BaseItem class takes the member of its own name.
GAME_ENUM(ItemClass, int32_t, BaseItem = -1, Card = 0, Item = 1, Emote = 2, Recipe = 3, Currency = 4, Bundle = 5,
          Box = 6, CharacterTitle = 7, ClanTitle = 8, VipBonusStat = 9, ServerInfo = 10, LeaderboardConfig = 11)

GAME_ENUM(RareType, int32_t, Common = 0, Rare = 1, Epic = 2, Legendary = 3)

// Option: opening picks one pack weighted by chance; CheckBox: each pack on its own, chance per cent.
GAME_ENUM(RandomType, int32_t, Option = 0, CheckBox = 1)

GAME_ENUM(EquipmentType, int32_t, Hair = 0, FaceHair = 1, Helmet = 2, Cloth = 3, Boot = 4, Back = 5, Weapons = 6,
          Body = 7, Eye = 8, Horse = 9, Item = 10, Pet = 11, Mob = 12, Key = 13, Artifact = 14, Ingredient = 15,
          Scroll = 16, Npc = 17, Summon = 18, ArtifactShard = 19, BuildingPart = 20, Building = 21, BuffItem = 22,
          SkinAttack = 23, SkinRun = 24, SkinIdle = 25, SkinDeath = 26, SkinClan = 27, SkinTitle = 28, EventItem = 29,
          Chest = 30, All = 31, Avatar = 32, SkinRunPet = 33, SkinIdlePet = 34, SkinHorse = 35, Emote = 36, Egg = 37,
          Blueprint = 38, Trap = 39)

GAME_ENUM(SeasonEventType, int32_t, None = 0, FullMoon = 1, Halloween = 2, Thanksgiving = 3, Noel = 4, NewYear = 5,
          Birthday = 6, EasterFestival = 7, Gate = 8, Tournament = 9, Clan = 10, Vip = 11, Viking = 12, Top = 13,
          Arena = 14, Quest = 15, Mira = 16, Chest = 17, Cosmetic = 18, FinalWar = 19)

}  // namespace KDR::DataModels::BaseModels
