// The heal and damage-buff areas and the village heal area on a server: who is listed on entry,
// a player with two colliders counted once, the heal that stops at full health, the buff that
// reaches only the first NumberTarget living clan mates, and a negative village heal.
#include <gtest/gtest.h>

#include "SkillTestWorld.h"
#include "core/time/DataUtilsTime.h"
#include "data/records/GameDataConfig.h"
#include "items/containers/CharacterEffects.h"
#include "mobs/HealAreaSkill.h"
#include "mobs/VillageTotemTemplates.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"

namespace area_skill_test {

using namespace skilltest;
using BM::StatType;

// These tests put a tower or village area on a server, let players walk into its trigger, and
// check who is listed and whose health or effects change. Listing and acting are separate steps:
// entering fills the target list, and a later cycle chooses among those listed, so a test can
// change a player between the two. Tick lets entries and exits take effect, while Seconds also
// lets the timed heals run. Stats and clan are set before the frame that should see them.
class AreaSkills : public SkillWorld {};

TEST_F(AreaSkills, AHealStopsAtFullHealthAndSkipsTheFull) {
  PlayerBehavior* tower = Building("healer", "wolves", {0, 0});
  SetStats(*tower, {{StatType::Heal, 10}, {StatType::Range, 3}});
  auto* skill = AttachSkill<HealAreaSkill>(*tower);
  // The collider has to be known before OnUpdateStats, which writes the Range stat into its
  // radius; the check below reads 3 back from it.
  skill->rangeCollider = TriggerOf(*skill);
  skill->healPerSecond = 1;
  SpawnOnServer(*tower);
  skill->OnUpdateStats();
  EXPECT_FLOAT_EQ(TriggerOf(*skill)->radius(), 3);
  PlayerBehavior* hurt = Player("ann", {1, 0}, 100);
  PlayerBehavior* full = Player("bob", {-1, 0}, 100);
  for (PlayerBehavior* p : {hurt, full}) SetStats(*p, {{StatType::Health, 100}});
  // One point below the Health stat of 100, so a single heal of 10 would overshoot by 9 if nothing
  // capped it.
  hurt->SetHealth(99);
  Tick();
  ASSERT_EQ(skill->Targets.size(), 2u);
  Seconds(1.05f);
  EXPECT_EQ(hurt->GetHealth(), 100) << "99 + 10 capped at 100";
  EXPECT_EQ(full->GetHealth(), 100);
}

TEST_F(AreaSkills, TeamBeforeClanAndAReviveListsAnyone) {
  PlayerBehavior* tower = Building("healer", "wolves", {0, 0});
  // The tower has both a team and a clan. Ann shares just the team and bob just the clan, so the
  // two filter answers show which one decides.
  tower->NetworkteamId(Str("red"));
  auto* skill = AttachSkill<HealAreaSkill>(*tower);
  skill->onlyClanMate = true;
  skill->onlyTeamMate = true;
  SpawnOnServer(*tower);
  PlayerBehavior* teamMate = Player("ann", {5, 0});
  teamMate->NetworkteamId(Str("red"));
  PlayerBehavior* clanMate = Player("bob", {5, 0});
  clanMate->NetworkclanId(Str("wolves"));
  EXPECT_TRUE(skill->PassesFilter(*teamMate));
  EXPECT_FALSE(skill->PassesFilter(*clanMate)) << "the team decides when both are set";
  PlayerBehavior* revived = Player("cid", {5, 0});
  // Set before the move into range, so the value is already there when the next frame handles the
  // entry. This player has been given neither the tower's team nor its clan.
  revived->revivedHP = 10;
  revived->transform().SetPosition({1, 0, 0});
  Tick();
  EXPECT_TRUE(skill->HasTarget(revived)) << "a revived player is listed whatever its team";
}

// A revived player of another clan is listed on entry, and the heal cycle leaves it out by clan.
TEST_F(AreaSkills, ARevivedStrangerIsListedButNotHealed) {
  PlayerBehavior* tower = Building("healer", "wolves", {0, 0});
  SetStats(*tower, {{StatType::Heal, 10}});
  auto* skill = AttachSkill<HealAreaSkill>(*tower);
  skill->onlyClanMate = true;
  skill->healPerSecond = 1;
  SpawnOnServer(*tower);
  PlayerBehavior* stranger = Player("eve", {1, 0}, 100);
  SetStats(*stranger, {{StatType::Health, 100}});
  stranger->NetworkclanId(Str("bears"));
  stranger->revivedHP = 10;
  // Half of its Health stat, so being full cannot be why it gets no heal. Two periods pass below,
  // and heals of 10 would have shown as 60 or 70.
  stranger->SetHealth(50);
  Tick();
  ASSERT_TRUE(skill->HasTarget(stranger));
  Seconds(2.1f);
  EXPECT_EQ(stranger->GetHealth(), 50);
}

TEST_F(AreaSkills, APlayerWithTwoCollidersIsHealedOnceAndLeavesWithItsLast) {
  PlayerBehavior* tower = Building("healer", "wolves", {0, 0});
  SetStats(*tower, {{StatType::Heal, 5}});
  auto* skill = AttachSkill<HealAreaSkill>(*tower, 3);
  skill->healPerSecond = 1;
  SpawnOnServer(*tower);
  PlayerBehavior* ann = Player("ann", {1, 0}, 100);
  SetStats(*ann, {{StatType::Health, 100}});
  platform::CircleCollider2D* second = SecondCollider(*ann);
  second->SetOffset({3, 0});  // reaches (4, 0) to (5, 0): outside the range for now
  ann->SetHealth(50);
  Tick();
  // The second collider now overlaps the range while ann is already listed through the first. The
  // list must still hold her once, or she would be healed twice per period.
  second->SetOffset({0, 0});
  Tick();
  EXPECT_EQ(skill->Targets.size(), 1u);
  // Just over one period: the single heal of 5 gives 55, where a heal per collider would give 60.
  Seconds(1.05f);
  EXPECT_EQ(ann->GetHealth(), 55) << "one heal per period, not one per collider";
  // This puts the second collider around x = 7, out of range, while the first stays at x = 1. An
  // exit by one collider must not drop a player who still has another inside.
  second->SetOffset({6, 0});
  Tick();
  EXPECT_TRUE(skill->HasTarget(ann)) << "one collider is still inside";
  ann->transform().SetPosition({10, 0, 0});
  Tick();
  EXPECT_FALSE(skill->HasTarget(ann)) << "the last collider left";
}

TEST_F(AreaSkills, ABuffReachesTheFirstLivingClanMatesUpToItsNumber) {
  // Both rounds share one world, so names carry the number and the players are moved away at the
  // end of each round.
  for (const int32_t number : {3, 0}) {
    PlayerBehavior* tower = Building(std::string("war").append(std::to_string(number)), "wolves", {0, 0});
    SetStats(*tower, {{StatType::Damage, 1.5f},
                      {StatType::Duration, 30},
                      {StatType::NumberTarget, float(number)},
                      {StatType::CoolDown, 5},
                      {StatType::Range, 3}});
    auto* skill = AttachSkill<BuffDamageSkill>(*tower);
    skill->rangeCollider = TriggerOf(*skill);
    SpawnOnServer(*tower);
    skill->OnUpdateStats();
    // A wait this long keeps the timed cycle from firing during the frames below, so the direct
    // Buff call is the one that hands out effects.
    skill->idleTimer = 1e6f;  // the cycle is run by hand
    std::vector<PlayerBehavior*> mates;
    for (int i = 0; i < 5; ++i) {
      PlayerBehavior* p = Player(std::string("m").append(std::to_string(number)).append(std::to_string(i)), {1, 0});
      p->NetworkclanId(Str("wolves"));
      p->gameObject().AddComponent<CharacterEffects>();
      mates.push_back(p);
    }
    // The stranger also gets a CharacterEffects, so its clan is what keeps it off the list, not a
    // component it lacks.
    Player(std::string("stranger").append(std::to_string(number)), {1, 0})
        ->gameObject()
        .AddComponent<CharacterEffects>();
    Tick();
    ASSERT_EQ(skill->Targets.size(), 5u) << "clan mates only";
    mates[1]->SetHealth(0);  // dead after entering: listed, never counted
    // The return value counts the mates reached. With 3, the first, third and fourth are taken,
    // because the dead second uses no place and the fifth comes too late. With 0 there is no
    // limit, and the four living ones are reached.
    EXPECT_EQ(skill->Buff(), number == 0 ? 4 : 3);
    std::vector<bool> buffed;
    for (PlayerBehavior* p : mates) buffed.push_back(p->GetComponent<CharacterEffects>()->HaveEffect(381));
    if (number == 3) {
      EXPECT_EQ(buffed, (std::vector<bool>{true, false, true, true, false}));
    } else {
      EXPECT_EQ(buffed, (std::vector<bool>{true, false, true, true, true})) << "NumberTarget 0 buffs everyone";
    }
    // Clears the origin for the next round, whose tower must list exactly its own five mates. The
    // frame after the moves lets the exits register.
    for (PlayerBehavior* p : mates) p->transform().SetPosition({50, 50, 0});
    tower->transform().SetPosition({-50, 50, 0});  // a clan building is a clan mate of the next tower
    Tick();
  }
}

// A clan mate still buffed from the last cycle keeps its running buff and its end time, and counts.
TEST_F(AreaSkills, AStillBuffedMateKeepsItsEndTimeAndCounts) {
  PlayerBehavior* tower = Building("war", "wolves", {0, 0});
  SetStats(*tower, {{StatType::Damage, 1.5f}, {StatType::Duration, 30}, {StatType::NumberTarget, 2}});
  auto* skill = AttachSkill<BuffDamageSkill>(*tower);
  SpawnOnServer(*tower);
  skill->idleTimer = 1e6f;  // the cycle is run by hand
  std::vector<CharacterEffects*> effects;
  for (const char* name : {"ann", "bob", "cid"}) {
    PlayerBehavior* p = Player(name, {1, 0});
    p->NetworkclanId(Str("wolves"));
    effects.push_back(p->gameObject().AddComponent<CharacterEffects>());
  }
  // Ten minutes ahead, against a buff Duration of 30 seconds, so a renewed effect would have a
  // clearly different end time.
  const std::string earlier = KDR::DataModel::Utils::DataUtils::TimeToString(platform::DateTime::Now().AddSeconds(600));
  auto running = std::make_shared<BM::Effect>();
  running->effectId = BuffDamageSkill::kEffectId;
  running->endTime = Str(earlier);
  // Given before the cycle runs, so ann is already buffed when her turn comes. She takes the first
  // of the two places, bob the second, and cid gets nothing.
  effects[0]->AddEffect(running);
  Tick();
  ASSERT_EQ(skill->Targets.size(), 3u);
  EXPECT_EQ(skill->Buff(), 2);
  // Returns the end time of the buff, or an empty string when the character lacks it. That is why
  // bob is first checked for having the effect: a missing one would also differ from the earlier
  // time.
  const auto endOf = [](const CharacterEffects& on) {
    for (const auto& e : on.GetEffects())
      if (e && e->effectId == BuffDamageSkill::kEffectId) return e->endTime.str();
    return std::string();
  };
  EXPECT_EQ(endOf(*effects[0]), earlier) << "the running buff is kept";
  EXPECT_TRUE(effects[1]->HaveEffect(BuffDamageSkill::kEffectId));
  EXPECT_NE(endOf(*effects[1]), earlier);
  EXPECT_FALSE(effects[2]->HaveEffect(BuffDamageSkill::kEffectId)) << "the kept one counted toward the two";
}

TEST_F(AreaSkills, ANegativeVillageHealTakesHealthEachSecond) {
  hub.gameDataConfig = std::make_shared<BM::GameDataConfig>();
  GameObject* area = GameObject::Create("VillageHeal");
  area->AddComponent<platform::NetworkIdentity>();
  area->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
  area->GetComponent<platform::CircleCollider2D>()->SetRadius(4);
  auto* heal = area->AddComponent<VillageHealAreaSkill>();
  heal->healValue = -5;
  EXPECT_TRUE(platform::NetworkServer::Spawn(area));
  PlayerBehavior* ann = Player("ann", {1, 0}, 100);
  PlayerBehavior* dead = Player("bob", {1, 0}, 100);
  dead->SetHealth(0);
  // Three whole seconds with a little slack: 100 - 3 * 5 = 85. The dead player must stay at 0 and
  // not sink below it.
  Seconds(3.1f);
  EXPECT_EQ(ann->GetHealth(), 85) << "5 a second";
  EXPECT_EQ(dead->GetHealth(), 0);
  // Ann is still standing inside when the list is emptied. Two more seconds of loss would bring
  // her to 75, so staying at 85 shows that standing there does not list her again.
  heal->Clear();
  EXPECT_TRUE(heal->targets.empty());
  Seconds(2.1f);
  EXPECT_EQ(ann->GetHealth(), 85) << "a cleared area heals nobody until they enter again";
}

TEST_F(AreaSkills, AVillageTotemFromItsTemplateHealsThoseWithinItsCircle) {
  hub.gameDataConfig = std::make_shared<BM::GameDataConfig>();
  const auto templates = VillageTotemTemplates::Templates();
  ASSERT_EQ(templates.size(), 2u);
  // One totem template: its place in the list, its name, and the health expected after three heals
  // from 80. The expectation uses the templates' own constants, so it follows a change to either
  // heal value.
  struct Case {
    std::size_t index;
    std::string_view name;
    int32_t healed;
  };
  const Case cases[] = {{0, "VillageTotem", 80 + 3 * VillageTotemTemplates::kVillageHeal},
                        {1, "BeginnerLandVillageTotem", 80 + 3 * VillageTotemTemplates::kBeginnerLandHeal}};
  float x = 0;
  for (const Case& c : cases) {
    const platform::SpawnTemplate& made = templates[c.index];
    EXPECT_EQ(made.name, c.name);
    EXPECT_EQ(platform::NetworkManager::TemplateAssetId(made), platform::NetworkManager::AssetIdFromName(c.name));
    GameObject* totem = platform::NetworkManager::Instantiate(made);
    ASSERT_NE(totem, nullptr);
    // Placed before the spawn, so the area is already at its final spot when players appear around
    // it.
    totem->transform().SetPosition({x, 0, 0});
    EXPECT_TRUE(platform::NetworkServer::Spawn(totem));
    // One player stands 3 from the centre and the other 6, so the template's radius has to lie
    // between the two for both checks to hold.
    PlayerBehavior* inside = Player(std::string("in") + std::string(c.name), {x + 3, 0}, 100);
    PlayerBehavior* outside = Player(std::string("out") + std::string(c.name), {x, 6}, 100);
    for (PlayerBehavior* p : {inside, outside}) p->SetHealth(80);
    Seconds(3.1f);
    EXPECT_EQ(inside->GetHealth(), c.healed) << c.name;
    EXPECT_EQ(outside->GetHealth(), 80) << c.name << ": beyond its radius";
    // The earlier totem stays in the world, so the next one is set 100 units away, out of reach of
    // the previous pair.
    x += 100;
  }
}

}  // namespace area_skill_test
