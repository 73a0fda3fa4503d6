#pragma once
// The conditions for receiving a quest. A quest's data table names each condition's class through
// "$type" ("KDR.QuestModule.ClanCondition, <module>"); only the classes listed here are created.
//
// What each condition decides belongs to the quest rules (IQuestManager::Check); while they are not
// running every condition fails (a quest is withheld rather than handed out unchecked).
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/StatType.h"
#include "data/model/BaseModel.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/records/GameEvent.h"
#include "data/records/Stat.h"
#include "data/records/WorldTypes.h"

namespace KDR::DataModels::BaseModels {
// The quest list a quest belongs to.
GAME_ENUM(QuestCategory, int32_t, Tutorial = 0, CyclicQuest = 1, DailyQuest = 2, Achivement = 3, DailyReward = 4,
          ContinuousLogin = 5, Beginner = 6, All = 7, AchievementTeamBattle = 8, DailyQuestPoint = 9,
          AchievementQuestPoint = 10, ContinuousLoginQuestPoint = 11, CyclicQuestPoint = 12, ClanDailyQuest = 13,
          ClanDailyQuestPoint = 14)
}  // namespace KDR::DataModels::BaseModels

namespace KDR::QuestModule {

namespace BM = ::KDR::DataModels::BaseModels;

// The quest subsystem's snapshot of a character.
class QuestProperties;
class QuestReciveConditionBase;

class IQuestReciveCondition {
 public:
  virtual ~IQuestReciveCondition() = default;
  virtual bool Check(const QuestProperties& properties) const = 0;
};

class QuestReciveConditionBase : public BM::BaseModel, public IQuestReciveCondition {
 public:
  GAME_MODEL(QuestReciveConditionBase, BM::BaseModel)

