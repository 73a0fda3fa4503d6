/*
 * Tests teleports between lands at two levels. First the bare rule check is fed tables of facts;
 * then a client and a server in one process run whole requests, from the token the client sends to
 * the land the server ends up with and the interface messages the client gets back. Refusals are
 * read from the captured log, while log_ holds what the client's interface was told. Further tests
 * cover the captcha, jail and beginner quest conditions, which depend on server state set up just
 * before the request.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "PlayerLoopback.h"
#include "characters/LandTeleportRules.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCaptcha.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "platform/savefile/AtomicFile.h"

namespace land_teleport_test {

using namespace rt;
using chartest::Logged;
using chartest::MakePlayer;
using platform::Vector2;
using R = LandTeleportRefusal;
using T = LandTeleport;

// Facts that let a teleport through when the land fits. Cases start from these and spoil one fact,
// so a refusal can be traced to that fact alone.
LandTeleportFacts Allowed(std::string_view land) {
  LandTeleportFacts f;
  f.tokenValid = true;
  f.alive = true;
  f.currentLand = land;
  f.targetLandExists = true;
  return f;
}

TEST(LandTeleportRules, EachRuleRefusesOnItsOwn) {
  struct Case {
    const char* name;
    T teleport;
    LandTeleportFacts facts;
    R expected;
  };
  // Takes the facts by value, so each change works on its own copy and a table row cannot affect
  // another.
  auto with = [](LandTeleportFacts f, auto change) {
    change(f);
    return f;
  };
  // The rows also pin edge values. Arena 0 is a real arena and refuses; position 1 is already
  // unknown for the war land, as is -1 for the undead land, while a return accepts even 7. A
  // teleport value outside the enum, 42, ends as WrongLand instead of being granted.
  const Case cases[] = {
      {"war from the centre", T::ToWarLand, Allowed("CenterLand"), R::None},
      {"centre from the beginner land", T::ToCenterLand, Allowed("BeginnerLand"), R::None},
      {"back from the undead land", T::BackToCenterLand, Allowed("UndeadLand"), R::None},
      {"ship land back", T::ShipLandToCenterLand, Allowed("ShipLand"), R::None},
      {"bad token", T::ToWarLand, with(Allowed("CenterLand"), [](auto& f) { f.tokenValid = false; }), R::InvalidToken},
      {"dead", T::ToUndeadLand, with(Allowed("CenterLand"), [](auto& f) { f.alive = false; }), R::Dead},
      {"in an arena", T::ToSurvivalLand, with(Allowed("CenterLand"), [](auto& f) { f.arenaId = 0; }), R::InArena},
      {"queued for an arena", T::ToSurvivalLand, with(Allowed("CenterLand"), [](auto& f) { f.waitingForArena = true; }),
       R::InArena},
      {"in jail", T::WarLandToCenterLand, with(Allowed("WarLand"), [](auto& f) { f.jailId = 3; }), R::InJail},
      {"placement pending", T::ToShipLand, with(Allowed("CenterLand"), [](auto& f) { f.placementPending = true; }),
       R::PlacementPending},
      {"ship land entered from the war land", T::ToShipLand, Allowed("WarLand"), R::WrongLand},
      {"centre return from another land", T::SurvivalLandToCenterLand, Allowed("UndeadLand"), R::WrongLand},
      {"beginner teleport from the centre", T::ToCenterLand, Allowed("CenterLand"), R::WrongLand},
      {"in no land", T::ToWarLand, Allowed(""), R::WrongLand},
      {"unknown position", T::ToWarLand, with(Allowed("CenterLand"), [](auto& f) { f.posIndex = 1; }),
       R::UnknownPosition},
      {"negative position", T::ToUndeadLand, with(Allowed("CenterLand"), [](auto& f) { f.posIndex = -1; }),
       R::UnknownPosition},
      {"returns ignore the index", T::BackToCenterLand, with(Allowed("UndeadLand"), [](auto& f) { f.posIndex = 7; }),
       R::None},
      {"target land missing", T::ToWarLand, with(Allowed("CenterLand"), [](auto& f) { f.targetLandExists = false; }),
       R::NoTargetLand},
      {"unknown teleport", static_cast<T>(42), Allowed("CenterLand"), R::WrongLand},
  };
  for (const Case& c : cases) EXPECT_EQ(LandTeleportRules::Check(c.teleport, c.facts), c.expected) << c.name;
}

using LandTeleportLoopback = chartest::PlayerLoopback;

TEST_F(LandTeleportLoopback, AGrantedTeleportMovesThePlayerAndAnswers) {
  ASSERT_EQ(ServerLand(), "CenterLand");
  Ask([](PlayerBehavior& p, int32_t token) { p.RequestTeleportToWarLand(token, 0); });
  EXPECT_EQ(ServerLand(), "WarLand");
  // The war land is centred at x = 400, so the player has really moved there and not just had its
  // land name changed.
  EXPECT_NEAR(ServerPosition().x, 400, 1e-3f);
  EXPECT_TRUE(Logged(log_, "ui.land 4")) << "the client hears it reached the war land";
  // The client followed the placement and the server confirmed it.
  EXPECT_EQ(world_.a.In([&] { return client_->landId.str(); }), "WarLand");
  // A placement stays pending until the client reports it, and a pending placement refuses further
  // teleports. The return trip below therefore depends on this being settled.
  EXPECT_FALSE(world_.server.In([&] { return server_->IsAwaitingPlacementReport(); }));

  // The way back has no reply of its own.
  log_.clear();
  Ask([](PlayerBehavior& p, int32_t token) { p.RequestWarLandToCenterLand(token); });
  EXPECT_EQ(ServerLand(), "CenterLand");
  EXPECT_TRUE(log_.empty());
}

// The client of a character loaded in the beginner land counts it there no more once a teleport
// took it to another land: what it hides in the beginner land (the world chat, the quests, the
// clan manager's way) comes back without a new login.
TEST_F(LandTeleportLoopback, TheClientCountsTheLandATeleportTookItToNotTheOneItWasLoadedIn) {
  namespace BM = KDR::DataModels::BaseModels;
  const auto inBeginnerLand = [&] { return world_.a.In([&] { return client_->LocalPlayer().IsInBeginnerLand(); }); };
  // The handler's body is called directly on the client, which stands in for the server's load
  // message and leaves the server's own state untouched.
  world_.a.In([&] {
    client_->UserCode_RpcLoadCharacterData(nullptr, platform::Str(""), BM::LandType::BeginnerLand, {0, 0}, {});
  });
  EXPECT_TRUE(inBeginnerLand()) << "loaded there, before any teleport";
  Ask([](PlayerBehavior& p, int32_t token) { p.RequestTeleportToWarLand(token, 0); });
  // Asserted first, because the check after it means something only once the client has taken over
  // the new land.
  ASSERT_EQ(world_.a.In([&] { return client_->landId.str(); }), "WarLand");
  EXPECT_FALSE(inBeginnerLand());
}

TEST_F(LandTeleportLoopback, TheServerRefusesWhatARuleForbidsWhateverTheClientSends) {
  LogCapture capture;
  struct Case {
    const char* name;
    std::function<void(PlayerBehavior&, int32_t)> request;
    // Part of the log line expected for the case. Some rows match the command's name and others
    // the reason.
    const char* refusal;
  } cases[] = {
      {"a ship land the centre does not lead to from here",
       [](PlayerBehavior& p, int32_t t) { p.RequestTeleportShipLand(t, 0); }, "CmdTeleportToShipLand from"},
      {"a return from a land the player is not in",
       [](PlayerBehavior& p, int32_t t) { p.RequestSurvivalLandToCenterLand(t); }, "refused: WrongLand"},
      {"a position index no window sends", [](PlayerBehavior& p, int32_t t) { p.RequestTeleportToWarLand(t, 5); },
       "refused: UnknownPosition"},
      {"a stale token", [](PlayerBehavior& p, int32_t t) { p.RequestTeleportToWarLand(t ^ 0x1234, 0); },
       "carried a request token that is not valid"},
  };
  // The capture is cleared for each case so that an earlier refusal cannot satisfy a later row.
  // The stale token is made by XOR with a nonzero value, so it differs from the real one whatever
  // that is.
  for (const Case& c : cases) {
    capture.Clear();
    Ask(c.request);
    EXPECT_EQ(ServerLand(), "CenterLand") << c.name;
    EXPECT_TRUE(capture.Contains(c.refusal)) << c.name;
  }
  // log_ is not cleared inside the loop, so this covers all the requests above: none told the
  // client it had reached the war land.
  EXPECT_FALSE(Logged(log_, "ui.land 4"));

  // A dead player goes nowhere either.
  world_.server.In([&] { server_->GetComponent<chartest::FakeHealth>()->value = 0; });
  capture.Clear();
  Ask([](PlayerBehavior& p, int32_t t) { p.RequestTeleportToWarLand(t, 0); });
  EXPECT_EQ(ServerLand(), "CenterLand");
  EXPECT_TRUE(capture.Contains("refused: Dead"));
}

// The maze holds a captured player: no land command takes it away, the return to the centre included,
// though every other rule would grant it.
TEST_F(LandTeleportLoopback, ACapturedPlayerGoesNowhereUntilTheCaptchaEnds) {
  // The player is moved to the war land first, because from there the return to the centre meets
  // the land rule and only the captcha can refuse it.
  Ask([](PlayerBehavior& p, int32_t token) { p.RequestTeleportToWarLand(token, 0); });
  ASSERT_EQ(ServerLand(), "WarLand");
  // Switches the capture on or off by rewriting the stored captures and loading them again, then
  // reports what the captcha now says. Callers assert that result, so a store that failed to load
  // cannot pass for a refused or granted teleport.
  const auto hold = [&](bool captured) {
    world_.server.In([&] {
      // The captures are keyed by user name, so the server's player must carry the same name as
      // the entry in the file.
      server_->userName = platform::Str("tess");
      platform::WriteFileAtomic(PlayerCaptcha::StorePath(),
                                captured ? R"({"captures":{"tess":{"maxDuration":120,"timeLeft":60,)"
                                           R"("returnLand":"CenterLand","returnX":0,"returnY":0}}})"
                                         : R"({"captures":{}})");
      PlayerCaptcha::LoadStored();
    });
    return world_.server.In([] { return PlayerCaptcha::IsCaptured("tess"); });
  };
  ASSERT_TRUE(hold(true));
  LogCapture capture;
  Ask([](PlayerBehavior& p, int32_t token) { p.RequestWarLandToCenterLand(token); });
  EXPECT_EQ(ServerLand(), "WarLand");
  EXPECT_TRUE(capture.Contains("refused: held by the captcha"));

  // Loading a store without entries also drops the capture held in memory. The same request as
  // before is then granted, which shows that nothing else was blocking it.
  ASSERT_FALSE(hold(false));
  Ask([](PlayerBehavior& p, int32_t token) { p.RequestWarLandToCenterLand(token); });
  EXPECT_EQ(ServerLand(), "CenterLand");
}

TEST_F(LandTeleportLoopback, ARefusedUndeadEntryTellsTheClientAndClosesItsWindow) {
  // Any real jail id holds the player; -1, set further down, is the value for no jail.
  world_.server.In([&] { server_->NetworkjailId(2); });
  Ask([](PlayerBehavior& p, int32_t token) { p.RequestTeleportToUndeadLand(token, 0); });
  EXPECT_EQ(ServerLand(), "CenterLand");
  EXPECT_TRUE(Logged(log_, "notice d1325"));
  EXPECT_TRUE(Logged(log_, "ui.closeUndeadTeleport"));

  // A waiting time shows dialog 727 with the time text; the window closes in either case.
  log_.clear();
  world_.server.In([&] { server_->RpcOnTeleportToUndeadLandFail(0); });
  world_.Tick(5);
  EXPECT_TRUE(Logged(log_, "notice d727\nt0"));
  EXPECT_TRUE(Logged(log_, "ui.closeUndeadTeleport"));
  log_.clear();
  // NaN means there is no waiting time to show, so the client falls back to the general refusal
  // notice instead of printing a number. Zero is still a time and gives the text t0.
  world_.server.In([&] { server_->RpcOnTeleportToUndeadLandFail(std::numeric_limits<float>::quiet_NaN()); });
  world_.Tick(5);
  EXPECT_TRUE(Logged(log_, "notice d1325"));

  // Granted once the sentence ends.
  world_.server.In([&] { server_->NetworkjailId(-1); });
  log_.clear();
  Ask([](PlayerBehavior& p, int32_t token) { p.RequestTeleportToUndeadLand(token, 0); });
  EXPECT_EQ(ServerLand(), "UndeadLand");
  EXPECT_TRUE(Logged(log_, "ui.land 2"));
}

// The server's records: one character with its beginner quest.
class QuestHub : public KDR::DataModels::BaseModels::NullDataHub {
 public:
  // Shared with the tests, which swap the beginner quest in it between requests and later read
  // back the steps the server counted.
  std::shared_ptr<KDR::DataModels::BaseModels::CharacterData> record =
      std::make_shared<KDR::DataModels::BaseModels::CharacterData>();
  // The id is ignored: every character gets the same record, which is enough for the single player
  // here.
  std::shared_ptr<KDR::DataModels::BaseModels::CharacterData> GetCharacterData(std::string_view) override {
    return record;
  }

 private:
  // Declared after the record, so the record already exists when the hub is bound as the data
  // service and outlives the binding on destruction.
  platform::ServiceBinding<KDR::DataModels::BaseModels::IDataHub> binding_{this};
};

// The beginner land is left once its line is paid out, or stands at its last step (reaching the
// centre land), which the arrival then counts for the quest window to claim.
TEST_F(LandTeleportLoopback, TheBeginnerLandIsLeftOnceItsLineIsPaidOrAtItsLastStep) {
  namespace BM = KDR::DataModels::BaseModels;
  using BM::QuestState;
  // The line: a first quest, one in the middle and the last, which names no next one.
  const auto define = [](bool last) {
    // Each call adds a new quest to the static data and returns its id. Only the last one has
    // isNextQuest false and asks for reaching an area, which is how the end of the line is told
    // from its middle.
    auto quest = BM::DataHolder::Instance().AddData<BM::Quest>();
    quest->questCategory = BM::QuestCategory::Beginner;
    quest->questType = last ? BM::QuestType::MeetRuntimeArea : BM::QuestType::MeetNPC;
    quest->isNextQuest = !last;
    return quest->id;
  };
  int32_t first = 0, middle = 0, last = 0;
  world_.server.In([&] {
    first = define(false);
    middle = define(false);
    last = define(true);
  });
  std::unique_ptr<QuestHub> hub;
  // Puts the server's player back in the beginner land before each case, since a granted case
  // leaves it in the centre.
  const auto toBeginnerLand = [&] {
    world_.server.In([&] {
      // The hub and the land are created once, on the first call; later calls only move the
      // player.
      if (!hub) {
        hub = std::make_unique<QuestHub>();
        WorldManager::Instance()->GenerateNewLand(world_test::Land("BeginnerLand", {0, 400}, 4, 8, 8, 8, 4), {0, 400},
                                                  false, 1);
      }
      server_->transform().SetPosition({0, 400, 0});
      // The land name is emptied before the update, so the land is worked out again from the new
      // position rather than kept from the previous case.
      server_->landId = platform::Str::Null();
      server_->UpdateLandData(true);
    });
  };
  const auto quest = [](int32_t id, QuestState state, int32_t done) {
    auto q = std::make_shared<BM::QuestData>();
    q->questId = id;
    q->questState = state;
    q->completedStep = done;
    // One step completes the quest, so a done value of 0 means still open and 1 means counted but
    // not necessarily claimed.
    q->requireValue = 1;
    return q;
  };
  const struct {
    const char* name;
    std::shared_ptr<BM::QuestData> quest;
    // Drives three checks at once: the land the player ends in, the client's arrival message and
    // the absence of the refusal in the log.
    bool leaves;
    // For the last quest the arrival raises 0 to 1, but a quest already at 1 stays there and is
    // not counted twice. A refused request leaves the count as it was.
    int32_t countedAfter;  // the record's completed steps after the request
  } cases[] = {
      {"no beginner quest", nullptr, false, 0},
      {"an empty record", std::make_shared<BM::QuestData>(), false, 0},
      {"the first quest in progress", quest(first, QuestState::Inprogress, 0), false, 0},
      {"a middle quest in progress", quest(middle, QuestState::Inprogress, 0), false, 0},
      {"a middle quest done, not claimed", quest(middle, QuestState::Inprogress, 1), false, 1},
      {"the last quest in progress: the arrival counts it", quest(last, QuestState::Inprogress, 0), true, 1},
      {"the last quest counted, not claimed", quest(last, QuestState::Inprogress, 1), true, 1},
      {"the line paid out", quest(last, QuestState::Rewarded, 1), true, 1},
  };
  LogCapture capture;
  for (const auto& c : cases) {
    toBeginnerLand();
    ASSERT_EQ(ServerLand(), "BeginnerLand") << c.name;
    world_.server.In([&] { hub->record->beginnerQuestData = c.quest; });
    // Both logs are cleared after the player was moved and the quest set, so they hold only the
    // results of the request.
    capture.Clear();
    log_.clear();
    Ask([](PlayerBehavior& p, int32_t token) { p.RequestTeleportToCenterLand(token); });
    EXPECT_EQ(ServerLand(), c.leaves ? "CenterLand" : "BeginnerLand") << c.name;
    EXPECT_EQ(Logged(log_, "ui.land 0"), c.leaves) << c.name;
    EXPECT_EQ(capture.Contains("refused: the beginner quest line is not at its last step"), !c.leaves) << c.name;
    // The first case has no quest at all, so there is no count to read.
    if (c.quest) {
      EXPECT_EQ(world_.server.In([&] { return c.quest->completedStep; }), c.countedAfter) << c.name;
    }
  }
  // Released inside the server's scope, where it was created, rather than by the local variable's
  // destructor outside it.
  world_.server.In([&] { hub.reset(); });
}

TEST_F(LandTeleportLoopback, OnlyTheCentreTeleportWaitsForAConnection) {
  LogCapture capture;
  world_.b.In([&] {
    // With no listener the client stays active but never connects, which is the state in which the
    // two kinds of request differ.
    world_.b.manager->port = 1;  // nothing listens there
    world_.b.manager->StartClient();
    ASSERT_TRUE(NetworkClient::active());
    ASSERT_FALSE(NetworkClient::isConnected());
    auto* player = MakePlayer()->GetComponent<PlayerBehavior>();
    // The token's value does not matter here, because the request is dropped before any command is
    // made.
    player->RequestTeleportToCenterLand(1);
    EXPECT_FALSE(capture.Contains("CmdTeleportToCenterLand"));
    // The other wrappers hand the command on while a client is active; the replication layer then
    // refuses to send it.
    player->RequestTeleportToWarLand(1, 0);
    EXPECT_TRUE(capture.Contains("CmdTeleportToWarLand"));
  });
}

}  // namespace land_teleport_test
