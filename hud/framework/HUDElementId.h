#pragma once
// The vocabulary of the HUD layout: which element, of what kind, on which anchor, in which state and
// under which layout mode. The numbers are stored in the saved layouts: never renumber them. A number
// read from a file that names no member is kept as it is and matches nothing.
#include <cstdint>

#include "core/utils/EnumNames.h"

GAME_ENUM(HUDElementState, int32_t, On = 0, Off = 1, Lock = 2)

GAME_ENUM(HUDLayoutSettingMode, int32_t, Normal = 0, Minimize = 1, Placement = 2)

GAME_ENUM(HUDElementType, int32_t, Button = 0, CurrencyDisplay = 1, EventDisplay = 2, StatDisplay = 3, ChestDisplay = 4,
          KeyDisplay = 5, ArenaDisplay = 6, CooldownDisplay = 7, NavigationDisplay = 8, EffectDisplay = 9,
          InfoDisplay = 10, CustomGroup = 11, DefaultDisplay = 12)

GAME_ENUM(HUDPanelPosition, int32_t, TopLeft = 0, TopRight = 1, TopCenter = 2, BottomLeft = 3, BottomRight = 4,
          BottomCenter = 5, MiddleLeft = 6, MiddleRight = 7, MiddleCenter = 8, ActionPanel = 9,
          ActionPanelMinimize = 10)

GAME_ENUM(HUDElementId, int32_t, None = 0, Info_Ping = 1, Info_RegionTime = 2, Info_MapPosition = 3,
          Protection_Timer = 4, Clan_ChatIcon = 5, Currency_Gold = 6, Currency_Diamond = 7, Currency_Shard = 8,
          Currency_ArenaCoin = 9, Event_ClanMerchandise = 10, Event_GoldX2 = 11, Event_DiamondX3 = 12,
          Event_ShardX2 = 13, Event_IngredientX2 = 14, Event_Werewolf = 15, Event_PkLand = 16, Event_TRex = 17,
          Event_UndeadTRex = 18, Event_OrcRevenge = 19, Event_Hunting = 20, Event_SeasonBoss = 21, Arena_Pvp = 22,
          Arena_ClanWar = 23, Arena_FactionWar = 24, Arena_Survival = 25, Key_Golden = 26, Chest_Golden = 27,
          Merchandise = 28, Ad_Display = 29, Avatar = 30, HealthBar = 31, MenuButton = 32, NormalChat = 33,
          StatGroup = 34, CurrencyGroup = 35, EventGroup = 36, ChestGroup = 37, FunctionGroup = 38, SkillGroup = 39,
          EquipmentGroup = 40, InventoryGroup = 41, HistoryLog = 42, IngredientBag = 43, Quest = 44, Announcement = 45,
          Automation = 46, ExpandCamera = 47, WatchMode = 48, FocusArena = 49, HiddenBody = 50, HiddenName = 51,
          ProtectionSkill = 52, PotionSkill = 53, ArtifactSkill = 54, EquipmentSet1Skill = 55, EquipmentSet2Skill = 56,
          EquipmentSet3Skill = 57, PoisonSlimeKing = 58, Build = 59, Event_VillageProtection = 60, Event_AreaClash = 61,
          Event_ClanRaid = 62, Event_VikingRush = 63)

namespace HUDElementIds {

// The function buttons: the chat icon, HistoryLog to HiddenName, and Build.
constexpr bool IsFunctionGroupChild(HUDElementId id) {
  const auto v = static_cast<int32_t>(id);
  return id == HUDElementId::Clan_ChatIcon || id == HUDElementId::Build ||
         (v >= static_cast<int32_t>(HUDElementId::HistoryLog) && v <= static_cast<int32_t>(HUDElementId::HiddenName));
}
// The skill buttons: ProtectionSkill to EquipmentSet3Skill.
constexpr bool IsSkillGroupChild(HUDElementId id) {
  const auto v = static_cast<int32_t>(id);
  return v >= static_cast<int32_t>(HUDElementId::ProtectionSkill) &&
         v <= static_cast<int32_t>(HUDElementId::EquipmentSet3Skill);
}
// The group an element is shown under, or None.
constexpr HUDElementId ParentOf(HUDElementId id) {
  if (IsFunctionGroupChild(id)) return HUDElementId::FunctionGroup;
  if (IsSkillGroupChild(id)) return HUDElementId::SkillGroup;
  return HUDElementId::None;
}
// Elements whose visibility the game alone decides: never kept in a stored layout.
constexpr bool IsSettingless(HUDElementId id) {
  return id == HUDElementId::WatchMode || id == HUDElementId::FocusArena || id == HUDElementId::HiddenBody ||
         id == HUDElementId::ProtectionSkill || id == HUDElementId::Build;
}

}  // namespace HUDElementIds
