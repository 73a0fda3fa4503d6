// The buff and stat abilities: the area buff's target count and clan rule, the heal that skips
// full characters, the stat change that lasts the mob's life, and the reward buff of a death with
// its synchronised choice.
#include <gtest/gtest.h>

#include "AbilityTestWorld.h"
#include "core/time/DataUtilsTime.h"
#include "mobs/BuffAbilities.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"

namespace buff_ability_test {

using namespace mobtest;
using namespace KDR::Ability;

// Boss mobs are given one ability each and it is run directly, through BuffAround or Trigger,
// after which the tests look for effects or health changes on nearby players. The reward tests go
// through a shared helper that scripts the random draw, so the chosen buff is known in advance.
// That choice lives in a separate synchronised component, which the last test writes to bytes and
// reads back into a second copy.
constexpr int32_t kBuff = 77;

class BuffAbilities : public AbilityWorld {};

TEST_F(BuffAbilities, TheAreaBuffReachesOneFewerThanItsTargetNumber) {
  struct Case {
    int32_t numberTarget;
    int reached;
  };
  int round = 0;
  // A target number of 3 reaches 2 players, but 1 still reaches 1, so the result is not simply one
  // less. Zero and negative numbers set no limit, and the four players present are reached.
  for (const Case c : {Case{3, 2}, Case{1, 1}, Case{0, 4}, Case{-1, 4}}) {
    MobBehavior* mob = Boss({0, 0});
    auto* buff = Give<BuffAbility>(*mob);
    buff->radius = 3;
    buff->buffId = kBuff;
    buff->duration = 10;
    buff->numberTarget = c.numberTarget;
    std::vector<Spy*> players;
    // The players stand at x = 0, 0.5, 1 and 1.5, well within the radius of 3, so distance never
    // lowers the count.
    for (int i = 0; i < 4; ++i)
      players.push_back(
          Target("r" + std::to_string(round) + "p" + std::to_string(i), {static_cast<float>(i) * 0.5f, 0}));
    buff->BuffAround();
    int reached = 0;
    for (Spy* p : players) reached += HasEffect(*p, kBuff) ? 1 : 0;
    EXPECT_EQ(reached, c.reached) << "numberTarget " << c.numberTarget;
    EXPECT_FALSE(HasEffect(*mob, kBuff)) << "not the owner without canBuffOwner";
    // Switched off so that the next round's buff finds just its own four players; the round number
    // keeps their names apart.
    for (Spy* p : players) p->gameObject().SetActive(false);
    mob->gameObject().SetActive(false);
    ++round;
  }
}

TEST_F(BuffAbilities, AnOwnersClanIsNeverBuffedAndClanlessOwnersBuffAnyone) {
  MobBehavior* mob = Boss();
  auto* buff = Give<BuffAbility>(*mob);
  buff->radius = 3;
  buff->buffId = kBuff;
  buff->canBuffOwner = true;
  Spy* mate = Target("mate", {1, 0});
  Spy* stranger = Target("stranger", {0, 1});
  Spy* arena = Target("arena", {-1, 0});
  mate->NetworkclanId(Str("wolves"));
  // This player is given no clan, so the arena id alone accounts for its being passed over.
  arena->SetArenaId(3);
  mob->NetworkclanId(Str("wolves"));
  buff->BuffAround();
  EXPECT_FALSE(HasEffect(*mate, kBuff));
  EXPECT_TRUE(HasEffect(*stranger, kBuff));
  EXPECT_FALSE(HasEffect(*arena, kBuff)) << "a closed arena";
  EXPECT_TRUE(HasEffect(*mob, kBuff)) << "canBuffOwner";
  mob->NetworkclanId(Str(""));
  // The mate was skipped in the first pass, so its effect can only come from this one, after the
  // owner's clan has changed.
  buff->BuffAround();
  EXPECT_TRUE(HasEffect(*mate, kBuff));
}

TEST_F(BuffAbilities, TheHealSkipsFullCharactersAndStopsAtItsCount) {
  MobBehavior* mob = Boss();
  auto* heal = Give<BuffTargetAbility>(*mob);
  heal->useBuffHP = true;
  heal->numberTarget = 2;
  Spy* full = Target("full", {1, 0}, 1000);
  Spy* hurt1 = Target("hurt1", {2, 0}, 1000);
  Spy* hurt2 = Target("hurt2", {3, 0}, 1000);
  Spy* hurt3 = Target("hurt3", {4, 0}, 1000);
  // Health is written straight to the component, half of the maximum, which leaves room for the
  // heal of 100 seen below.
  for (Spy* p : {hurt1, hurt2, hurt3}) p->GetComponent<CharacterHealth>()->value = 500;
  // The range list is filled by hand, so no frame is needed to detect anyone. The full player goes
  // first: if it used up one of the two places, hurt2 would stay at 500.
  for (Spy* p : {full, hurt1, hurt2, hurt3}) mob->visualRange->Targets.emplace_back(p);
  EXPECT_TRUE(heal->Trigger());
  EXPECT_EQ(full->GetHealth(), 1000);
  EXPECT_EQ(hurt1->GetHealth(), 600);
  EXPECT_EQ(hurt2->GetHealth(), 600);
  EXPECT_EQ(hurt3->GetHealth(), 500) << "two healed: the count is used up";
}

TEST_F(BuffAbilities, AStatChangeOfDurationZeroLastsTheMobsRemainingLife) {
  // A fixed clock lets the stored end time be compared exactly with one worked out here.
  hub.fixedNow = platform::DateTime(2030, 1, 1, 12, 0, 0);
  MobBehavior* mob = Boss();
  mob->maxLivetime = 100;
  mob->liveTime = 70;
  auto* change = Give<StatChangeAbility>(*mob);
  EXPECT_TRUE(change->Trigger());
  auto* effects = mob->GetComponent<CharacterEffects>();
  ASSERT_TRUE(effects->HaveEffect(kBoss)) << "under the owner's card id";
  const auto stored = effects->GetEffects();
  ASSERT_EQ(stored.size(), 1u);
  // 100 - 70 leaves 30 seconds of life, so the effect must end at 12:00:30 on the fixed clock.
  EXPECT_EQ(stored[0]->endTime.str(), KDR::DataModel::Utils::DataUtils::TimeToString(hub.fixedNow->AddSeconds(30)));
}

class RewardBuff : public AbilityWorld {
 protected:
  // Puts the synchronised component on the mob and the ability on a child object, links the two,
  // and offers buffs 501 and 502. Init comes last because it makes the selection, which needs the
  // buffs, the link and the scripted draw in place. A draw of 1 selects index 1, buff 502.
  GiveBuffOnDeathAbility* Reward(MobBehavior& mob, std::vector<platform::Str> vfx) {
    auto* sync = mob.gameObject().AddComponent<GiveBuffOnDeathSyncBehavior>();
    auto* reward = GameObject::Create("reward", &mob.gameObject())->AddComponent<GiveBuffOnDeathAbility>();
    reward->syncBehavior = platform::Ref<GiveBuffOnDeathSyncBehavior>(sync);
    for (int32_t id : {501, 502}) {
      BuffAbilityData data;
      data.buffId = id;
      data.duration = 60;
      reward->possibleBuffs.push_back(data);
    }
    reward->vfxTemplateNames = std::move(vfx);
    AbilityDraws::Script draws({1});
    reward->Init(&mob);
    return reward;
  }
};

TEST_F(RewardBuff, TheKillerPlayerGetsTheDrawnBuffOncePerLife) {
  MobBehavior* mob = Boss();
  // One effect name for two buffs: index 1 has no entry in the list, and the grant must work
  // without it.
  GiveBuffOnDeathAbility* reward = Reward(*mob, {Str("a")});
  EXPECT_EQ(reward->GetSelectedBuffIndex(), 1) << "published to the synchronised index";
  Spy* killer = Target("alice", {1, 0});
  MobBehavior* otherMob = Boss({5, 5});
  mob->lastKiller = platform::Ref<CharacterBehavior>(otherMob);
  // A refused attempt does not use up the life's one grant, since the same ability succeeds once
  // the killer is a player.
  EXPECT_FALSE(reward->Trigger()) << "a mob's kill gives nothing";
  mob->lastKiller = platform::Ref<CharacterBehavior>(killer);
  EXPECT_TRUE(reward->Trigger()) << "no effect object for buff 1: granted without one";
  EXPECT_TRUE(HasEffect(*killer, 502));
  EXPECT_FALSE(reward->Trigger()) << "once per life";
  // The reset draws again, so a new script must be in place first. Draw 0 selects buff 501, and
  // the killer recorded earlier is still the one rewarded.
  AbilityDraws::Script draws({0});
  reward->ResetAbility(true);
  EXPECT_EQ(reward->GetSelectedBuffIndex(), 0);
  EXPECT_TRUE(reward->Trigger());
  EXPECT_TRUE(HasEffect(*killer, 501));
}

TEST_F(RewardBuff, WithoutBuffsNothingIsSelectedOrGranted) {
  MobBehavior* mob = Boss();
  auto* reward = Give<GiveBuffOnDeathAbility>(*mob);
  // A valid player killer, so the lack of buffs is the remaining reason for the refusal.
  mob->lastKiller = platform::Ref<CharacterBehavior>(Target("alice", {1, 0}));
  EXPECT_EQ(reward->GetSelectedBuffIndex(), -1);
  EXPECT_EQ(reward->GetSelectedBuffData(), nullptr);
  EXPECT_FALSE(reward->Trigger());
  EXPECT_FALSE(reward->Trigger()) << "every attempt";
}

TEST_F(RewardBuff, TheSelectedIndexOnTheWireInFullAndDeltaForm) {
  GameObject* go = GameObject::Create("sync");
  go->AddComponent<platform::NetworkIdentity>();
  auto* sync = go->AddComponent<GiveBuffOnDeathSyncBehavior>();
  // The first bit of the change mask belongs to this index; the delta form below writes that mask
  // ahead of the value.
  ASSERT_EQ(sync->selectedBuffIndex.dirtyBit(), 1u);
  sync->SetSelectedBuffIndex(3);
  platform::NetworkWriter full;
  sync->OnSerialize(full, true);
  EXPECT_EQ(full.Position(), 4u) << "a 32-bit integer";
  platform::NetworkWriter delta;
  sync->OnSerialize(delta, false);
  EXPECT_EQ(delta.Position(), 12u) << "the 64-bit mask, then the integer";

  GameObject* other = GameObject::Create("copy");
  other->AddComponent<platform::NetworkIdentity>();
  auto* copy = other->AddComponent<GiveBuffOnDeathSyncBehavior>();
  // Reader and writer must agree on the form. The full one holds 4 bytes and no mask, so reading
  // it as a delta would look for 8 bytes of mask that are not there.
  platform::NetworkReader fullReader(full.ToSpan());
  copy->OnDeserialize(fullReader, true);
  EXPECT_EQ(copy->selectedBuffIndex.Value(), 3);
  // The copy holds 3 at this point, so it can reach -1 only by applying the delta written next.
  sync->ResetBuffIndex();
  platform::NetworkWriter reset;
  sync->OnSerialize(reset, false);
  platform::NetworkReader resetReader(reset.ToSpan());
  copy->OnDeserialize(resetReader, false);
  EXPECT_EQ(copy->selectedBuffIndex.Value(), -1);
}

}  // namespace buff_ability_test
