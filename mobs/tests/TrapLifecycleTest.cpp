// A trap's life on the server's clocks: arming and expiry in network time (a maintenance pause
// moves both, never the repair deadline), the stored record as remaining seconds and its checks on
// restore, and the registry of live traps by id and by cell.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TrapTestWorld.h"
#include "mobs/MobManager.h"
#include "mobs/TrapClientVisibility.h"
#include "platform/engine/Debug.h"
#include "platform/records/Json.h"

namespace trap_lifecycle_test {

using namespace traptest;

// Traps enter these tests in two ways: placed by a player, or restored from a stored record
// through the pool. Both then run on the manual clock, while maintenance and wall-clock time are
// set by hand on the hub, which lets a test move one clock without the other.
class TrapLifecycle : public TrapWorld {
 public:
  // Takes an object from the pool named after the record's card, which must be in the catalogue,
  // and fills it from the record before spawning it. A refused record gives null: its object goes
  // back to the same pool and is never spawned.
  TrapBehavior* Restore(const BM::TrapData& record) {
    const auto card = cards->GetCard(record.trapCardId);
    GameObject* go =
        pools->Get(card->GetName(0).str(), {static_cast<float>(record.posX), static_cast<float>(record.posY), 0},
                   platform::Quaternion::identity());
    auto* trap = go->GetComponent<TrapBehavior>();
    if (!trap->InitializeFromPersistence(&record, card.get())) {
      pools->Return(card->GetName(0).str(), go);
      return nullptr;
    }
    EXPECT_TRUE(platform::NetworkServer::Spawn(go));
    return trap;
  }
  // A spike trap of ann at (3, 4). The times are seconds remaining, not points in time; clan,
  // repair count and repair deadline are left for the test to set.
  static BM::TrapData Record(TrapState state, int32_t health, float arm, float life) {
    BM::TrapData r;
    r.id = Str("trap_ann_SpikeTrap_1");
    r.trapCardId = kSpikeCard;
    r.ownerCharacterId = Str("ann");
    r.state = state;
    r.health = health;
    r.remainingArmTime = arm;
    r.remainingLifetime = life;
    r.posX = 3;
    r.posY = 4;
    return r;
  }
};

TEST_F(TrapLifecycle, ADeployingTrapArmsAfterItsDelayAndIsRemovedWhenItsLifetimeEnds) {
  PlayerBehavior* ann = Player("ann", {0, 0});
  TrapBehavior* trap = Place(kSpikeCard, {3, 4}, ann);
  EXPECT_EQ(trap->State(), TrapState::Deploying);
  EXPECT_EQ(trap->GetHealth(), 50);
  EXPECT_EQ(traps().Count(), 1u);
  Seconds(0.9f);
  EXPECT_EQ(trap->State(), TrapState::Deploying);
  Seconds(0.2f);
  EXPECT_EQ(trap->State(), TrapState::Armed);
  // This reaches 60.9 s after placing. Arming took 1 s and the duration is 60 s, so the end is due
  // at 61 s; counted from placing, the trap would already be gone.
  Seconds(59.8f);
  EXPECT_EQ(trap->State(), TrapState::Armed) << "the lifetime counts from arming";
  Seconds(0.2f);
  EXPECT_EQ(trap->State(), TrapState::Removed);
  EXPECT_FALSE(traps().ContainsId(trap->trapId())) << "dropped without being unregistered by hand";
}

TEST_F(TrapLifecycle, ATrapWithoutDurationArmsExpiresAndIsRemovedInOneFrame) {
  cards->Add(TrapCard(kSpikeCard, "SpikeTrap", {{BM::StatType::Health, 50}, {BM::StatType::Duration, 0}}));
  TrapBehavior* trap = Place(kSpikeCard, {3, 4}, Player("ann", {0, 0}));
  // The limit of 200 frames ends the loop if the trap never leaves Deploying.
  int frames = 0;
  // Never seen Armed: the frame that arms it also expires and removes it.
  while (trap->State() == TrapState::Deploying && frames < 200) {
    Tick();
    ++frames;
  }
  EXPECT_EQ(trap->State(), TrapState::Removed);
  // Removal comes at the arming delay of 1 s, give or take two frames, since a duration of 0 adds
  // nothing to it.
  EXPECT_NEAR(frames * kDt, 1.0f, 2 * kDt);
}

TEST_F(TrapLifecycle, AMaintenancePauseMovesArmingAndExpiryButNotTheRepairDeadline) {
  TrapBehavior* deploying = Place(kSpikeCard, {3, 4}, Player("ann", {0, 0}));
  // The second trap has its own id and cell, so it lives beside the first. Its health is 0, as it
  // is for a trap that awaits repair.
  BM::TrapData waiting = Record(TrapState::AwaitingRepair, 0, 0, 0);
  waiting.id = Str("trap_ann_SpikeTrap_2");
  waiting.posX = 6;
  waiting.repairDeadlineUnixSeconds = kNoonUnix + 500;
  TrapBehavior* repairable = Restore(waiting);
  ASSERT_NE(repairable, nullptr);
  const double armedAt = deploying->armedAtNetworkTime, expiresAt = deploying->expiresAtNetworkTime;

  // Half of the arming delay is used up before the pause. The 0.6 s played after it complete the
  // second, which shows that the 100 s between did not count.
  Seconds(0.5f);
  hub.maintenance = true;
  Seconds(100);
  EXPECT_EQ(deploying->State(), TrapState::Deploying) << "its clocks stood still";
  hub.maintenance = false;
  Tick();
  EXPECT_NEAR(deploying->armedAtNetworkTime - armedAt, 100, 0.05);
  EXPECT_NEAR(deploying->expiresAtNetworkTime - expiresAt, 100, 0.05);
  EXPECT_EQ(repairable->RepairDeadlineUnixSeconds(), kNoonUnix + 500);
  Seconds(0.6f);
  EXPECT_EQ(deploying->State(), TrapState::Armed);

  // Reaching the deadline exactly is enough for removal. The frames played so far, over 100 s, did
  // not bring it closer because this clock moves only when set.
  hub.unixNow = kNoonUnix + 500;
  Tick();
  EXPECT_EQ(repairable->State(), TrapState::Removed) << "the deadline runs on wall-clock time";
}

TEST_F(TrapLifecycle, ARecordSavedDuringAPauseKeepsTheTimesOfThePausesStartAndComesBackAsSaved) {
  TrapBehavior* trap = Place(kSpikeCard, {3, 4}, Player("ann", {0, 0}, "wolves"));
  // A quarter of a second is gone when the pause starts, so 1 - 0.25 = 0.75 s of arming and 61 -
  // 0.25 = 60.75 s of life remain. The 30 s of pause take nothing from either.
  Seconds(0.25f);
  hub.maintenance = true;
  Seconds(30);
  const auto saved = trap->CreatePersistenceData();
  ASSERT_NE(saved, nullptr);
  EXPECT_NEAR(saved->remainingArmTime, 0.75f, 0.02f);
  EXPECT_NEAR(saved->remainingLifetime, 60.75f, 0.02f);
  EXPECT_EQ(saved->state, TrapState::Deploying);
  EXPECT_EQ(saved->clanId, "wolves");
  EXPECT_EQ(saved->posX, 3);
  EXPECT_EQ(saved->health, 50);

  // Through the scene file's JSON into a fresh object.
  BM::SceneData scene;
  scene.trapDatas.push_back(saved);
  const auto read = platform::FromJsonText<BM::SceneData>(platform::ToJsonText(scene));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->trapDatas.size(), 1u);
  hub.maintenance = false;
  // The original must go first: its id is kept in the record, and a live trap with that id would
  // make the restored one a duplicate.
  trap->RemoveTrap();
  TrapBehavior* back = Restore(*read->trapDatas[0]);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->trapId(), saved->id.str()) << "a restored trap keeps its id";
  EXPECT_EQ(back->State(), TrapState::Deploying);
  // Both times are set anew from the remaining seconds, so their distance stays 60.75 - 0.75 = 60
  // whatever the network time is at the restore.
  EXPECT_NEAR(back->expiresAtNetworkTime - back->armedAtNetworkTime, 60, 0.02);
  EXPECT_EQ(back->clanId.Value(), "wolves");
  EXPECT_EQ(back->owner.get(), nullptr) << "the placer's object is not known after a restart";
}

