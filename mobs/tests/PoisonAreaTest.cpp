// The poison area on a server: the damage of a tick for a maximum health, the gold a killed player
// keeps and is told it lost, the radius that grows to its cap, the immunity judged on entry, and a
// player with two colliders poisoned once per tick.
#include <gtest/gtest.h>

#include "SkillTestWorld.h"
#include "mobs/PoisonAreaSkill.h"

namespace poison_area_test {

using namespace skilltest;

TEST(PoisonRules, DamageAndGoldKept) {
  // The rows fit a negated twentieth of the maximum health cut towards zero: 39 / 20 gives 1, 40 /
  // 20 gives 2. Below 20 a tick takes nothing.
  for (auto [max, damage] : {std::pair{100, -5}, {39, -1}, {40, -2}, {19, 0}, {0, 0}})
    EXPECT_EQ(PoisonAreaSkill::PoisonDamage(max), damage) << max;
  // Seventy per cent is kept and rounded down, so a single coin is lost entirely: 0.7 becomes 0.
  for (auto [gold, kept] : {std::pair<int64_t, int64_t>{1000, 700}, {1, 0}, {10, 7}, {10000, 7000}})
    EXPECT_EQ(PoisonAreaSkill::GoldKept(gold), kept) << gold;
}

// A player that keeps what it was told of its losses.
class LootedPlayer : public PlayerBehavior {
 public:
  std::vector<int32_t> lostGold;
  // Set by a test and read back through GetGold. RpcLooted only records what it is told and does
  // not lower this.
  int64_t gold = 0;
  int64_t GetGold() const override { return gold; }
  void RpcLooted(platform::RemoteClient*, const CurrencyList& currencies, const EquipmentList&) override {
    for (const auto& c : currencies) lostGold.push_back(c.value);
  }
};

class PoisonArea : public SkillWorld {
 protected:
  PoisonAreaSkill* Area(Vector2 at) {
    GameObject* owner = GameObject::Create("PoisonOwner");
    owner->transform().SetPosition({at.x, at.y, 0});
    owner->AddComponent<platform::NetworkIdentity>();
    // The skill sits on a child of the object with the network identity, so the owner is what gets
    // spawned. Collider and skill are attached first, so both exist by then.
    GameObject* go = GameObject::Create("Poison", owner);
    go->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
    auto* area = go->AddComponent<PoisonAreaSkill>();
    EXPECT_TRUE(platform::NetworkServer::Spawn(owner));
    return area;
  }
};

TEST_F(PoisonArea, TheRadiusGrowsToItsCap) {
  PoisonAreaSkill* area = Area({100, 100});
  EXPECT_FLOAT_EQ(area->radius.Value(), 2);
  float firstAtCap = -1;
  for (int frame = 1; frame <= 200 * 60; ++frame) {
    area->Step(kDt);
    // The negative start value marks "not reached yet", so only the first frame at the cap is
    // kept. The 0.001 of slack absorbs float rounding.
    if (firstAtCap < 0 && area->radius.Value() >= 25 - 1e-3f) firstAtCap = frame * kDt;
  }
  EXPECT_FLOAT_EQ(area->radius.Value(), 25) << "capped, not 42";
  // From 2 to 25 at 0.2 a second takes 23 / 0.2 = 115 s, inside the accepted 114 to 118.
  EXPECT_NEAR(firstAtCap, 116, 2) << "0.2 a second from 2";
  EXPECT_FLOAT_EQ(area->circleCollider2D->radius(), 25);
}

TEST_F(PoisonArea, TwentyTicksFromFullAndThirtyPerCentOfTheGold) {
  PoisonAreaSkill* area = Area({100, 100});
  auto* rich = Player<LootedPlayer>("ann", {100.5f, 100}, 100);
  rich->gold = 1000;
  auto* poor = Player<LootedPlayer>("bob", {99.5f, 100}, 100);
  SecondCollider(*poor);
  Tick();
  ASSERT_EQ(area->targets.size(), 2u) << "two colliders, one entry";
  for (int tick = 1; tick <= 20; ++tick) {
    area->TakePoisonDamage();
    EXPECT_EQ(rich->GetHealth(), 100 - 5 * tick) << tick;
    EXPECT_EQ(poor->GetHealth(), 100 - 5 * tick) << "poisoned once per tick";
  }
  // 1000 gold leaves 700, so 300 is reported, and only once although twenty ticks ran: the loss
  // belongs to the killing tick.
  EXPECT_EQ(rich->lostGold, (std::vector<int32_t>{300}));
  EXPECT_TRUE(poor->lostGold.empty()) << "no gold, nothing told";
  area->TakePoisonDamage();
  EXPECT_EQ(rich->lostGold.size(), 1u) << "a dead player is not hit again";
}

TEST_F(PoisonArea, ImmunityIsJudgedOnEntry) {
  PoisonAreaSkill* area = Area({100, 100});
  PlayerBehavior* watching = Player("ann", {100.5f, 100}, 100);
  watching->NetworkisWatchingAd(true);
  PlayerBehavior* building = Player("hall", {99.5f, 100}, 100);
  building->characterType = BM::CharacterType::Building;
  Tick();
  EXPECT_TRUE(area->targets.empty());
  // The player already stands inside, so dropping the flag causes no new entry and the tick below
  // must miss it.
  watching->NetworkisWatchingAd(false);
  area->TakePoisonDamage();
  EXPECT_EQ(watching->GetHealth(), 100) << "only new entries are judged";
  PlayerBehavior* shielded = Player("cid", {100, 100.5f}, 100);
  Tick();
  // Set after the entry was accepted, so this protection has to be tested by the damage tick
  // itself.
  shielded->SetTemporaryInvincible(10);
  area->TakePoisonDamage();
  EXPECT_EQ(shielded->GetHealth(), 100) << "protected while invincible";
  EXPECT_EQ(area->targets.size(), 1u) << "and still listed";
}

}  // namespace poison_area_test
