#pragma once
// A character's progress on one quest (the definition is the Quest record of the static data).
// The reroll, skip and abandon prices read the tuning configuration in force.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/model/BaseModel.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"
#include "data/records/ErrorCode.h"
#include "data/records/Stat.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(QuestState, int32_t, None = 0, Inprogress = 1, Rewarded = 2)

struct QuestData : BaseModel {
  int32_t questId = -1;                       // the definition; -1: no quest
  RareType questRareType = RareType::Common;  // scales the costs
  int32_t initialValue = 0;
  int32_t requireValue = 0;
  platform::Str requireText = "";
  int32_t wrongAnwser = 0;
  StatValueList requireStatValues;
  RareType requireRareType = RareType::Common;
  int32_t receivedStep = 0;
  int32_t completedStep = 0;
  int32_t totalStep = 0;
  int32_t rewardId = 0;
  int32_t questLevel = 0;  // the current level of a multi-level quest
  QuestState questState = QuestState::None;
  platform::Str lastUpdate = "";  // the reroll price and the next-quest time count from it
  platform::Str created = "";
  platform::Str nextResetTime = "";
  int32_t mobId = -1;
  int32_t skipNumber = 0;  // paid skips so far

  GAME_MODEL(QuestData, BaseModel, GAME_FIELD(questId), GAME_FIELD(questRareType), GAME_FIELD(initialValue),
             GAME_FIELD(requireValue), GAME_FIELD(requireText), GAME_FIELD(wrongAnwser), GAME_FIELD(requireStatValues),
             GAME_FIELD(requireRareType), GAME_FIELD(receivedStep), GAME_FIELD(completedStep), GAME_FIELD(totalStep),
             GAME_FIELD(rewardId), GAME_FIELD(questLevel), GAME_FIELD(questState), GAME_FIELD(lastUpdate),
             GAME_FIELD(created), GAME_FIELD(nextResetTime), GAME_FIELD(mobId), GAME_FIELD(skipNumber))

  bool IsCompleteQuest() const { return completedStep == totalStep; }
  bool IsStepOngoing() const { return completedStep < receivedStep; }
  // The level index is past the definition's levels.
  bool IsLastLevel(const Quest& questConfig) const;

  // The configuration's quest duration in seconds; the largest float when none is installed.
  float GetQuestDuration() const;
  // lastUpdate + the quest duration - now: negative once that moment has passed. With no
  // configuration installed the default duration of a new configuration applies.
  platform::TimeSpan GetNextQuestTime(platform::DateTime now) const;
  // Free once more than the quest duration has passed since lastUpdate; else skipCost x
  // (rarity + 1) x (rerollNumber / 10 + 1).
  int32_t GetRerollCost(int32_t rerollNumber) const;
  int32_t GetRerollCost(int32_t rerollNumber, platform::DateTime now) const;
  // RerollClanDailyQuestCostQM x (1 + skipNumber) of the premium currency.
  CurrencyData GetRerollSkipCost() const;
  // abandonQuestCost x (rarity + 1).
  int32_t GetAbandonCost() const;
};

// The quest rules' answer for one quest (IQuestManager::CheckQuest): Success when its goal is met.
struct QuestCheckResult {
  ErrorCode errorCode = ErrorCode::QuestConfigNull;
  int32_t current = 0;
  int32_t require = 0;
};

}  // namespace KDR::DataModels::BaseModels