TEST_F(TrapLifecycle, AStoredRecordIsCheckedFieldByFieldOnRestore) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // deadlineAhead is in seconds from noon, the hub's current time, so 0 means a deadline that has
  // just been reached and counts as passed. restoredAs is read only for accepted records; the
  // refused ones leave it empty.
  struct Case {
    const char* what;
    TrapState state;
    int32_t health;
    float arm, life;
    int64_t deadlineAhead;
    int32_t repairs;
    bool accepted;
    TrapState restoredAs;
  } cases[] = {
      {"armed with health 0", TrapState::Armed, 0, 0, 30, 0, 0, false, {}},
      {"armed, no arming left", TrapState::Armed, 10, 0, 30, 0, 0, true, TrapState::Armed},
      {"deploying", TrapState::Deploying, 10, 2, 30, 0, 0, true, TrapState::Deploying},
      {"no lifetime left", TrapState::Deploying, 10, 0, 0, 0, 0, false, {}},
      {"awaiting repair, health 0, deadline ahead", TrapState::AwaitingRepair, 0, 0, 0, 60, 1, true,
       TrapState::AwaitingRepair},
      {"awaiting repair, deadline passed", TrapState::AwaitingRepair, 0, 0, 0, 0, 1, false, {}},
      {"awaiting repair, no repairs left", TrapState::AwaitingRepair, 0, 0, 0, 60, 3, false, {}},
      {"a negative repair count", TrapState::Armed, 10, 0, 30, 0, -1, false, {}},
      {"a time that is not a number", TrapState::Deploying, 10, nan, 30, 0, 0, false, {}},
      {"an infinite lifetime", TrapState::Armed, 10, 0, std::numeric_limits<float>::infinity(), 0, 0, false, {}},
      {"a state no trap is stored in", TrapState::Triggered, 10, 0, 30, 0, 0, false, {}},
      {"a number that names no state", static_cast<TrapState>(42), 10, 0, 30, 0, 0, false, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    BM::TrapData r = Record(c.state, c.health, c.arm, c.life);
    // Accepted traps stay alive through the loop, so each case needs its own id. They all share
    // the cell (3, 4), which does not stop a restore.
    r.id = Str("trap_case_" + std::to_string(n++));
    r.repairCount = c.repairs;
    r.repairDeadlineUnixSeconds = kNoonUnix + c.deadlineAhead;
    TrapBehavior* trap = Restore(r);
    EXPECT_EQ(trap != nullptr, c.accepted) << c.what;
    // On a mismatch the expectation above has already reported the case; going on would use a null
    // trap.
    if (!trap || !c.accepted) continue;
    EXPECT_EQ(trap->State(), c.restoredAs) << c.what;
    if (c.state == TrapState::AwaitingRepair) {
      EXPECT_EQ(trap->GetHealth(), 0) << c.what;
      EXPECT_EQ(trap->RepairDeadlineUnixSeconds(), kNoonUnix + c.deadlineAhead) << c.what;
    } else {
      // The record did carry a deadline, noon itself, but a trap that is not awaiting repair does
      // not take it over.
      EXPECT_EQ(trap->RepairDeadlineUnixSeconds(), 0) << c.what;
    }
  }
}

