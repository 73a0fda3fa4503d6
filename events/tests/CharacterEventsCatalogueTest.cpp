/*
 * Checks the events raised by the character, inventory, item, wallet, map object and area skill
 * raisers. Two tests are tables of rows that pair an expected payload with the call that must
 * produce it; RunRows runs each row in a new engine. The others use a fixture with one engine,
 * because they follow a timer, several raises or the order of side effects. In both forms a Listen
 * must exist before the raiser is called, since it records only what arrives while it is
 * registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/TypeName.h"
#include "events/CharacterEvents.h"
#include "events/tests/CatalogueTestSupport.h"

namespace character_events_catalogue_test {

namespace BM = KDR::DataModels::BaseModels;
using catalogue_test::Listen;
using catalogue_test::Raises;
using catalogue_test::RaisesNothing;
using catalogue_test::Row;
using catalogue_test::RunRows;
using platform::Vector2;
using platform::Vector3;

using Stat = CharacterBehaviorEvents::OnSendStatCharacter;
using Health = CharacterHealthEvents::OnAddHealthValue;
using Currency = CharacterInventoryEvents::CurrencyEventData;

// Sets only the id. The table rows use the same shared pointer in the expected payload and in the
// raise.
std::shared_ptr<BM::Equipment> Item(const char* id) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  return e;
}

// Silent rows matter as much as raising ones: many repeat a raising call with one flag or argument
// changed, which shows what holds the event back.
TEST(CharacterEventsCatalogue, EachRaiserHandsItsPayloadToTheSubscribersInOrder) {
  // These coordinates have exact float values, so comparing payloads involves no rounding.
  const Vector2 p{1.5f, -2};
  const Vector3 p3{3, 4, 5};
  auto sword = Item("sword-1");
  // Building the table raises nothing; the lambdas run later, inside RunRows, and capture by
  // value. Some rows fix an edge: OnAddHealth refuses -1 but lets 0 through, and
  // ClientOnUpdatePlayerAlive turns -3.9 into -3, cutting toward zero instead of rounding down to
  // -4, and does raise a negative value. TargetReceiveCurrency with CurrencyData(15, 2) must give
  // the fields in the order 40, 15, 2.
  std::vector<Row> rows = {
      Raises("HommingMovement", CharacterBehaviorEvents::HommingMovement{"Arrow", {1, 2}, {3, 4}, 0.5f, 77, 9, 12.25},
             [] {
               // The arguments all differ, so two swapped fields would break the comparison.
               CharacterBehaviorRaise::ClientRpcSpawnHommingMovementObject("Arrow", {1, 2}, {3, 4}, 0.5f, 77, 9, 12.25);
             }),
      Raises("HommingMovementCancellation", CharacterBehaviorEvents::HommingMovementCancellation{9},
             [] { CharacterBehaviorRaise::ClientRpcCancelHommingMovementObject(9); }),
      Raises("ObjectMovement", CharacterBehaviorEvents::ObjectMovement{"Rock", {1, 2}, {3, 4}, 2, 8.5},
             [] {
               CharacterBehaviorRaise::ClientRpcSpawnMovementObject("Rock", {1, 2}, {3, 4}, 2, 8.5);
             }),
      Raises("OnSendMapPosition from a hit", CharacterBehaviorEvents::OnSendMapPosition{p3},
             [p3] { PlayerBehaviorRaise::RpcHitMap(&p3); }),
      RaisesNothing<CharacterBehaviorEvents::OnSendMapPosition>("a hit on a tile without a map object",
                                                                [] { PlayerBehaviorRaise::RpcHitMap(nullptr); }),
      Raises("OnSendStatSkill", CharacterBehaviorEvents::OnSendStatSkill{p, sword, true, nullptr},
             [p, sword] { PlayerBehaviorRaise::RpcUseSkill(p, sword, true, nullptr); }),
      Raises("OnAddHealthValue", Health{12, p}, [p] { CharacterHealthRaise::OnAddHealth(12, p); }),
      RaisesNothing<Health>("a negative OnAddHealth", [p] { CharacterHealthRaise::OnAddHealth(-1, p); }),
      Raises("OnAddHealthValue from zero health", Health{0, p}, [p] { CharacterHealthRaise::OnAddHealth(0, p); }),
      Raises("life steal at the own position", Health{7, p}, [p] { CharacterBehaviorRaise::RpcLifeSteal(7, p); }),
      Raises("heal call at the own position", Health{8, p}, [p] { CharacterBehaviorRaise::ClientRpcHeal(8, p); }),
      Raises("regeneration cut to an integer", Health{-3, p},
             [p] { PlayerBehaviorRaise::ClientOnUpdatePlayerAlive(-3.9f, p); }),
      Raises("OnDead", CharacterHealthEvents::OnDead{}, [] { ClientManagerRaise::OnDead(); }),
      Raises("OnReceiveCurrencyEvent", CharacterInventoryEvents::OnReceiveCurrencyEvent{100, 5, 999},
             [] { CharacterInventoryRaise::OnReciveCurrency(100, 5, 999, true); }),
      RaisesNothing<CharacterInventoryEvents::OnReceiveCurrencyEvent>(
          "OnReceiveCurrencyEvent off the active local player",
          [] { CharacterInventoryRaise::OnReciveCurrency(100, 5, 1, false); }),
      Raises("TargetReceiveCurrency with a record", CharacterInventoryEvents::OnReceiveCurrencyEvent{40, 15, 2},
             [] { GameLogicBehaviorRaise::TargetReceiveCurrency(40, BM::CurrencyData(15, 2), true, true); }),
      RaisesNothing<CharacterInventoryEvents::OnReceiveCurrencyEvent>(
          "TargetReceiveCurrency without a local character",
          [] { GameLogicBehaviorRaise::TargetReceiveCurrency(40, 15, 2, false, true); }),
      Raises("EvenItemData on removal",
             CharacterItemsEvents::EvenItemData{0, sword, CharacterItemsEvents::EvenItemData::Operation::Remove},
             [sword] { CharacterInventoryRaise::OnRemoveItem(sword, true, nullptr); }),
      RaisesNothing<CharacterItemsEvents::EvenItemData>(
          "EvenItemData of another player", [sword] { CharacterInventoryRaise::OnRemoveItem(sword, false, nullptr); }),
      Raises("QuestRelevantItemChangedEvent", CharacterItemsEvents::QuestRelevantItemChangedEvent{sword},
             [sword] { CharacterItemsRaise::RaiseQuestRelevantItemChanged(sword, true, false); }),
      RaisesNothing<CharacterItemsEvents::QuestRelevantItemChangedEvent>(
          "item callbacks during the initial synchronisation replay",
          [sword] { CharacterItemsRaise::RaiseQuestRelevantItemChanged(sword, true, true); }),
      RaisesNothing<CharacterItemsEvents::QuestRelevantItemChangedEvent>(
          "a null equipment", [] { CharacterItemsRaise::RaiseQuestRelevantItemChanged(nullptr, true, false); }),
      RaisesNothing<CharacterItemsEvents::QuestRelevantItemChangedEvent>(
          "another player's items",
          [sword] { CharacterItemsRaise::RaiseQuestRelevantItemChanged(sword, false, false); }),
      Raises("OnSendMapObject at the last stage", MapObjectEvents::OnSendMapObject{p3},
             [p3] { EXPECT_TRUE(MapObjectRaise::LoadDataAfterHit(BM::MapType::Rock, 0.5f, 100, p3)); }),
      RaisesNothing<MapObjectEvents::OnSendMapObject>(
          "a damaged object short of the last stage",
          [p3] { EXPECT_FALSE(MapObjectRaise::LoadDataAfterHit(BM::MapType::Rock, 1, 100, p3)); }),
      RaisesNothing<MapObjectEvents::OnSendMapObject>(
          "a tile kind without stages",
          [p3] { EXPECT_FALSE(MapObjectRaise::LoadDataAfterHit(BM::MapType::Tree, 0, 100, p3)); }),
      Raises("OnSendPoisonAreaSkill", PoisonAreaSkillEvents::OnSendPoisonAreaSkill{p3, 33},
             [p3] { PoisonAreaSkillRaise::RpcShowPoisonDamage(p3, 33); }),
      Raises("Currency from the wallet token", Currency{BM::CurrencyID::QMCoin, 250},
             [] { CharacterWalletRaise::OnUpdateToken(250, true, nullptr); }),
      Raises("AutomationState", BM::AutomationState::AutoFarmWithShield,
             [] {
               // The payload is the new state alone; the old one, None, is not part of the event.
               PlayerBehaviorRaise::HookLocalAutomationState(BM::AutomationState::None,
                                                             BM::AutomationState::AutoFarmWithShield, true);
             }),
      RaisesNothing<BM::AutomationState>("another player's automation state",
                                         [] {
                                           // The state does change here, so it is the final false
                                           // that keeps the event back.
                                           PlayerBehaviorRaise::HookLocalAutomationState(
                                               BM::AutomationState::None, BM::AutomationState::AutoMove, false);
                                         }),
      RaisesNothing<Currency>("a currency hook of another player",
                              [] { CharacterInventoryRaise::HookCurrency(BM::CurrencyID::Gold, 5, false); }),
  };
  // A separate engine for each row keeps subscribers and bus state of one row away from the next.
  RunRows(rows);
}

// The amounts 40 to 44 are all different, so a call wired to the wrong kind or amount cannot pass.
// RpcDodge takes no amount and must report 0.
TEST(CharacterEventsCatalogue, DamageAndDodgeCallsShowTheirOwnKindOfNumber) {
  const Vector2 p{2, 3};
  std::vector<Row> rows = {
      Raises("normal", Stat{BM::StatType::Damage, p, true, 40},
             [p] { CharacterBehaviorRaise::RpcNormalDamage(p, true, 40); }),
      Raises("critical", Stat{BM::StatType::Critical, p, false, 41},
             [p] { CharacterBehaviorRaise::RpcCriticalDamage(p, false, 41); }),
      Raises("critical bonus", Stat{BM::StatType::CriticalBonus, p, true, 42},
             [p] { CharacterBehaviorRaise::RpcCriticalBonusDamage(p, true, 42); }),
      Raises("dodge shows 0", Stat{BM::StatType::Dodge, p, true, 0},
             [p] { CharacterBehaviorRaise::RpcDodge(p, true); }),
      Raises("counterattack", Stat{BM::StatType::Counterattack, p, false, 43},
             [p] { CharacterBehaviorRaise::RpcCounterAttack(p, false, 43); }),
      Raises("fury", Stat{BM::StatType::Fury, p, true, 44},
             [p] { CharacterBehaviorRaise::RpcFuryDamage(p, true, 44); }),
  };
  RunRows(rows);
  // The rows above compare by enumerator name and would still pass if the enum were renumbered.
  // These two lines pin the numeric values.
  EXPECT_EQ(static_cast<int>(BM::StatType::Counterattack), 19);
  EXPECT_EQ(static_cast<int>(BM::StatType::Fury), 37);
}

// The scope is declared after the engine it refers to, so it is destroyed first. Listeners in a
// test body are destroyed before TearDown shuts the engine down.
class CharacterEventsTest : public ::testing::Test {
 protected:
  CharacterEventsTest() : engine({.name = "character-events", .manualClock = true}), scope(engine) {}
  void TearDown() override { engine.Shutdown(); }

  platform::Engine engine;
  platform::EngineScope scope;
};

TEST_F(CharacterEventsTest, DamageOverTimeTicksOncePerSecondAndNeverShowsTheLastPointOfHealth) {
  // The stats are, in order, poison, poison defence, fire, current health and position, as the
  // rows below show.
  struct Case {
    const char* name;
    CharacterBehaviorRaise::DamageOverTimeStats stats;
    std::vector<Stat> shown;
  };
  const Vector2 body{4, 5};
  // Amounts are cut to integers, 50.9 to 50 and 20.2 to 20, and capped at one less than the
  // health: poison 80 against 30 health shows 29. With 1 health left the cap is 0, and a value
  // under 1 is not shown at all. When both are due, poison comes before fire.
  const std::vector<Case> cases = {
      {"poison and fire",
       {50.9f, 0, 20.2f, 1000, body},
       {{BM::StatType::PoisonDoT, body, false, 50}, {BM::StatType::FireDot, body, false, 20}}},
      // 250 - (0.5 x (250 / 100 = 2)) = 249
      {"poison defence", {250, 0.5f, 0, 1000, body}, {{BM::StatType::PoisonDoT, body, false, 249}}},
      // 250 - (10 x 2) = 230
      {"strong poison defence", {250, 10, 0, 1000, body}, {{BM::StatType::PoisonDoT, body, false, 230}}},
      {"poison reaching the health", {80, 0, 0, 30, body}, {{BM::StatType::PoisonDoT, body, false, 29}}},
      {"fire reaching the health", {0, 0, 90, 30, body}, {{BM::StatType::FireDot, body, false, 29}}},
      {"below 1 shows nothing", {0.9f, 0, 0.5f, 100, body}, {}},
      {"one health left shows nothing", {10, 0, 10, 1, body}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Listen<Stat> listen;
    // The raiser takes the timer by reference and adds to it, so each row starts again from zero.
    float timer = 0;
    EXPECT_FALSE(CharacterBehaviorRaise::ClientCheckDameOverTime(timer, 0.6f, c.stats));
    EXPECT_FALSE(CharacterBehaviorRaise::ClientCheckDameOverTime(timer, 0.4f, c.stats));  // exactly 1 s: not past
    EXPECT_TRUE(listen.calls.empty());
    // 0.6 + 0.4 + 0.1 takes the timer past 1 s. The call returns true even in rows that show
    // nothing, so the result reports the tick and not the display.
    EXPECT_TRUE(CharacterBehaviorRaise::ClientCheckDameOverTime(timer, 0.1f, c.stats));
    // The timer restarts at 0; the 0.1 s beyond the second is not carried into the next tick.
    EXPECT_EQ(timer, 0.0f);
    // ASSERT ends the test on a wrong count, before the loop would index a raise that did not
    // happen.
    ASSERT_EQ(listen.RaiseCount(), c.shown.size());
    for (std::size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_TRUE(catalogue_test::SamePayload(c.shown[i], listen.Raise(i)));
  }
}

TEST_F(CharacterEventsTest, MobHealShowsOnlyForALivingHurtMobPastItsTimer) {
  struct Case {
    const char* name;
    float timer;
    float heal;
    bool alive;
    bool full;
    bool shown;
  };
  // Each silent row differs from "due" in exactly one input, so each condition is tested alone. A
  // timer of exactly 1.0 is not yet due.
  const std::vector<Case> cases = {
      {"due", 1.2f, 7.8f, true, false, true},         {"timer not past", 1.0f, 7.8f, true, false, false},
      {"no heal value", 1.2f, 0, true, false, false}, {"dead", 1.2f, 7.8f, false, false, false},
      {"full health", 1.2f, 7.8f, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Listen<Stat> listen;
    // Simulate changes its timer argument, and the row is const, so it works on a copy.
    float timer = c.timer;
    EXPECT_EQ(MobBehaviorRaise::Simulate(timer, c.heal, c.alive, c.full, {1, 1}), c.shown);
    if (c.shown) {
      EXPECT_EQ(timer, 0.0f);
      // The heal of 7.8 is cut to 7.
      listen.ExpectOnce(Stat{BM::StatType::Heal, {1, 1}, false, 7});
    } else {
      // A refused heal must leave the timer alone, so the time already gathered is kept.
      EXPECT_EQ(timer, c.timer);
      EXPECT_TRUE(listen.calls.empty());
    }
  }
}

// A sixth of 100 is 16.67, which leaves 83.33, stored as 83. Cutting the loss to 16 first would
// leave 84, so the rounding falls on the result.
TEST_F(CharacterEventsTest, AnotherPlayersHitTakesASixthOfTheTileHealth) {
  Listen<CharacterBehaviorEvents::OnSendMapPosition> listen;
  int32_t health = 100;
  PlayerBehaviorRaise::ClientHandleCharacterStateHit(health, {1, 2, 0});
  EXPECT_EQ(health, 83);
  // The outer braces build the event and the inner ones its position.
  listen.ExpectOnce({{1, 2, 0}});
}

TEST_F(CharacterEventsTest, MapObjectDamageStages) {
  struct Case {
    float health;
    float defaultHealth;
    int32_t stage;
  };
  // Half the health is halfway through six steps, stage 3. With 1 left, 0.99 x 6 = 5.94 gives 5.
  // With 0.99 left the proportion would still give 5, so the expected 6 shows that health under 1
  // counts as the last stage. Health above the default stays at 0, and a default of 0 also gives 0
  // where a ratio would have no value.
  for (const Case& c : std::vector<Case>{
           {100, 100, 0}, {50, 100, 3}, {1, 100, 5}, {0.99f, 100, 6}, {-5, 100, 6}, {150, 100, 0}, {10, 0, 0}}) {
    // The rows have no names, so the two inputs serve as the label of a failure.
    SCOPED_TRACE(testing::Message() << c.health << "/" << c.defaultHealth);
    EXPECT_EQ(MapObjectRaise::DamageStage(c.health, c.defaultHealth), c.stage);
  }
  for (BM::MapType t :
       {BM::MapType::Wheat, BM::MapType::Rock, BM::MapType::Grass, BM::MapType::Undead_Wheat, BM::MapType::Undead_Rock,
        BM::MapType::Undead_Grass, BM::MapType::White_Wheat, BM::MapType::White_Rock, BM::MapType::White_Grass})
    EXPECT_TRUE(MapObjectRaise::HasDamageStages(t)) << KDR::EnumName(t);
  // Covers the refusing side; without it a function that accepts all kinds would pass.
  EXPECT_FALSE(MapObjectRaise::HasDamageStages(BM::MapType::Sea));
}

// The two raisers choose targets differently: the first takes only hurt targets that pass both
// flags, while for the village the sign of the amount decides who is left out.
TEST_F(CharacterEventsTest, AreaHealsReachOnlyTheTargetsTheyAffect) {
  Listen<Health> heals;
  const float skillHeal = 12.7f;
  // Only the first target qualifies; each of the others fails on one condition alone. The
  // positions differ, so a payload shows which target it came from.
  std::vector<HealAreaSkillRaise::Target> targets = {
      {true, true, 50, 100, {1, 0}},   // hurt team mate
      {true, true, 100, 100, {2, 0}},  // at full health
      {true, false, 10, 100, {3, 0}},  // outside the team or clan filter
      {false, true, 10, 100, {4, 0}},  // not a living player
  };
  // The synchronised 12.7 is used, cut to 12, and the 99 is ignored. The next call has only 5.5 to
  // go by, which becomes 5.
  HealAreaSkillRaise::Heal(targets, skillHeal, 99);
  HealAreaSkillRaise::Heal(targets, std::nullopt, 5.5f);  // without a synchronised value: the owner's Heal stat
  // One raise from each call, both for the first target.
  ASSERT_EQ(heals.RaiseCount(), 2u);
  EXPECT_TRUE(catalogue_test::SamePayload(heals.Raise(0), Health{12, {1, 0}}));
  EXPECT_TRUE(catalogue_test::SamePayload(heals.Raise(1), Health{5, {1, 0}}));

  using Village = VillageHealAreaSkillEvents::OnSendVillageHealAreaSkill;
  Listen<Village> village;
  // The same four villagers are used for a positive and a negative amount. The full one separates
  // the two directions on one side, and the one below 1 health does so on the other.
  std::vector<VillageHealAreaSkillRaise::Target> villagers = {
      {true, 50, 100, {1, 0, 0}},    // hurt
      {true, 100, 100, {2, 0, 0}},   // full
      {true, 0.5f, 100, {3, 0, 0}},  // below 1 health
      {false, 50, 100, {4, 0, 0}},   // dead
  };
  // A gain of 10 skips the full villager and reaches the first and third. A loss of 10 skips the
  // one below 1 health and reaches the first and second. The dead one is left out both times.
  VillageHealAreaSkillRaise::Heal(villagers, 10);
  VillageHealAreaSkillRaise::Heal(villagers, -10);
  // Two raises from each call, recorded in the order of the villagers.
  ASSERT_EQ(village.RaiseCount(), 4u);
  EXPECT_TRUE(catalogue_test::SamePayload(village.Raise(0), Village{{1, 0, 0}, 10}));
  EXPECT_TRUE(catalogue_test::SamePayload(village.Raise(1), Village{{3, 0, 0}, 10}));
  EXPECT_TRUE(catalogue_test::SamePayload(village.Raise(2), Village{{1, 0, 0}, -10}));
  EXPECT_TRUE(catalogue_test::SamePayload(village.Raise(3), Village{{2, 0, 0}, -10}));
}

TEST_F(CharacterEventsTest, CurrencyHooksRaiseTheirCurrencyForTheLocalPlayer) {
  const auto& hooks = CharacterInventoryRaise::CurrencyHooks();
  // ASSERT is needed because the loop indexes ids by hook position, and ids has 15 entries.
  ASSERT_EQ(hooks.size(), 15u);
  // Fixes both the numeric value and the position of each hook, so reordering the hooks or
  // renumbering the currencies fails here.
  const std::vector<int> ids = {1, 2, 3, 4, 5, 16, 19, 22, 27, 28, 34, 35, 38, 40, 54};
  for (std::size_t i = 0; i < hooks.size(); ++i) {
    SCOPED_TRACE(std::string(hooks[i].raiser));
    EXPECT_EQ(static_cast<int>(hooks[i].currency), ids[i]);
    Listen<Currency> listen;
    // The amount changes with the position, for example 1005 for the sixth hook, whose currency is
    // 16, so a payload from another hook would not match.
    CharacterInventoryRaise::HookCurrency(hooks[i].currency, 1000 + static_cast<int>(i), true);
    listen.ExpectOnce(Currency{hooks[i].currency, 1000 + static_cast<int>(i)});
  }
}

// One journal collects entries from the subscribers and the callbacks, which makes their relative
// order visible.
TEST_F(CharacterEventsTest, TheWalletRaisesBeforeItsDisplayRefreshesAndTheItemWindowDropsBeforeTheEvent) {
  std::vector<std::string> journal;
  {
    Listen<Currency> listen(&journal, "currency");
    CharacterWalletRaise::OnUpdateToken(9, true, [&] { journal.push_back("refresh"); });
    // With false no currency event comes, but the refresh still runs. This is why the journal
    // below holds two refreshes and only one pair of currency entries.
    CharacterWalletRaise::OnUpdateToken(9, false, [&] { journal.push_back("refresh"); });
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"currency:first", "currency:second", "refresh", "refresh"}));

  // The journal is reused, so the wallet entries must go before the item part is compared.
  journal.clear();
  Listen<CharacterItemsEvents::EvenItemData> items(&journal, "item");
  // The callback receives the removed equipment before any subscriber hears of it. It is optional:
  // the table above passes nullptr here and to OnUpdateToken.
  CharacterInventoryRaise::OnRemoveItem(Item("x"), true, [&](const auto& e) { journal.push_back("view:" + e->id); });
  EXPECT_EQ(journal, (std::vector<std::string>{"view:x", "item:first", "item:second"}));
}

// Health has a text form of its own, with coordinates to two decimals, so 1 is written as 1.00.
// OnDead has none and falls back to its full type name, while TypeShortName keeps only the last
// part.
TEST_F(CharacterEventsTest, TheDebuggerWritesTheHealthTextForm) {
  EXPECT_EQ(EventPayloadText(Health{12, {1, 2.5f}}), "12hp at (1.00, 2.50)");
  EXPECT_EQ(EventPayloadText(CharacterHealthEvents::OnDead{}), KDR::TypeFullName<CharacterHealthEvents::OnDead>());
  EXPECT_EQ(TypeShortName(typeid(CharacterHealthEvents::OnDead)), "OnDead");
}

}  // namespace character_events_catalogue_test
