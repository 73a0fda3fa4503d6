// The viking camps on a server driven frame by frame: the units each rarity lays out and where,
// the liveness pass and the forced clean-up, the lifecycle of a site with its time-outs and the
// gate list, and the camps saved into the scene file's JSON and loaded again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "data/records/WorldRecords.h"
#include "mobs/VikingVillageBehavior.h"
#include "mobs/VikingVillageManager.h"
#include "mobs/tests/CampAndCaravanFakes.h"
#include "mobs/tests/MobTestWorld.h"
#include "platform/engine/Debug.h"
#include "platform/records/Json.h"

namespace viking_village_test {

using namespace mobtest;
using Lifecycle = VikingVillageManager::VillageLifecycleState;
using CampState = VikingVillageBehavior::State;

using Gate = camp_caravan_fakes::VikingGate;

// Checks camps at two levels on one server engine. RaisedCamp builds a camp without the manager,
// so layout, liveness and forced clean-up can be examined on the camp itself. The lifecycle,
// time-out and save tests go through the manager instead, and read the outcome from the site's
// state, the gate's id list, the camp list and the log, which have to agree. Units are still, so
// their positions remain as laid out, and time moves when a test calls Tick, Seconds or Wait.
const std::vector<std::pair<int32_t, const char*>>& UnitCards() {
  static const std::vector<std::pair<int32_t, const char*>> cards{
      {783, "Viking Longhouse"}, {784, "Viking Storehouse"}, {785, "Viking Leader"},   {786, "Viking Warrior"},
      {788, "Viking Tower"},     {848, "Viking Mage"},       {849, "Viking Priest"},   {870, "Viking Knight"},
      {893, "Longhouse Fury"},   {894, "Leader Fury"},       {896, "Longhouse Titan"}, {897, "Leader Titan"}};
  return cards;
}

class Vikings : public MobWorld {
 protected:
  Vikings() {
    for (const auto& [id, name] : UnitCards()) cards->Add(MobCard(id, name, 100, 5, 0));
    // Keep these ids in step with UnitCards: a unit needs both its card and a pool to come from.
    Pools({{783, Still()},
           {784, Still()},
           {785, Still()},
           {786, Still()},
           {788, Still()},
           {848, Still()},
           {849, Still()},
           {870, Still()},
           {893, Still()},
           {894, Still()},
           {896, Still()},
           {897, Still()}});
    // The object is kept so that the save test can destroy it and put a new manager in its place.
    managerObject = GameObject::Create("VikingVillageManager");
    vikings = managerObject->AddComponent<VikingVillageManager>();
  }

  static std::shared_ptr<BM::VillageData> Site(const std::string& id, int32_t x, int32_t y) {
    auto site = std::make_shared<BM::VillageData>();
    site->id = Str(id);
    site->centerPosX = x;
    site->centerPosY = y;
    return site;
  }
  // A camp of that rarity raised directly (no manager), all groups out.
  VikingVillageBehavior* RaisedCamp(BM::RareType rarity, int32_t x = 10, int32_t y = -10) {
    GameObject* go = GameObject::Create("camp");
    auto* camp = go->AddComponent<VikingVillageBehavior>();
    camp->Init(Site("camp", x, y), "Blue", rarity);
    Tick(60);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(camp->state, CampState::Active);
    return camp;
  }
  // Empty references are skipped, and a card with no units gets no entry at all, so a caller using
  // at() on a missing card gets an exception.
  static std::map<int32_t, std::vector<CharacterBehavior*>> ByCard(const VikingVillageBehavior& camp) {
    std::map<int32_t, std::vector<CharacterBehavior*>> units;
    for (const auto& ref : camp.characterBehaviors)
      if (CharacterBehavior* unit = ref.get()) units[unit->mobId].push_back(unit);
    return units;
  }
  // Sets health to zero and nothing more. The camp's list and state change only when a later
  // update or reconcile looks at the units.
  static void KillAll(const VikingVillageBehavior& camp) {
    for (const auto& ref : camp.characterBehaviors)
      if (CharacterBehavior* unit = ref.get()) unit->GetComponent<CharacterHealth>()->SetValue(0);
  }
  // Whole seconds of one-second frames.
  void Wait(int seconds) {
    // Long steps keep the one-hour time-out cheap: 3600 ticks instead of 216,000 at sixty a
    // second.
    for (int i = 0; i < seconds; ++i) engine.Tick(1.0f);
  }

