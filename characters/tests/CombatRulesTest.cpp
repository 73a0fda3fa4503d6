/*
 * Checks the combat, bag, crafting and payment rules in two ways. The first tests call static rule
 * functions with plain numbers, so each boundary sits in a table of inputs and expected results.
 * The later ones build characters on a loopback server through the LiveRules fixture, set their
 * stats directly and ask them for damage, payments or hit results. Payments run against
 * PaymentHub, which records each currency change as text, so a test can check both what was
 * charged and that a refusal charged nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PlayerLoopback.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Stat.h"
#include "data/records/WalletData.h"
#include "data/testing/NullDataHub.h"

namespace combat_rules_test {

using namespace rt;
namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyData;
using BM::CurrencyID;
using BM::MapType;
using Type = BM::CharacterType;

// ---- pure rules

TEST(CombatRules, FuryChanceAndStatCompression) {
  struct Row {
    float in, fury, scaled;
  };
  // The scaled column follows the input to the power 0.7: 100^0.7 = 25.12 and 5000^0.7 = 388.4.
  // Fury is a chance, so it stays within 0 and 1 however large the stat grows. Negative stats
  // count as 0 in both.
  const Row rows[] = {{-5, 0, 0},          {0, 0, 0},          {50, 0, 15.46f},   {100, 0.0636f, 25.12f},
                      {325, 0.35f, 57.3f}, {600, 0.7f, 88.0f}, {836, 1, 111.06f}, {5000, 1, 388.4f}};
  for (const Row& r : rows) {
    EXPECT_NEAR(CharacterBehavior::GetFuryTriggerChance(r.in), r.fury, 1e-3f) << r.in;
    EXPECT_NEAR(CharacterBehavior::ScaleNonNegativeCombatStat(r.in), r.scaled, 0.1f) << r.in;
  }
  // NaN compares false with everything, so a plain range clamp can let it through; both functions
  // must turn it into 0.
  EXPECT_EQ(CharacterBehavior::GetFuryTriggerChance(std::nanf("")), 0);
  EXPECT_EQ(CharacterBehavior::ScaleNonNegativeCombatStat(std::nanf("")), 0);
}

// The damage is the tile's health divided by a number of hits, rounded up. Hits come from farm
// damage measured against a pivot: Grass with farm 10 gives 2 x 50 / 10 = 10 hits, cut to 4, so
// 100 / 4 = 25. Undead_Rock gives 400 / 12 = 33.3, so 34. Without the rounding up, the last hit
// would leave a sliver of health.
TEST(CombatRules, TileDamagePerZoneGroup) {
  struct Row {
    MapType type;
    float health, farm, expected;
  };
  const Row rows[] = {
      {MapType::Grass, 100, 10, 25},           // 10 hits clamp to 4
      {MapType::Wheat, 100, 100, 50},          // 1 hit clamps to 2
      {MapType::Rock, 100, 40, 40},            // 2.5 hits
      {MapType::Undead_Rock, 400, 100, 34},    // 3 x 2^2 = 12 hits
      {MapType::Undead_Grass, 400, 400, 183},  // from 200 up the exponent is 0.45: 3 x 0.5^0.45 hits
      {MapType::White_Wheat, 700, 400, 234},   // exactly 3 hits
      {MapType::White_Grass, 0, 400, 0},      {MapType::Grass, 100, 0, 0},
      {MapType::Undead_Wheat, 400, 0, 0},     {MapType::Tree, 100, 0, 0},  // ungrouped: the farm damage itself
      {MapType::Tree, 100, 17.5f, 17.5f},
  };
  for (const Row& r : rows)
    EXPECT_FLOAT_EQ(PlayerBehavior::TileDamageFor(r.type, r.health, r.farm), r.expected)
        << static_cast<int>(r.type) << " " << r.farm;
  // The general form with the undead group's constants agrees with the zone form.
  EXPECT_FLOAT_EQ(PlayerBehavior::GetTileDamage(100, 400, 200, 3, 2, 0, 2, 0.45f), 34);
  // The arguments are farm damage, tile health, pivot, hits at the pivot, fewest hits, most hits,
  // then the exponents below and from the pivot. In the call above, a most-hits value of 0 means
  // no upper limit, or its 12 hits would have been cut.
  EXPECT_FLOAT_EQ(PlayerBehavior::GetTileDamage(10, 100, 50, 2, 2, 4, 1, 1), 25);
  EXPECT_FLOAT_EQ(PlayerBehavior::GetTileDamage(0, 100, 50, 2, 2, 4, 1, 1), 0);
  // However strong the farm damage, the count stops at the fewest hits, 2, and 5 / 2 = 2.5 rounds
  // up to 3.
  EXPECT_FLOAT_EQ(PlayerBehavior::GetTileDamage(1e6f, 5, 50, 2, 2, 4, 1, 1), 3);  // at least one point
}

TEST(CombatRules, FinalSlotRoundsInSinglePrecision) {
  struct Row {
    float slot;
    int32_t expected;
  };
  // 11.9f - 11 is just under 0.9f; in double arithmetic it would be just above and give 12.
  const Row rows[] = {{11.9f, 11}, {11.95f, 12}, {11.0f, 11}, {0.91f, 1}, {0.9f, 0}, {29.99f, 30}, {-0.5f, -1}};
  for (const Row& r : rows) EXPECT_EQ(PlayerBehavior::GetFinalSlot(r.slot), r.expected) << r.slot;
}

// The Stat functions add the base size to a bonus, and the Slot functions clamp a total to its
// range. The two are chained, so a bonus of 0 must still end at the base size.
TEST(CombatRules, BagCapacityBoundsAndFallbacks) {
  BM::GameDataConfig config;
  config.basicInventorySlot = 20;
  config.maxPlayerInventorySlot = 0;  // falls back to 16; the larger of 20 and 16 bounds the range
  EXPECT_FLOAT_EQ(
      PlayerBehavior::InventorySlotFor(&config, true, PlayerBehavior::InventorySlotStatFor(&config, true, 0)), 20);
  EXPECT_FLOAT_EQ(PlayerBehavior::InventorySlotFor(&config, true, 25), 20);
  // With no configuration and the flag set, the range is 8 to 16: 3 is raised, 12.5 passes
  // unrounded and 99 is cut. With the flag clear it is 0 to 56.
  EXPECT_FLOAT_EQ(PlayerBehavior::InventorySlotFor(nullptr, true, 3), 8);
  EXPECT_FLOAT_EQ(PlayerBehavior::InventorySlotFor(nullptr, true, 12.5f), 12.5f);
  EXPECT_FLOAT_EQ(PlayerBehavior::InventorySlotFor(nullptr, true, 99), 16);
  EXPECT_FLOAT_EQ(PlayerBehavior::InventorySlotFor(nullptr, false, 99), 56);
  EXPECT_FLOAT_EQ(PlayerBehavior::InventorySlotFor(nullptr, false, -1), 0);
  EXPECT_FLOAT_EQ(PlayerBehavior::InventorySlotStatFor(nullptr, true, 2), 10);
  // With the flag clear no base is added, so the configured 20 has no effect and the bonus 2 comes
  // back alone.
  EXPECT_FLOAT_EQ(PlayerBehavior::InventorySlotStatFor(&config, false, 2), 2);

  // The first argument tells whether a hub exists; without one the result is 0, whatever the bonus
  // and the default range say.
  EXPECT_FLOAT_EQ(PlayerBehavior::IngredientSlotFor(false, nullptr, true, 20), 0);  // no hub
  EXPECT_FLOAT_EQ(PlayerBehavior::IngredientSlotFor(true, nullptr, true, 2), 8);
  EXPECT_FLOAT_EQ(PlayerBehavior::IngredientSlotFor(true, nullptr, true, 50), 40);
  EXPECT_FLOAT_EQ(PlayerBehavior::IngredientSlotStatFor(nullptr, true, 1), 17);
  BM::GameDataConfig noIngredients;
  noIngredients.basicIngredientSlot = 0;
  noIngredients.maxPlayerIngredientSlot = 0;
  // A configuration without ingredient bounds takes the defaults instead of giving no bag.
  EXPECT_FLOAT_EQ(PlayerBehavior::IngredientSlotFor(true, &noIngredients, true, 0), 8);
  EXPECT_FLOAT_EQ(PlayerBehavior::IngredientSlotFor(true, &noIngredients, true, 60), 40);
  BM::GameDataConfig tuned;
  tuned.basicIngredientSlot = 12;
  tuned.maxPlayerIngredientSlot = 30;
  EXPECT_FLOAT_EQ(PlayerBehavior::IngredientSlotFor(true, &tuned, true, 5), 12);
  EXPECT_FLOAT_EQ(PlayerBehavior::IngredientSlotFor(true, &tuned, true, 31), 30);
  // The configured maximum of 30 binds only while the flag is set; with it clear, 70 is cut at 56
  // instead.
  EXPECT_FLOAT_EQ(PlayerBehavior::IngredientSlotFor(true, &tuned, false, 70), 56);
}

// Level n starts at 5 x n^2 points, so level 4 starts at 80 and level 5 at 125. At 124 points the
// progress is (124 - 80) / (125 - 80) = 44 / 45.
TEST(CombatRules, CraftLevelProgressAndSlots) {
  EXPECT_EQ(PlayerBehavior::CraftLevelFor(125), 5);
  EXPECT_EQ(PlayerBehavior::CraftLevelFor(124), 4);
  EXPECT_EQ(PlayerBehavior::CraftLevelFor(0), 0);
  EXPECT_FLOAT_EQ(PlayerBehavior::CraftProgressFor(124), 44.0f / 45.0f);
  EXPECT_FLOAT_EQ(PlayerBehavior::CraftProgressFor(0), 0);
  EXPECT_FLOAT_EQ(PlayerBehavior::CraftProgressFor(125), 0);  // level 5 just started
  // Slots start at 4 and grow with the level up to 8, and the flag adds 4 more. 20 points are
  // level 2, so 4 + 2 + 4 = 10.
  EXPECT_EQ(PlayerBehavior::CraftSlotFor(0, false), 4);
  EXPECT_EQ(PlayerBehavior::CraftSlotFor(124, false), 8);
  EXPECT_EQ(PlayerBehavior::CraftSlotFor(5000, false), 8);
  EXPECT_EQ(PlayerBehavior::CraftSlotFor(20, true), 10);
  EXPECT_EQ(PlayerBehavior::CraftSlotFor(5000, true), 12);
}

// The fractional part of the rate is the percent chance of one more: 1.4 gives 2 for rolls 0 to 39
// and 1 from 40 on. Results stay within 1 and 3, so a rate of 0.5 still gives 1 and a rate of 7
// gives 3.
TEST(CombatRules, DiamondRateRoll) {
  struct Row {
    float rate;
    int32_t roll, expected;
  };
  const Row rows[] = {{0.5f, 0, 1},  {1, 0, 1},     {1.4f, 39, 2}, {1.4f, 40, 1}, {2, 99, 2},
                      {2.5f, 49, 3}, {2.5f, 50, 2}, {3, 99, 3},    {7, 0, 3}};
  for (const Row& r : rows) EXPECT_EQ(CharacterBehavior::DiamondRateForRoll(r.rate, r.roll), r.expected) << r.rate;
  int twos = 0;
  // Going through all 100 rolls shows that 1.4f gives exactly 40 doubles; an off-by-one in the
  // comparison or in the float fraction would make it 39 or 41.
  for (int roll = 0; roll < 100; ++roll) twos += CharacterBehavior::DiamondRateForRoll(1.4f, roll) == 2;
  EXPECT_EQ(twos, 40);
}

TEST(CombatRules, ReplicatedSpeed) {
  platform::Engine engine{{.name = "server", .manualClock = true}};
  platform::EngineScope scope(engine);
  EXPECT_EQ(PlayerBehavior::SpeedCaculater(3), 3);
  EXPECT_EQ(PlayerBehavior::SpeedCaculater(2.5f), 2.5f);
  EXPECT_EQ(PlayerBehavior::SpeedCaculater(-1), 0);
  // A speed of 7 is only pinned to the band 4.7 to 5.3, so it is sampled repeatedly. The 1e-5
  // allows for float rounding at the ends.
  for (int i = 0; i < 50; ++i) {
    const float v = PlayerBehavior::SpeedCaculater(7);
    EXPECT_GE(v, 4.7f - 1e-5f);
    EXPECT_LE(v, 5.3f + 1e-5f);
  }
}

// ---- rules on live characters

class TestTrap : public CharacterBehavior {
 public:
  bool IsTrapBehavior() const override { return true; }
};
class TestMob : public CharacterBehavior {
 public:
  bool IsMobBehavior() const override { return true; }
};

// A hub that holds balances the way the server's does for these questions.
class PaymentHub : public BM::NullDataHub {
 public:
  std::vector<std::string> calls;
  std::shared_ptr<BM::WalletData> wallet;
  bool HaveEnoughCurrencyData(std::string_view, const CurrencyData& c, bool) const override {
    return c.value == 0 || enough;
  }
  bool enough = true;
  std::shared_ptr<BM::WalletData> GetWalletData(std::string_view) override { return wallet; }
  void AddCurrencyData(std::string_view user, const CurrencyData& c, bool allowNegative, bool board) override {
    calls.push_back("add " + std::string(user) + " " + std::to_string(c.value) + " " + std::to_string(c.currencyId) +
                    (allowNegative ? " neg" : "") + (board ? " board" : ""));
  }
  void AddTransaction(std::string_view user, int32_t itemId, int32_t diamond, std::string_view text) override {
    calls.push_back("tx " + std::string(user) + " " + std::to_string(itemId) + " " + std::to_string(diamond) + " " +
                    std::string(text));
  }

 private:
  // Declared last, so it is built after the log and the wallet and destroyed before them. The
  // tests never hand the hub to a player; this binding is what lets the player's calls reach it.
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

// Gives each test its own engine and a listening loopback server. The destructor body shuts the
// server down while engine_ and scope_ still exist, since members are destroyed only after it has
// run.
class LiveRules : public ::testing::Test {
 protected:
  LiveRules() : scope_(engine_) {
    EXPECT_TRUE(NetworkServer::Listen(std::make_shared<LoopbackTransport>(std::make_shared<LoopbackNetwork>()), 0));
  }
  ~LiveRules() override { NetworkServer::Shutdown(); }

  // Builds a character with 100 health and fresh stats, so no value carries over between
  // characters. The type is set separately from the class, which lets a PlayerBehavior stand in as
  // a building.
  template <class T>
  T* Make(const char* name, Type type, float damage) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<NetworkIdentity>();
    go->AddComponent<chartest::FakeHealth>()->value = 100;
    T* c = go->AddComponent<T>();
    c->characterType = type;
    c->userName = Str(name);
    c->statData = std::make_shared<BM::StatData>();
    c->statData->GetStat(BM::StatType::Damage)->value = damage;
    return c;
  }
  // A player named alice holding 30 gold and 5 diamonds; the payment tests choose their amounts
  // around these limits, and the name appears in the hub's log.
  PlayerBehavior* Payer() {
    GameObject* go = chartest::MakePlayer();
    auto* inventory = go->AddComponent<chartest::FakeInventory>();
    inventory->balances = {{CurrencyID::Gold, 30}, {CurrencyID::Diamond, 5}};
    PlayerBehavior* p = go->GetComponent<PlayerBehavior>();
    p->NetworkuserName(Str("alice"));
    return p;
  }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  // Must stay below engine_: members are built in declaration order, and this one takes engine_ as
  // its argument.
  platform::EngineScope scope_;
};

// Damage is cut to a whole number, not rounded: 40.7 gives 40 and an override of 12.9 gives 12.
// Traps and buildings, or traps and mobs, do not hurt each other in the pairs tried here, while a
// missing target still yields the attacker's own damage.
TEST_F(LiveRules, DamageOfOneHit) {
  auto* player = Make<PlayerBehavior>("p", Type::Player, 40.7f);
  auto* other = Make<PlayerBehavior>("q", Type::Player, 10);
  auto* building = Make<PlayerBehavior>("b", Type::Building, 30);
  auto* trap = Make<TestTrap>("t", Type::Trap, 25);
  auto* mob = Make<TestMob>("m", Type::Mob, 15);
  EXPECT_EQ(player->GetDamage(other, std::nullopt), 40);
  EXPECT_EQ(player->GetDamage(nullptr, std::nullopt), 40);
  EXPECT_EQ(player->GetDamage(other, 12.9f), 12);
  EXPECT_EQ(player->GetDamage(other, 0.0f), 0);  // an override of 0 wins over the stat
  EXPECT_EQ(building->GetDamage(trap, std::nullopt), 0);
  EXPECT_EQ(building->GetDamage(nullptr, std::nullopt), 30);
  EXPECT_EQ(trap->GetDamage(mob, std::nullopt), 0);
  EXPECT_EQ(mob->GetDamage(trap, std::nullopt), 0);
  EXPECT_EQ(mob->GetDamage(player, std::nullopt), 15);
  // Set only now, because it turns every later hit on this target into 0 and would hide the
  // results above.
  other->SetTemporaryInvincible(5);
  EXPECT_EQ(player->GetDamage(other, std::nullopt), 0);
  player->statData = nullptr;
  EXPECT_EQ(player->GetDamage(mob, std::nullopt), 0);  // no stats, no damage
}

TEST_F(LiveRules, FarmDamageFromTheDamageStat) {
  auto* player = Make<PlayerBehavior>("p", Type::Player, 1000);
  EXPECT_FLOAT_EQ(player->GetTileFarmDamage(), 100);
  EXPECT_FLOAT_EQ(player->GetTileDamage(MapType::Undead_Rock, 400), 34);
  // Farm damage 100 asks for 2 x 50 / 100 = 1 hit, raised to the minimum of 2, so 100 / 2 = 50.
  EXPECT_FLOAT_EQ(player->GetTileDamage(MapType::Grass, 100), 50);
}

TEST_F(LiveRules, NegativeCostsAreRefused) {
  PaymentHub hub;
  PlayerBehavior* p = Payer();
  // A negative entry would credit the player; it also may not hide inside a sum that looks payable.
  EXPECT_FALSE(p->PayCost(CurrencyData(-50, CurrencyID::Gold)));
  // The sum is 5 gold, well within the 30 held, so each entry must be checked before any adding
  // up.
  EXPECT_FALSE(p->PayCosts({CurrencyData(30, CurrencyID::Gold), CurrencyData(-25, CurrencyID::Gold)}));
  EXPECT_FALSE(p->PayCosts({CurrencyData(1, CurrencyID::Diamond), CurrencyData(-1, CurrencyID::Diamond)}));
  EXPECT_TRUE(hub.calls.empty());
  EXPECT_TRUE(p->PayCost(CurrencyData(0, CurrencyID::Gold)));  // nothing to pay is still a payment
}

TEST_F(LiveRules, PaymentsAreAllOrNothing) {
  PaymentHub hub;
  PlayerBehavior* p = Payer();
  // 20 + 20 gold needs 40; the diamond entry alone could be paid, but nothing is.
  EXPECT_FALSE(p->PayCosts(
      {CurrencyData(5, CurrencyID::Diamond), CurrencyData(20, CurrencyID::Gold), CurrencyData(20, CurrencyID::Gold)}));
  EXPECT_TRUE(hub.calls.empty());
  EXPECT_FALSE(p->PayCost(CurrencyData(31, CurrencyID::Gold)));
  EXPECT_FALSE(p->PayCost(CurrencyData(1, CurrencyID::Shard)));       // not counted by this inventory
  EXPECT_FALSE(p->PayCost(CurrencyData(1, CurrencyID::QMCoin)));      // no vault record
  EXPECT_FALSE(p->PayCost(CurrencyData(1, CurrencyID::ClanTrophy)));  // not a payable currency
  EXPECT_TRUE(hub.calls.empty());

  EXPECT_TRUE(p->PayCost(CurrencyData(30, CurrencyID::Gold)));
  // Passes although 30 gold was just paid: the hub only logs, so the inventory still shows 30 gold
  // and 5 diamonds.
  EXPECT_TRUE(p->PayCosts({CurrencyData(5, CurrencyID::Diamond), CurrencyData(10, CurrencyID::Gold)}));
  // Entries are charged in the order given. A diamond charge also writes a transaction, with -1 as
  // the item id, while gold does not. No line ends in neg, so payments never ask the hub to allow
  // a negative balance.
  const std::vector<std::string> expected = {"add alice -30 1 board", "add alice -5 2 board",
                                             "tx alice -1 -5 Upgrade/Craft/CreateClan", "add alice -10 1 board"};
  EXPECT_EQ(hub.calls, expected);
}

TEST_F(LiveRules, PremiumCurrencyIsCheckedAgainstTheVault) {
  PaymentHub hub;
  PlayerBehavior* p = Payer();
  // QMCoin is counted from the hub's wallet record and not from the inventory, so the test fills
  // token here.
  hub.wallet = std::make_shared<BM::WalletData>();
  hub.wallet->token = 7;
  EXPECT_EQ(p->GetPaymentBalance(CurrencyID::QMCoin), 7);
  EXPECT_FALSE(p->PayCost(CurrencyData(8, CurrencyID::QMCoin)));
  EXPECT_TRUE(p->PayCost(CurrencyData(7, CurrencyID::QMCoin)));
  ASSERT_EQ(hub.calls.size(), 1u);
  EXPECT_EQ(hub.calls[0], "add alice -7 4 board");
  p->numberRollSeasonEventFree = 2;
  EXPECT_EQ(p->GetPaymentBalance(CurrencyID::FreeEventRoll), 2);
  EXPECT_EQ(p->GetGold(), 30);
}

TEST_F(LiveRules, EnoughMoneyQuestions) {
  PaymentHub hub;
  PlayerBehavior* p = Payer();
  EXPECT_TRUE(p->HaveEnoughMoneys({}));
  EXPECT_FALSE(p->HaveEnoughMoney(nullptr));
  // These questions go to the hub and not to the inventory: one gold is now refused although the
  // player holds 30, while a zero amount still passes.
  hub.enough = false;
  const CurrencyData zero(0, CurrencyID::Shard);
  EXPECT_TRUE(p->HaveEnoughMoney(&zero));
  EXPECT_FALSE(p->HaveEnoughMoneys({zero, CurrencyData(1, CurrencyID::Gold)}));
  hub.enough = true;
  EXPECT_TRUE(p->HaveEnoughMoneys({zero, CurrencyData(1, CurrencyID::Gold)}));
}

// The rolls are passed in, so each boundary can be hit exactly. Dodge 30 less accuracy 10 leaves
// 20, so a roll of 19 dodges and 20 does not; critical 50 makes 49 critical and 50 not. Defence 25
// scales damage by 100 / 125.
TEST_F(LiveRules, HitResolutionDodgeCriticalAndDefence) {
  auto* attacker = Make<TestMob>("m", Type::Mob, 100);
  auto* target = Make<PlayerBehavior>("p", Type::Player, 0);
  attacker->critical = 50;
  attacker->criticalBonus = 20;
  attacker->accuracy = 10;
  target->dodge = 30;
  target->defense = 25;
  struct Case {
    int32_t damage;
    float dodgeRoll, criticalRoll;
    CharacterBehavior::HitOutcome expected;
  } cases[] = {
      {100, 19, 0, {0, true, false}},     // below dodge less accuracy
      {100, 20, 49, {136, false, true}},  // 100 x 1.7, then x 100 / 125
      {100, 20, 50, {80, false, false}},
      {0, 99, 99, {0, false, false}},  // nothing to hit with
  };
  for (const Case& c : cases) {
    const auto got = CharacterBehavior::ResolveHit(c.damage, *attacker, *target, c.dodgeRoll, c.criticalRoll);
    EXPECT_EQ(got.damage, c.expected.damage) << c.dodgeRoll << " " << c.criticalRoll;
    EXPECT_EQ(got.dodged, c.expected.dodged) << c.dodgeRoll;
    EXPECT_EQ(got.critical, c.expected.critical) << c.criticalRoll;
  }
  // 3 x 100 / 1000100 is far below one point and is raised to 1. The table's zero-damage row stays
  // at 0, so the minimum applies only to hits that had damage.
  target->defense = 1e6f;
  EXPECT_EQ(CharacterBehavior::ResolveHit(3, *attacker, *target, 99, 99).damage, 1) << "a hit takes at least 1";
}

TEST_F(LiveRules, DamageOverTimeOnceASecondNeverTheLastPoint) {
  auto* victim = Make<TestMob>("m", Type::Mob, 0);
  // Poison comes from a stat and fire from a field on the character; both must feed the same tick,
  // 30 + 5 = 35.
  victim->statData->GetStat(BM::StatType::PoisonDoT)->value = 30;
  victim->fireDot = 5;
  victim->CheckDameOverTime(0.5f);
  EXPECT_EQ(victim->GetHealth(), 100);
  victim->CheckDameOverTime(0.6f);
  EXPECT_EQ(victim->GetHealth(), 65) << "poison and fire together";
  // The tick came at 0.5 + 0.6 = 1.1 seconds. Were the spare 0.1 carried over, these 0.9 seconds
  // would complete another second and take 35 more.
  victim->CheckDameOverTime(0.9f);
  EXPECT_EQ(victim->GetHealth(), 65) << "the clock starts again";
  // 35 damage against 10 health would kill, so the loss stops at 1 health; the tick after that has
  // nothing left to take.
  victim->SetHealth(10);
  victim->CheckDameOverTime(1.1f);
  EXPECT_EQ(victim->GetHealth(), 1);
  victim->CheckDameOverTime(1.1f);
  EXPECT_EQ(victim->GetHealth(), 1);
}

}  // namespace combat_rules_test
