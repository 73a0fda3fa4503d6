// The server's manager of the live mobs and the mob's scene record: spawning from the pools, the free
// mobs the scene save keeps, a saved mob restored with its trigger counts; and the server-only
// operations, which on a client only log their guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MobTestWorld.h"
#include "mobs/AddArenaScoreOnDeath.h"
#include "mobs/Condition.h"
#include "mobs/MobSceneRecord.h"
#include "platform/engine/Debug.h"

namespace mob_manager_test {

using namespace mobtest;

// An ability of the mob kinds' table that records nothing: only its budget is looked at.
class Marker : public KDR::Ability::Ability {
 public:
  bool Trigger() override { return true; }
};

// Each test fills its own pools before it spawns, so each one chooses the cards and kinds it
// needs.
class MobSpawning : public MobWorld {
 protected:
  // A kind's ability row names its ability as text, and the registered factory turns that name
  // into a component on the mob. This has to happen before a template is built from a kind that
  // asks for "Marker".
  MobSpawning() {
    MobTemplates::RegisterAbility("Marker", [](GameObject& go) { return go.AddComponent<Marker>(); });
  }
  // Two rows of the same type check that a kind may carry an ability twice, each with its own
  // count. The third row has a name that is registered nowhere in this fixture, so a mob of this
  // kind ends with two abilities out of three rows.
  static MobKind WithMarkers() {
    MobKind kind = Still();
    for (int i = 0; i < 2; ++i) {
      auto row = std::make_shared<KDR::Mobs::MobAbilityRow>();
      row->type = "Marker";
      // The counts the tests set later (3, 1 and 4) all differ from this budget, so a count put
      // back to 5 would show.
      row->triggerNumber = 5;
      kind.abilities.push_back(row);
    }
    auto unknown = std::make_shared<KDR::Mobs::MobAbilityRow>();
    unknown->type = "NoSuchAbility";
    kind.abilities.push_back(unknown);
    return kind;
  }
};

TEST_F(MobSpawning, MonstersComeFromTheirCardsPoolsAndOnlyMobsNobodyOwnsAreFree) {
  Pools({{kSlime, WithMarkers()}, {kWolf, Still()}});
  // The two overloads look up differently, one by card id and the other by pool name. Both report
  // failure with an empty reference, which the caller has to test before use.
  EXPECT_FALSE(manager->SpawnMonster(999, {0, 0}, false, 0, *land)) << "no such card";
  EXPECT_FALSE(manager->SpawnMonster("Nobody", {0, 0}, 0)) << "no such pool";
  platform::Ref<MobBehavior> slime = manager->SpawnMonster(kSlime, {1, 2}, false, 2, *land);
  platform::Ref<MobBehavior> wolf = manager->SpawnMonster("Werewolf", {3, 4}, -4);
  ASSERT_TRUE(slime && wolf);
  EXPECT_EQ(slime->level.Value(), 2);
  EXPECT_EQ(wolf->level.Value(), 0) << "a negative level counts as none";
  EXPECT_EQ(slime->transform().position(), (Vector3{1, 2, 0}));
  EXPECT_TRUE(slime->netIdentity()->spawned());
  EXPECT_EQ(slime->characterName.Value(), Str("Field Slime")) << "named after its card";
  EXPECT_EQ(slime->abilitySet.abilities.size(), 2u) << "an ability kind nobody registered is left out";
  EXPECT_EQ(manager->FreeMobs().size(), 2u);
  // A clan alone takes the mob off the free list, without any user name. The list goes from two to
  // one and the slime stays.
  wolf->NetworkclanId(Str("Orc"));
  ASSERT_EQ(manager->FreeMobs().size(), 1u);
  EXPECT_EQ(manager->FreeMobs().front().get(), slime.get());
}

TEST_F(MobSpawning, ASummonStandsBesideItsSummonerAsItsOwnInItsClanWithTheItemsStats) {
  Pools({{kSlime, Still()}, {kWolf, Still()}});
  platform::Ref<MobBehavior> summoner = manager->SpawnMonster("Werewolf", {3, 4}, 0);
  ASSERT_TRUE(summoner);
  // The name and clan are set before the summon is made, because the summon is expected to carry
  // both.
  summoner->NetworkuserName(Str("ann_s1"));
  summoner->NetworkclanId(Str("wolves"));
  KDR::DataModels::BaseModels::StatValue attack;
  attack.statType = KDR::DataModels::BaseModels::StatType::Damage;
  attack.value = 40;
  const std::vector<KDR::DataModels::BaseModels::StatValue> stats{attack};
  EXPECT_FALSE(manager->SpawnSummon(999, *summoner, 1, stats)) << "no such card";
  // Counted after the summoner joined its clan, so the summoner's own change cannot hide a summon
  // wrongly listed as free.
  const std::size_t free = manager->FreeMobs().size();
  ASSERT_TRUE(manager->SpawnSummon(kSlime, *summoner, 3, stats));
  EXPECT_EQ(manager->FreeMobs().size(), free) << "a summon is nobody's free mob";
  MobBehavior* summon = nullptr;
  // The result of SpawnSummon is used here just as a success flag, so the summon is found by its
  // mark. One summon exists at this point, as the call for card 999 failed.
  for (MobBehavior* m : platform::FindObjectsOfType<MobBehavior>())
    if (m->isSummonMob) summon = m;
  ASSERT_NE(summon, nullptr);
  EXPECT_EQ(summon->summonerName, Str("ann_s1"));
  EXPECT_EQ(summon->summoner.get(), summoner.get());
  EXPECT_EQ(summon->clanId.Value(), Str("wolves")) << "in the summoner's clan";
  EXPECT_EQ(summon->level.Value(), 3);
  // The summoner is at (3, 4), so the summon is one unit further along x.
  EXPECT_EQ(summon->transform().position(), (Vector3{4, 4, 0})) << "beside its summoner";
  ASSERT_EQ(summon->summonStatOverrides.size(), 1u);
  EXPECT_EQ(summon->summonStatOverrides[0].statType, KDR::DataModels::BaseModels::StatType::Damage);
  EXPECT_EQ(summon->summonStatOverrides[0].value, 40);
}

TEST_F(MobSpawning, ASavedMobComesBackWithItsValuesAndTriggerCounts) {
  Pools({{kSlime, WithMarkers()}});
  // The fractions show how the record rounds: it cuts towards zero, so 5.75 becomes 5 and -3.5
  // becomes -3, where rounding down would give -4. The live time of 12.9 becomes 12 in the same
  // way.
  platform::Ref<MobBehavior> mob = manager->SpawnMonster("Field Slime", {5.75f, -3.5f}, 0);
  ASSERT_TRUE(mob);
  // Unequal counts, so that a record holding them in the wrong order would fail.
  mob->abilitySet.abilities[0]->currentTriggerNumber = 3;
  mob->abilitySet.abilities[1]->currentTriggerNumber = 1;
  mob->SetHealth(70);
  mob->liveTime = 12.9f;
  mob->SetTeamId(Str("red"));
  const auto saved = MobSceneRecord::MobBehaviorToMobData(*mob);
  EXPECT_EQ(saved->posX, 5);
  EXPECT_EQ(saved->posY, -3);
  EXPECT_EQ(saved->health, 70);
  EXPECT_EQ(saved->liveTime, 12);
  EXPECT_EQ(saved->teamId, Str("red"));
  EXPECT_EQ(saved->abilityTriggerNumber, (platform::List<int32_t>{3, 1}));
  const std::string savedName = mob->gameObject().name();
  // Changed after the save, so the counts left on the pooled object (4, 4) can be told from those
  // in the record (3, 1).
  mob->abilitySet.abilities[0]->currentTriggerNumber = 4;
  mob->abilitySet.abilities[1]->currentTriggerNumber = 4;
  mob->ReturnToNetworkPool();
  ASSERT_FALSE(mob->gameObject().activeSelf());

  // Restoring takes two steps. This one takes the object from its pool and starts it, leaving the
  // counts alone; MobDataToMobBehavior then writes the record's values over it. In the other order
  // there would be no object to write to.
  GameObject* restored = MobSceneRecord::SpawnMobData(*saved);
  ASSERT_EQ(restored, &mob->gameObject()) << "the pooled object comes back";
  EXPECT_EQ(mob->abilitySet.TriggerCounts(), (std::vector<int32_t>{4, 4})) << "a restored mob's start keeps the counts";
  MobBehavior* again = MobSceneRecord::MobDataToMobBehavior(*saved, restored);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->transform().position(), (Vector3{5, -3, 0}));
  EXPECT_EQ(again->GetHealth(), 70);
  EXPECT_FLOAT_EQ(again->liveTime, 12);
  EXPECT_EQ(again->GetTeamId(), Str("red"));
  EXPECT_EQ(again->gameObject().name(), savedName);
  EXPECT_FALSE(again->isRespawn) << "its start cleared the mark";
  EXPECT_EQ(again->abilitySet.TriggerCounts(), (std::vector<int32_t>{3, 1}));
}