// With 100 s of arming and 30 s of life left, the arming time is cut to the expiry time. The trap
// therefore stays Deploying for 30 s and is then removed, like the trap without duration above.
TEST_F(TrapLifecycle, ARecordThatArmsAfterItsLifetimeArmsAtExpiry) {
  TrapBehavior* trap = Restore(Record(TrapState::Deploying, 10, 100, 30));
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->armedAtNetworkTime.Value(), trap->expiresAtNetworkTime.Value());
  Seconds(29.9f);
  EXPECT_EQ(trap->State(), TrapState::Deploying);
  Seconds(0.2f);
  EXPECT_EQ(trap->State(), TrapState::Removed);
}

TEST_F(TrapLifecycle, TheSceneHooksOfTheMobManagerSaveAndRestoreTheLiveTraps) {
  auto* mobs = GameObject::Create("MobManager")->AddComponent<MobManager>();
  TrapBehavior* trap = Place(kSpikeCard, {3, 4}, Player("ann", {0, 0}));
  Seconds(2);
  IMobManager::TrapRecords saved;
  mobs->SaveTraps(saved);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]->state, TrapState::Armed);
  EXPECT_EQ(mobs->RestoreTraps(saved), 0) << "a live id is a duplicate";

  // Frees the id, so the record that was refused a moment ago can now be restored.
  trap->RemoveTrap();
  // A copy with an id of its own, so that only the card missing from the catalogue can be the
  // reason for refusing it.
  BM::TrapData unknownCard = *saved[0];
  unknownCard.id = Str("trap_other");
  unknownCard.trapCardId = 9999;
  // One good record, one with an unknown card and a null entry: the bad ones are skipped without
  // stopping the rest, and the result counts only the one restored.
  IMobManager::TrapRecords stored{saved[0], std::make_shared<BM::TrapData>(unknownCard), nullptr};
  EXPECT_EQ(mobs->RestoreTraps(stored), 1);
  TrapBehavior* back = nullptr;
  ASSERT_TRUE(traps().TryGetById(saved[0]->id.str(), back));
  EXPECT_EQ(back->State(), TrapState::Armed);
  EXPECT_EQ(TrapRuntimeRegistry::GetGridPosition(*back), (Vector2Int{3, 4}));
}

