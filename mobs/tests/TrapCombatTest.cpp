// Who sets an armed trap off and what its explosion does: neither the owner nor the owner's clan,
// nothing during maintenance; every eligible player in the circle is hit once (an elemental trap by
// its strongest elemental stat, truncated), a player left at exactly 0 is killed; a trap without
// damage still explodes and then waits for its repair.
#include <gtest/gtest.h>

#include "TrapTestWorld.h"

namespace trap_combat_test {

using namespace traptest;

// Each test lets ann of the wolves place a trap at (3, 4), waits until it is armed and then puts a
// player on it. The owner starts at (-10, 0), away from the trap, so nothing happens before the
// test moves someone.
class TrapCombat : public TrapWorld {
 public:
  TrapCombat() { owner = Player("ann", {-10, 0}, "wolves"); }
  // An armed trap of the card at (3, 4).
  TrapBehavior* Armed(int32_t cardId) {
    TrapBehavior* trap = Place(cardId, {3, 4}, owner);
    Seconds(1.1f);
    EXPECT_EQ(trap->State(), TrapState::Armed);
    return trap;
  }
  // Moves the player in one jump and runs two frames, so the trap has reacted when this returns.
  void StepOn(PlayerBehavior* p, Vector2 at = {3, 4}) {
    p->transform().SetPosition({at.x, at.y, 0});
    Tick(2);
  }
  PlayerBehavior* owner = nullptr;
};

TEST_F(TrapCombat, OnlyAPlayerOfAnotherClanSetsTheTrapOff) {
  struct Case {
    const char* who;
    const char* user;
    const char* clan;
    bool maintenance;
    bool setsOff;
  } cases[] = {
      {"the owner", "ann", "wolves", false, false},
      {"a clanmate", "cid", "wolves", false, false},
      {"a stranger during maintenance", "eve", "bears", true, false},
      {"a stranger", "bob", "bears", false, true},
      {"a player without a clan", "dan", "", false, true},
  };
  for (const Case& c : cases) {
    TrapBehavior* trap = Armed(kSpikeCard);
    // The owner case reuses the fixture's player instead of creating a second "ann".
    PlayerBehavior* walker = c.user == std::string("ann") ? owner : Player(c.user, {-20, 0}, c.clan);
    hub.maintenance = c.maintenance;
    StepOn(walker);
    // No frame runs between this and the check, so a walker still on the trap cannot set it off
    // late. The walker is moved away before the next Tick.
    hub.maintenance = false;
    // Any state but Armed counts as set off, whether the trap then awaits repair or is already
    // removed.
    EXPECT_EQ(trap->State() != TrapState::Armed, c.setsOff) << c.who;
    walker->transform().SetPosition({-20, 0, 0});
    if (trap->State() != TrapState::Removed) trap->RemoveTrap();
    Tick();
  }
}

TEST_F(TrapCombat, TheExplosionHitsEveryEligiblePlayerInTheCircleOnceByItsStrongestElement) {
  TrapBehavior* trap = Armed(kFireCard);
  // Bystander and clanmate both stand 0.5 from the trap's centre, so only the clan tells them
  // apart; the third player is 3 away.
  PlayerBehavior* bystander = Player("bea", {3.5f, 4}, "bears");
  PlayerBehavior* clanmate = Player("cid", {3, 4.5f}, "wolves");
  PlayerBehavior* far = Player("fay", {6, 4}, "bears");
  // A second collider of the bystander inside the circle: still one hit.
  GameObject* extra = GameObject::Create("extra", &bystander->gameObject());
  extra->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
  const float before = bystander->GetHealth();
  StepOn(Player("bob", {-20, 0}, "bears"));
  EXPECT_EQ(trap->State(), TrapState::AwaitingRepair);
  EXPECT_EQ(before - bystander->GetHealth(), 30) << "FireStat 30.7 deals 30, Damage 100 is not used";
  EXPECT_EQ(clanmate->GetHealth(), 100) << "the owner's clan is spared";
  EXPECT_EQ(far->GetHealth(), 100) << "outside the circle";
  EXPECT_EQ(trap->GetHealth(), 0);
  // The hub's wall clock does not advance with the frames, so the deadline counts from exactly
  // noon although more than a second has been played.
  EXPECT_EQ(trap->RepairDeadlineUnixSeconds(), kNoonUnix + TrapBehavior::RepairWindowSeconds);
}

TEST_F(TrapCombat, AHitThatLeavesExactlyZeroKillsAndOneThatLeavesOneDoesNot) {
  for (int32_t left : {0, 1}) {
    TrapBehavior* trap = Armed(kFireCard);
    PlayerBehavior* victim = Player("vic" + std::to_string(left), {-20, 0}, "bears");
    // The fire trap deals 30, so 30 + left ends at exactly 0 or 1.
    victim->SetHealth(30 + left);
    StepOn(victim);
    EXPECT_EQ(victim->GetHealth(), left);
    EXPECT_EQ(victim->IsCharacterState(CharacterState::Dead), left == 0) << left;
    EXPECT_EQ(victim->lastKiller.get() == owner, left == 0) << "the placer is credited";
    // The victim leaves before the next pass, whose trap must reach Armed on the same spot without
    // being stepped on.
    victim->transform().SetPosition({-20, 0, 0});
    trap->RemoveTrap();
    Tick();
  }
}

TEST_F(TrapCombat, ATrapWithoutDamageExplodesWithoutHurtingAndAnUnrepairableOneIsRemoved) {
  TrapBehavior* dud = Armed(kDudCard);
  PlayerBehavior* bob = Player("bob", {-20, 0}, "bears");
  StepOn(bob);
  EXPECT_EQ(dud->State(), TrapState::AwaitingRepair);
  EXPECT_EQ(bob->GetHealth(), 100);
  dud->RemoveTrap();
  bob->transform().SetPosition({-20, 0, 0});
  Tick();

  // Adding the same card id again changes what the next placed trap uses: damage 10 and no repair,
  // so bob drops from 100 to 90.
  cards->Add(TrapCard(kSpikeCard, "SpikeTrap",
                      {{BM::StatType::Health, 50}, {BM::StatType::Damage, 10}, {BM::StatType::Duration, 60}}, false));
  TrapBehavior* once = Armed(kSpikeCard);
  StepOn(bob);
  EXPECT_EQ(once->State(), TrapState::Removed);
  EXPECT_EQ(bob->GetHealth(), 90);
}

TEST_F(TrapCombat, AfterTheLastAllowedRepairTheNextExplosionRemovesTheTrap) {
  TrapBehavior* trap = Armed(kDudCard);
  // Three repairs are the limit. The same card awaits repair in the test above, so only the count
  // makes the difference here.
  trap->repairCount = 3;
  StepOn(Player("bob", {-20, 0}, "bears"));
  EXPECT_EQ(trap->State(), TrapState::Removed);
}

}  // namespace trap_combat_test
