// The final war: the phase rule and its schedule, the configuration check, teams and the combat
// block, elimination, the protected village and the positions it leaves, the entry, capture and
// reward rules, the transfer check, the rest of the game's questions through the final war's port
// with the game's own characters, the running war (the loss the kill handling records, the siege's
// heal, the settlement, the return home) and its state over a restart, and the server scene's
// decision to run the war.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "characters/CharacterPorts.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/persistence/PostgresDataStorage.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/GameEvent.h"
#include "data/testing/PostgresTestCluster.h"
#include "items/containers/CharacterEffects.h"
#include "items/containers/CharacterHealth.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/services/FinalWarManager.h"
#include "server/services/FinalWarSetup.h"
#include "server/services/ServerSceneSetup.h"
#include "server/tests/ClanTestSupport.h"
#include "ui/ports/IFinalWarManager.h"

namespace final_war_test {

using namespace clan_test;
using Phase = FinalWarPhase;
using Type = BM::CharacterType;
using KDR::Persistence::testing::PostgresTestCluster;

// The schedule is fixed at preparation 100, siege 200 and return 400, while the peace and the
// moment of the loss vary. Each phase includes its first second and excludes its last bound: 199
// is still Preparation, 200 is Siege. A loss at 250 makes a transition of 60 s, so 309 is
// Transition and 310 is Melee. The row with INT64_MAX demands that a huge loss moment does not
// overflow when the minute is added.
TEST(FinalWarRulesTest, ThePhaseFollowsTheScheduleAndTheDefendersLoss) {
  const struct {
    int64_t now, peace, lost;
    Phase phase;
  } cases[] = {
      {99, 300, 0, Phase::Closed},
      {100, 300, 0, Phase::Preparation},
      {199, 300, 0, Phase::Preparation},
      {200, 300, 0, Phase::Siege},
      {299, 300, 0, Phase::Siege},
      {300, 300, 0, Phase::Peace},
      {400, 300, 0, Phase::Returning},
      {250, 300, 250, Phase::Transition},
      {299, 300, 250, Phase::Transition},
      // The schedule holds: Peace comes at its moment even inside the minute after a loss.
      {300, 300, 250, Phase::Peace},
      {310, 300, 250, Phase::Peace},
      // With Peace later, the minute after the loss is the transition, then the melee.
      {250, 390, 250, Phase::Transition},
      {309, 390, 250, Phase::Transition},
      {310, 390, 250, Phase::Melee},
      {389, 390, 250, Phase::Melee},
      {390, 390, 250, Phase::Peace},
      {250, 390, INT64_MAX, Phase::Transition},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FinalWarRules::Phase(c.now, 100, 200, c.peace, 400, c.lost), c.phase)
        << "now " << c.now << " peace " << c.peace << " lost " << c.lost;
  // Each row breaks the order in one place: an unset preparation, a preparation equal to the
  // siege, a siege after the peace, a peace equal to the return. Equal moments count as disorder
  // too. All must give Closed at 350, where a proper schedule such as 100, 200, 300, 400 would
  // give Peace.
  for (auto [p, s, pe, r] :
       {std::tuple{0, 200, 300, 400}, {100, 100, 300, 400}, {100, 300, 200, 400}, {100, 200, 400, 400}})
    EXPECT_EQ(FinalWarRules::Phase(350, p, s, pe, r, 0), Phase::Closed) << p << " " << s << " " << pe << " " << r;
}

// Before the siege everybody is on side 0. From the siege on, attackers share side 1, and in the
// melee each clan gets a side named after itself, which is what lets former allies fight each
// other.
TEST(FinalWarRulesTest, TeamsEntryCaptureAndReward) {
  EXPECT_EQ(FinalWarRules::Team(Phase::Siege, "Def", "Def"), "0");
  EXPECT_EQ(FinalWarRules::Team(Phase::Transition, "Raiders", "Def"), "1");
  EXPECT_EQ(FinalWarRules::Team(Phase::Melee, "Raiders", "Def"), "FinalWar:Raiders");
  EXPECT_EQ(FinalWarRules::Team(Phase::Preparation, "Raiders", "Def"), "0");

  EXPECT_FALSE(FinalWarRules::CanEnter(0, 0, 0));
  EXPECT_TRUE(FinalWarRules::CanEnter(0, 0, 1));
  EXPECT_FALSE(FinalWarRules::EligibleForReward(9999));
  EXPECT_TRUE(FinalWarRules::EligibleForReward(10000));

  // The first two rows are the captures that count. The others each spoil one condition: the wrong
  // phase, an eliminated attacker, no clan at all, the clan that already owns the village, and the
  // original defender, which may not win it back in the melee.
  const struct {
    Phase phase;
    const char* attacker;
    bool eliminated, capture;
  } cases[] = {{Phase::Siege, "Raiders", false, true},
               {Phase::Melee, "Raiders", false, true},
               {Phase::Transition, "Raiders", false, false},
               {Phase::Siege, "Raiders", true, false},
               {Phase::Siege, "", false, false},
               {Phase::Siege, "Owner", false, false},
               {Phase::Melee, "Def", false, false}};
  for (const auto& c : cases)
    EXPECT_EQ(FinalWarRules::CanCapture(c.phase, c.attacker, "Owner", "Def", c.eliminated), c.capture)
        << c.attacker << " in " << KDR::EnumName(c.phase);
}

// The server is judged before the character: the character has no Fang from the start, yet a
// missing or closed server is what the message names. The closed server differs from the open one
// only in AllowTransferIn, so that flag alone is enough to refuse.
TEST(FinalWarRulesTest, TheTransferNeedsAnOpenServerAndAFang) {
  BM::CharacterData character;
  BM::ServerInfo open;
  open.AllowTransfer = open.AllowTransferIn = true;
  BM::ServerInfo closed = open;
  closed.AllowTransferIn = false;
  std::string error;
  EXPECT_FALSE(BattleManager::CanRequestFinalWarTransfer(&character, nullptr, error));
  EXPECT_EQ(error, "Final War transfers are disabled.");
  EXPECT_FALSE(BattleManager::CanRequestFinalWarTransfer(&character, &closed, error));
  EXPECT_EQ(error, "Final War transfers are disabled.");
  EXPECT_FALSE(BattleManager::CanRequestFinalWarTransfer(&character, &open, error));
  EXPECT_EQ(error, "A Fang is required to enter Final War.");
  character.legendFang = 1;
  EXPECT_TRUE(BattleManager::CanRequestFinalWarTransfer(&character, &open, error));
}

// A final-war server: the defender "Def" holds the village 10_0; the war's moments lie around the
// hub's clock.
class FinalWarTest : public ::testing::Test, public VillageWorld {
 protected:
  // The war is put together by hand: the state is marked initialized and names its owner and
  // village, so the tests can begin without a tick of the manager. The call to At comes last
  // because it writes to the state and asks the manager for the resulting phase.
  FinalWarTest() {
    SetServerType(BM::ServerType::FinalWar);
    village = AddVillage({10, 0});
    area = centre->GetAreaController(std::string_view("Orc10_0"));
    // The event is listed in both tables of the fake, and the manager is handed the record of the
    // first one below, so that changes to the war's state can be traced to that event.
    events.records[BM::GameEventId::FinalWar] = std::make_shared<GameEventData>();
    events.localRecords[BM::GameEventId::FinalWar] = std::make_shared<GameEventData>();
    logic = platform::GameObject::Create("GameLogic")->AddComponent<GameLogicBehavior>();
    hub->SetGameLogicBehavior(logic);
    manager = platform::GameObject::Create("FinalWar")->AddComponent<FinalWarManager>();
    manager->defenderClan = "Def";
    manager->eventData = events.records[BM::GameEventId::FinalWar];
    manager->state = std::make_shared<FinalWarState>();
    manager->state->initialized = true;
    manager->state->owner = "Def";
    manager->state->village = "10_0";
    logic->NetworkfinalWarDefender(platform::Str("Def"));
    At(Phase::Preparation);
  }
  // Moves the war's moments so that the hub's clock lies in that phase.
  void At(Phase phase) {
    const int64_t now = FinalWarManager::Now();
    // Preparation starts 10 s ago, with the siege still 90 s away. For Siege the start lies 110 s
    // back, so the siege is 10 s old. The phases after a loss use 210 s, which puts the siege 110
    // s back and a loss 100 s ago still inside it.
    MomentsFrom(phase == Phase::Preparation ? now - 10 : phase == Phase::Siege ? now - 110 : now - 210);
    // A loss 5 s ago is within the transition's minute, one 100 s ago is past it, which makes the
    // phase Melee. In the other phases the loss is cleared, so a test can go back from the melee
    // to the siege.
    manager->state->defenderLost = phase == Phase::Transition ? now - 5 : phase == Phase::Melee ? now - 100 : 0;
    // A stored end of the transition outranks the one reckoned from the loss, so a value left by
    // an earlier capture would decide the phase here.
    manager->state->reviveAt = 0;
    // Peace and Returning cannot be reached through this helper and would fail here; tests use
    // MomentsFrom for them. A failure leaves only this function, and the calling test goes on.
    ASSERT_EQ(manager->Phase(), phase);
  }
  // The preparation at `start`, the siege 100 s later, the peace at 1000 s and the return at 2000 s.
  void MomentsFrom(int64_t start) {
    // The offsets give the starts used below: a start of now - 1010 puts the peace 10 s in the
    // past, and now - 2010 does the same for the return.
    manager->preparation = start;
    manager->siege = start + 100;
    manager->peace = start + 1000;
    manager->returning = start + 2000;
  }
  // The schedule as the settings give it, around the hub's clock, so the manager runs.
  void Schedule(FinalWarManager& war) {
    // Now gives seconds and the conversion takes milliseconds. With the preparation an hour ago
    // and the siege an hour ahead, the texts describe a war in its preparation. Only the texts are
    // set; the manager turns them into moments itself.
    const platform::DateTime utc = platform::DateTime::FromUnixTimeMilliseconds(FinalWarManager::Now() * 1000);
    auto text = [&](double hours) { return KDR::DataModel::Utils::DataUtils::TimeToString(utc.AddHours(hours)); };
    war.gameEventConfigId = 27;
    war.preparationStart = text(-1);
    war.siegeStart = text(1);
    war.peaceStart = text(2);
    war.forceReturnAt = text(3);
  }
  // A running second of the manager, and the frames that store what it queued.
  void RunASecond() {
    // Clearing nextTick makes the manager's step due at the next frame without moving the hub's
    // clock, so values compared with Now stay exact. The frames after the first give queued work
    // time to finish.
    manager->nextTick = 0;
    for (int i = 0; i < 5; ++i) context.engine.Tick(0.25f);
  }
  // This server is "3", so currentServer says the account is playing here. An originalServer other
  // than "3" makes it a visitor that the forced return has to send home.
  std::shared_ptr<BM::AccountInfo> Account(const std::string& name, const std::string& originalServer) {
    auto account = std::make_shared<BM::AccountInfo>();
    account->username = name;
    account->originalServer = originalServer;
    account->currentServer = "3";
    hub->accountInfos[name] = account;
    return account;
  }
  FakeCharacter* Character(Type type, std::string clan) {
    auto* c = platform::GameObject::Create("character")->AddComponent<FakeCharacter>();
    c->type = type;
    c->clan = std::move(clan);
    return c;
  }

