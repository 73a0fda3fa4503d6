// The caravan skill on the server, driven frame by frame: when it sets out (the event, or a restart
// paid for by an interception), the clan log of each state change, the home position taken from
// the building's user name, the return a second after it is destroyed, the walk to the origin and
// the arrival, and the protection it sets aside.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "core/log/ILogger.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/Stat.h"
#include "data/tests/CharacterTestSupport.h"
#include "items/containers/CharacterHealth.h"
#include "mobs/MerchandiseSkill.h"
#include "mobs/tests/CampAndCaravanFakes.h"
#include "mobs/tests/MobTestWorld.h"
#include "platform/engine/Debug.h"
#include "platform/replication/NetworkIdentity.h"

namespace merchandise_skill_test {

using namespace mobtest;
using State = MerchandiseSkill::State;

// A clan building with the caravan skill is spawned on a server, and the tests move it between
// Idle, Moving, Dead and Finish by opening the event window, killing it or letting time pass. A
// fake event manager controls the window, the character record holds the chests that pay for
// restarts, and an audit capture collects the state changes. The fixture keeps one building and
// its record at a time, so each test calls Building once, after which the skill runs with the
// frames.
constexpr const char* kClan = "Red";
constexpr const char* kHome = "5_30_-40_1";

using camp_caravan_fakes::MerchandiseEvents;

// The clan and the log capture are set up in the constructor, before any building exists, so the
// first state change is already recorded.
class Caravan : public MobWorld {
 protected:
  Caravan() {
    audit = GameObject::Create("audit")->AddComponent<character_test::AuditCapture>();
    auditBinding.emplace(audit);
    clan = std::make_shared<BM::ClanData>();
    clan->clanName = Str(kClan);
    hub.AddClan(clan);
  }

  // The merchandise building of the clan, spawned on the server with a Speed stat of 4.
  MerchandiseSkill* Building(const std::string& user, Vector2 at, int32_t chests = 0) {
    record = std::make_shared<BM::CharacterData>();
    record->id = Str(user);
    record->characterType = BM::CharacterType::Building;
    record->cardId = GameConst::MACHANDISE_BUILDING;
    record->chestNumber = chests;
    hub.AddCharacter(record);
    GameObject* go = GameObject::Create(user);
    // Kept inactive until its name, clan, health and Speed are set, so the components do not start
    // on half-filled data. It is activated and then spawned.
    go->SetActive(false);
    go->AddComponent<platform::NetworkIdentity>();
    building = go->AddComponent<PlayerBehavior>();
    auto* health = go->AddComponent<CharacterHealth>();
    health->maxValue = 1000;
    health->value = 1000;
    building->characterType = BM::CharacterType::Building;
    building->mobId = GameConst::MACHANDISE_BUILDING;
    building->NetworkuserName(Str(user));
    building->NetworkclanId(Str(kClan));
    building->statData = std::make_shared<BM::StatData>();
    building->statData->GetStat(BM::StatType::Speed)->value = 4;
    auto* skill = go->AddComponent<MerchandiseSkill>();
    go->transform().SetPosition({at.x, at.y, 0});
    go->SetActive(true);
    EXPECT_TRUE(platform::NetworkServer::Spawn(go));
    // Passes the Speed stat of 4 on to the skill before the first frame.
    skill->OnUpdateStats();
    Tick();
    return skill;
  }
  // Keeps the clan merchandise entries alone, in the order they were logged, so a test can compare
  // a whole run as one list.
  std::vector<std::string> StateLines() const {
    std::vector<std::string> lines;
    for (const auto& e : audit->entries)
      if (e.ActionType == BM::LogAction::ClanMerchandise) lines.push_back(e.Description.str());
    return lines;
  }
  // The new state comes first and the old one second: Line("Moving", "Idle") ends in
  // State:Moving|Previous:Idle.
  static std::string Line(const char* next, const char* previous) {
    return std::string("Event:MerchandiseStateChange|State:") + next + "|Previous:" + previous;
  }
  Vector2 At() const {
    const Vector3 p = building->transform().position();
    return {p.x, p.y};
  }

