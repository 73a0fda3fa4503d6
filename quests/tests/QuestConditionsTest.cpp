// The receive conditions of a quest against a snapshot, through the quest manager as the records
// ask them, and the clan daily quests a character is offered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/records/CharacterData.h"
#include "quests/rules/QuestReciveConditionRules.h"
#include "quests/tests/QuestTestSupport.h"

namespace quest_conditions_test {

using namespace quest_test;
using namespace KDR::QuestModule;
using BM::EquipmentType;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class QuestConditions : public QuestRulesTest {};

// Builds a condition in one expression so that it can sit inside a table row. T has to be named by
// the caller, as it cannot be deduced from a lambda.
template <class T>
std::shared_ptr<T> Make(std::function<void(T&)> set = {}) {
  auto c = std::make_shared<T>();
  // The default argument is an empty std::function, and calling one throws, so a condition left at
  // its defaults skips this step.
  if (set) set(*c);
  return c;
}

// Each row pairs a condition with a snapshot and the expected answer. Rows with a default
// condition matter too: a clan condition that asks for no clan refuses a player who has one, and a
// default quest allowance permits none.
TEST_F(QuestConditions, EachKindDecidesOnTheSnapshot) {
  struct Case {
    const char* what;
    std::shared_ptr<QuestReciveConditionBase> condition;
    std::function<void(QuestProperties&)> set;
    bool holds;
  };
  // The id and a Speed of 5 stay fixed, so rows differ only in rarity, level, maker and the list
  // the boot is put in.
  auto boot = [](BM::RareType rare, int32_t level, const char* maker) {
    auto e = Item(3, EquipmentType::Boot, maker);
    e->rareType = rare;
    e->level = level;
    e->stats = {Stat(BM::StatType::Speed, 5)};
    return e;
  };
  // Bounds are inclusive: progress 29 holds for 5 to 29, while 4 does not. A maximum left unset is
  // no cap, so 5000 gold passes a minimum of 100, but 201 fails once the cap is 200.
  const Case cases[] = {
      {"no requirement", Make<DefaultCondition>(), {}, true},
      {"a clan asked, none held", Make<ClanCondition>([](auto& c) { c.haveClan = true; }), {}, false},
      {"a clan asked and held", Make<ClanCondition>([](auto& c) { c.haveClan = true; }),
       [](auto& p) { p.clanId = "Wolves_1"; }, true},
      {"no clan asked, one held", Make<ClanCondition>(), [](auto& p) { p.clanId = "Wolves_1"; }, false},
      {"progress inside the range", Make<ProgressCondition>([](auto& c) { c.minRequire = 5, c.maxRequire = 29; }),
       [](auto& p) { p.questProgress = 29; }, true},
      {"progress below it", Make<ProgressCondition>([](auto& c) { c.minRequire = 5, c.maxRequire = 29; }),
       [](auto& p) { p.questProgress = 4; }, false},
      {"gold in range, no cap",
       Make<HaveCurrencyCondition>([](auto& c) { c.currency = BM::CurrencyID::Gold, c.minValue = 100; }),
       [](auto& p) { p.gold = 5000; }, true},
      {"gold above the cap", Make<HaveCurrencyCondition>([](auto& c) {
         c.currency = BM::CurrencyID::Gold, c.minValue = 100, c.maxValue = 200;
       }),
       [](auto& p) { p.gold = 201; }, false},
      {"the area", Make<MeetAreaCondition>([](auto& c) { c.runtimeAreaType = BM::RuntimeAreaType::Arena; }),
       [](auto& p) { p.runtimAreaType = BM::RuntimeAreaType::Arena; }, true},
      {"another zone", Make<MeetZoneCondition>([](auto& c) { c.runtimeZoneType = BM::RuntimeZoneType::White; }),
       [](auto& p) { p.runtimeZoneType = BM::RuntimeZoneType::Grass; }, false},
      {"not a tournament server", Make<IsTournamentCondition>(), {}, true},
      {"a tournament quest elsewhere",
       Make<IsTournamentCondition>([](auto& c) { c.isTournamentQuest = true; }),
       {},
       false},
      {"no quest may be held", Make<CanDoQuestCondition>(), {}, false},
      {"one may be held", Make<CanDoQuestCondition>([](auto& c) { c.numQuestCanDo = 1; }), {}, true},
      {"crafted rare boots, one to two", Make<HaveEquipmentCondition>([](auto& c) {
         c.minNumber = 1, c.maxNumber = 2, c.rareRequire = BM::RareType::Rare;
         c.equipmentTypeRequire = EquipmentType::Boot, c.isCrafted = true;
         // Equal to the Speed the boots carry, so meeting the minimum exactly is enough.
         c.minimunStatsRequire = Stat(BM::StatType::Speed, 5);
       }),
       [&](auto& p) {
         p.inventory = {boot(BM::RareType::Epic, 0, "smith"), boot(BM::RareType::Common, 0, "x")};
       },
       true},
      {"those boots not crafted", Make<HaveEquipmentCondition>([](auto& c) {
         // The worn boot has the right kind and number; its empty maker is what makes the row
         // fail.
         c.minNumber = 1, c.equipmentTypeRequire = EquipmentType::Boot, c.isCrafted = true;
       }),
       [&](auto& p) { p.equipments = {boot(BM::RareType::Epic, 0, "")}; }, false},
      {"an ingredient with the stat",
       Make<HaveIngredientCondition>([](auto& c) { c.minNumber = 1, c.statTypeRequire = BM::StatType::Speed; }),
       [&](auto& p) { p.ingredients = {boot(BM::RareType::Common, 0, "")}; }, true},
      {"no event named", Make<DailyCondition>(), {}, true},
      {"an event that is not running",
       Make<DailyCondition>([](auto& c) { c.gameEventId = BM::GameEventId::TRex; }),
       {},
       false},
  };
  for (const Case& c : cases) {
    // New for every row, so nothing set by one case reaches the next.
    QuestProperties properties;
    if (c.set) c.set(properties);
    EXPECT_EQ(CheckReciveCondition(*c.condition, properties), c.holds) << c.what;
    // The rule function and the condition's own method must agree on the same snapshot; checking
    // both catches a kind that is wired up on one route only.
    EXPECT_EQ(c.condition->Check(properties), c.holds) << c.what << " (through the quest manager)";
  }
}

TEST_F(QuestConditions, ASeasonDayUnlocks) {
  // The hub's clock is the device's.
  QuestProperties properties;
  // The half day keeps the test away from a day boundary: the moments that pass before the checks
  // cannot turn day 3 into day 4.
  hub->seasonStartDate = platform::DateTime::Now() - platform::TimeSpan::FromDays(3.5);
  EXPECT_TRUE(Make<SeasonCondition>([](auto& c) { c.dayUnlock = 3; })->Check(properties));
  EXPECT_FALSE(Make<SeasonCondition>([](auto& c) { c.dayUnlock = 4; })->Check(properties));
  // Without a start date the season counts as being on day 0, so the default condition holds and a
  // dayUnlock of 1 does not.
  hub->seasonStartDate.reset();
  EXPECT_TRUE(Make<SeasonCondition>()->Check(properties)) << "an unknown start is the first day";
  EXPECT_FALSE(Make<SeasonCondition>([](auto& c) { c.dayUnlock = 1; })->Check(properties));
}

TEST_F(QuestConditions, OneFailingConditionWithholdsAClanDailyQuest) {
  auto open = MakeQuest(0, QuestType::KillMobNumber, BM::QuestCategory::ClanDailyQuest);
  auto clanOnly = MakeQuest(1, QuestType::KillMobNumber, BM::QuestCategory::ClanDailyQuest);
  // The first condition holds and the second fails without a clan, so the quest is offered only if
  // all of them must hold.
  clanOnly->questReciveConditions = {Make<DefaultCondition>(), Make<ClanCondition>([](auto& c) { c.haveClan = true; })};
  auto record = std::make_shared<BM::CharacterData>();
  record->id = "ann";
  hub->AddCharacter(record);
  // Asks the record again on each call, so the second comparison sees the clan id set in between.
  // Comparing vectors checks the order of the quests as well.
  auto ids = [&] {
    std::vector<int32_t> out;
    for (const auto& q : record->GetClanDailyQuestsAvailable()) out.push_back(q->id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int32_t>{0})) << "an empty list never withholds; the clan condition does";
  record->clanId = "Wolves_1";
  EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1}));
}

}  // namespace quest_conditions_test