// ---- the registry

TEST_F(TrapLifecycle, TheRegistryFilesTrapsByCellHalvesToEvenAndRefusesADuplicateLiveId) {
  PlayerBehavior* ann = Player("ann", {0, 0}, "wolves");
  // Exact halves go to the even neighbour: 2.5 to 2, but 3.5 to 4, and -2.5 to -2. The values just
  // beside 2.5 round to the nearest cell as usual.
  const struct {
    float x;
    int32_t cell;
  } halves[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}};
  for (const auto& h : halves) {
    TrapBehavior* trap = Place(kSpikeCard, {h.x, 0}, ann);
    EXPECT_EQ(TrapRuntimeRegistry::GetGridPosition(*trap), (Vector2Int{h.cell, 0})) << h.x;
    EXPECT_TRUE(traps().IsOccupiedByOwnerOrClan({h.cell, 0}, "ann", "")) << h.x;
    trap->RemoveTrap();
  }

  TrapBehavior* first = Place(kSpikeCard, {3, 4}, ann);
  TrapBehavior* second = Place(kSpikeCard, {5, 4}, ann);
  EXPECT_TRUE(traps().Register(first)) << "the same trap again changes nothing";
  platform::LogCapture logs;
  // Taking over userName gives the second trap the id of the first, which is still live, so
  // registering it again must fail.
  second->userName = first->userName.Value();
  EXPECT_FALSE(traps().Register(second));
  EXPECT_EQ(logs.Count("[TrapRuntimeRegistry] Duplicate active Trap id '" + first->trapId() + "'."), 1u);
  TrapBehavior* found = nullptr;
  EXPECT_TRUE(traps().TryGetById(first->trapId(), found));
  EXPECT_EQ(found, first) << "the first keeps the id";
}

TEST_F(TrapLifecycle, OnlyTrapsOfTheOwnerOrTheClanOccupyACell) {
  TrapBehavior* bobs = Place(kSpikeCard, {3, 4}, Player("bob", {0, 0}, "bears"));
  const struct {
    const char* owner;
    // bob matches as the owner without naming a clan, cid by the clan alone. Empty names match
    // nothing.
    const char* clan;
    bool occupied;
  } asks[] = {{"ann", "wolves", false}, {"bob", "", true}, {"cid", "bears", true}, {"", "", false}};
  for (const auto& a : asks)
    EXPECT_EQ(traps().IsOccupiedByOwnerOrClan({3, 4}, a.owner, a.clan), a.occupied) << a.owner << "/" << a.clan;
  EXPECT_FALSE(traps().IsOccupiedByOwnerOrClan({3, 5}, "bob", "bears")) << "another cell";
  // The state is set by hand and no frame runs afterwards, so the trap is still registered and
  // only its state frees the cell.
  bobs->state = TrapState::Triggered;
  EXPECT_FALSE(traps().IsOccupiedByOwnerOrClan({3, 4}, "bob", "bears")) << "an exploding trap holds no cell";
}

TEST_F(TrapLifecycle, AClientDrawsATrapOnlyForItsOwnerAndTheOwnersClan) {
  TrapBehavior* clanTrap = Place(kSpikeCard, {3, 4}, Player("ann", {0, 0}, "wolves"));
  TrapBehavior* loneTrap = Place(kSpikeCard, {6, 4}, Player("dan", {0, 0}));
  // eve and the lone trap both have no clan, and that does not make them clanmates. The owner sees
  // the trap even when no clan is given, and a viewer without a name or clan sees nothing.
  const struct {
    const TrapBehavior* trap;
    const char* user;
    const char* clan;
    bool visible;
  } cases[] = {{clanTrap, "ann", "", true}, {clanTrap, "cid", "wolves", true}, {clanTrap, "bob", "bears", false},
               {loneTrap, "dan", "", true}, {loneTrap, "eve", "", false},      {clanTrap, "", "", false}};
  for (const auto& c : cases)
    EXPECT_EQ(TrapClientVisibility::IsVisibleTo(*c.trap, c.user, c.clan), c.visible) << c.user << "/" << c.clan;
}

}  // namespace trap_lifecycle_test