  server_test::FakeEvents events;
  std::shared_ptr<BM::VillageData> village;
  RuntimeAreaController* area = nullptr;
  GameLogicBehavior* logic = nullptr;
  FinalWarManager* manager = nullptr;
};

// The siege is given with an offset: 17:00 at +07:00 is 10:00 UTC, 3600 s after the preparation at
// 09:00 UTC. Fractions of a second and a small z are accepted as well.
TEST_F(FinalWarTest, MomentsNeedAZoneAndAnOrder) {
  const char* z = "2024-03-05T09:00:00Z";
  manager->gameEventConfigId = 27;
  manager->preparationStart = z;
  manager->siegeStart = "2024-03-05T17:00:00+07:00";  // 10:00 UTC
  manager->peaceStart = "2024-03-05T11:00:00.000z";
  manager->forceReturnAt = "2024-03-05T12:00:00Z";
  EXPECT_EQ(manager->ValidateConfiguration(), "");
  EXPECT_EQ(manager->preparation, 1709629200);
  EXPECT_EQ(manager->siege, 1709629200 + 3600);

  const std::string schedule =
      "Configure ordered Preparation, Siege, Peace and Force Return timestamps with explicit UTC/offset.";
  // In turn: no zone, no text, no time, a moment before the preparation, and an offset with a
  // one-digit hour. All give the same message, so the value is named in the failure text.
  for (const char* siege : {"2024-03-05T10:00:00", "", "soon Z", "2024-03-05T08:00:00Z", "2024-03-05T10:00:00+7:00"}) {
    manager->siegeStart = siege;
    EXPECT_EQ(manager->ValidateConfiguration(), schedule) << siege;
  }
  manager->siegeStart = "2024-03-05T10:00:00Z";
  // A clan name of blanks counts as none. The schedule is good again by now, so the message is the
  // one about the defender and the event.
  manager->defenderClan = " ";
  EXPECT_EQ(manager->ValidateConfiguration(), "Configure Defender GroupName and Final War GameEvent.");
  EXPECT_EQ(manager->siege, 1709629200 + 3600) << "the schedule stays in force";
}

// The character decides when there is one, otherwise the clan and land given by name do. Only the
// central land has a protected village. Traps are held to their clan like players, while an Npc of
// the same clan is let through.
TEST_F(FinalWarTest, BeforeTheSiegeOnlyTheDefenderWalksIntoTheVillage) {
  FakeCharacter* raider = Character(Type::Player, "Raiders");
  FakeCharacter* defender = Character(Type::Player, "Def");
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(raider, {}, {}), area);
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(defender, {}, {}), nullptr);
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(nullptr, "Raiders", "CenterLand"), area);
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(nullptr, "Raiders", "BeginnerLand"), nullptr);
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(Character(Type::Trap, "Raiders"), {}, {}), area);
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(Character(Type::Npc, "Raiders"), {}, {}), nullptr);

  // The village lies around (10, 0). Both ends of the first path are outside it, at x -10 and x
  // 30, so testing the target alone would miss that the straight line crosses the village. The
  // second path runs along x = -10 and never touches it.
  const Vector2 outside(-10, 0), through(30, 0), beside(-10, 30);
  EXPECT_EQ(*FinalWarManager::ResolveVillagePosition(area, centre.get(), outside, through, true, false), outside)
      << "a path through the village is refused";
  EXPECT_EQ(*FinalWarManager::ResolveVillagePosition(area, centre.get(), outside, beside, true, false), beside);
  // Without a protected village the target comes back unchanged. A coordinate that is no number,
  // or a missing land, gives no position at all, so callers have to check before they use the
  // result.
  EXPECT_EQ(*FinalWarManager::ResolveVillagePosition(nullptr, centre.get(), outside, through, true, false), through);
  EXPECT_FALSE(FinalWarManager::ResolveVillagePosition(area, centre.get(), Vector2(NAN, 0), through, true, false));
  EXPECT_FALSE(FinalWarManager::ResolveVillagePosition(area, nullptr, outside, through, true, false));

  At(Phase::Siege);
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(raider, {}, {}), nullptr) << "the siege opens the village";
  // The owner is changed by hand because At sets only the times. During the transition the village
  // belongs to the clan that took it, and the protection turns round: now the former defender is
  // the one kept out.
  At(Phase::Transition);
  manager->state->owner = "Raiders";
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(raider, {}, {}), nullptr);
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(defender, {}, {}), area) << "the transition keeps it for the taker";
}

// The clan of a summon is looked up in steps: the summoner object if it is set, then the connected
// player of the stored name, then that player's stored record. The test goes from the record to
// the connected player to show that the live one wins when the two disagree.
TEST_F(FinalWarTest, ASummonedMobFightsForItsSummonersClan) {
  FakeCharacter* owner = Character(Type::Player, "Def");
  FakeCharacter* mob = Character(Type::Mob, "");
  mob->summoned = true;
  mob->summonedBy = owner;
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(mob, {}, {}), nullptr);
  mob->summonedBy = nullptr;
  mob->summonedByName = "carol";
  server_test::AddCharacter(*hub, "carol", 5)->clanId = "Def";
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(mob, {}, {}), nullptr) << "the stored record names the clan";
  Register("carol", Type::Player)->clan = "Raiders";
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(mob, {}, {}), area) << "the connected player comes first";
}

TEST_F(FinalWarTest, TheRulesReadTheGamesOwnCharactersThroughTheirPorts) {
  // A summon of a connected player, whose stored record still names the defender.
  FakeCharacter* mob = Character(Type::Mob, "");
  // No summoner object is set, so only the name leads to dora. Her record says Def and her
  // connected object says Raiders, and the answer shows which one was read.
  mob->summoned = true;
  mob->summonedByName = "dora";
  server_test::AddCharacter(*hub, "dora", 5)->clanId = "Def";
  PlayerBehavior* dora = RegisterPlayerObject("dora", Type::Player);
  dora->NetworkclanId(platform::Str("Raiders"));
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(mob, {}, {}), area) << "the live player's clan counts";

  PlayerBehavior* defender = RegisterPlayerObject("erin", Type::Player);
  defender->NetworkclanId(platform::Str("Def"));
  // The protection applies in the central land, so both players must be placed there; otherwise a
  // null answer for the defender would prove nothing about its clan.
  defender->landId = platform::Str("CenterLand");
  dora->landId = platform::Str("CenterLand");
  PlayerBehavior* main = RegisterPlayerObject("5_10_0_3");
  main->mobId = GameConst::MAIN_BUILDING_ID;
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(&dora->Ports(), {}, {}), area);
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(&defender->Ports(), {}, {}), nullptr);
  At(Phase::Siege);
  EXPECT_EQ(FinalWarManager::TeamFor(&defender->Ports(), "x"), "0");
  EXPECT_EQ(FinalWarManager::TeamFor(&dora->Ports(), "x"), "1");
  // At also records a loss 100 s ago, and it is this loss that eliminates the defender.
  At(Phase::Melee);
  EXPECT_TRUE(FinalWarManager::IsEliminated(&defender->Ports()));
  EXPECT_FALSE(FinalWarManager::IsEliminated(&dora->Ports()));
  EXPECT_FALSE(FinalWarManager::HoldsMainBuilding(&main->Ports()));
  // Taking the state away makes the same building count as held. This has to come last, since the
  // checks above need the state.
  manager->state = nullptr;
  EXPECT_TRUE(FinalWarManager::HoldsMainBuilding(&main->Ports()));
}

