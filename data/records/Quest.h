/*
 * Describes quests as definition records. A Quest carries its own goal and requirement fields, and
 * a multi-level one also has a list of QuestLevelData that repeats many of those fields per level.
 * Progress is kept outside these records and reaches its level through GetLevel, which can return
 * null, so callers have to check the result. The predicates derive their answers from the stored
 * kind, category and currency and change nothing.
 */
#pragma once
// Quest definitions (the table "Quest"): category and kind, what the quest asks, its reward, chain
// links, requirements, receive conditions and, for a multi-level quest, its levels. A character's
// progress on a quest points at a level by index.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/model/BaseData.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/records/QuestReciveCondition.h"
#include "data/records/Stat.h"
#include "data/records/WorldTypes.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(QuestResetSchedule, int32_t, None = 0, Hourly = 1, Daily = 2, Weekly = 3, Monthly = 4, Season = 5)

GAME_ENUM(NpcType, int32_t, Shop = 0, Governor = 1, Assasin = 2, Trader = 3, Clan = 4, Artifact = 5, Guard = 6,
          Merge = 7, ChangeName = 8, Colosseum = 9, ArenaShop = 10, ClanWar = 11, Event = 12, RoyalGuard = 13,
          Teleport = 14, UndeadTeleport = 15, Jail = 16, Craft = 17, Healer = 18, FactionWar = 19,
          FactionWarUnregister = 20, SurvivalWar = 21, Tournament = 22, CosmeticShop = 23)

GAME_ENUM(QuestType, int32_t, KillMobNumber = 0, KillBossNumber = 1, OpenChestNumber = 2, KillPlayerNumber = 3,
          TrophyNumber = 4, CraftNumber = 5, HaveItem = 6, Text = 7, CraftItem = 8, JoinClan = 9, PlayerStat = 10,
          GoldNumber = 11, DiamondNumber = 12, ShardNumber = 13, CompleteQuest = 14, Login = 15, ContinuosLogin = 16,
          PVPCount = 17, ClanWarCount = 18, ArenaCoinNumber = 19, SpendQMInShop = 20, BuyIAP = 21, KillMobSpecific = 22,
          UsedQMInShop = 23, MidSeasonTopPlayer = 24, MidSeasonTopClan = 25, EndSeasonTopPlayer = 26,
          EndSeasonTopClan = 27, TotalArenaCount = 28, Minning = 29, HaveEquipment = 30, HaveIngredient = 31,
          CraftedPotion = 32, MeetNPC = 33, MeetRuntimeArea = 34, MiraPurchase = 35, MergeIngredient = 36,
          QuestScore = 37, StayOnTile = 38, UpgradeItem = 39, AchievementQuestPoint = 40, DailyQuestPoint = 41,
          LoginPoint = 42, HaveCurrency = 43, MeetRuntimeZone = 44, HaveInventory = 45, HaveEquipmentOrInventory = 46)

// One level of a multi-level quest.
struct QuestLevelData : BaseData {
  int32_t minNumber = 0;
  int32_t maxNumber = 0;
  // Defaults to 33, while Quest::mobId defaults to -1, so a level that leaves it out cannot be
  // recognised by a negative id.
  int32_t mobId = 33;
  // Null until set, so test it before reading a price.
  std::shared_ptr<CurrencyData> rollCost;  // price of rolling the level
  platform::List<int32_t> boxIds;          // views show the first
  // A level without a stated kind is a Text one (7), not the zero-valued KillMobNumber.
  QuestType questType = QuestType::Text;
  RareType rareRequire = RareType::Common;
  // NpcType has no none value, so the default Clan looks the same as a deliberate Clan; this field
  // alone does not show that an NPC is required.
  NpcType npcRequire = NpcType::Clan;
  RuntimeAreaType runtimeAreaTypeRequire = RuntimeAreaType::Zone;
  RuntimeZoneType runtimeZoneType = RuntimeZoneType::None;
  EquipmentType equipmentType = EquipmentType::Hair;
  // RealMoney is only the default here, so read this together with questType, as IsTrophyQuest()
  // does.
  CurrencyID currencyRequire = CurrencyID::RealMoney;
  bool isVipRequire = false;
  StatList stats;
  // Starts null, whereas Quest::anwser starts as empty text, so code that handles both has to
  // allow for either.
  platform::Str anwser = nullptr;
  int32_t levelRequire = 0;
  bool removeItemOnSubmit = false;
  bool needCraft = false;  // the asked items must be crafted ones

  GAME_MODEL(QuestLevelData, BaseData, GAME_FIELD(minNumber), GAME_FIELD(maxNumber), GAME_FIELD(mobId),
             GAME_FIELD(rollCost), GAME_FIELD(boxIds), GAME_FIELD(questType), GAME_FIELD(rareRequire),
             GAME_FIELD(npcRequire), GAME_FIELD(runtimeAreaTypeRequire), GAME_FIELD(runtimeZoneType),
             GAME_FIELD(equipmentType), GAME_FIELD(currencyRequire), GAME_FIELD(isVipRequire), GAME_FIELD(stats),
             GAME_FIELD(anwser), GAME_FIELD(levelRequire), GAME_FIELD(removeItemOnSubmit), GAME_FIELD(needCraft))