TEST_F(MobSpawning, TheShippedKindsTableReads) {
  const auto kinds = MobTemplates::LoadKinds();
  ASSERT_FALSE(kinds.empty());
  const auto wolf = std::find_if(kinds.begin(), kinds.end(), [](const auto& k) { return k->cardId == kWolf; });
  ASSERT_NE(wolf, kinds.end());
  EXPECT_FALSE((*wolf)->isLiveTime) << "a boss waits to be killed";
  ASSERT_TRUE((*wolf)->visualRange);
  EXPECT_GT((*wolf)->visualRange->radius, 0);
  // The capture has to exist before the bad text is parsed, or the message would be missed. Text
  // that does not parse gives an empty list and a log line.
  platform::LogCapture log;
  EXPECT_TRUE(MobTemplates::ParseKinds("{not json").empty());
  EXPECT_TRUE(log.Contains("the mob kinds table does not read"));
  EXPECT_EQ(MobTemplates::ParseKinds(R"([{"cardId": 0}, {"cardId": 7, "canRevive": true}])").size(), 1u)
      << "a row without a card is skipped";
}

TEST_F(MobSpawning, AKindsArenaScoreOnDeathIsSetOnItsTemplateOnly) {
  const auto kinds = MobTemplates::ParseKinds(
      R"([{"cardId": 7}, {"cardId": 8, "arenaScoreOnDeath": {"score": 25, "arenaTypeTarget": 3}}])");
  ASSERT_EQ(kinds.size(), 2u);
  // Both templates use the same card, so the difference between them comes from the kind alone.
  GameObject* plain = MobTemplates::Build(*cards->GetCard(kSlime), *kinds[0]);
  GameObject* scored = MobTemplates::Build(*cards->GetCard(kSlime), *kinds[1]);
  EXPECT_EQ(plain->GetComponent<AddArenaScoreOnDeath>(), nullptr);
  const auto* score = scored->GetComponent<AddArenaScoreOnDeath>();
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->Score, 25);
  // The number 3 in the row is read as the enum value ClanWar.
  EXPECT_EQ(score->ArenaTypeTarget, KDR::DataModels::BaseModels::ArenaType::ClanWar);
  // These were built directly and not through Pools, so the test removes them itself.
  platform::DestroyImmediate(plain);
  platform::DestroyImmediate(scored);
}