TEST_F(FinalWarTest, APlacementInsideGoesToTheNearestFreeCellOutside) {
  // The target (3, 2) is inside the village, whose left edge is at 10 - 9.5 = 0.5. The nearest
  // whole cell outside is x = 0, and y stays 2. The next call shows that a target already outside,
  // at (-3, 2), is not moved.
  const auto placed =
      FinalWarManager::ResolveVillagePosition(area, centre.get(), Vector2(0, 0), Vector2(3, 2), false, true);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->x, 0) << "left of the village's edge at 0.5, on a whole cell";
  EXPECT_EQ(placed->y, 2);
  EXPECT_EQ(*FinalWarManager::ResolveVillagePosition(area, centre.get(), {}, Vector2(-3, 2), false, true),
            Vector2(-3, 2));
  // A move is not rounded to a cell. From (17, 1) the right edge at 10 + 9.5 = 19.5 is the
  // nearest, and the result lies 0.05 beyond it so that the character no longer counts as inside.
  const auto pushed =
      FinalWarManager::ResolveVillagePosition(area, centre.get(), Vector2(17, 1), Vector2(16, 1), true, false);
  ASSERT_TRUE(pushed);
  EXPECT_FLOAT_EQ(pushed->x, 19.55f) << "a move from inside leaves by the nearest edge";

  // An area that covers the whole of a small land leaves no cell to go to. The search has to end
  // with no result instead of looking for ever or answering with a point inside.
  auto tiny = world_test::Generate(world_test::Land("Tiny", {0, 0}, 1, 1, 1, 1, 1), 5, false, 1);
  auto cover =
      tiny->CreateAreaController(false, platform::Str("cover"), BM::RuntimeAreaType::OrcVillage, 0, true, true, 0,
                                 Vector2(0, 0), Vector2(9, 9), 0, BM::CombatZoneType::PVP, false, false, false);
  EXPECT_FALSE(FinalWarManager::ResolveVillagePosition(cover.get(), tiny.get(), {}, Vector2(1, 1), false, true))
      << "no free cell within twice the land's radius";
}

// The second argument of TeamFor is the character's ordinary team, which comes back unchanged for
// those the war does not sort, such as an Npc. Combat between two characters is refused when both
// are on the same side, and in the siege also until the buildings are healed.
TEST_F(FinalWarTest, TeamsFollowThePhaseAndTheSiegeBlocksCombatUntilItsBuildingsAreHealed) {
  FakeCharacter* defender = Character(Type::Player, "Def");
  FakeCharacter* raider = Character(Type::Player, "Raiders");
  FakeCharacter* other = Character(Type::Player, "Others");
  FakeCharacter* npc = Character(Type::Npc, "Raiders");

  At(Phase::Siege);
  EXPECT_EQ(FinalWarManager::TeamFor(defender, "x"), "0");
  EXPECT_EQ(FinalWarManager::TeamFor(raider, "x"), "1");
  EXPECT_EQ(FinalWarManager::TeamFor(other, "x"), "1") << "every attacker shares a team";
  EXPECT_EQ(FinalWarManager::TeamFor(npc, "x"), "x");
  EXPECT_TRUE(FinalWarManager::BlocksCombat(raider, defender)) << "the siege waits for its buildings";
  // The heal opens the fight between attacker and defender, but two attackers of different clans
  // still share side 1 and stay blocked.
  manager->state->siegeBuildingsHealed = true;
  EXPECT_FALSE(FinalWarManager::BlocksCombat(raider, defender));
  EXPECT_TRUE(FinalWarManager::BlocksCombat(raider, other));

  // Sides are now named after clans, so Raiders and Others may fight, while two members of Raiders
  // have the same side and may not.
  At(Phase::Melee);
  EXPECT_EQ(FinalWarManager::TeamFor(raider, "x"), "FinalWar:Raiders");
  EXPECT_FALSE(FinalWarManager::BlocksCombat(raider, other)) << "in the melee every clan fights every other";
  EXPECT_TRUE(FinalWarManager::BlocksCombat(raider, Character(Type::Player, "Raiders")));
}

TEST_F(FinalWarTest, AfterItsLossTheDefenderNeitherTakesDamageNorFights) {
  FakeCharacter* defender = Character(Type::Player, "Def");
  FakeCharacter* raider = Character(Type::Player, "Raiders");
  FakeCharacter* pet = Character(Type::Mob, "");
  pet->summonedBy = defender;
  EXPECT_FALSE(FinalWarManager::IsEliminated(defender));
  // Besides the phase, At records the loss, without which nobody is eliminated. The heal is set as
  // well, so that a refused fight can only come from the elimination, since the two clans are on
  // different sides.
  At(Phase::Melee);
  manager->state->siegeBuildingsHealed = true;
  EXPECT_TRUE(FinalWarManager::IsEliminated(defender));
  EXPECT_TRUE(FinalWarManager::IsEliminated(pet)) << "a summon acts for its summoner";
  EXPECT_FALSE(FinalWarManager::IsEliminated(raider));
  // The block holds in both directions: the eliminated clan can neither be hit nor hit others.
  EXPECT_TRUE(FinalWarManager::BlocksCombat(raider, defender));
  EXPECT_TRUE(FinalWarManager::BlocksCombat(defender, raider));
}

// The manager's own schedule still says Preparation throughout. Once the hub is a client, the
// answers must follow the values on the game-logic object, as the change to Melee shows.
TEST_F(FinalWarTest, AClientJudgesFromTheReplicatedValues) {
  hub->isClient = true;
  logic->NetworkfinalWarPhase(static_cast<int32_t>(Phase::Preparation));
  FakeCharacter* raider = Character(Type::Player, "Raiders");
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(raider, {}, {}), area);
  logic->NetworkfinalWarPhase(static_cast<int32_t>(Phase::Melee));
  EXPECT_EQ(FinalWarManager::GetProtectedVillage(raider, {}, {}), nullptr);
  EXPECT_EQ(FinalWarManager::TeamFor(raider, "x"), "FinalWar:Raiders");
  // The phase alone does not eliminate the defender on a client. The loss arrives as a value of
  // its own, and the two may be seen one after the other.
  EXPECT_FALSE(FinalWarManager::IsEliminated(Character(Type::Player, "Def")));
  logic->NetworkfinalWarDefenderLost(true);
  EXPECT_TRUE(FinalWarManager::IsEliminated(Character(Type::Player, "Def")));

  // On another type of server the question is answered as if there were no war: the ordinary team
  // is returned and nothing is blocked, not even a character against itself.
  SetServerType(BM::ServerType::Normal);
  EXPECT_EQ(FinalWarManager::TeamFor(raider, "x"), "x") << "no final war on other servers";
  EXPECT_FALSE(FinalWarManager::BlocksCombat(raider, raider));
}

// Until the state exists nobody knows whether the hall belongs to a war already under way, so it
// is held. A building with another card is not held even then.
TEST_F(FinalWarTest, TheMainBuildingTakesNoHealBeforeTheWarHasItsState) {
  FakeCharacter* main = Character(Type::Building, "Def");
  main->card = GameConst::MAIN_BUILDING_ID;
  EXPECT_FALSE(FinalWarManager::HoldsMainBuilding(main));
  manager->state = nullptr;
  EXPECT_TRUE(FinalWarManager::HoldsMainBuilding(main));
  EXPECT_EQ(manager->Phase(), Phase::Closed) << "no state: no war";
  main->card = 175;
  EXPECT_FALSE(FinalWarManager::HoldsMainBuilding(main));
}

// State and event are both taken away, so a single tick has to do it all: read the four texts,
// find the event, and make a state from the village in the defender's clan record. The clan must
// exist before the tick.
TEST_F(FinalWarTest, TheManagerMakesItsStateFromTheDefendersVillage) {
  AddClan("Def", 5, "10_0");
  manager->state = nullptr;
  manager->eventData = nullptr;
  manager->gameEventConfigId = 27;
  manager->edition = 4;
  const platform::DateTime utc = platform::DateTime::FromUnixTimeMilliseconds(FinalWarManager::Now() * 1000);
  auto text = [&](double hours) { return KDR::DataModel::Utils::DataUtils::TimeToString(utc.AddHours(hours)); };
  manager->preparationStart = text(-1);
  manager->siegeStart = text(1);
  manager->peaceStart = text(2);
  manager->forceReturnAt = text(3);
  context.engine.Tick(0.1f);
  ASSERT_TRUE(manager->Ready());
  EXPECT_EQ(manager->state->village.str(), "10_0");
  EXPECT_EQ(manager->state->mainBuilding.str(), "5_10_0_3");
  EXPECT_EQ(manager->Edition(), 4);
  EXPECT_EQ(manager->Phase(), Phase::Preparation);
}