  // Members are built before the constructor body runs, so the gate and the log capture are in
  // place when the manager is created.
  Gate gate;
  GameObject* managerObject = nullptr;
  VikingVillageManager* vikings = nullptr;
  platform::LogCapture log;
};

TEST_F(Vikings, EachRarityLaysOutItsUnits) {
  struct Row {
    BM::RareType rarity;
    std::map<int32_t, std::size_t> counts;
  };
  // The totals are 13, 19, 18 and 26. Epic and Legendary have 893 and 894 at the centre where the
  // lower two have 783 and 785 there or close by.
  const Row rows[] = {
      {BM::RareType::Common, {{783, 1}, {785, 1}, {784, 2}, {786, 4}, {788, 3}, {848, 2}}},
      {BM::RareType::Rare, {{783, 1}, {785, 1}, {784, 4}, {786, 6}, {788, 4}, {848, 3}}},
      {BM::RareType::Epic, {{784, 4}, {786, 2}, {788, 4}, {848, 2}, {849, 2}, {870, 2}, {893, 1}, {894, 1}}},
      {BM::RareType::Legendary, {{784, 5}, {786, 8}, {788, 5}, {848, 4}, {849, 1}, {870, 1}, {893, 1}, {894, 1}}},
  };
  // Distance bands from the centre by card.
  const std::map<int32_t, std::pair<float, float>> bands{{783, {0, 0}}, {785, {2, 2}}, {784, {3, 5}}, {786, {2, 5}},
                                                         {788, {6, 9}}, {848, {3, 3}}, {849, {5, 5}}, {870, {5, 5}},
                                                         {893, {0, 0}}, {894, {0, 0}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(KDR::EnumName(row.rarity));
    VikingVillageBehavior* camp = RaisedCamp(row.rarity);
    std::size_t total = 0;
    for (const auto& [card, units] : ByCard(*camp)) {
      SCOPED_TRACE(card);
      // A card the row does not list is compared with 0, so an unexpected unit shows up as a count
      // mismatch.
      EXPECT_EQ(units.size(), row.counts.count(card) ? row.counts.at(card) : 0u);
      total += units.size();
      for (CharacterBehavior* unit : units) {
        const Vector3 p = unit->transform().position();
        // The camp stands at (10, -10), hence the plus sign for y. A tower at (17, -10) would be 7
        // away, inside its band of 6 to 9.
        const float d = std::hypot(p.x - 10, p.y + 10);
        EXPECT_GE(d, bands.at(card).first - 1e-3f);
        EXPECT_LE(d, bands.at(card).second + 1e-3f);
        EXPECT_EQ(unit->clanId.Value().str(), "Frost Viking");
      }
    }
    std::size_t expected = 0;
    for (const auto& [card, n] : row.counts) expected += n;
    // The loop above sees only cards that have units, so a card missing altogether is caught here:
    // without its two 848 units a Common camp would total 11, not 13.
    EXPECT_EQ(total, expected);
    if (row.rarity == BM::RareType::Common) {
      EXPECT_EQ(total, 13u);
    }
    // Every row raises its camp on the same spot from the same pools, so the mobs go back before
    // the next one.
    camp->ForceCleanupVillage("next row");
  }
}

TEST_F(Vikings, AFourStorageRingStandsNinetyDegreesApart) {
  VikingVillageBehavior* camp = RaisedCamp(BM::RareType::Rare, 0, 0);
  std::vector<float> angles;
  const auto units = ByCard(*camp);
  for (CharacterBehavior* storage : units.at(784)) {
    const Vector3 p = storage->transform().position();
    angles.push_back(std::atan2(p.y, p.x));
  }
  ASSERT_EQ(angles.size(), 4u);
  // Neither the order of the units nor the ring's starting angle is fixed, so the angles are
  // sorted and only the gaps between neighbours are compared.
  std::sort(angles.begin(), angles.end());
  for (std::size_t i = 0; i < angles.size(); ++i) {
    // The last gap wraps round to the first angle. With -135, -45, 45 and 135 degrees it is -135 +
    // 360 - 135 = 90.
    const float next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2 * std::numbers::pi_v<float>;
    EXPECT_NEAR(next - angles[i], std::numbers::pi_v<float> / 2, 1e-3);
  }
  for (int i = 0; i < 4; ++i) {
    // Around centre (1, 2), radius 5 with a spread of 2 must give a distance from 3 to 5, and the
    // index turns the angle by a quarter circle from the 0.25 offset.
    const Vector2 p = VikingVillageManager::CalculateSpawnPosition({1, 2}, 5, 2, 4, i, 0.25f);
    const float wanted = 0.25f + static_cast<float>(i) * std::numbers::pi_v<float> / 2;
    // atan2 stays within half a turn either way while the wanted angle keeps growing, so whole
    // turns are removed first. For i = 3 the wanted angle is about 4.96 and atan2 gives about
    // -1.32; they differ by one full turn, which leaves 0.
    EXPECT_NEAR(std::remainder(std::atan2(p.y - 2, p.x - 1) - wanted, 2 * std::numbers::pi_v<float>), 0, 1e-4);
    EXPECT_GE(std::hypot(p.x - 1, p.y - 2), 3 - 1e-4);
    EXPECT_LE(std::hypot(p.x - 1, p.y - 2), 5 + 1e-4);
  }
}

TEST_F(Vikings, ACampIsDefeatedWhenItsLastUnitIsGoneAndAForcedCleanupPoolsItsMobs) {
  VikingVillageBehavior* camp = RaisedCamp(BM::RareType::Common);
  std::vector<CharacterBehavior*> units;
  // The pointers are copied because the camp drops its references, while the pooled objects live
  // on and are inspected afterwards.
  for (const auto& ref : camp->characterBehaviors) units.push_back(ref.get());
  ASSERT_EQ(units.size(), 13u);
  units[0]->GetComponent<CharacterHealth>()->SetValue(0);
  units[1]->gameObject().SetActive(false);
  units[2]->characterState = CharacterState::Dead;
  // Called directly, without a frame, so that a single liveness pass accounts for all three
  // losses: 13 - 3 = 10.
  camp->OnUpdate();
  EXPECT_EQ(camp->numberAlive, 10);
  EXPECT_EQ(camp->characterBehaviors.size(), 10u) << "a dead, a deactivated and a dead-state unit are gone";
  EXPECT_EQ(camp->state, CampState::Active);

  camp->ForceCleanupVillage("test");
  EXPECT_EQ(camp->state, CampState::DeActive);
  EXPECT_TRUE(camp->characterBehaviors.empty());
  // Starts at 3 because the first three units had already left the list and were not part of the
  // forced clean-up.
  for (std::size_t i = 3; i < units.size(); ++i) {
    EXPECT_FALSE(units[i]->gameObject().activeSelf()) << "back in its pool";
    EXPECT_EQ(units[i]->GetHealth(), 0);
  }
  camp->OnUpdate();
  EXPECT_EQ(camp->state, CampState::DeActive) << "and it stays so";

  VikingVillageBehavior* second = RaisedCamp(BM::RareType::Common);
  KillAll(*second);
  // One reconcile is enough: the call that drops the last unit also ends the camp.
  second->ReconcileCharacterList();
  EXPECT_EQ(second->state, CampState::DeActive);
}

TEST_F(Vikings, TheLifecycleRaisesACampAfterFiveSecondsAndCleansItUpWhenDefeated) {
  EXPECT_TRUE(vikings->TrySpawnVikingVillage(Site("v1", 10, -10), "Blue", BM::RareType::Common));
  // An accepted request takes its site at once, in both the state and the gate list, although no
  // camp exists yet.
  EXPECT_TRUE(vikings->IsCurrentState("v1", Lifecycle::Spawning));
  EXPECT_EQ(gate.ids, std::vector<std::string>{"v1"});
  EXPECT_FALSE(vikings->TrySpawnVikingVillage(Site("v1", 10, -10), "Blue", BM::RareType::Common))
      << "a second request for the same site";
  EXPECT_FALSE(vikings->TrySpawnVikingVillage(Site("", 0, 0), "Blue", BM::RareType::Common));
  EXPECT_FALSE(vikings->TrySpawnVikingVillage(nullptr, "Blue", BM::RareType::Common));
  // All four calls count as attempts; the duplicate, the empty id and the null site are the three
  // failures.
  EXPECT_EQ(gate.attempts, 4);
  EXPECT_EQ(gate.failures, 3);

  Seconds(4.9f);
  EXPECT_TRUE(vikings->vikingVillageBehaviors.empty()) << "nothing before 5 s";
  Seconds(0.2f);
  ASSERT_EQ(vikings->vikingVillageBehaviors.size(), 1u);
  EXPECT_TRUE(vikings->IsCurrentState("v1", Lifecycle::Active));
  EXPECT_EQ(gate.successes, 1);
  VikingVillageBehavior* camp = vikings->FindVillageBehavior("v1");
  ASSERT_NE(camp, nullptr);
  // The site turns Active as soon as the camp is raised, but the units come out over the following
  // frames, so they are counted later.
  Tick(60);
  EXPECT_EQ(camp->characterBehaviors.size(), 13u);
  EXPECT_FALSE(vikings->TrySpawnVikingVillage(Site("v1", 10, -10), "Blue", BM::RareType::Common)) << "while active";

  KillAll(*camp);
  Seconds(1.1f);
  EXPECT_TRUE(vikings->IsCurrentState("v1", Lifecycle::None)) << "defeated, cleaned up and freed";
  EXPECT_TRUE(vikings->vikingVillageBehaviors.empty());
  EXPECT_TRUE(gate.ids.empty());
  EXPECT_TRUE(vikings->CanSummonVillage("v1"));
}

TEST_F(Vikings, TimeOutsFreeTheirSites) {
  struct Case {
    const char* name;
    Lifecycle state;
    int before, after;  // seconds: still there, gone
  };
  const Case cases[] = {{"spawning", Lifecycle::Spawning, 30, 32},
                        {"cleanup", Lifecycle::Cleanup, 30, 32},
                        {"active", Lifecycle::Active, 3600, 3602}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the state without raising a camp, so the time-out alone can end it. The name serves as
    // the site id.
    vikings->TransitionState(c.name, c.state, "test");
    EXPECT_TRUE(vikings->IsBlockedForSummon(c.name));
    Wait(c.before - 1);
    EXPECT_TRUE(vikings->IsCurrentState(c.name, c.state));
    // The two waits add up to `after`: 29 + 3 = 32 seconds, or 3599 + 3 = 3602 for the active
    // case.
    Wait(c.after - c.before + 1);
    EXPECT_TRUE(vikings->IsCurrentState(c.name, Lifecycle::None));
    EXPECT_FALSE(vikings->IsBlockedForSummon(c.name));
  }
  // The last word before the full stop is the site id of the case, not the name of its state.
  EXPECT_TRUE(log.Contains("[VikingVillageManager] Spawn timeout at village spawning. Rolling back to None."));
  EXPECT_TRUE(log.Contains("[VikingVillageManager] Cleanup timeout at village cleanup. Force to None."));
  EXPECT_TRUE(log.Contains("[VikingVillageManager] Active timeout at village active. Force cleanup village."));
  EXPECT_TRUE(gate.ids.empty());

  // A request rolled back before its 5 s raise nothing.
  ASSERT_TRUE(vikings->TrySpawnVikingVillage(Site("v2", 10, -10), "Blue", BM::RareType::Common));
  vikings->ForceCleanupVillageById("v2", "called off");
  // Runs past the moment the camp would have been raised, so a delayed spawn that ignored the
  // rollback would show.
  Seconds(6);
  EXPECT_TRUE(vikings->vikingVillageBehaviors.empty());
  EXPECT_TRUE(vikings->IsCurrentState("v2", Lifecycle::None));

  // The full reconcile comes round every 60 s.
  vikings->reconcileTime = 0;
  Wait(59);
  // The timer counts up in seconds and starts again from zero on reaching 60. It was set to 0
  // above because the earlier waits left it part of the way through.
  EXPECT_NEAR(vikings->reconcileTime, 59, 1e-3);
  Wait(1);
  EXPECT_NEAR(vikings->reconcileTime, 0, 1e-3);
}

TEST_F(Vikings, AGateIdWithoutACampIsBlockedUntilAGlobalCleanup) {
  // Written straight into the gate, so the manager has no state for this site and the gate list
  // alone blocks it.
  gate.ids = {"orphan"};
  EXPECT_TRUE(vikings->IsBlockedForSummon("orphan"));
  Wait(2);
  EXPECT_TRUE(vikings->IsBlockedForSummon("orphan")) << "the reconcile keeps it";
  vikings->ForceCleanupAllVikingVillages("all");
  EXPECT_FALSE(vikings->IsBlockedForSummon("orphan"));
  EXPECT_TRUE(gate.ids.empty());
}

TEST_F(Vikings, CampsSavedIntoTheSceneFileComeBack) {
  ASSERT_TRUE(vikings->TrySpawnVikingVillage(Site("v1", 10, -10), "Blue", BM::RareType::Common));
  // Five seconds until the camp is raised, and one more for its groups to come out.
  Seconds(6);
  BM::SceneData saved;
  saved.vikingVillageData = vikings->GetSceneData();
  ASSERT_EQ(saved.vikingVillageData.size(), 1u);
  EXPECT_EQ(saved.vikingVillageData[0]->mobData.size(), 13u);
  EXPECT_EQ(saved.vikingVillageData[0]->state, CampState::Active);

  // Three more records: one still spawning (None), one defeated, and one with a unit of no card.
  auto spawning = std::make_shared<BM::VikingVillageData>(*saved.vikingVillageData[0]);
  // The copied record still shares its pointers with v1, so the site and the mob list are replaced
  // here rather than edited in place.
  spawning->villageData = Site("v2", 40, 0);
  spawning->state = CampState::None;
  spawning->mobData = {saved.vikingVillageData[0]->mobData[0]};
  auto defeated = std::make_shared<BM::VikingVillageData>();
  defeated->villageData = Site("v3", -40, 0);
  defeated->state = CampState::DeActive;
  auto unknown = std::make_shared<BM::VikingVillageData>();
  unknown->villageData = Site("v4", 0, 30);
  unknown->state = CampState::Active;
  auto stray = std::make_shared<BM::MobData>(*saved.vikingVillageData[0]->mobData[1]);
  // The mob record was copied first; changing the id through the shared pointer would have altered
  // v1's unit as well.
  stray->mobId = 4242;
  unknown->mobData = {stray, saved.vikingVillageData[0]->mobData[2]};
  saved.vikingVillageData.push_back(spawning);
  saved.vikingVillageData.push_back(defeated);
  saved.vikingVillageData.push_back(unknown);
  saved.vikingVillageData.push_back(nullptr);
  // Taken as text before the clean-up below, which therefore cannot affect what is loaded later.
  const std::string text = platform::ToJsonText(saved);

  // The server goes down: every camp is cleared; a gate id is left over from before.
  vikings->ForceCleanupAllVikingVillages("restart");
  platform::Destroy(managerObject);
  Tick();
  // Planted after the global clean-up, which would have emptied the list.
  gate.ids = {"ghost"};
  managerObject = GameObject::Create("VikingVillageManager");
  vikings = managerObject->AddComponent<VikingVillageManager>();
  const std::shared_ptr<BM::SceneData> loaded = platform::FromJsonText<BM::SceneData>(text);
  ASSERT_NE(loaded, nullptr);
  vikings->LoadScene(*loaded);

  // Five records were saved and the null one yields no camp. The defeated v3 is still listed at
  // this point, though its site is already free.
  ASSERT_EQ(vikings->vikingVillageBehaviors.size(), 4u);
  VikingVillageBehavior* back = vikings->FindVillageBehavior("v1");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->state, CampState::Active);
  EXPECT_EQ(back->characterBehaviors.size(), 13u) << "the same units";
  EXPECT_EQ(back->villageData->centerPosX, 10);
  EXPECT_TRUE(vikings->IsCurrentState("v1", Lifecycle::Active));
  EXPECT_TRUE(vikings->IsCurrentState("v2", Lifecycle::Active)) << "a camp saved while spawning is live";
  EXPECT_TRUE(vikings->IsCurrentState("v3", Lifecycle::None));
  // Two units were saved for v4. Dropping the unknown one must not cost the camp its other unit.
  EXPECT_EQ(vikings->FindVillageBehavior("v4")->characterBehaviors.size(), 1u) << "the unit of no card is skipped";
  EXPECT_TRUE(log.Contains("Saved viking of unknown card 4242 skipped"));
  EXPECT_FALSE(vikings->IsBlockedForSummon("ghost")) << "a gate id no camp holds is freed on load";
  EXPECT_TRUE(log.Contains("Gate id ghost has no viking village after loading"));

  // The camp saved while spawning is found defeated like any other once its unit falls.
  KillAll(*vikings->FindVillageBehavior("v2"));
  Seconds(1.1f);
  EXPECT_TRUE(vikings->IsCurrentState("v2", Lifecycle::None));
  EXPECT_EQ(vikings->FindVillageBehavior("v3"), nullptr) << "the defeated one was cleaned up";
  // Of the four loaded camps, v2 fell with its single unit and v3 was cleared, leaving v1 and v4.
  EXPECT_EQ(vikings->vikingVillageBehaviors.size(), 2u);
  std::vector<std::string> blocked = gate.ids;
  // The order of ids in the gate list is not part of what is checked.
  std::sort(blocked.begin(), blocked.end());
  EXPECT_EQ(blocked, (std::vector<std::string>{"v1", "v4"}));
}

}  // namespace viking_village_test