TEST_F(MobSpawning, OnAClientTheServerOperationsOnlyLogTheirGuard) {
  // The mob is spawned while the server still runs; the shutdown afterwards makes the same object
  // behave as on a client.
  MobBehavior* mob = Spawn(kSlime, {0, 0}, Still());
  platform::NetworkServer::Shutdown();
  platform::LogCapture log;
  const Vector3 before = mob->transform().position();
  // One entry, so that a call let past the guard would leave the mob's list with something in it.
  const KDR::DataModels::BaseModels::StatValue overrides[1];
  mob->MoveTo({5, 5, 0});
  mob->DismissSummon();
  mob->ReturnToNetworkPool();
  mob->SetSummonStatOverrides(overrides);
  // The guard's message carries the full signature, parameter types included, so renaming a method
  // or changing its parameters changes the expected text.
  for (const char* signature :
       {"System.Void MobBehavior::MoveTo(Vector3)", "System.Void MobBehavior::DismissSummon()",
        "System.Void MobBehavior::ReturnToNetworkPool()",
        "System.Void MobBehavior::SetSummonStatOverrides(KDR.DataModels.BaseModels.StatValue[])"})
    EXPECT_TRUE(log.Contains("[Server] function '" + std::string(signature) + "' called when server was not active"))
        << signature;
  EXPECT_EQ(mob->transform().position(), before);
  EXPECT_TRUE(mob->gameObject().activeSelf());
  EXPECT_TRUE(mob->summonStatOverrides.empty());
}

}  // namespace mob_manager_test
