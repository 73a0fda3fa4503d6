/*
 * Checks quest records, from defaults and level lookup to the polymorphic conditions that decide
 * whether a quest is offered. Conditions are created from class names in the JSON, and a name
 * outside a fixed list is refused. Parsing a single quest then fails outright, whereas parsing a
 * table leaves that row empty and keeps the others. Evaluating a condition is handed to whichever
 * quest manager is installed, which the last test supplies itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/ports/IQuestManager.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/static/DataTableTypeImpl.h"
#include "data/testing/NullQuestManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"

namespace KDR::QuestModule {
// The quest subsystem's snapshot, as far as these tests need one.
class QuestProperties {
 public:
  bool inClan = false;
};
}  // namespace KDR::QuestModule

namespace records_quest_test {

using namespace KDR::DataModels::BaseModels;
using namespace KDR::QuestModule;

TEST(QuestRecord, DefaultsAndKinds) {
  Quest quest;
  EXPECT_EQ(quest.questCategory, QuestCategory::CyclicQuest);
  EXPECT_EQ(quest.equipmentType, EquipmentType::Item);
  EXPECT_EQ(quest.completeQuestCategory, QuestCategory::DailyQuest);
  EXPECT_EQ(quest.nextQuestId, -1);
  EXPECT_EQ(quest.mobId, -1);
  EXPECT_TRUE(quest.canReroll);
  EXPECT_EQ(quest.npcRequire, NpcType::Clan);
  EXPECT_FALSE(quest.IsQuestMeta());
  EXPECT_TRUE(quest.IsGameEventRequirementSatisfied());
  quest.questCategory = QuestCategory::DailyReward;
  EXPECT_TRUE(quest.IsQuestMeta());
  QuestLevelData level;
  EXPECT_EQ(level.mobId, 33);
  EXPECT_EQ(level.rollCost, nullptr);
  EXPECT_TRUE(level.anwser.IsNull());
  EXPECT_FALSE(level.IsTrophyQuest());
  // Both parts are needed: the type must be HaveCurrency and the currency one of the two trophies,
  // which is why Gold turns the answer back to false.
  level.questType = QuestType::HaveCurrency;
  for (CurrencyID c : {CurrencyID::ClanTrophy, CurrencyID::PlayerTrophy}) {
    level.currencyRequire = c;
    EXPECT_TRUE(level.IsTrophyQuest());
  }
  level.currencyRequire = CurrencyID::Gold;
  EXPECT_FALSE(level.IsTrophyQuest());
}

TEST(QuestRecord, DefaultAchievements) {
  std::set<int> defaults;
  // Casting plain integers lets the sweep cover values on both sides of the expected ones. The
  // sets must match exactly, so an additional default fails as much as a missing one.
  for (int t = -2; t <= 60; ++t)
    if (Quest::IsDefaultAchievement(static_cast<QuestType>(t))) defaults.insert(t);
  EXPECT_EQ(defaults, (std::set<int>{24, 25, 26, 27, 28, 37}));
}

// GetLevel accepts an object with a questLevel member, and this is the least that satisfies it. It
// also takes a bare number, as the last check below shows.
struct Progress {
  int32_t questLevel = 0;
};

TEST(QuestRecord, TheLevelAProgressRecordPointsAt) {
  Quest quest;
  quest.levels = {std::make_shared<QuestLevelData>(), std::make_shared<QuestLevelData>()};
  EXPECT_EQ(quest.GetLevel(Progress{0}), nullptr) << "not multi-level";
  // Until this flag is set the levels are ignored, even for a valid index. Afterwards the index is
  // zero-based, so with two levels both 2 and -1 give null.
  quest.isMultiLevel = true;
  EXPECT_EQ(quest.GetLevel(Progress{0}), quest.levels[0]);
  EXPECT_EQ(quest.GetLevel(Progress{1}), quest.levels[1]);
  EXPECT_EQ(quest.GetLevel(Progress{2}), nullptr) << "past the last level";
  EXPECT_EQ(quest.GetLevel(Progress{-1}), nullptr);
  quest.levels = nullptr;
  EXPECT_EQ(quest.GetLevel(0), nullptr);
}

TEST(QuestConditions, EveryListedClassIsCreatedByName) {
  auto names = QuestReciveConditionTypeNames();
  ASSERT_EQ(names.size(), 12u);
  for (std::string_view name : names) {
    auto made = CreateQuestReciveCondition(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->TypeName(), name);
    // The part after the comma is disregarded, so data naming a different module still resolves.
    EXPECT_NE(CreateQuestReciveCondition(std::string(name) + ", AnyModule"), nullptr) << name;
  }
  EXPECT_NE(dynamic_cast<ClanCondition*>(CreateQuestReciveCondition("KDR.QuestModule.ClanCondition").get()), nullptr);
  // The base class is not in the list although its name has the right form, and a name without its
  // namespace is not completed.
  EXPECT_EQ(CreateQuestReciveCondition("KDR.QuestModule.QuestReciveConditionBase"), nullptr);
  EXPECT_EQ(CreateQuestReciveCondition("System.Diagnostics.Process, System"), nullptr);
  EXPECT_EQ(CreateQuestReciveCondition("ClanCondition"), nullptr);
  EXPECT_EQ(CreateQuestReciveCondition(""), nullptr);
}

TEST(QuestConditions, ReadAndWrittenWithTheirClassNames) {
  // Enums arrive as numbers, so category 13 reads as ClanDailyQuest and currency 9 as
  // PlayerTrophy. The final null must keep its place in the list instead of being dropped or
  // failing the read.
  const char* row =
      R"({"id":3,"questCategory":13,"questReciveConditions":[)"
      R"({"$type":"KDR.QuestModule.ClanCondition, Game","haveClan":true},)"
      R"({"$type":"KDR.QuestModule.HaveCurrencyCondition, Another","currency":9,"minValue":5,"maxValue":50},)"
      R"({"$type":"KDR.QuestModule.HaveEquipmentCondition, Game","minimunStatsRequire":{"statType":1,"value":4}},)"
      R"(null]})";
  auto quest = platform::FromJsonText<Quest>(row);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->questCategory, QuestCategory::ClanDailyQuest);
  ASSERT_EQ(quest->questReciveConditions.size(), 4u);
  auto* clan = dynamic_cast<ClanCondition*>(quest->questReciveConditions[0].get());
  ASSERT_NE(clan, nullptr);
  EXPECT_TRUE(clan->haveClan);
  auto* currency = dynamic_cast<HaveCurrencyCondition*>(quest->questReciveConditions[1].get());
  ASSERT_NE(currency, nullptr);
  EXPECT_EQ(currency->currency, CurrencyID::PlayerTrophy);
  EXPECT_EQ(currency->maxValue, 50);
  auto* equipment = dynamic_cast<HaveEquipmentCondition*>(quest->questReciveConditions[2].get());
  ASSERT_NE(equipment, nullptr);
  ASSERT_NE(equipment->minimunStatsRequire, nullptr);
  EXPECT_EQ(equipment->minimunStatsRequire->value, 4);
  EXPECT_EQ(quest->questReciveConditions[3], nullptr);

  // Written back, each names its class first and reads back the same.
  std::string json = quest->ToJson();
  EXPECT_NE(json.find(R"({"$type":"KDR.QuestModule.ClanCondition, Game","haveClan":true})"), std::string::npos) << json;
  auto back = platform::FromJsonText<Quest>(json);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ToJson(), json);
}

TEST(QuestConditions, AClassOutsideTheListFailsTheRead) {
  // The rows hold an unknown class, no $type, a $type that is not a string, and a bare string
  // where an object belongs. Each one fails the whole quest, not just the condition.
  for (const char* row : {
           R"({"questReciveConditions":[{"$type":"System.IO.FileInfo, System","haveClan":true}]})",
           R"({"questReciveConditions":[{"haveClan":true}]})",
           R"({"questReciveConditions":[{"$type":7}]})",
           R"({"questReciveConditions":["KDR.QuestModule.ClanCondition"]})",
       }) {
    EXPECT_EQ(platform::FromJsonText<Quest>(row), nullptr) << row;
  }
  EXPECT_NE(platform::FromJsonText<Quest>(R"({"questReciveConditions":null})"), nullptr);
}

TEST(QuestConditions, AQuestNamingAClassOutsideTheListIsLeftOutOfItsTable) {
  // Has to exist before the parse, since the messages checked at the end are logged while the rows
  // are read.
  platform::LogCapture log;
  const char* table =
      R"([{"id":0,"questReciveConditions":[{"$type":"KDR.QuestModule.ClanCondition, Game"}]},)"
      R"({"id":1,"questReciveConditions":[{"$type":"System.Diagnostics.Process, System","haveClan":true}]},)"
      R"({"id":2,"questReciveConditions":[{"haveClan":true}]},)"
      R"({"id":3}])";
  auto parsed = DataTableTypeOf<Quest>().Parse(table);
  ASSERT_NE(parsed, nullptr) << "one refused quest does not fail the table";
  const auto& rows = *static_cast<DataTable<Quest>*>(parsed.get());
  // Refused rows stay as null slots. Removing them would move quest 3 from index 3 to index 1, so
  // code that walks a table must expect null.
  ASSERT_EQ(rows.size(), 4u) << "the later quests keep their positions";
  ASSERT_NE(rows[0], nullptr);
  EXPECT_EQ(rows[1], nullptr);
  EXPECT_EQ(rows[2], nullptr);
  ASSERT_NE(rows[3], nullptr);
  EXPECT_EQ(rows[3]->id, 3);
  EXPECT_TRUE(log.Contains("Quest[1] left out: unknown quest condition class 'System.Diagnostics.Process, System'"));
  EXPECT_TRUE(log.Contains("Quest[2] left out"));
}

// Serves as the installed quest manager for as long as it lives, through its binding member. Clan
// conditions are compared with the snapshot, DefaultCondition passes and any other condition is
// refused.
class ClanChecker : public KDR::DataModels::BaseModels::NullQuestManager {
 public:
  void Prepare(const KDR::DataModels::BaseModels::CharacterData&) override {}
  KDR::DataModels::BaseModels::QuestCheckResult CheckQuest(const KDR::DataModels::BaseModels::QuestData&) override {
    return {};
  }
  const QuestProperties* Properties() const override { return nullptr; }
  bool Check(const QuestReciveConditionBase& condition, const QuestProperties& properties) const override {
    if (const auto* clan = dynamic_cast<const ClanCondition*>(&condition)) return clan->haveClan == properties.inClan;
    return dynamic_cast<const DefaultCondition*>(&condition) != nullptr;
  }

 private:
  platform::ServiceBinding<KDR::DataModels::BaseModels::IQuestManager> binding_{this};
};

TEST(QuestConditions, ChecksGoThroughTheInstalledChecker) {
  QuestProperties properties;
  properties.inClan = true;
  ClanCondition clan;
  clan.haveClan = true;
  DefaultCondition none;
  EXPECT_FALSE(clan.Check(properties)) << "without a checker a quest is withheld";
  {
    // The scope limits the installation: leaving it destroys the checker and its binding, after
    // which even DefaultCondition is refused.
    ClanChecker checker;
    EXPECT_TRUE(clan.Check(properties));
    EXPECT_TRUE(none.Check(properties));
    // The snapshot is read again on the next call, so the change takes effect without reinstalling
    // the checker.
    properties.inClan = false;
    EXPECT_FALSE(clan.Check(properties));
  }
  EXPECT_FALSE(none.Check(properties));
}

}  // namespace records_quest_test