  // Holding enough clan or player trophies.
  bool IsTrophyQuest() const {
    // The parentheses keep both currencies under the HaveCurrency test; without them PlayerTrophy
    // would match for any quest kind. The separate kind TrophyNumber does not count here.
    return questType == QuestType::HaveCurrency &&
           (currencyRequire == CurrencyID::ClanTrophy || currencyRequire == CurrencyID::PlayerTrophy);
  }
};

struct Quest : BaseData {
  QuestCategory questCategory = QuestCategory::CyclicQuest;
  QuestType questType = QuestType::Text;
  // Defaults to Item here but to Hair in QuestLevelData, so an omitted value differs between a
  // quest and its levels.
  EquipmentType equipmentType = EquipmentType::Item;
  QuestResetSchedule questResetSchedule = QuestResetSchedule::None;
  // With a Weekly schedule and a value of 2, two weeks lie between resets.
  int32_t durationReset = 1;  // schedule periods between resets
  platform::Str anwser = "";  // the expected answer of a text quest
  int32_t maxAnwser = 0;
  StatList stats;
  int32_t minNumber = 0;
  int32_t maxNumber = 0;
  QuestCategory completeQuestCategory = QuestCategory::DailyQuest;
  int32_t boxId = 0;
  bool isNextQuest = false;
  // Starts at -1 and is separate from the isNextQuest flag, so a link needs both fields set; the
  // previous-quest pair below is built the same way.
  int32_t nextQuestId = -1;
  bool isPreviousQuest = false;
  int32_t previousQuestId = -1;
  bool isVipRequire = false;
  int32_t dayAvailable = 0;  // days that must have passed before it is offered
  int32_t mobId = -1;
  int32_t hardness = 0;
  int32_t levelRequire = 0;
  RareType rareRequire = RareType::Common;
  NpcType npcRequire = NpcType::Clan;
  bool canReroll = true;
  // Gates `levels`: while this is false GetLevel returns null even if the list has entries.
  bool isMultiLevel = false;
  bool isCheckCompleteImmediate = false;
  platform::List<int32_t> requiredGameEventConfigIds;
  // The list itself can be null, which GetLevel tests apart from its size.
  platform::List<std::shared_ptr<QuestLevelData>> levels;  // level 0 first
  // Held through pointers to a base type, so one list can mix different kinds of condition without
  // slicing them.
  platform::List<std::shared_ptr<::KDR::QuestModule::QuestReciveConditionBase>> questReciveConditions;

  GAME_MODEL(Quest, BaseData, GAME_FIELD(questCategory), GAME_FIELD(questType), GAME_FIELD(equipmentType),
             GAME_FIELD(questResetSchedule), GAME_FIELD(durationReset), GAME_FIELD(anwser), GAME_FIELD(maxAnwser),
             GAME_FIELD(stats), GAME_FIELD(minNumber), GAME_FIELD(maxNumber), GAME_FIELD(completeQuestCategory),
             GAME_FIELD(boxId), GAME_FIELD(isNextQuest), GAME_FIELD(nextQuestId), GAME_FIELD(isPreviousQuest),
             GAME_FIELD(previousQuestId), GAME_FIELD(isVipRequire), GAME_FIELD(dayAvailable), GAME_FIELD(mobId),
             GAME_FIELD(hardness), GAME_FIELD(levelRequire), GAME_FIELD(rareRequire), GAME_FIELD(npcRequire),
             GAME_FIELD(canReroll), GAME_FIELD(isMultiLevel), GAME_FIELD(isCheckCompleteImmediate),
             GAME_FIELD(requiredGameEventConfigIds), GAME_FIELD(levels), GAME_FIELD(questReciveConditions))

  bool IsQuestMeta() const { return questCategory == QuestCategory::DailyReward; }
  bool IsTutorial() const { return questCategory == QuestCategory::Tutorial; }
  // The tied game events are not consulted.
  bool IsGameEventRequirementSatisfied() const { return true; }
  // The achievements every character holds.
  static bool IsDefaultAchievement(QuestType questType);
  // The level a progress record points at; null unless multi-level and the index is inside `levels`.
  std::shared_ptr<QuestLevelData> GetLevel(int32_t questLevel) const;
  // Accepts any type with a questLevel member, so this header need not know the progress record.
  // The constraint also keeps integers out: without it an index of type size_t would match this
  // template better than the int32_t overload and fail to compile.
  template <class QuestProgress>
  requires requires(const QuestProgress& q) { q.questLevel; }
  std::shared_ptr<QuestLevelData> GetLevel(const QuestProgress& questData) const {
    // The cast makes the argument exactly int32_t, so the call goes to the overload above, with
    // its null and range checks, whatever integer type the progress field has.
    return GetLevel(static_cast<int32_t>(questData.questLevel));
  }
};

}  // namespace KDR::DataModels::BaseModels