  MerchandiseEvents events;
  character_test::AuditCapture* audit = nullptr;
  // Optional because the capture has to be created before it can be bound; the constructor fills
  // it in afterwards.
  std::optional<platform::ServiceBinding<KDR::Log::ILogger>> auditBinding;
  std::shared_ptr<BM::ClanData> clan;
  std::shared_ptr<BM::CharacterData> record;
  PlayerBehavior* building = nullptr;
  platform::LogCapture log;
};

TEST_F(Caravan, TwoInterceptionsRestartTwiceThenTheCaravanArrivesAndStops) {
  MerchandiseSkill* skill = Building(kHome, {30, -40});
  building->NetworkprotectionTime(600);
  Tick(10);
  EXPECT_EQ(skill->state, State::Idle) << "no event, no chest: it waits";

  events.open = true;
  Tick();
  ASSERT_EQ(skill->state, State::Moving);
  EXPECT_TRUE(skill->IsRunning());
  EXPECT_TRUE(log.Contains("[Merchandise] Red start"));
  EXPECT_FLOAT_EQ(building->protectionTime.Value(), 0) << "its protection is set aside for the run";
  // Closing the window does not stop a run under way. It also means that the restarts below can be
  // paid for by a chest alone.
  events.open = false;
  Seconds(2);
  EXPECT_LT(At().x, 30) << "it walks toward the origin";

  for (int interception = 1; interception <= 2; ++interception) {
    SCOPED_TRACE(interception);
    skill->OnDead();
    // The chest stands for the interception. The restart spends it, so the record is back at 0
    // after each turn of the loop.
    building->AddChestNumber(1);
    EXPECT_EQ(skill->state, State::Dead);
    Tick(30);
    EXPECT_EQ(skill->state, State::Dead) << "half a second later it is still down";
    // Together with the 30 frames above this makes 1.1 seconds, just past the one-second return.
    Seconds(0.6f);
    // Home a second later, and out again at once: the interception pays for one restart.
    EXPECT_EQ(skill->state, State::Moving);
    EXPECT_EQ(record->chestNumber, 0);
    EXPECT_EQ(log.Count("[Merchandise] Red Restart"), static_cast<std::size_t>(interception));
  }
  EXPECT_FLOAT_EQ(building->protectionTime.Value(), 0);

  // 50 units at 4 a second: it arrives within 15 s, then rests until the event's window closes.
  events.open = true;
  // Arrival counts from within 2 of the origin, so about 48 units are walked, which takes some 12
  // seconds.
  Seconds(15);
  ASSERT_EQ(skill->state, State::Finish);
  EXPECT_TRUE(skill->HasReachedDestination());
  EXPECT_FLOAT_EQ(building->protectionTime.Value(), 600) << "the protection comes back";
  events.open = false;
  Tick();
  EXPECT_EQ(skill->state, State::Idle) << "once the window closes it goes home";
  EXPECT_FLOAT_EQ(At().x, 30);
  EXPECT_FLOAT_EQ(At().y, -40);
  EXPECT_FLOAT_EQ(record->posX, 30) << "its home is stored";
  // The window is closed and the chests are spent, so neither reason to set out remains.
  Seconds(5);
  EXPECT_EQ(skill->state, State::Idle) << "no interception left to pay for another run";
  EXPECT_EQ(log.Count("[Merchandise] Red Restart"), 2u);

  // Each interception logs Dead, Idle and Moving, and the third run ends in Finish and Idle. With
  // the first departure that makes nine lines, with no state logged twice in a row.
  const std::vector<std::string> expected{Line("Moving", "Idle"), Line("Dead", "Moving"),   Line("Idle", "Dead"),
                                          Line("Moving", "Idle"), Line("Dead", "Moving"),   Line("Idle", "Dead"),
                                          Line("Moving", "Idle"), Line("Finish", "Moving"), Line("Idle", "Finish")};
  EXPECT_EQ(StateLines(), expected);
}

TEST_F(Caravan, ADeadBuildingDoesNotSetOut) {
  MerchandiseSkill* skill = Building(kHome, {30, -40});
  // Health is emptied without calling OnDead, so the state stays Idle and the missing health alone
  // must hold the caravan back. Both reasons to leave, a chest and an open event, are present.
  building->GetComponent<CharacterHealth>()->SetValue(0);
  record->chestNumber = 1;
  events.open = true;
  Seconds(1);
  EXPECT_EQ(skill->state, State::Idle);
  EXPECT_FALSE(skill->TryStartRun());
  EXPECT_TRUE(StateLines().empty());
  EXPECT_EQ(record->chestNumber, 1) << "nothing is spent";
}

TEST_F(Caravan, ALeadersStartNeedsTheEventAndAnIdleCaravan) {
  MerchandiseSkill* skill = Building(kHome, {30, -40});
  // The state is set directly and the event is open, so the refusal comes from the state. The next
  // step swaps the two conditions.
  skill->state = State::Finish;
  events.open = true;
  EXPECT_FALSE(skill->TryStartRun()) << "a finished run is not started again";
  skill->state = State::Idle;
  events.open = false;
  EXPECT_FALSE(skill->TryStartRun()) << "outside the event";
  events.open = true;
  EXPECT_TRUE(skill->TryStartRun());
  EXPECT_EQ(skill->state, State::Moving);
  EXPECT_FALSE(skill->TryStartRun()) << "already on its way";
}

TEST_F(Caravan, AnUnreadableHomeLogsItAndReturnsToTheOrigin) {
  // A user name, the home it should give, and the failure expected when it gives none. The second
  // part between underscores is x and the third is y.
  struct Case {
    const char* user;
    std::optional<Vector2> home;
    const char* failure;
  };
  const Case cases[] = {
      {"5_30_-40_1", Vector2{30, -40}, nullptr},   {"5_2.5_7_1", Vector2{2.5f, 7}, nullptr},
      {"5_x_7_1", std::nullopt, "parse x fail"},   {"5_30", std::nullopt, "parse y fail"},
      {"5_30_y_1", std::nullopt, "parse y fail"},  {"5__7_1", std::nullopt, "parse x fail"},
      {"5_nan_7_1", std::nullopt, "parse x fail"}, {"building", std::nullopt, "parse x fail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    const MerchandiseSkill::ParsedHome parsed = MerchandiseSkill::ParseHomePosition(c.user);
    ASSERT_EQ(parsed.position.has_value(), c.home.has_value());
    if (c.home) {
      EXPECT_FLOAT_EQ(parsed.position->x, c.home->x);
      EXPECT_FLOAT_EQ(parsed.position->y, c.home->y);
    }
    // An x failure is reported alone: "building" has no y part either, yet yFailed stays false.
    // The null check comes first because a string cannot be built from a null failure.
    EXPECT_EQ(parsed.xFailed, c.failure && std::string(c.failure) == "parse x fail");
    EXPECT_EQ(parsed.yFailed, c.failure && std::string(c.failure) == "parse y fail");
  }

  MerchandiseSkill* skill = Building("5_x_7_1", {12, 0});
  events.open = true;
  Tick();
  ASSERT_EQ(skill->state, State::Moving);
  skill->OnDead();
  Seconds(1.1f);
  EXPECT_TRUE(log.Contains("[Merchandise] Red parse x fail"));
  EXPECT_TRUE(log.Contains("[Merchandise] Red position incorect "));
  // It started at x = 12 and walks 4 a second, so it could not have covered that distance in this
  // time; reading 0 means it was placed there.
  EXPECT_FLOAT_EQ(At().x, 0) << "it is placed at the origin";
}

TEST_F(Caravan, ItHasArrivedWithinTwoOfTheOrigin) {
  MerchandiseSkill* skill = Building(kHome, {30, -40});
  // The limit is strict, so exactly 2 has not arrived. On the diagonal, (1.4, -1.4) is about 1.98
  // away and counts, while (1.5, 1.5) is about 2.12 away and does not.
  const std::pair<Vector2, bool> rows[] = {{{0, 0}, true},  {{1.9f, 0}, true},    {{1.4f, -1.4f}, true},
                                           {{2, 0}, false}, {{0, -2.01f}, false}, {{1.5f, 1.5f}, false}};
  for (const auto& [at, arrived] : rows) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    // A height of 7 is more than the limit by itself, so every row would fail if z were part of
    // the distance.
    building->transform().SetPosition({at.x, at.y, 7});
    EXPECT_EQ(skill->HasReachedDestination(), arrived) << "planar distance only";
  }
}

TEST_F(Caravan, TheRouteRunsStraightToTheOriginInStepsOfFive) {
  const std::vector<Vector2> path = MerchandiseSkill::CalculatePath({30, -40});
  ASSERT_EQ(path.size(), 10u);
  for (std::size_t i = 0; i < path.size(); ++i) {
    SCOPED_TRACE(i);
    // The start is 50 from the origin, so the ten points lie 45, 40 and so on down to 0 away. The
    // first is (27, -36) and the last is the origin; the start itself is not in the list.
    const float left = 50 - 5.0f * static_cast<float>(i + 1);
    EXPECT_NEAR(path[i].x, 30 * left / 50, 1e-4);
    EXPECT_NEAR(path[i].y, -40 * left / 50, 1e-4);
  }
  EXPECT_EQ(MerchandiseSkill::CalculatePath({1, 1}).size(), 1u) << "already near: the origin alone";
}

TEST_F(Caravan, ADestroyedBuildingEndsItsRunAndForgetsItsHome) {
  MerchandiseSkill* skill = Building(kHome, {30, -40});
  building->NetworkprotectionTime(300);
  events.open = true;
  Tick();
  ASSERT_TRUE(skill->IsRunning());
  // Shows that the home had been read and kept before the destruction clears it.
  EXPECT_FLOAT_EQ(skill->GetOriginalPos().x, 30);
  // Unlike OnDead, this goes to Idle at once, without the second spent in Dead, and gives the
  // protection back in the same call.
  skill->OnDestroyBuilding();
  EXPECT_EQ(skill->state, State::Idle);
  EXPECT_FLOAT_EQ(building->protectionTime.Value(), 300);
  EXPECT_FLOAT_EQ(skill->originalPos.x, 0) << "the pooled object's next building reads its own home";
}

}  // namespace merchandise_skill_test