  // Through the quest rules; false while they are not running.
  bool Check(const QuestProperties& properties) const override;
  // The class's full name, as "$type" names it.
  virtual std::string_view TypeName() const { return "KDR.QuestModule.QuestReciveConditionBase"; }
};

#define GAME_QUEST_CONDITION_NAME_(Type) \
  std::string_view TypeName() const override { return "KDR.QuestModule." #Type; }

// How many quests of a category the character may hold.
class CanDoQuestCondition : public QuestReciveConditionBase {
 public:
  BM::QuestCategory QuestCategory = BM::QuestCategory::Tutorial;
  int32_t numQuestCanDo = 0;
  GAME_MODEL(CanDoQuestCondition, QuestReciveConditionBase, GAME_FIELD(QuestCategory), GAME_FIELD(numQuestCanDo))
  GAME_QUEST_CONDITION_NAME_(CanDoQuestCondition)
};

// Whether the character must (or must not) be in a clan.
class ClanCondition : public QuestReciveConditionBase {
 public:
  bool haveClan = false;
  GAME_MODEL(ClanCondition, QuestReciveConditionBase, GAME_FIELD(haveClan))
  GAME_QUEST_CONDITION_NAME_(ClanCondition)
};

// A game event and the minimum minutes left before its end.
class DailyCondition : public QuestReciveConditionBase {
 public:
  BM::GameEventId gameEventId = BM::GameEventId::None;
  int32_t minMinuteBeforeEnd = 0;
  GAME_MODEL(DailyCondition, QuestReciveConditionBase, GAME_FIELD(gameEventId), GAME_FIELD(minMinuteBeforeEnd))
  GAME_QUEST_CONDITION_NAME_(DailyCondition)
};

// No requirement.
class DefaultCondition : public QuestReciveConditionBase {
 public:
  GAME_MODEL(DefaultCondition, QuestReciveConditionBase)
  GAME_QUEST_CONDITION_NAME_(DefaultCondition)
};

// A currency amount range.
class HaveCurrencyCondition : public QuestReciveConditionBase {
 public:
  BM::CurrencyID currency = BM::CurrencyID::RealMoney;
  int32_t minValue = 0;
  int32_t maxValue = 0;
  GAME_MODEL(HaveCurrencyCondition, QuestReciveConditionBase, GAME_FIELD(currency), GAME_FIELD(minValue),
             GAME_FIELD(maxValue))
  GAME_QUEST_CONDITION_NAME_(HaveCurrencyCondition)
};

// A count range of owned items of a type, rarity, level, crafted flag and minimum stat.
class HaveEquipmentCondition : public QuestReciveConditionBase {
 public:
  int32_t minNumber = 0;
  int32_t maxNumber = 0;
  BM::RareType rareRequire = BM::RareType::Common;
  BM::EquipmentType equipmentTypeRequire = BM::EquipmentType::Hair;
  int32_t levelRequire = 0;
  bool isCrafted = false;
  std::shared_ptr<BM::StatValue> minimunStatsRequire;
  GAME_MODEL(HaveEquipmentCondition, QuestReciveConditionBase, GAME_FIELD(minNumber), GAME_FIELD(maxNumber),
             GAME_FIELD(rareRequire), GAME_FIELD(equipmentTypeRequire), GAME_FIELD(levelRequire), GAME_FIELD(isCrafted),
             GAME_FIELD(minimunStatsRequire))
  GAME_QUEST_CONDITION_NAME_(HaveEquipmentCondition)
};

// A count range of owned ingredients of a rarity, stat type and level.
class HaveIngredientCondition : public QuestReciveConditionBase {
 public:
  int32_t minNumber = 0;
  int32_t maxNumber = 0;
  BM::RareType rareRequire = BM::RareType::Common;
  BM::StatType statTypeRequire = BM::StatType::Health;
  int32_t levelRequire = 0;
  GAME_MODEL(HaveIngredientCondition, QuestReciveConditionBase, GAME_FIELD(minNumber), GAME_FIELD(maxNumber),
             GAME_FIELD(rareRequire), GAME_FIELD(statTypeRequire), GAME_FIELD(levelRequire))
  GAME_QUEST_CONDITION_NAME_(HaveIngredientCondition)
};

class IsTournamentCondition : public QuestReciveConditionBase {
 public:
  bool isTournamentQuest = false;
  GAME_MODEL(IsTournamentCondition, QuestReciveConditionBase, GAME_FIELD(isTournamentQuest))
  GAME_QUEST_CONDITION_NAME_(IsTournamentCondition)
};

// The area the character must be in.
class MeetAreaCondition : public QuestReciveConditionBase {
 public:
  BM::RuntimeAreaType runtimeAreaType = BM::RuntimeAreaType::Zone;
  GAME_MODEL(MeetAreaCondition, QuestReciveConditionBase, GAME_FIELD(runtimeAreaType))
  GAME_QUEST_CONDITION_NAME_(MeetAreaCondition)
};

// The zone the character must be in.
class MeetZoneCondition : public QuestReciveConditionBase {
 public:
  BM::RuntimeZoneType runtimeZoneType = BM::RuntimeZoneType::None;
  GAME_MODEL(MeetZoneCondition, QuestReciveConditionBase, GAME_FIELD(runtimeZoneType))
  GAME_QUEST_CONDITION_NAME_(MeetZoneCondition)
};

// A range of a progress value.
class ProgressCondition : public QuestReciveConditionBase {
 public:
  int32_t minRequire = 0;
  int32_t maxRequire = 0;
  GAME_MODEL(ProgressCondition, QuestReciveConditionBase, GAME_FIELD(minRequire), GAME_FIELD(maxRequire))
  GAME_QUEST_CONDITION_NAME_(ProgressCondition)
};

// A season day from which the quest unlocks.
class SeasonCondition : public QuestReciveConditionBase {
 public:
  int32_t dayUnlock = 0;
  GAME_MODEL(SeasonCondition, QuestReciveConditionBase, GAME_FIELD(dayUnlock))
  GAME_QUEST_CONDITION_NAME_(SeasonCondition)
};

#undef GAME_QUEST_CONDITION_NAME_

// The full names of the condition classes that a "$type" may name, e.g. "KDR.QuestModule.ClanCondition".
std::span<const std::string_view> QuestReciveConditionTypeNames();
// A new condition of the class that `typeName` names ("Namespace.Class" or "Namespace.Class, Module");
// null for any name outside the list.
std::shared_ptr<QuestReciveConditionBase> CreateQuestReciveCondition(std::string_view typeName);
// The module name written after the class in "$type".
inline constexpr std::string_view kQuestConditionModuleName = "Game";

}  // namespace KDR::QuestModule

namespace platform {

template <class T, class>
struct JsonCodec;

// A condition is written with its "$type" first and read as the class that names: a missing or
// unknown "$type" fails the read (JsonReadError).
template <>
struct JsonCodec<std::shared_ptr<::KDR::QuestModule::QuestReciveConditionBase>, void> {
  static void Write(::nlohmann::ordered_json& j,
                    const std::shared_ptr<::KDR::QuestModule::QuestReciveConditionBase>& v);
  static void Read(const ::nlohmann::ordered_json& j, std::shared_ptr<::KDR::QuestModule::QuestReciveConditionBase>& v);
};

}  // namespace platform