// ---- the running war

// The game's own character of a clan with the game's own health (at 50), in the central land.
PlayerBehavior* HealthyCharacter(VillageWorld& world, const std::string& name, const std::string& clan,
                                 BM::CharacterType type = BM::CharacterType::Player);

// The kill handling that takes the village is what moves the war on: the defender's loss in the
// siege, the village to another clan in the melee; a capture outside those phases does not count.
TEST_F(FinalWarTest, TheKillThatTakesTheHallRecordsTheDefendersLossAndAMeleeCaptureMovesTheVillage) {
  // The loopback transport makes this process an active server without opening a socket.
  // NetworkServer is shared by the whole process, so the test has to shut it down at the end.
  ASSERT_TRUE(platform::NetworkServer::Listen(
      std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
  manager->eventData->id = "27";
  auto defender = AddClan("Def", 5, "10_0");
  AddBuilding("5_10_0_3", GameConst::MAIN_BUILDING_ID, "Def");
  PlayerBehavior* hall = HealthyCharacter(*this, "5_10_0_3", "Def", Type::Building);
  // The mob id marks the object as a main building, and its position puts it in the village at
  // (10, 0).
  hall->mobId = GameConst::MAIN_BUILDING_ID;
  hall->gameObject().transform().SetPosition({10, 0, 0});
  std::map<std::string, PlayerBehavior*> leaders;
  for (const char* clan : {"Raiders", "Others"}) {
    AddClan(clan)->score = 100000;
    server_test::AddCharacter(*hub, std::string(clan) + "-lead", 5)->clanId = clan;
    leaders[clan] = HealthyCharacter(*this, std::string(clan) + "-lead", clan);
    leaders[clan]->NetworkmemberRole(BM::MemberRole::Leader);
  }
  // The village is `owner`'s again, as the clan records and the hall's object hold it.
  auto heldBy = [&](const std::string& owner) {
    // The village's own rules hand it over even when the war does not count the capture, so the
    // records must be reset between kills. Every clan loses the village first and only the owner
    // gets it back, which keeps it from having two holders. Clans whose names begin with Orc are
    // left alone.
    for (const auto& [name, clan] : hub->clanDatas) {
      if (!clan || name.rfind("Orc", 0) == 0) continue;
      clan->villageId = name == owner ? "10_0" : "";
      clan->clanBuildings.clear();
      if (name == owner) clan->clanBuildings.push_back("5_10_0_3");
    }
    hall->NetworkclanId(platform::Str(owner));
  };
  auto fell = [&](const char* clan) { leaders[clan]->HandleKillTarget(leaders[clan], hall); };

  heldBy("Def");
  // During the preparation the clan record changes hands, but the war's owner and loss do not. The
  // war only logs that this capture does not count.
  fell("Raiders");
  EXPECT_EQ(hub->GetClanData("Raiders")->villageId.str(), "10_0") << "the village's own rules took it";
  EXPECT_EQ(manager->state->defenderLost, 0) << "before the siege the war does not count it";
  EXPECT_EQ(manager->state->owner.str(), "Def");
  EXPECT_TRUE(log.Contains("[FinalWarManager] The capture of 10_0 by Raiders does not count in Preparation"));

  At(Phase::Siege);
  manager->state->siegeBuildingsHealed = true;
  heldBy("Def");
  // Empties the queue of events to be saved, so that finding the event in it later proves that
  // this capture put it there.
  hub->saveGameEventDatas.Take();
  fell("Raiders");
  // The equality is exact because the hub's clock stands still between the kill and the check.
  EXPECT_EQ(manager->state->defenderLost, FinalWarManager::Now()) << "the defender lost now";
  EXPECT_EQ(manager->state->owner.str(), "Raiders");
  EXPECT_EQ(manager->Phase(), Phase::Transition);
  EXPECT_EQ(manager->state->reviveAt, FinalWarManager::Now() + FinalWarRules::RespawnSeconds)
      << "the transition's end is stored with the loss";
  // An hour-old loss would put the minute after it long in the past, yet the phase stays
  // Transition because reviveAt is still ahead. Setting reviveAt to now ends the transition, since
  // the end itself no longer belongs to it. The loss is then put back where it was.
  manager->state->defenderLost -= 3600;
  EXPECT_EQ(manager->Phase(), Phase::Transition) << "the stored end holds, whatever the loss says";
  manager->state->reviveAt = FinalWarManager::Now();
  EXPECT_EQ(manager->Phase(), Phase::Melee) << "the transition ends at its stored end";
  manager->state->defenderLost += 3600;
  EXPECT_EQ(manager->eventData->finalWarState, manager->state);
  EXPECT_TRUE(hub->saveGameEventDatas.Contains(manager->eventData.get())) << "stored with the event";

  // At sets the loss to 100 s ago and clears reviveAt, so the last check can tell an untouched
  // loss from one written anew by the second capture.
  At(Phase::Melee);
  manager->state->owner = "Raiders";
  heldBy("Raiders");
  fell("Others");
  EXPECT_EQ(manager->state->owner.str(), "Others") << "in the melee the village passes on";
  EXPECT_EQ(manager->state->defenderLost, FinalWarManager::Now() - 100) << "the loss stays where it was";
  platform::NetworkServer::Shutdown();
}

// Once a second the war runs: the siege heals the defender's buildings, which opens combat; the
// players of clans here take part; the peace names the holder the winner and pays the clans; at the
// forced return a store of this server's own carries nobody home.
TEST_F(FinalWarTest, TheRunningHealsTheSiegeSettlesThePeaceAndKeepsWhomNoStoreCanCarry) {
  // Def has exactly the entry score, Idlers one point less and Raiders only 50. The rewards below
  // use this: the holder is paid whatever its score, and the others only from the entry score on.
  manager->eventData->id = "27";
  auto defender = AddClan("Def", 5, "10_0");
  defender->clanBuildings = {"5_10_0_3"};
  defender->score = FinalWarRules::EntryScore;
  AddClan("Raiders")->score = 50;
  AddClan("Idlers")->score = FinalWarRules::EntryScore - 1;
  PlayerBehavior* hall = HealthyCharacter(*this, "5_10_0_3", "Def", Type::Building);
  // The hall starts at 50 of 800, so a full heal is easy to tell from no heal.
  auto& hallHealth = *hall->gameObject().GetComponent<CharacterHealth>();
  hallHealth.maxValue = 800;
  const struct {
    const char *name, *clan, *recordOrigin, *returnOrigin, *accountOrigin, *home;
  } players[] = {
      {"erin", "Def", "3", "", "3", "3"},       // of this server: stays
      {"dora", "Raiders", "7", "9", "7", "9"},  // the return record names where it came from
      {"ivy", "Idlers", "", "", "8", "8"},      // else the record's server, else the account's
  };
  // Each row takes its home from a different place. For dora the return record's 9 beats the 7 in
  // her character and account; ivy has neither a return record nor a server in her character, so
  // her account's 8 decides; erin is at home on 3.
  for (const auto& p : players) {
    auto record = server_test::AddCharacter(*hub, p.name, 5);
    record->clanId = p.clan;
    record->originalServer = p.recordOrigin;
    if (*p.returnOrigin) {
      record->finalWarReturn = std::make_shared<BM::FinalWarReturnData>();
      record->finalWarReturn->originServer = p.returnOrigin;
    }
    Account(p.name, p.accountOrigin);
    HealthyCharacter(*this, p.name, p.clan);
  }
  manager->state->siegeBuildingsHealed = false;
  manager->state->participants.clear();

  // The preparation enters the three players as participants. The hall is a registered character
  // of the clan Def too, but a building is not counted.
  At(Phase::Preparation);
  RunASecond();
  EXPECT_EQ(manager->state->participants.size(), 3u) << "the players of clans here take part";
  EXPECT_FALSE(manager->state->siegeBuildingsHealed);
  EXPECT_EQ(hallHealth.value.Value(), 50);

  // The heal belongs to the first running second of the siege. It must be done before combat
  // opens, or the defender would start the siege with a hall at 50.
  At(Phase::Siege);
  RunASecond();
  EXPECT_TRUE(manager->state->siegeBuildingsHealed);
  EXPECT_EQ(hallHealth.value.Value(), 800) << "the defender's hall stands whole";
  EXPECT_FALSE(FinalWarManager::BlocksCombat(Character(Type::Player, "Raiders"), Character(Type::Player, "Def")));
  // The capture during the siege makes Raiders the owner, and the owner at the peace is the
  // winner.
  manager->RecordCapture("10_0", "Raiders");

  // The peace began 10 s ago. The loss was recorded only just now, but the schedule outranks the
  // transition.
  MomentsFrom(FinalWarManager::Now() - 1010);
  ASSERT_EQ(manager->Phase(), Phase::Peace);
  RunASecond();
  EXPECT_TRUE(manager->state->settled);
  EXPECT_EQ(manager->state->winner.str(), "Raiders");
  const struct {
    const char* clan;
    int32_t diamonds;
  } rewards[] = {{"Raiders", FinalWarRules::DefenderDiamonds}, {"Def", FinalWarRules::AttackerDiamonds}, {"Idlers", 0}};
  // Raiders get the holder's share although they were attackers, Def the attackers' share although
  // it began as the defender. Idlers miss the entry score by one point and get nothing.
  for (const auto& r : rewards) EXPECT_EQ(hub->GetClanData(r.clan)->diamond, r.diamonds) << r.clan;
  // The settled flag keeps a second run from paying again.
  RunASecond();
  EXPECT_EQ(hub->GetClanData("Raiders")->diamond, FinalWarRules::DefenderDiamonds) << "settled once";

  // The data folder's store holds this server's records alone: nobody can be carried home, so
  // everybody stays here, playable, and its next login still finds it here.
  MomentsFrom(FinalWarManager::Now() - 2010);
  ASSERT_EQ(manager->Phase(), Phase::Returning);
  // For erin the return is complete because 3 is her home. The other two stay unmarked, which
  // leaves them to be tried again, and no transfer may be left pending for them.
  RunASecond();
  for (const auto& p : players) {
    EXPECT_EQ(hub->GetAccountInfo(p.name)->currentServer.str(), "3") << p.name;
    EXPECT_TRUE(hub->GetCharacterData(p.name)) << p.name;
    for (const auto& participant : manager->state->participants)
      if (participant->userName.str() == p.name) {
        EXPECT_EQ(participant->returning, std::string(p.home) == "3") << p.name;
      }
  }
  EXPECT_TRUE(manager->transfersPending.empty());
  EXPECT_TRUE(log.Contains("[FinalWarManager] dora stays here for now: its server 9 cannot take characters"));
  EXPECT_FALSE(log.Contains("erin stays"));
  EXPECT_EQ(manager->eventData->finalWarState, manager->state);
}

// A store shared with the servers in `reach`, as a database of several servers is: it hands a
// character over in one step, or refuses it for a server in `fails`.
class SharedStore : public KDR::Persistence::LocalDataStorage {
 public:
  using LocalDataStorage::LocalDataStorage;
  // Says whether the target shares this store. The later form answers at once with two flags:
  // whether the move is possible, and whether the question could not be answered. The second is
  // different from a plain no.
  bool CanTransferTo(std::string_view target) override { return reach.count(target) > 0; }
  void CanTransferToLater(std::string_view target, std::function<void(bool, bool)> done) override {
    if (unsure) return done(false, true);
    done(CanTransferTo(target), false);
  }
  void TransferCharacter(KDR::Persistence::CharacterTransfer transfer,
                         std::function<void(bool, const std::string&)> done) override {
    // A server can be in reach and still refuse the move, so a test can let the first question
    // succeed and the transfer itself fail.
    if (fails.count(transfer.targetServer)) return done(false, "the other server's rows are locked");
    // The name is copied first, because the account it comes from goes away with the moved
    // transfer.
    const std::string user = transfer.account->username.str();
    moved[user] = std::move(transfer);
    done(true, {});
  }
  std::set<std::string, std::less<>> reach, fails;
  std::map<std::string, KDR::Persistence::CharacterTransfer> moved;
  bool unsure = false;  // whether a server runs cannot be asked
};

// At the forced return each participant's character goes to its own server where the store can
// hand it over, with the clan it left there and without the war's effects; where it cannot, or the
// move fails, the character stays here, playable, with its clan, and its account names this server.
TEST_F(FinalWarTest, TheForcedReturnCarriesEachCharacterHomeWhereTheStoreCan) {
  // Replaces the fixture's store. Server 7 is both in reach and failing, and server 8 is in
  // neither set, so the four players cover no move needed, a good move, an unreachable server and
  // a failed move.
  auto store = server_test::UseFileStore<SharedStore>(context.DataFolder());
  store->reach = {"9", "7"};
  store->fails = {"7"};
  manager->eventData->id = "27";
  manager->state->settled = true;
  manager->state->participants.clear();
  const struct {
    const char *name, *clan, *home, *homeClan;
    bool moved;
  } players[] = {
      {"erin", "Def", "3", "", false},           // of this server: nothing to carry
      {"dora", "Raiders", "9", "Wolves", true},  // its server shares the store
      {"ivy", "Idlers", "8", "Owls", false},     // its server does not
      {"finn", "Raiders", "7", "", false},       // the store fails the move
  };
  for (const char* clan : {"Def", "Raiders", "Idlers"}) AddClan(clan);
  for (const auto& p : players) {
    auto record = server_test::AddCharacter(*hub, p.name, 5);
    // The war's values (Coleader, score 70) differ from those in the return record (Leader, score
    // 40), so the checks can tell which set a character carries after the attempt.
    record->clanId = p.clan;
    record->memberRole = BM::MemberRole::Coleader;
    record->clanScore = 70;
    record->originalServer = p.home;
    if (*p.homeClan) {
      record->finalWarReturn = std::make_shared<BM::FinalWarReturnData>();
      record->finalWarReturn->originServer = p.home;
      record->finalWarReturn->originClan = p.homeClan;
      record->finalWarReturn->clanScore = 40;
      record->finalWarReturn->memberRole = BM::MemberRole::Leader;
    }
    // Each character gets two effects: 5 comes from the clan Def in the war and 6 names no clan. A
    // character that goes home may keep only 6.
    for (auto [id, source] : {std::pair{5, "Def"}, {6, ""}}) {
      auto effect = std::make_shared<BM::Effect>();
      effect->effectId = id;
      if (*source) effect->finalWarSourceClan = source;
      record->effects.push_back(effect);
    }
    hub->GetClanData(p.clan)->AddClanMember(std::make_shared<BM::ClanMember>(p.name, BM::MemberRole::Coleader));
    Account(p.name, p.home);
    HealthyCharacter(*this, p.name, p.clan);
  }
  // At clears any loss and stored end before the start is moved back, so the phase depends on the
  // schedule alone.
  At(Phase::Preparation);
  MomentsFrom(FinalWarManager::Now() - 2010);
  ASSERT_EQ(manager->Phase(), Phase::Returning);
  // The list of participants was emptied above, so this one second has to enter the four players
  // and also begin their return.
  RunASecond();
  ASSERT_EQ(manager->state->participants.size(), 4u);

  // Gives a null pointer for an unknown name, so a test should ask only for players known to have
  // been entered.
  auto participant = [&](const std::string& name) {
    for (const auto& p : manager->state->participants)
      if (p && p->userName.str() == name) return p;
    return std::shared_ptr<FinalWarParticipant>();
  };
  // Checks one player completely, either as gone or as still here. In both cases the account must
  // be Active again, because one left locked by a failed move would shut the player out
  // everywhere.
  auto expectOutcome = [&](const char* name, const char* clan, bool moved, const char* when) {
    SCOPED_TRACE(std::string(name) + " " + when);
    auto account = hub->GetAccountInfo(name);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->accountState, BM::AccountInfo::AccountState::Active) << "no account is left locked";
    EXPECT_EQ(store->moved.count(name) > 0, moved);
    if (moved) {
      // What was handed over already has the home's values: the clan, role and score from the
      // return record, the target as current server, and a return key. This server must have
      // dropped the character and its clan membership in turn.
      const auto& transfer = store->moved.at(name);
      EXPECT_EQ(transfer.targetServer, participant(name)->origin.str());
      EXPECT_EQ(transfer.account->currentServer.str(), transfer.targetServer);
      EXPECT_EQ(transfer.account->accountState, BM::AccountInfo::AccountState::Active);
      EXPECT_EQ(transfer.character->clanId.str(), "Wolves") << "the clan it left at home";
      EXPECT_EQ(transfer.character->memberRole, BM::MemberRole::Leader);
      EXPECT_EQ(transfer.character->clanScore, 40);
      EXPECT_FALSE(transfer.character->finalWarReturn->returnKey.empty()) << "home knows it is back";
      ASSERT_EQ(transfer.character->effects.size(), 1u) << "the war's effects stay behind";
      EXPECT_EQ(transfer.character->effects.front()->effectId, 6);
      EXPECT_EQ(hub->GetCharacterData(name), nullptr) << "this server holds no more of it";
      EXPECT_EQ(account->currentServer.str(), transfer.targetServer);
      EXPECT_EQ(hub->GetClanData(clan)->GetClanMember(name), nullptr) << "the war's clan lets it go";
      EXPECT_TRUE(participant(name)->returning);
      EXPECT_TRUE(log.Contains(std::string("[FinalWarManager] ") + name + " sent back to 9"));
    } else {
      // A move that does not happen must leave no half-made change. For ivy this shows that the
      // values of her return record were not applied, since she still has her war clan, role and
      // score.
      auto record = hub->GetCharacterData(name);
      ASSERT_TRUE(record) << "the character is not lost";
      EXPECT_EQ(record->clanId.str(), clan);
      EXPECT_EQ(record->memberRole, BM::MemberRole::Coleader);
      EXPECT_EQ(record->clanScore, 70);
      EXPECT_NE(hub->GetClanData(clan)->GetClanMember(name), nullptr);
      EXPECT_EQ(account->currentServer.str(), "3") << "its next login still finds it here";
    }
  };
  for (const auto& p : players) expectOutcome(p.name, p.clan, p.moved, "at the return");
  EXPECT_TRUE(participant("erin")->returning) << "at home already";
  EXPECT_FALSE(participant("ivy")->returning);
  EXPECT_FALSE(participant("finn")->returning);
  EXPECT_TRUE(
      log.Contains("[FinalWarManager] ivy stays here for now: its server 8 cannot take characters from this one"));
  EXPECT_TRUE(log.Contains("[FinalWarManager] finn not sent back to 7 yet"));
  EXPECT_TRUE(manager->transfersPending.empty());

  // A minute later, the servers reachable and the database willing, the others go home too.
  store->reach = {"9", "7", "8"};
  // With the failure lifted and server 8 in reach, only the waiting time keeps ivy and finn here.
  store->fails.clear();
  // The hub's clock has not moved since the first try, so this run must not transfer anyone.
  // Moving it 61 s passes the minute, and the next run tries again.
  RunASecond();
  EXPECT_EQ(store->moved.size(), 1u) << "tried again only after a minute";
  clock = clock.AddSeconds(61);
  RunASecond();
  EXPECT_EQ(store->moved.count("ivy"), 1u);
  EXPECT_EQ(store->moved.count("finn"), 1u);
  EXPECT_EQ(store->moved.at("ivy").character->clanId.str(), "Owls");
  // finn has no return record, so his war clan is removed and nothing takes its place. ivy goes
  // back to the clan in her record.
  EXPECT_EQ(store->moved.at("finn").character->clanId.str(), "") << "it came with no clan of its own";
  for (const char* name : {"ivy", "finn"}) EXPECT_TRUE(participant(name)->returning) << name;
  EXPECT_EQ(manager->eventData->finalWarState, manager->state);
}

// A question about the participant's server that the store cannot answer keeps the character here
// as it is, the war's effects too, and is asked again at the next try.
TEST_F(FinalWarTest, AReturnTheStoreCannotBeAskedAboutKeepsTheCharacterHereAndIsTriedAgain) {
  // Server 9 is in reach, but the store answers that it cannot tell. That must be treated as a try
  // to repeat, neither as a yes nor as a final no.
  auto store = server_test::UseFileStore<SharedStore>(context.DataFolder());
  store->reach = {"9"};
  store->unsure = true;
  manager->eventData->id = "27";
  manager->state->settled = true;
  manager->state->participants.clear();
  AddClan("Raiders");
  auto record = server_test::AddCharacter(*hub, "dora", 5);
  record->clanId = "Raiders";
  record->originalServer = "9";
  // The effect names a war clan, so it would be lifted on the way home. Finding it still there
  // shows that nothing is changed before the store has answered.
  auto effect = std::make_shared<BM::Effect>();
  effect->effectId = 5;
  effect->finalWarSourceClan = "Def";
  record->effects.push_back(effect);
  hub->GetClanData("Raiders")->AddClanMember(std::make_shared<BM::ClanMember>("dora", BM::MemberRole::Member));
  Account("dora", "9");
  HealthyCharacter(*this, "dora", "Raiders");
  At(Phase::Preparation);
  MomentsFrom(FinalWarManager::Now() - 2010);
  ASSERT_EQ(manager->Phase(), Phase::Returning);
  RunASecond();
  EXPECT_TRUE(store->moved.empty());
  ASSERT_TRUE(hub->GetCharacterData("dora"));
  EXPECT_EQ(hub->GetCharacterData("dora")->effects.size(), 1u) << "nothing lifted before the store answered";
  EXPECT_EQ(hub->GetAccountInfo("dora")->currentServer.str(), "3");
  EXPECT_TRUE(log.Contains(
      "[FinalWarManager] dora stays here for now: the store could not be asked whether its server 9 runs"));
  EXPECT_TRUE(manager->transfersPending.empty());

  // The store can answer now, and 61 s later the waiting time is over, so the same character goes
  // through without any repair in between.
  store->unsure = false;
  clock = clock.AddSeconds(61);
  RunASecond();
  EXPECT_EQ(store->moved.count("dora"), 1u) << "asked again at the next try";
}

// On one PostgreSQL database (the program's throwaway cluster) with the participant's server
// running on it, the forced return moves the character there for real: that server's store holds
// it with the clan it left there and an account naming it; this server's holds none of it.
TEST_F(FinalWarTest, OnADatabaseSharedWithItsServerTheCharacterGoesHome) {
  using KDR::Persistence::PostgresDataStorage;
  // The cluster needs PostgreSQL on the machine. Where it does not run, the test is skipped with
  // the reason and does not fail.
  PostgresTestCluster& cluster = PostgresTestCluster::Shared();
  if (!cluster.Running()) GTEST_SKIP() << cluster.Error();
  const std::string url = cluster.NewDatabase();
  // Both stores open the same database and differ only in the server they speak for, so each sees
  // the rows of its own server.
  auto open = [&](const char* server) {
    PostgresDataStorage::Options options;
    options.url = url;
    options.server = server;
    options.secretIterations = 1;
    return std::make_shared<PostgresDataStorage>(std::move(options));
  };
  // Server 9 is opened first and kept open, because the transfer is possible only to a server that
  // runs on the database. The store for server 3 becomes the one the hub writes through.
  auto home = open("9");
  KDR::Persistence::AdapterStorage::ResetSingleton(open("3"));
  manager->eventData->id = "27";
  manager->state->settled = true;
  manager->state->participants.clear();
  AddClan("Raiders")->AddClanMember(std::make_shared<BM::ClanMember>("dora", BM::MemberRole::Member));
  auto record = server_test::AddCharacter(*hub, "dora", 5);
  record->clanId = "Raiders";
  record->finalWarReturn = std::make_shared<BM::FinalWarReturnData>();
  record->finalWarReturn->originServer = "9";
  record->finalWarReturn->originClan = "Wolves";
  // The character and its account must be in the database before the return begins, so both are
  // queued and the queues flushed.
  hub->SaveCharacterData(*record);
  hub->SaveAccount(Account("dora", "9"));
  HealthyCharacter(*this, "dora", "Raiders");
  hub->FlushSaveQueues();
  ASSERT_TRUE(KDR::Persistence::AdapterStorage::singleton().CanTransferTo("9"));

  MomentsFrom(FinalWarManager::Now() - 2010);
  ASSERT_EQ(manager->Phase(), Phase::Returning);
  // The list of participants is empty until the first running second, so that is checked before
  // the first entry is read.
  auto returning = [&] { return !manager->state->participants.empty() && manager->state->participants[0]->returning; };
  // The database answers on its own time, so each round runs the manager and then waits for the
  // writes. The limit of 100 rounds makes a transfer that never ends fail the test instead of
  // hanging it.
  for (int i = 0; i < 100 && !returning(); ++i) {
    RunASecond();
    KDR::Persistence::AdapterStorage::singleton().WaitForWrites();
  }
  ASSERT_TRUE(returning());
  // Read through server 9's own store, so the result does not rest on what this server remembers.
  auto moved = home->GetCharacterData("dora");
  ASSERT_TRUE(moved) << "the character is on its own server";
  EXPECT_EQ(moved->clanId.str(), "Wolves");
  auto account = home->GetAccount("dora");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->currentServer.str(), "9");
  EXPECT_EQ(account->accountState, BM::AccountInfo::AccountState::Active);
  EXPECT_EQ(KDR::Persistence::AdapterStorage::singleton().GetCharacterData("dora"), nullptr)
      << "this server holds none of it";
  EXPECT_EQ(hub->GetCharacterData("dora"), nullptr);
  // The storage singleton outlives the test, so the file store is put back in place of the
  // database.
  server_test::UseFileStore(context.DataFolder());
}

