// The quest progress check: each rule of the kinds over a snapshot, the worked cases of the rules,
// the text answer's normalisation, the item rules and counts, and the login gift check.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Debug.h"
#include "quests/tests/QuestTestSupport.h"

namespace quest_check_test {

using namespace quest_test;
using BM::CurrencyID;
using BM::EquipmentType;
using BM::ErrorCode;
using BM::QuestCategory;
using BM::StatType;

// The outcome a check should give. Cases fill it by braces in field order, so swapping current and
// require would compile and turn every expectation round.
struct Expected {
  ErrorCode code;
  int32_t current;
  int32_t require;
};

// Uses three soft expectations, so one wrong check reports its code, progress and requirement
// together, each with the case's label and the full result as text.
void ExpectResult(const BM::QuestCheckResult& r, Expected e, const std::string& what) {
  EXPECT_EQ(r.errorCode, e.code) << what << ": " << ToString(r);
  EXPECT_EQ(r.current, e.current) << what << ": " << ToString(r);
  EXPECT_EQ(r.require, e.require) << what << ": " << ToString(r);
}

// Fixture for the tests that only need one quest of one kind. Tests that set more on the level (an
// item kind, a currency) call the manager themselves, because Check builds the quest and its level
// anew on each call and would lose those settings.
class QuestCheck : public QuestRulesTest {
 protected:
  // One quest of that kind at id 1 (checked through its single level), the record given, checked
  // with the item, answer and place given.
  BM::QuestCheckResult Check(QuestType type, BM::QuestData q, const BM::Equipment* item = nullptr,
                             std::string_view answer = {}, std::optional<BM::RuntimeAreaType> area = std::nullopt) {
    // The quest is not handed to CheckQuest below; the manager finds it by id 1. A repeated call
    // replaces the kind under that id, which lets one test go through several kinds.
    auto quest = MakeQuest(1, type, QuestCategory::DailyQuest);
    SingleLevel(*quest, type);
    // The record is a by-value copy, so forcing its id here leaves the caller's record as it was.
    // It also means an unknown quest id cannot be tested through this helper.
    q.questId = 1;
    return manager->CheckQuest(q, item, answer, area);
  }
  // Captures from the fixture's construction on, and googletest builds a new fixture for each
  // test, so the message counts start at zero in each.
  platform::LogCapture log;
};

// Runs one table through the kinds that compare a snapshot counter with the record. Progress takes
// the quest id, the required value and an optional starting value; the start is taken off both
// sides, so 25 kills from 10 towards 30 read as 25 - 10 = 15 of 30 - 10 = 20.
TEST_F(QuestCheck, CountRulesReadTheirCounters) {
  struct Case {
    const char* what;
    QuestType type;
    // Writes the counter under test into the snapshot. It runs after the reset, so it has to set
    // everything its case relies on.
    std::function<void(KDR::QuestModule::QuestProperties&)> set;
    BM::QuestData record;
    Expected expected;
  };
  const Case cases[] = {
      // initial 10, require 30, 25 kills: 15 of the 20 asked.
      {"kill mob from its start",
       QuestType::KillMobNumber,
       [](auto& p) { p.killMobNumber = 25; },
       Progress(1, 30, 10),
       {ErrorCode::InsufficientStat, 15, 20}},
      {"kill mob done",
       QuestType::KillMobNumber,
       [](auto& p) { p.killMobNumber = 30; },
       Progress(1, 30, 10),
       {ErrorCode::Success, 20, 20}},
      {"bosses",
       QuestType::KillBossNumber,
       [](auto& p) { p.killBossNumber = 3; },
       Progress(1, 3),
       {ErrorCode::Success, 3, 3}},
      {"chests",
       QuestType::OpenChestNumber,
       [](auto& p) { p.chestNumber = 1; },
       Progress(1, 2),
       {ErrorCode::InsufficientStat, 1, 2}},
      {"the premium shop counts for both of its kinds",
       QuestType::UsedQMInShop,
       [](auto& p) { p.seasonQMShop = 50; },
       Progress(1, 40),
       {ErrorCode::Success, 50, 40}},
      {"arena fights below: UnknownError, not InsufficientStat",
       QuestType::PVPCount,
       [](auto& p) { p.arenaCount = 1; },
       Progress(1, 2),
       {ErrorCode::UnknownError, 1, 2}},
      {"clan wars below",
       QuestType::ClanWarCount,
       [](auto& p) { p.clanArenaCount = 0; },
       Progress(1, 1),
       {ErrorCode::UnknownError, 0, 1}},
      {"all arenas",
       QuestType::TotalArenaCount,
       [](auto& p) {
         // The two counters differ and neither reaches 5 alone, so only their sum, 2 + 3, can give
         // the expected 5 of 5.
         p.arenaCount = 2;
         p.clanArenaCount = 3;
       },
       Progress(1, 5),
       {ErrorCode::Success, 5, 5}},
      {"mining today",
       QuestType::Minning,
       [](auto& p) { p.todayHitMap = 9; },
       Progress(1, 10),
       {ErrorCode::InsufficientStat, 9, 10}},
      {"purchases",
       QuestType::BuyIAP,
       [](auto& p) { p.seasonIapValue = 1; },
       Progress(1, 1),
       {ErrorCode::Success, 1, 1}},
      {"merges",
       QuestType::MergeIngredient,
       [](auto& p) { p.mergeNumber = 4; },
       Progress(1, 4),
       {ErrorCode::Success, 4, 4}},
  };
  for (const Case& c : cases) {
    // The reset must come before the case's own values: after them it would wipe them, and without
    // it a counter from an earlier case could feed a later one.
    snapshot().ResetParams();
    c.set(snapshot());
    ExpectResult(Check(c.type, c.record), c.expected, c.what);
  }
}

// Covers kinds whose progress comes from the record's completed steps or from the place passed in,
// with nothing set on the snapshot.
TEST_F(QuestCheck, StepAndPlaceRules) {
  BM::QuestData steps = Progress(1, 3);
  // For these kinds the completed steps are the current value and the record's 3 is the
  // requirement, so 2 gives 2 of 3 and 3 passes.
  steps.completedStep = 2;
  ExpectResult(Check(QuestType::KillMobSpecific, steps), {ErrorCode::InsufficientStat, 2, 3}, "kill-specific steps");
  steps.completedStep = 3;
  ExpectResult(Check(QuestType::EndSeasonTopClan, steps), {ErrorCode::Success, 3, 3}, "ranking step");
  BM::QuestData meet = Progress(1, 1);
  ExpectResult(Check(QuestType::MeetNPC, meet), {ErrorCode::InsufficientStat, 0, 1}, "NPC not met");
  meet.completedStep = 1;
  ExpectResult(Check(QuestType::MeetNPC, meet), {ErrorCode::Success, 1, 1}, "NPC met");
  // The required area is Zone (0), and still no area given is no area met.
  ExpectResult(Check(QuestType::MeetRuntimeArea, Progress(1, 1)), {ErrorCode::InsufficientStat, 0, 1}, "no area");
  // The record has no completed step here; the matching area alone lifts the result from 0 to 1.
  ExpectResult(Check(QuestType::MeetRuntimeArea, Progress(1, 1), nullptr, {}, BM::RuntimeAreaType::Zone),
               {ErrorCode::Success, 1, 1}, "in the area");
  // The other way to pass: no area is given, but a step already completed is enough, so a player
  // who has left the area keeps the arrival.
  BM::QuestData arrived = Progress(1, 1);
  arrived.completedStep = 1;
  ExpectResult(Check(QuestType::MeetRuntimeArea, arrived), {ErrorCode::Success, 1, 1}, "arrival counted");
  // The record asks for 0, yet the result reads 1 of 1: login and stay-on-tile succeed with fixed
  // numbers that are not read from the record.
  ExpectResult(Check(QuestType::Login, Progress(1, 0)), {ErrorCode::Success, 1, 1}, "login");
  ExpectResult(Check(QuestType::StayOnTile, Progress(1, 0)), {ErrorCode::Success, 1, 1}, "stay on tile");
}

TEST_F(QuestCheck, TheClanGate) {
  ExpectResult(Check(QuestType::JoinClan, Progress(1, 1)), {ErrorCode::ClanNotJoin, 0, 1}, "without a clan");
  // Pins the number behind the name. Inserting or reordering enumerators before this one would
  // shift it and fail here, even though the check above still matched by name.
  EXPECT_EQ(static_cast<int>(ErrorCode::ClanNotJoin), 26);
  // Only the clan id changes between the two checks, so holding one is what turns ClanNotJoin into
  // success.
  snapshot().clanId = "Wolves_1";
  ExpectResult(Check(QuestType::JoinClan, Progress(1, 1)), {ErrorCode::Success, 1, 1}, "in a clan");
}

TEST_F(QuestCheck, KindsWithoutARuleAndQuestsOutsideTheTable) {
  // The requirement is 0 on purpose: a plain "current at least required" comparison would pass
  // with 0 of 0, so UnknownError shows that these kinds never fall through to one.
  for (int type : {4, 5, 11, 12, 13, 14, 19, 37, 40, 41, 42, -1, 47, 1000})
    ExpectResult(Check(static_cast<QuestType>(type), Progress(1, 0)), {ErrorCode::UnknownError, 0, 0},
                 "kind " + std::to_string(type));
  // No quest is made in this test under 999. The result carries 0 as its requirement, not the
  // record's 1, because the lookup fails before progress is worked out.
  BM::QuestData unknown = Progress(999, 1);
  ExpectResult(manager->CheckQuest(unknown), {ErrorCode::QuestConfigNull, 0, 0}, "no such quest");
  unknown.questId = -1;
  ExpectResult(manager->CheckQuest(unknown), {ErrorCode::QuestConfigNull, 0, 0}, "a record of no quest");
}

TEST_F(QuestCheck, AQuestWithoutLevelsIsItsOwnStepEveryTimeWithAWarning) {
  // Made directly, without SingleLevel, since Check would add the very level this test has to do
  // without.
  auto quest = MakeQuest(2, QuestType::KillBossNumber, QuestCategory::DailyQuest);
  snapshot().killBossNumber = 4;
  ExpectResult(manager->CheckQuest(Progress(2, 4)), {ErrorCode::Success, 4, 4}, "single-step quest");
  // The result is ignored; this second call is only there for the log. The count of 2 below shows
  // that the warning is repeated on each check and not held back after the first.
  manager->CheckQuest(Progress(2, 4));
  EXPECT_EQ(log.Count("Quest need convert to level 2"), 2u);
  // A multi-level quest whose record points past its levels is checked as the quest itself.
  quest->isMultiLevel = true;
  // The added level is left at its defaults, so the 4 of 4 below can only come from the quest's
  // own boss-kill kind.
  quest->levels = {std::make_shared<BM::QuestLevelData>()};
  BM::QuestData past = Progress(2, 4);
  // Far outside a list of one level; the check must fall back to the quest and not index the list
  // with it.
  past.questLevel = 5;
  ExpectResult(manager->CheckQuest(past), {ErrorCode::Success, 4, 4}, "past the levels");
}

TEST_F(QuestCheck, PlayerStatsPassWithinOnePerCent) {
  // Writes through the pointer GetStat returns, so the snapshot's stat data must already hold a
  // Damage entry.
  snapshot().statData->GetStat(StatType::Damage)->value = 100;
  BM::QuestData q = Progress(1, 1);
  // Half a point over a stat of 100 is about 0.5 per cent short and passes; the 101.5 tried next
  // is about 1.5 per cent short and fails.
  q.requireStatValues = {Stat(StatType::Damage, 100.5f)};
  ExpectResult(Check(QuestType::PlayerStat, q), {ErrorCode::Success, 1, 1}, "100.5 against 100");
  q.requireStatValues = {Stat(StatType::Damage, 101.5f)};
  ExpectResult(Check(QuestType::PlayerStat, q), {ErrorCode::InsufficientStat, 0, 1}, "101.5 against 100");
  // With no stat listed there is nothing to fall short of, so an empty list is a success and not
  // an error.
  q.requireStatValues = BM::StatValueList{};
  ExpectResult(Check(QuestType::PlayerStat, q), {ErrorCode::Success, 1, 1}, "no requirement");
}

TEST_F(QuestCheck, TextAnswersCompareCleanedOnBothSides) {
  BM::QuestData q = Progress(1, 1);
  // Kept in mixed case although the first answer arrives in lower case: cleaning only the player's
  // side would make that correct answer fail.
  q.requireText = "Hello World";
  ExpectResult(Check(QuestType::Text, q, nullptr, "hello world"), {ErrorCode::Success, 1, 1},
               "the window's lower case");
  ExpectResult(Check(QuestType::Text, q, nullptr, "HELLO   World"), {ErrorCode::Success, 1, 1},
               "another case and blanks");
  ExpectResult(Check(QuestType::Text, q, nullptr, "hello there"), {ErrorCode::AnswerMismatch, 0, 1}, "wrong answer");
  // An empty answer gets the same code as a wrong one, so callers cannot tell the two apart by the
  // result.
  ExpectResult(Check(QuestType::Text, q, nullptr, ""), {ErrorCode::AnswerMismatch, 0, 1}, "no answer");
}

// Walks the hand-in rules by removing one obstacle at a time: an item must be given, be of the
// level's kind, be crafted and then be strong enough. Each failure has its own code and reads 0 of
// 1.
TEST_F(QuestCheck, AnItemHandedIn) {
  auto quest = MakeQuest(1, QuestType::CraftItem, QuestCategory::CyclicQuest);
  auto level = SingleLevel(*quest, QuestType::CraftItem);
  level->equipmentType = EquipmentType::Weapons;
  BM::QuestData q = Progress(1, 1);
  q.requireStatValues = {Stat(StatType::Damage, 10)};
  auto sword = Item(5, EquipmentType::Weapons);
  sword->stats = {Stat(StatType::Damage, 10)};
  ExpectResult(manager->CheckQuest(q, nullptr, {}), {ErrorCode::UnknownError, 0, 1}, "no item");
  // This boot has a maker but no stats, and still the kind is what gets reported. The temporary
  // item lives until the end of the full expression, so the raw pointer stays valid during the
  // check.
  ExpectResult(manager->CheckQuest(q, Item(5, EquipmentType::Boot, "smith").get(), {}),
               {ErrorCode::ItemTypeMismatch, 0, 1}, "another kind");
  // The sword already has the right kind and the exact stat of 10, which leaves the missing maker
  // as the only reason to refuse it.
  ExpectResult(manager->CheckQuest(q, sword.get(), {}), {ErrorCode::ItemNotCrafted, 0, 1}, "not crafted");
  sword->madeBy = "smith";
  ExpectResult(manager->CheckQuest(q, sword.get(), {}), {ErrorCode::Success, 1, 1}, "crafted, strong enough");
  // Grown to level 1 the stat is 11, so 11.1 passes within the tolerance; 11.2 does not.
  sword->level = 1;
  q.requireStatValues = {Stat(StatType::Damage, 11.1f)};
  ExpectResult(manager->CheckQuest(q, sword.get(), {}), {ErrorCode::Success, 1, 1}, "level-scaled stat");
  // The shortfall is 0.2 on 11, about 1.8 per cent, against 0.1 or about 0.9 per cent for the
  // value that passed.
  q.requireStatValues = {Stat(StatType::Damage, 11.2f)};
  ExpectResult(manager->CheckQuest(q, sword.get(), {}), {ErrorCode::InsufficientStat, 0, 1}, "too weak");
}

// The bag's containers ask whether an item counts towards a quest: the same check, the snapshot
// taken from the local player first (here there is none, so what was prepared before is gone).
TEST_F(QuestCheck, AnItemAskedThroughThePortIsCheckedOverTheLocalPlayersSnapshot) {
  auto quest = MakeQuest(1, QuestType::CraftItem, QuestCategory::CyclicQuest);
  SingleLevel(*quest, QuestType::CraftItem)->equipmentType = EquipmentType::Weapons;
  BM::QuestData q = Progress(1, 1);
  auto sword = Item(5, EquipmentType::Weapons, "smith");
  BM::IQuestManager* port = platform::Service<BM::IQuestManager>::Get();
  // An assertion that ends the test, as the calls below go through this pointer.
  ASSERT_EQ(port, manager);
  // A marker unrelated to the item rule: it is 0 again after the call only if the port rebuilt the
  // snapshot.
  snapshot().killMobNumber = 25;
  ExpectResult(port->CheckItemQuest(q, *sword), {ErrorCode::Success, 1, 1}, "a crafted weapon");
  EXPECT_EQ(manager->questProperties().killMobNumber, 0) << "mapped again from the (absent) local player";
  ExpectResult(port->CheckItemQuest(q, *Item(5, EquipmentType::Boot, "smith")), {ErrorCode::ItemTypeMismatch, 0, 1},
               "another kind");
}

// Runs several item-counting kinds over one prepared snapshot, changing the level between checks.
// A check that altered the lists would spoil the ones after it.
TEST_F(QuestCheck, ItemCountsKeepTheSnapshotsOwnLists) {
  auto quest = MakeQuest(1, QuestType::HaveEquipmentOrInventory, QuestCategory::DailyQuest);
  auto level = SingleLevel(*quest, QuestType::HaveEquipmentOrInventory);
  level->equipmentType = EquipmentType::Boot;
  level->rareRequire = BM::RareType::Rare;
  auto rare = [](std::shared_ptr<BM::Equipment> e) {
    e->rareType = BM::RareType::Rare;
    return e;
  };
  snapshot().equipments = {rare(Item(3, EquipmentType::Boot)), rare(Item(0, EquipmentType::Hair))};
  // Three boots in the bag, of which one counts: item 4. Item 6 is not rare enough and item 31 is
  // left out despite its rarity. With worn boot 3 the total is 2.
  snapshot().inventory = {rare(Item(4, EquipmentType::Boot)), Item(6, EquipmentType::Boot),
                          rare(Item(31, EquipmentType::Boot))};
  BM::QuestData q = Progress(1, 2);
  ExpectResult(manager->CheckQuest(q), {ErrorCode::Success, 2, 2}, "worn and bag, rare enough, item 31 left out");
  // The level is shared with the quest the manager holds, so changing its kind here takes effect
  // on the next check without making the quest again.
  level->questType = QuestType::HaveEquipment;
  ExpectResult(manager->CheckQuest(q), {ErrorCode::InsufficientStat, 1, 2}, "worn only, on the same snapshot");
  // Counting worn and bag items together must not append the bag to the worn list; had it done so,
  // the size would be 2 + 3 = 5.
  EXPECT_EQ(snapshot().equipments.size(), 2u);
  level->questType = QuestType::HaveInventory;
  ExpectResult(manager->CheckQuest(q), {ErrorCode::InsufficientStat, 1, 2}, "bag only");
  // Ingredients of any kind count; the default looks never do.
  snapshot().ingredients = {rare(Item(7, EquipmentType::Ingredient)), rare(Item(10, EquipmentType::FaceHair))};
  level->questType = QuestType::HaveIngredient;
  ExpectResult(manager->CheckQuest(q), {ErrorCode::InsufficientStat, 1, 2}, "ingredients");
  level->questType = QuestType::UpgradeItem;
  // The Rare floor set at the top would still apply to this kind, so it is lowered before the last
  // check.
  level->rareRequire = BM::RareType::Common;
  ExpectResult(manager->CheckQuest(Progress(1, 4)), {ErrorCode::InsufficientStat, 3, 4}, "upgrades, hair left out");
}

TEST_F(QuestCheck, CraftedPotionsByQuestOrKind) {
  // Quest 324 counts potions whatever its kind.
  MakeQuest(QuestManager::kCraftedPotionQuestId, QuestType::KillMobNumber, QuestCategory::Beginner);
  snapshot().inventory = {Item(900, EquipmentType::Item), Item(901, EquipmentType::Item)};
  // The current value is a done flag here, not the number of potions: two against 2 reads 1 of 2,
  // and two against 3 reads 0 of 3.
  ExpectResult(manager->CheckQuest(Progress(324, 2)), {ErrorCode::Success, 1, 2}, "two elixirs against 2");
  ExpectResult(manager->CheckQuest(Progress(324, 3)), {ErrorCode::InsufficientStat, 0, 3}, "two against 3");
  snapshot().inventory.push_back(Item(32, EquipmentType::Item));
  ExpectResult(Check(QuestType::CraftedPotion, Progress(1, 3)), {ErrorCode::InsufficientStat, 0, 3},
               "a potion nobody made");
  // The same item now has a maker and becomes the third potion. The two elixirs counted without
  // one.
  snapshot().inventory.back()->madeBy = "alchemist";
  ExpectResult(Check(QuestType::CraftedPotion, Progress(1, 3)), {ErrorCode::Success, 1, 3}, "a crafted potion");
}

TEST_F(QuestCheck, CurrenciesByTheLevelsCurrency) {
  auto quest = MakeQuest(1, QuestType::HaveCurrency, QuestCategory::DailyQuestPoint);
  // Kept so that the loop can switch the required currency on the one level instead of making a
  // quest for each case.
  auto level = SingleLevel(*quest, QuestType::HaveCurrency);
  struct Case {
    CurrencyID currency;
    std::function<void(KDR::QuestModule::QuestProperties&)> set;
    BM::QuestData record;
    Expected expected;
  };
  // Most rows compare the balance directly, such as 500 gold against 500. Craft score takes the
  // start off both sides, 12 - 10 = 2 of 15 - 10 = 5.
  const Case cases[] = {
      // Points count in steps of 20: 39 of 40 is one step of two.
      {CurrencyID::DailyQuestPoint,
       [](auto& p) { p.dailyQuestPoint = 39; },
       Progress(1, 40),
       {ErrorCode::InsufficientStat, 1, 2}},
      {CurrencyID::Gold, [](auto& p) { p.gold = 500; }, Progress(1, 500), {ErrorCode::Success, 500, 500}},
      {CurrencyID::CraftScore,
       [](auto& p) { p.craftNumber = 12; },
       Progress(1, 15, 10),
       {ErrorCode::InsufficientStat, 2, 5}},
      {CurrencyID::ClanDailyQuestPoint,
       [](auto& p) { p.clanDailyQuestPoint = 90; },
       Progress(1, 90),
       {ErrorCode::Success, 90, 90}},
      {CurrencyID::CyclicQuestPoint,
       [](auto& p) { p.cyclicQuestPoint = 2; },
       Progress(1, 3),
       {ErrorCode::InsufficientStat, 2, 3}},
      {CurrencyID::QMCoin, [](auto&) {}, Progress(1, 1), {ErrorCode::InsufficientStat, 0, 1}},
  };
  for (const Case& c : cases) {
    snapshot().ResetParams();
    c.set(snapshot());
    level->currencyRequire = c.currency;
    ExpectResult(manager->CheckQuest(c.record), c.expected, KDR::EnumName(c.currency));
  }
  // A currency without a branch does not stop the check: it reads as 0, so the last case fails as
  // 0 of 1, and this message is the only sign of the cause.
  EXPECT_TRUE(log.Contains("[QuestManager][CheckCurrency][currentValue] enum not implement QMCoin"));
}

// CheckLogin works on a level and the snapshot alone, with no quest or record, so one level object
// is altered from step to step.
TEST_F(QuestCheck, LoginGifts) {
  BM::QuestLevelData level;
  level.questType = QuestType::ContinuosLogin;
  level.maxNumber = 3;
  level.isVipRequire = true;
  snapshot().numberLoginOnSeason = 5;
  // Five logins would satisfy the 3 required, so the VIP rule is decided first and replaces the
  // numbers with 0 of 1.
  ExpectResult(manager->CheckLogin(level), {ErrorCode::VipRequire, 0, 1}, "VIP line without VIP");
  snapshot().isVip = true;
  // The current value is not capped at the requirement: 5 of 3 is a valid success that a progress
  // display has to cope with.
  ExpectResult(manager->CheckLogin(level), {ErrorCode::Success, 5, 3}, "VIP line");
  level.isVipRequire = false;
  snapshot().numberLoginOnSeason = 2;
  ExpectResult(manager->CheckLogin(level), {ErrorCode::UnknownError, 2, 3}, "too few logins");
  level.questType = QuestType::UsedQMInShop;
  snapshot().seasonQMShop = 3;
  ExpectResult(manager->CheckLogin(level), {ErrorCode::Success, 3, 3}, "premium used");
  level.questType = QuestType::Login;
  // Login passes as a quest kind in CheckQuest, but CheckLogin has no rule for it and returns 0 of
  // 0.
  ExpectResult(manager->CheckLogin(level), {ErrorCode::UnknownError, 0, 0}, "another kind");
}

TEST_F(QuestCheck, TheResultsTextForm) {
  EXPECT_EQ(ToString({ErrorCode::InsufficientStat, 15, 20}), "Error: InsufficientStat (15/20)");
}

TEST_F(QuestCheck, TheFirstManagerOfAContextServesIt) {
  // Added while the fixture's manager is alive; it must take over neither the instance nor the
  // service.
  auto* second = platform::GameObject::Create("Second")->AddComponent<QuestManager>();
  EXPECT_EQ(QuestManager::Instance(), manager);
  EXPECT_EQ(platform::Service<BM::IQuestManager>::Get(), static_cast<BM::IQuestManager*>(manager));
  // Removing the latecomer must not clear the registration either, which is why the instance is
  // compared again afterwards.
  platform::Destroy(&second->gameObject());
  EXPECT_EQ(QuestManager::Instance(), manager);
}

}  // namespace quest_check_test