// A damage effect names the clan that gave it; the war lifts it once its block refuses that clan's
// combat with the character, and the running does so for every character once a second.
TEST_F(FinalWarTest, TheDamageEffectsOfACombatTheBlockRefusesAreLifted) {
  // An active server is needed while effects are added and removed; the Shutdown at the end
  // releases it for the tests that follow.
  ASSERT_TRUE(platform::NetworkServer::Listen(
      std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
  // There is one target per clan, shared by all rows, so the effects are reset before each row.
  std::map<std::string, PlayerBehavior*> targets;
  for (const char* clan : {"Def", "Raiders", "Others"}) {
    targets[clan] = HealthyCharacter(*this, std::string(clan) + "-one", clan);
    targets[clan]->gameObject().AddComponent<CharacterEffects>();
  }
  const struct {
    const char* what;
    Phase phase;
    bool healed;
    const char *source, *target;
    bool lifted;
  } cases[] = {
      {"the siege waits for its heal", Phase::Siege, false, "Raiders", "Def", true},
      {"attacker on defender in the siege", Phase::Siege, true, "Raiders", "Def", false},
      {"two attackers share a side in the siege", Phase::Siege, true, "Raiders", "Others", true},
      {"two clans in the melee", Phase::Melee, true, "Raiders", "Others", false},
      {"one clan in the melee", Phase::Melee, true, "Raiders", "Raiders", true},
      {"the eliminated defender gave it", Phase::Melee, true, "Def", "Raiders", true},
      {"on the eliminated defender", Phase::Melee, true, "Raiders", "Def", true},
      {"everyone is one side in the peace", Phase::Peace, true, "Raiders", "Others", true},
      {"an effect of no war", Phase::Peace, true, "", "Others", false},
  };
  for (const auto& c : cases) {
    // At reaches no further than the melee, so for the peace the start is set 1010 s back. A loss
    // left by an earlier row does not matter then, because the peace outranks it.
    if (c.phase == Phase::Peace)
      MomentsFrom(FinalWarManager::Now() - 1010);
    else
      At(c.phase);
    manager->state->siegeBuildingsHealed = c.healed;
    auto* effects = targets[c.target]->gameObject().GetComponent<CharacterEffects>();
    effects->ResetEffects();
    auto effect = std::make_shared<BM::Effect>();
    effect->effectId = 900;
    // The end lies an hour ahead, so an effect that is gone was lifted and did not run out.
    effect->endTime = KDR::DataModel::Utils::DataUtils::TimeToString(CharacterEffects::ClockNow().AddHours(1));
    // A row with no source leaves the field unset. Such an effect has nothing to do with the war
    // and must survive even the peace, when every fight is refused.
    if (*c.source) effect->finalWarSourceClan = c.source;
    effects->AddEffect(effect);
    ASSERT_TRUE(effects->HaveEffect(900)) << c.what;
    FinalWarManager::RemoveBlockedDamageEffects(CharacterPorts::BehaviorOf(targets[c.target]));
    EXPECT_EQ(effects->HaveEffect(900), !c.lifted) << c.what;
  }

  // The running's sweep: the peace lifts an enemy's effect on every character. The hub takes its
  // kind from the server table when it starts.
  auto server = BM::DataHolder::Instance().AddData<BM::ServerInfo>();
  server->ServerId = "3";
  server->serverType = BM::ServerType::FinalWar;
  auto* effects = targets["Others"]->gameObject().GetComponent<CharacterEffects>();
  auto effect = std::make_shared<BM::Effect>();
  effect->effectId = 901;
  effect->endTime = KDR::DataModel::Utils::DataUtils::TimeToString(CharacterEffects::ClockNow().AddHours(1));
  effect->finalWarSourceClan = "Raiders";
  At(Phase::Melee);
  manager->state->siegeBuildingsHealed = true;
  // Marks the rewards as paid, so that the running second at the peace only has the effects to
  // deal with.
  manager->state->settled = true;
  effects->AddEffect(effect);
  // The first run is the counter-check: between enemies in the melee the sweep must leave the
  // effect alone. Only then does its absence after the peace show that the phase lifted it.
  RunASecond();
  EXPECT_TRUE(effects->HaveEffect(901)) << "enemies in the melee";
  MomentsFrom(FinalWarManager::Now() - 1010);
  RunASecond();
  EXPECT_FALSE(effects->HaveEffect(901)) << "lifted at the peace";
  platform::NetworkServer::Shutdown();
}

// The war's state is stored with its event: a restart takes it up where the war stood instead of
// making a new one.
TEST_F(FinalWarTest, ARestartedServerGoesOnWithTheStoredWar) {
  // The second hub finds the event by this id, and the manager finds the war in the event. Without
  // the id the stored record could not be recognised.
  manager->eventData->id = "27";
  manager->eventData->eventId = BM::GameEventId::FinalWar;
  Schedule(*manager);
  // The season matches the seasonId given to the reloaded hub below, so that the stored state
  // belongs to the war that hub is running.
  manager->state->season = 5;
  At(Phase::Siege);
  manager->state->siegeBuildingsHealed = true;
  // A capture during the siege gives the state something that a new one would not have: a loss
  // moment and another owner.
  manager->RecordCapture("10_0", "Raiders");
  const int64_t lost = manager->state->defenderLost;
  ASSERT_GT(lost, 0);
  // The event is only queued until now, and the second hub can see nothing but what reached the
  // folder.
  hub->FlushSaveQueues();
  const std::string folder = context.DataFolder();

  // The second context brings its own engine, while the store is pointed back at the first one's
  // folder. That imitates a new process over old data.
  server_test::ScratchContext restarted("restarted");
  server_test::UseFileStore(folder);
  DateTime later = clock;
  BattleManager* reloaded = server_test::MakeHub(&later);
  reloaded->serverConfig->seasonId = 5;
  reloaded->LoadStoredData();
  // The record is taken from the loaded store and given to the new event table, so nothing in
  // memory links the two managers.
  std::shared_ptr<GameEventData> stored;
  for (const auto& record : platform::Service<BM::IDataHub>::Get()->GetStoredGameEvents())
    if (record && record->id.str() == "27") stored = record;
  ASSERT_TRUE(stored && stored->finalWarState) << "the war is in the store";
  server_test::FakeEvents events;
  events.records[BM::GameEventId::FinalWar] = stored;
  auto* war = platform::GameObject::Create("FinalWar")->AddComponent<FinalWarManager>();
  war->defenderClan = "Def";
  Schedule(*war);
  // One tick has to adopt the stored state. The check of the log makes sure that it was not simply
  // made anew with the same values.
  restarted.engine.Tick(0.1f);
  ASSERT_TRUE(war->state);
  EXPECT_EQ(war->state->defenderLost, lost);
  EXPECT_EQ(war->state->owner.str(), "Raiders");
  EXPECT_TRUE(war->state->siegeBuildingsHealed);
  EXPECT_FALSE(log.Contains("War state made")) << "no new war";

  // The edition no longer matches the stored war. Clearing the state makes the manager look at the
  // event again, and clearing nextTick lets it do so in this frame. It must start a new war and
  // put it in the event in place of the old one.
  war->edition = 2;
  war->state = nullptr;
  war->nextTick = 0;
  restarted.engine.Tick(0.1f);
  ASSERT_TRUE(war->state);
  EXPECT_EQ(war->state->defenderLost, 0) << "another edition's war starts afresh";
  EXPECT_EQ(stored->finalWarState, war->state);
}

// ---- the port, answered by the running war

PlayerBehavior* HealthyCharacter(VillageWorld& world, const std::string& name, const std::string& clan,
                                 BM::CharacterType type) {
  // The network identity is added before the character and the health, and the registration comes
  // last, so the hub gets to know the character only when it is complete. The health of 50 leaves
  // room to show both damage and healing.
  platform::GameObject* object = platform::GameObject::Create(name);
  object->AddComponent<platform::NetworkIdentity>();
  auto* player = object->AddComponent<PlayerBehavior>();
  player->characterType = type;
  player->NetworkuserName(platform::Str(name));
  player->NetworkclanId(platform::Str(clan));
  player->landId = platform::Str("CenterLand");
  object->AddComponent<CharacterHealth>()->value = 50;
  world.hub->RegisterPlayerBehavior(name, player);
  return player;
}

// Asks the registry anew at each call, so a test can watch the port appear and go. A stored
// pointer would not show that.
const IFinalWarManager* War() { return platform::Service<IFinalWarManager>::Get(); }

TEST_F(FinalWarTest, TheManagerAnswersTheGamesQuestionsWhileItLives) {
  // The health rule runs on an active server only.
  ASSERT_TRUE(platform::NetworkServer::Listen(
      std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
  PlayerBehavior* defender = HealthyCharacter(*this, "erin", "Def");
  PlayerBehavior* raider = HealthyCharacter(*this, "dora", "Raiders");
  PlayerBehavior* other = HealthyCharacter(*this, "finn", "Others");
  PlayerBehavior* main = HealthyCharacter(*this, "5_10_0_3", "Def", Type::Building);
  main->mobId = GameConst::MAIN_BUILDING_ID;
  ASSERT_NE(War(), nullptr);

  EXPECT_EQ(War()->GetProtectedVillage(*raider, {}), area) << "before the siege the village is the defender's";
  EXPECT_EQ(War()->GetProtectedVillage(*defender, {}), nullptr);
  EXPECT_EQ(War()->GetProtectedVillage(*raider, "BeginnerLand"), nullptr);
  // The straight line from x = -10 to x = 30 crosses the village, so the port must answer with the
  // starting point, as the manager does when asked directly.
  EXPECT_EQ(War()->ResolveVillagePosition(area, centre.get(), Vector2(-10, 0), Vector2(30, 0), true, false),
            Vector2(-10, 0));

  At(Phase::Melee);
  // With the heal done, a refusal below can come only from the elimination or from a shared side.
  manager->state->siegeBuildingsHealed = true;
  EXPECT_TRUE(War()->IsCharacterEliminated(*defender));
  EXPECT_TRUE(War()->IsEliminated(defender->Ports())) << "the marker colours ask through the character's ports";
  EXPECT_FALSE(War()->IsCharacterEliminated(*raider));
  EXPECT_FALSE(War()->IsEliminated(raider->Ports()));

  const struct {
    const char* what;
    PlayerBehavior *attacker, *target;
    bool blocked;
  } fights[] = {{"the raider on the eliminated defender", raider, defender, true},
                {"the eliminated defender on the raider", defender, raider, true},
                {"two clans in the melee", raider, other, false},
                {"one clan in the melee", raider, raider, true}};
  // The rule and the real damage calculation are asked about the same pairs: 10 points arrive
  // whole where the fight is allowed and as 0 where it is blocked.
  for (const auto& f : fights) {
    EXPECT_EQ(War()->BlocksCombat(*f.attacker, *f.target), f.blocked) << f.what;
    EXPECT_EQ(f.attacker->GetDamage(f.target, 10.0f), f.blocked ? 0 : 10) << f.what;
  }

  const struct {
    const char* what;
    PlayerBehavior* character;
    bool stateMade;
    int32_t change, health;
  } changes[] = {{"the eliminated defender takes no damage", defender, true, -30, 50},
                 {"the raider takes damage", raider, true, -30, 20},
                 {"the eliminated defender is still healed", defender, true, 20, 70},
                 {"the main building is healed once the war has its state", main, true, 20, 70},
                 {"the main building is not healed before", main, false, 20, 50}};
  // Keeps the state alive while a row takes it from the manager, so that the later rows and the
  // end of the test can put it back.
  const auto made = manager->state;
  for (const auto& c : changes) {
    manager->state = c.stateMade ? made : nullptr;
    auto& health = *c.character->gameObject().GetComponent<CharacterHealth>();
    // Every row starts from 50, so the expected values do not build on each other: 50 - 30 = 20
    // for the raider and 50 + 20 = 70 for a heal that counts.
    health.value = 50;
    health.AddValue(c.change);
    EXPECT_EQ(health.value.Value(), c.health) << c.what;
  }
  manager->state = made;

  // The object is destroyed at once and not at the end of a frame, so the port must be empty at
  // the very next question. The fixture's pointer is cleared because it would otherwise point to a
  // destroyed object.
  platform::DestroyImmediate(&manager->gameObject());
  manager = nullptr;
  EXPECT_EQ(War(), nullptr) << "no manager, no war";
  platform::NetworkServer::Shutdown();
}

// A final-war server's hub with no war running yet.
class FinalWarSetupTest : public ::testing::Test, public VillageWorld {
 protected:
  // These tables live in a singleton, so records may remain from an earlier test. The final war's
  // event is added only if no record names it yet.
  FinalWarSetupTest() {
    SetServerType(BM::ServerType::FinalWar);
    auto& data = BM::DataHolder::Instance();
    // The final war's record of the game event table, at an id above 0.
    bool listed = false;
    if (auto events = data.GetDatas<BM::GameEvent>())
      for (const auto& event : *events) listed = listed || (event && event->gameEventId == BM::GameEventId::FinalWar);
    if (!listed) {
      while (data.GetDataCount<BM::GameEvent>() < 1) data.AddData<BM::GameEvent>();
      data.AddData<BM::GameEvent>()->gameEventId = BM::GameEventId::FinalWar;
    }
    // Adds the record by which the first test looks up the server's type. It is found by its
    // ServerId, whatever its position in the table.
    auto server = data.AddData<BM::ServerInfo>();
    server->ServerId = "final-war-test";
    server->serverType = BM::ServerType::FinalWar;
  }
};

// An id missing from the table counts as a normal server, so a wrong name never starts a war by
// accident.
TEST_F(FinalWarSetupTest, TheServerTableTellsTheServersKind) {
  EXPECT_EQ(server::ServerTypeOf("final-war-test"), BM::ServerType::FinalWar);
  EXPECT_EQ(server::ServerTypeOf("no-such-server"), BM::ServerType::Normal);
}

// The siege is again given with an offset: 17:00 at +05:00 is 12:00 UTC, between the preparation
// at 10:00 and the peace at 14:00. Read without its offset it would come after both the peace and
// the return.
TEST_F(FinalWarSetupTest, TheWarRunsOnAFinalWarServerWithAGoodSchedule) {
  const server::FinalWarSchedule good{"2027-01-09T10:00:00Z", "2027-01-09T17:00:00+05:00", "2027-01-09T14:00:00Z",
                                      "2027-01-09T15:00:00.000z"};
  const std::string schedule =
      "No final war runs: Configure ordered Preparation, Siege, Peace and Force Return timestamps with explicit "
      "UTC/offset.";
  // The types that hold no final war get a good schedule and must make neither a manager nor an
  // error line. On a final-war server each bad schedule must do the opposite and say why, and a
  // moment without a zone is shown with the name of its setting.
  const struct {
    const char* what;
    BM::ServerType type;
    server::FinalWarSchedule moments;
    const char* error;  // null: no error line
    bool war;
  } cases[] = {
      {"a final-war server with a good schedule", BM::ServerType::FinalWar, good, nullptr, true},
      {"a normal server", BM::ServerType::Normal, good, nullptr, false},
      {"a tournament server", BM::ServerType::Tournament, good, nullptr, false},
      {"no moments set", BM::ServerType::FinalWar, {}, schedule.c_str(), false},
      {"a moment without a zone",
       BM::ServerType::FinalWar,
       {good.preparationStart, "2027-01-09T12:00:00", good.peaceStart, good.forceReturnAt},
       "GAME_FINAL_WAR_SIEGE_START=\"2027-01-09T12:00:00\"",
       false},
      {"moments out of order",
       BM::ServerType::FinalWar,
       {good.preparationStart, good.siegeStart, good.forceReturnAt, good.peaceStart},
       schedule.c_str(),
       false},
      {"a moment that is no time", BM::ServerType::FinalWar, {"soon Z", "", "", ""}, schedule.c_str(), false},
  };
  for (const auto& c : cases) {
    // Emptied for each row, because the line of an earlier row would otherwise satisfy this one.
    log.Clear();
    FinalWarManager* made = server::CreateFinalWarManager(c.type, c.moments);
    EXPECT_EQ(made != nullptr, c.war) << c.what;
    EXPECT_EQ(FinalWarManager::Instance(), made) << c.what;
    EXPECT_EQ(War() != nullptr, c.war) << c.what << ": the port follows the manager";
    if (c.error)
      EXPECT_TRUE(log.Contains(c.error)) << c.what;
    else
      EXPECT_FALSE(log.Contains("No final war runs")) << c.what;
    if (made) {
      EXPECT_EQ(made->siege, 1799496000) << "17:00 at +05:00 is 12:00 UTC";
      EXPECT_GT(made->gameEventConfigId, 0);
      // The manager is removed before the next row, which expects to find none. The check after it
      // shows that the port goes with it.
      platform::DestroyImmediate(&made->gameObject());
    }
    EXPECT_EQ(War(), nullptr) << c.what;
  }
}

TEST_F(FinalWarSetupTest, WithoutTheFinalWarsGameEventNoWarRuns) {
  // Every record of the final war is renamed in the shared table. The fixture's constructor adds a
  // new one for the next test, as it then finds none.
  if (auto events = BM::DataHolder::Instance().GetDatas<BM::GameEvent>())
    for (const auto& event : *events)
      if (event && event->gameEventId == BM::GameEventId::FinalWar) event->gameEventId = BM::GameEventId::None;
  // The four moments are good, so the message has to be the one about the event and the defender.
  EXPECT_EQ(server::CreateFinalWarManager(BM::ServerType::FinalWar, {"2027-01-09T10:00:00Z", "2027-01-09T12:00:00Z",
                                                                     "2027-01-09T14:00:00Z", "2027-01-09T15:00:00Z"}),
            nullptr);
  EXPECT_TRUE(log.Contains("No final war runs: Configure Defender GroupName and Final War GameEvent."));
  EXPECT_EQ(War(), nullptr);
}

// There is no manager here at all. The game-logic object answers for the port, from OnStartClient
// until OnStopClient, using the values it received from the server.
TEST_F(FinalWarSetupTest, AClientJudgesThroughThePortFromTheReplicatedValues) {
  hub->isClient = true;
  auto* logic = platform::GameObject::Create("GameLogic")->AddComponent<GameLogicBehavior>();
  hub->SetGameLogicBehavior(logic);
  PlayerBehavior* defender = HealthyCharacter(*this, "erin", "Def");
  PlayerBehavior* raider = HealthyCharacter(*this, "dora", "Raiders");
  EXPECT_EQ(War(), nullptr) << "the game-logic object has not started on this client yet";
  logic->OnStartClient();
  ASSERT_NE(War(), nullptr);
  logic->NetworkfinalWarDefender(platform::Str("Def"));
  logic->NetworkfinalWarPhase(static_cast<int32_t>(Phase::Melee));
  // In the melee but without the replicated loss nobody is eliminated yet; the flag set next is
  // what changes the answer.
  EXPECT_FALSE(War()->IsEliminated(defender->Ports()));
  logic->NetworkfinalWarDefenderLost(true);
  EXPECT_TRUE(War()->IsEliminated(defender->Ports())) << "the health bar greys the defender";
  EXPECT_TRUE(War()->IsCharacterEliminated(*defender));
  EXPECT_FALSE(War()->IsEliminated(raider->Ports()));
  EXPECT_TRUE(War()->BlocksCombat(*raider, *defender));
  logic->OnStopClient();
  EXPECT_EQ(War(), nullptr);
}

}  // namespace final_war_test
