// The game-logic object: the server tick and its cadences, the synchronised state, the commands
// and their sender, the calls to clients and what the client shows of them.
#include <gtest/gtest.h>

#include "data/records/CharacterData.h"
#include "data/records/OrderData.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"
#include "server/tests/ServerTestSupport.h"
#include "session/ClientManager.h"

namespace game_logic_behavior_test {

using namespace server_test;
using Land = std::pair<std::string, int32_t>;

// ---- the server tick

class TickTest : public ::testing::Test {
 protected:
  TickTest() { world.StartServer(); }
  uint64_t Frame() { return world.server->engine.frameTimes().frame; }
  // Does nothing when the server is already at or past the given frame, so callers must pass
  // frames in rising order.
  void TickToFrame(uint64_t frame, float dt = LogicWorld::kDt) {
    while (Frame() < frame) world.TickServer(1, dt);
  }
  // The frames of the hub's start-up routine; the tick is idle until its last one.
  void FinishStartUp(float dt) {
    // Ten frames is only a cap, so a start-up that never completes makes the later expectations
    // fail instead of looping forever. The frame that sets the flag is itself idle, so the timers
    // still stand at zero on return and the tests can count their seconds from there.
    for (int i = 0; i < 10 && !world.hub->isDataServerInitialized; ++i) world.TickServer(1, dt);
  }
  void AddPlayers(int count) {
    // The keys are "0" to count - 1, so a second call overwrites entries instead of adding to
    // them, and a smaller count removes none. The null values suffice because the tests need only
    // the number of entries.
    for (int i = 0; i < count; ++i) world.hub->playerBehaviors[std::to_string(i)] = nullptr;
  }

  // Members are constructed in this order and before the constructor body, so the log capture is
  // already in place when StartServer runs, and it is destroyed before the world.
  LogicWorld world;
  platform::LogCapture log;
};

TEST_F(TickTest, IdleUntilTheHubsDataIsInitialised) {
  EXPECT_FALSE(world.hub->isDataServerInitialized) << "the start-up's later steps wait for the frames' ends";
  EXPECT_TRUE(world.hub->GetIsMaintenance()) << "in maintenance while the data loads";
  // Together with the check before the loop, this pins the start-up to the sixth frame: frames 1
  // to 5 leave the flag false, frame 6 sets it, and frame 7 is the first to add its 0.5 s to
  // serverTime.
  for (int frame = 1; frame < 6; ++frame) {
    world.TickServer(1, 0.5f);
    EXPECT_FALSE(world.hub->isDataServerInitialized) << "frame " << frame;
    EXPECT_TRUE(world.hub->GetIsMaintenance()) << "frame " << frame;
  }
  EXPECT_EQ(world.serverLogic->serverTime, 0.0f) << "idle while the start-up runs";
  world.TickServer(1, 0.5f);
  EXPECT_TRUE(world.hub->isDataServerInitialized);
  EXPECT_FALSE(world.hub->GetIsMaintenance());
  EXPECT_EQ(world.serverLogic->serverTime, 0.0f) << "that frame's tick was idle";
  world.TickServer(1, 0.5f);
  EXPECT_EQ(world.serverLogic->serverTime, 0.5f);

  // Clearing the flag again must stop the whole tick, not just the clock. Eight ticks of 0.5 s are
  // 4 s, well past the one-second cadence of the destroyed tiles, yet nothing may be recorded.
  world.hub->isDataServerInitialized = false;
  world.TickServer(8, 0.5f);
  EXPECT_EQ(world.serverLogic->serverTime, 0.5f);
  EXPECT_TRUE(world.world->destroyed.empty());
  EXPECT_EQ(world.events->npcs, 1) << "the NPCs are made once at start";
}

TEST_F(TickTest, TheMapSyncBudgetFollowsThePlayersEvery300Frames) {
  // The expected budgets agree with five per player in excess of the buildings, and never less
  // than 300: (100 - 0) * 5 = 500 and (161 - 100) * 5 = 305, while 20 * 5 = 100 is raised to 300.
  // More buildings than players, as in the last row, also gives 300.
  const struct {
    int players, buildings;
    int32_t budget;
  } cases[] = {{20, 0, 300}, {100, 0, 500}, {100, 40, 300}, {161, 100, 305}, {0, 5, 300}};
  uint64_t frame = 0;
  for (const auto& c : cases) {
    // All cases share one world, so the players of the case before must go first; otherwise the
    // last row would still count 161 of them.
    world.hub->playerBehaviors.clear();
    AddPlayers(c.players);
    world.hub->buildingNumber = c.buildings;
    // No refresh yields -1, so a value still at -1 proves that nothing was written. The cases are
    // checked at frames 300, 600, 900, 1200 and 1500, each one frame early and then on the frame
    // itself.
    world.hub->maxSynMapData = -1;
    frame += 300;
    TickToFrame(frame - 1);
    EXPECT_EQ(world.hub->maxSynMapData, -1) << "only on a multiple of 300";
    TickToFrame(frame);
    EXPECT_EQ(world.hub->maxSynMapData, c.budget) << c.players << " players, " << c.buildings << " buildings";
  }
}

TEST_F(TickTest, Frame600RefreshesTheRandomNumberAndTheBudgetTogether) {
  AddPlayers(100);
  TickToFrame(599);
  const int32_t before = world.serverLogic->protectedI.Value();
  // Frame 300 has already set the budget for these 100 players, so it is reset here; the 500 found
  // below can then only come from frame 600.
  world.hub->maxSynMapData = -1;
  world.TickServer();
  EXPECT_NE(world.serverLogic->protectedI.Value(), before);
  EXPECT_GE(world.serverLogic->protectedI.Value(), 0);
  EXPECT_LT(world.serverLogic->protectedI.Value(), 100000);
  EXPECT_EQ(world.hub->maxSynMapData, 500);
}

// The first land gets the whole budget and the next one half of it, rounded down: the odd 301
// gives 301 and 150. A land that the world does not list is skipped. Ticks of 0.25 s are exact in
// binary floating point, so four of them add up to exactly one second.
TEST_F(TickTest, DestroyedTilesEverySecondWithTheLandBudgets) {
  world.world->lands = {"BeginnerLand", "CenterLand"};  // no UndeadLand on this server
  FinishStartUp(0.25f);
  // Set after the start-up and used long before frame 300, where the periodic refresh would
  // replace it.
  world.hub->maxSynMapData = 301;
  world.TickServer(3, 0.25f);
  EXPECT_TRUE(world.world->destroyed.empty()) << "0.75 s";
  world.TickServer(1, 0.25f);
  EXPECT_EQ(world.world->destroyed, (std::vector<Land>{{"BeginnerLand", 301}, {"CenterLand", 150}}));
  world.TickServer(4, 0.25f);
  EXPECT_EQ(world.world->destroyed.size(), 4u) << "again a second later";
  EXPECT_TRUE(world.world->damaged.empty());
}

TEST_F(TickTest, DamagedTilesEveryTwentySecondsWithTheFullBudget) {
  FinishStartUp(0.25f);
  world.hub->maxSynMapData = 301;
  // 79 ticks of 0.25 s are 19.75 s, and the next one reaches 20 s. Unlike the destroyed tiles, no
  // land's share is halved here.
  world.TickServer(79, 0.25f);
  EXPECT_TRUE(world.world->damaged.empty()) << "19.75 s";
  world.TickServer(1, 0.25f);
  EXPECT_EQ(world.world->damaged, (std::vector<Land>{{"BeginnerLand", 301}, {"CenterLand", 301}, {"UndeadLand", 301}}));
}

TEST_F(TickTest, TheBudgetLineEveryTwoSecondsAndTheFrameRate) {
  FinishStartUp(0.25f);
  world.TickServer(7, 0.25f);
  EXPECT_EQ(log.Count("Max syn map "), 0u) << "1.75 s";
  world.TickServer(1, 0.25f);
  // The test sets no budget and stays far below frame 300, so 500 is the value the hub holds
  // before its first refresh.
  EXPECT_EQ(log.Count("Max syn map 500"), 1u);
  world.TickServer(8, 0.25f);
  EXPECT_EQ(log.Count("Max syn map 500"), 2u);
  // One frame every 0.25 s makes four frames per second.
  EXPECT_EQ(world.serverLogic->fps, 4);
}

// ---- changed tiles

TEST_F(TickTest, ChangedTilesBeyondTheBudgetAreRestoredLastFirst) {
  using T = BM::IWorld::ChangedTileReset;
  // Ten positions against a budget of 7 leave three to restore, at indexes 2, 1 and 0, visited in
  // that order. A position without map data is dropped from the list like a restored one, leaving
  // 10 - 3 = 7. One without a map object stays in the list, leaving 10 - 2 = 8.
  const struct {
    T second;
    std::size_t left;
    const char* line;
  } cases[] = {{T::NoMapData, 7, "[Restore]: Can't find MapData at pos (1, 0)"},
               {T::NoMapObject, 8, "[Restore]: Can't find MapBehavior at pos: (1, 0)"}};
  for (const auto& c : cases) {
    world.world->tiles = {{{0, 0}, T::Reset}, {{1, 0}, c.second}, {{2, 0}, T::Reset}};
    world.world->resetOrder.clear();
    std::vector<platform::Vector2Int> positions;
    for (int x = 0; x < 10; ++x) positions.push_back({x, 0});
    LogicWorld::In(*world.server, [&] { world.serverLogic->HandleRemoveMapDatas(positions, 7); });
    EXPECT_EQ(positions.size(), c.left);
    // The newest entry survives in both cases, because the excess is taken from the front of the
    // list.
    EXPECT_EQ(positions.back(), (platform::Vector2Int{9, 0}));
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(world.world->resetOrder.front(), (platform::Vector2Int{2, 0})) << "the third first";
    EXPECT_EQ(world.world->resetOrder.back(), (platform::Vector2Int{0, 0}));
  }
  std::vector<platform::Vector2Int> few = {{1, 1}};
  LogicWorld::In(*world.server, [&] { world.serverLogic->HandleRemoveMapDatas(few, 7); });
  EXPECT_EQ(few.size(), 1u) << "within the budget nothing is restored";
}

// ---- the synchronised state

TEST(GameLogicState, FullStateThenMaskAndChangedFields) {
  ScratchContext context("state");
  auto* logic = GameLogicBehavior::Template().create()->GetComponent<GameLogicBehavior>();
  logic->NetworkfinalWarPhase(2);
  logic->NetworkfinalWarDefender(platform::Str("Wolf"));
  logic->NetworkfinalWarDefenderLost(true);
  // Every byte differs, so the expected array shows the byte order: the lowest byte, 0x08, is
  // written first.
  logic->NetworkfinalWarPhaseEnds(0x0102030405060708);
  logic->NetworkfinalWarServerNow(-1);
  logic->NetworkprotectedI(77);

  platform::NetworkWriter full;
  logic->OnSerialize(full, true);
  // The full state has no mask in front: 4 + 6 + 1 + 8 + 8 + 4 = 31 bytes, the fields in a fixed
  // order that the reader must follow. Adding or moving a synchronised field changes this layout.
  const std::vector<uint8_t> expected = {
      0x02, 0x00, 0x00, 0x00,                          // finalWarPhase
      0x05, 0x00, 'W',  'o',  'l',  'f',               // finalWarDefender: length + 1, bytes
      0x01,                                            // finalWarDefenderLost
      0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // finalWarPhaseEnds
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // finalWarServerNow
      0x4D, 0x00, 0x00, 0x00,                          // protectedI
  };
  EXPECT_EQ(full.ToArray(), expected);

  // The setters above have marked their fields as changed. Without this the delta would carry all
  // of them and not only the two set next.
  logic->ClearAllDirtyBits(0);
  logic->NetworkfinalWarDefender(platform::Str(""));
  logic->NetworkprotectedI(1);
  logic->NetworkfinalWarPhase(2);  // unchanged: not marked
  // Each field has one bit, counted in the order of the full state: the defender is bit 1 (0x02)
  // and protectedI is bit 5 (0x20), together 0x22.
  EXPECT_EQ(logic->syncVarDirtyBits(), 0x22u);
  platform::NetworkWriter delta;
  logic->OnSerialize(delta, false);
  // The mask takes eight bytes, and only the marked fields follow it, lowest bit first. The empty
  // string is its length plus one, so 1, with no bytes after it.
  EXPECT_EQ(delta.ToArray(), (std::vector<uint8_t>{0x22, 0, 0, 0, 0, 0, 0, 0,  // mask
                                                   0x01, 0x00,                 // ""
                                                   0x01, 0x00, 0x00, 0x00}));

  auto* copy = GameLogicBehavior::Template().create()->GetComponent<GameLogicBehavior>();
  // Reads the literal bytes above and not the writer's output, so the reader is held to the fixed
  // layout on its own.
  platform::NetworkReader reader(expected);
  copy->OnDeserialize(reader, true);
  EXPECT_EQ(copy->finalWarPhase.Value(), 2);
  EXPECT_EQ(copy->finalWarDefender.Value().str(), "Wolf");
  EXPECT_EQ(copy->finalWarPhaseEnds.Value(), 0x0102030405060708);
  EXPECT_EQ(copy->protectedI.Value(), 77);
}

// ---- commands and calls to clients

class ClientTest : public ::testing::Test {
 protected:
  ClientTest() {
    world.StartServer();
    // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot be used
    // in a constructor. The tests below rely on this connection being there.
    EXPECT_TRUE(world.ConnectClient());
  }
  // Runs f inside the client's context and returns at once. What it sends has to cross to the
  // other side, so the tests tick the world before they look at the result.
  template <class F>
  void OnClient(F f) {
    LogicWorld::In(*world.client, [&] { f(*world.ClientLogic()); });
  }
  template <class F>
  void OnServer(F f) {
    LogicWorld::In(*world.server, [&] { f(*world.serverLogic); });
  }
  platform::RemoteClient* ServerConnection() {
    // front() needs at least one connection, which the constructor's ConnectClient provides; it is
    // also the only client these tests connect.
    return LogicWorld::In(*world.server, [] { return platform::NetworkServer::Connections().front(); });
  }

  LogicWorld world;
  platform::LogCapture log;
};

TEST_F(ClientTest, ANoticeToEveryoneNeedsAModeratorAndComesTrimmedAndSpaced) {
  auto send = [&](const std::string& text) {
    OnClient([&](GameLogicBehavior& logic) { logic.RequestSendNotification(text); });
    world.Tick(3);
  };
  send("hello");
  EXPECT_TRUE(world.notices->toasts.empty());
  EXPECT_TRUE(log.Contains("CmdSendNotification refused: 'alice' may not send notices to everyone"));

  AddCharacter(*world.hub, "alice", 0)->characterRole = BM::CharacterRole::Mod;
  // The earlier refusal did not start the ten-second wait: this notice passes only three ticks
  // after it. The wait counts from a notice that was accepted, which is why "again" is refused
  // next.
  send("   hello   ");
  EXPECT_EQ(world.notices->toasts, std::vector<std::string>{"hello"});
  send("again");
  EXPECT_EQ(world.notices->toasts.size(), 1u);
  EXPECT_TRUE(log.Contains("CmdSendNotification refused: 'alice' sent one less than 10 seconds ago"));

  world.Tick(600);  // ten seconds
  send("later");
  EXPECT_EQ(world.notices->toasts.back(), "later");

  world.hub->adminName = "alice";
  // With the role back at Player, the account name is the only ground left for letting the notice
  // through. The wait is ticked off first, so that it cannot be the cause of a refusal.
  world.hub->GetCharacterData("alice")->characterRole = BM::CharacterRole::Player;
  world.Tick(600);
  send("admin");
  EXPECT_EQ(world.notices->toasts.back(), "admin") << "the administrator's account may too";
}

TEST_F(ClientTest, ACommandFromAConnectionWithoutAnAccountIsRefused) {
  // Even the Admin role does not help here. The sender is found through its connection, and once
  // the session has no account for that, there is no name whose role could be looked up.
  AddCharacter(*world.hub, "alice", 0)->characterRole = BM::CharacterRole::Admin;
  world.session->accounts.clear();
  OnClient([](GameLogicBehavior& logic) { logic.RequestSendNotification("hello"); });
  world.Tick(3);
  EXPECT_TRUE(world.notices->toasts.empty());
  EXPECT_TRUE(log.Contains("CmdSendNotification refused: the connection is not authenticated"));
}

// A bubble needs the request token of the connection's player object (the chat tests send real ones).
TEST_F(ClientTest, ABubbleFromAConnectionWithoutItsPlayerObjectIsRefused) {
  OnClient([](GameLogicBehavior& logic) { logic.RequestSendChat("hi all", "alice", BM::ChatID::Local, 0); });
  world.Tick(3);
  EXPECT_TRUE(world.tap->CallPayloads(GameLogicBehavior::kSendChat).empty());
  EXPECT_TRUE(log.Contains("CmdSendChat refused: the connection has no player"));
}

// The session's local and emote lines: sent through the client's game-logic object with the
// local character's name and request token, and only once the session can send.
class ChattingPlayer : public NullLocalPlayer {
 public:
  std::string userName() const override { return "alice"; }
  // A recognisable value, so that the payload check below can tell that the token came from this
  // player.
  int32_t GetApiToken() const override { return 4321; }
};

TEST_F(ClientTest, TheSessionSendsALineThroughTheGameLogicObjectOnlyOnceItHasItsCharacter) {
  ChattingPlayer player;
  ClientManager* session = nullptr;
  auto sendThroughThePort = [&](const std::string& text, BM::ChatID id) {
    // The port is looked up anew on every call and in the client's context. A failed ASSERT leaves
    // only this lambda, so the ticks after it still run.
    LogicWorld::In(*world.client, [&] {
      ISession* port = platform::Service<ISession>::Get();
      ASSERT_NE(port, nullptr);
      port->SendChat(text, static_cast<int32_t>(id));
    });
    world.Tick(3);
  };
  LogicWorld::In(*world.client,
                 [&] { session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>(); });
  sendThroughThePort("too early", BM::ChatID::Local);
  EXPECT_TRUE(world.tap->CommandPayloads(GameLogicBehavior::kCmdSendChat).empty()) << "no character yet";

  LogicWorld::In(*world.client, [&] {
    EXPECT_FALSE(session->IsValid());
    // From here on the session has a name and a token to send with. The port's caller passes just
    // the text and the kind; "alice" and 4321 are added from this player.
    session->SetMyCharacter(*platform::GameObject::Create("Player")->AddComponent<platform::Component>(), player);
    EXPECT_TRUE(session->IsValid());
  });
  sendThroughThePort("7", BM::ChatID::Emote);
  // Holds what the client sent, whatever the server then made of it, so the line is found here
  // although the server refuses it. The single entry also shows that the early line was not queued
  // and sent later.
  const auto sent = world.tap->CommandPayloads(GameLogicBehavior::kCmdSendChat);
  ASSERT_EQ(sent.size(), 1u);
  platform::NetworkWriter expected;
  expected.Write(platform::Str("alice"));
  expected.Write(platform::Str("7"));
  expected.Write(BM::ChatID::Emote);
  expected.Write(int32_t{4321});
  EXPECT_EQ(sent[0], expected.ToArray()) << "the character's name, the line, its kind and the request token";
  EXPECT_TRUE(log.Contains("CmdSendChat refused: the connection has no player"))
      << "it reached the server, which checks the sender itself";
}

TEST_F(ClientTest, TargetedNoticesShowAsTheirKindSays) {
  platform::RemoteClient* connection = ServerConnection();
  OnServer([&](GameLogicBehavior&) {
    // An id of -1 means that there is no dialog text and the string is shown as it is. Otherwise
    // the string follows the dialog's text: 145 with " found" becomes " d145  found", the toast
    // form adding a space on each side of d145, and 9 with " x" becomes "d9 x!" in the middle
    // form.
    world.hub->SendServerNotificationToTarget(connection, -1, BM::NotifyType::Notify, "text alone");
    world.hub->SendServerNotificationToTarget(connection, 145, BM::NotifyType::ToastView, " found");
    world.hub->SendServerNotificationToTarget(connection, 9, BM::NotifyType::MiddleNotify, " x");
    world.hub->SendServerNotificationToTarget(connection, 1, BM::NotifyType::Notify,
                                              std::string(GameLogicBehavior::kDefenderOnlyNotice));
  });
  world.Tick(3);
  EXPECT_EQ(world.notices->notices, (std::vector<std::string>{"text alone", "middle:d9 x!"}))
      << "the defender-only notice needs a final-war server";
  EXPECT_EQ(world.notices->toasts, std::vector<std::string>{" d145  found"});
}

TEST_F(ClientTest, TheSellerHearsOfTheSoldItemAndThePremiumCurrencyItEarned) {
  platform::RemoteClient* connection = ServerConnection();
  OnServer([&](GameLogicBehavior& logic) {
    auto order = std::make_shared<BM::OrderData>();
    order->price = 50;
    order->equipment = std::make_shared<BM::Equipment>();
    order->equipment->itemId = 12;
    logic.RpcNotifyToSeller(connection, order);
    // The null order really crosses to the client, which has to ignore it without adding a toast.
    logic.RpcNotifyToSeller(connection, nullptr);
  });
  world.Tick(3);
  const std::vector<BM::NotifyData>& toasts = world.notices->richToasts;
  ASSERT_EQ(toasts.size(), 2u) << "the item and the earnings; nothing for an order that did not arrive";
  // The order of the two is part of the check: first the item that left the seller, marked Lost,
  // then the price of 50 as currency, marked Add.
  EXPECT_EQ(toasts[0].NotifyType, BM::NotifyType::SoldItem);
  EXPECT_EQ(toasts[0].ActionType, BM::HistoryLogActionType::Lost);
  EXPECT_EQ(toasts[0].Source, BM::BoxSourceType::Market);
  EXPECT_EQ(toasts[0].IntParam, 12);
  EXPECT_EQ(toasts[1].NotifyType, BM::NotifyType::AddCurrency);
  EXPECT_EQ(toasts[1].CurrencyID, BM::CurrencyID::QMCoin);
  EXPECT_EQ(toasts[1].IntParam, 50);
  EXPECT_EQ(toasts[1].ActionType, BM::HistoryLogActionType::Add);
  EXPECT_TRUE(world.notices->notices.empty()) << "the sold notice shows only over an open market";
}

TEST_F(ClientTest, TheCaptureAnnouncement) {
  OnServer([](GameLogicBehavior& logic) {
    // An empty first name is replaced by dialog 86 and drops the 1559 part that follows "Rex". The
    // ending names either the third argument after dialog 1561 or the place "3_4" after dialog
    // 327; the empty third argument and the true flag come together in the second call.
    logic.ServerSendMainBuildingCaptureAnnouncement("", "Wolves", "Bears", "3_4", false);
    logic.ServerSendMainBuildingCaptureAnnouncement("Rex", "Wolves", "", "3_4", true);
  });
  world.Tick(3);
  EXPECT_EQ(world.notices->announcements,
            (std::vector<std::string>{"{DialogId=86} Wolves {DialogId=1560} {DialogId=1561} Bears!",
                                      "Rex {DialogId=1559} Wolves {DialogId=1560} {DialogId=327} 3_4!"}));
}

TEST_F(ClientTest, ServerOnlyCallsOnAClientWarn) {
  OnClient([](GameLogicBehavior& logic) { logic.ServerSendAnnouncement(std::make_shared<BM::ChatData>(), 1); });
  EXPECT_TRUE(
      log.Contains("[Server] function 'System.Void GameLogicBehavior::ServerSendAnnouncement(ChatData,"
                   "System.Byte)' called when server was not active"));
  // Starts as true, so the false below must come from the call.
  bool sent = true;
  OnClient([&](GameLogicBehavior& logic) { sent = logic.SendTokenToAccount("a", "b", 1); });
  EXPECT_FALSE(sent);
}

TEST_F(ClientTest, TheFinalWarPhaseIsToastedOncePerPhase) {
  std::unique_ptr<FakeSession> clientSession;
  LogicWorld::In(*world.client, [&] {
    MakeHub(nullptr)->isClient = true;
    clientSession = std::make_unique<FakeSession>();
    clientSession->finalWarFromConfig = true;
  });
  auto setPhase = [&](int32_t phase) {
    OnServer([&](GameLogicBehavior& logic) { logic.NetworkfinalWarPhase(phase); });
    world.Tick(3);
  };
  clientSession->loginDone = false;
  setPhase(1);
  EXPECT_TRUE(world.notices->toasts.empty()) << "before the login initialisation";

  clientSession->loginDone = true;
  // Stands for the call made once the login is complete. Phase 1 arrived earlier without a toast,
  // and this call shows it from the value the object already holds, giving "d1524".
  OnClient([](GameLogicBehavior& logic) { logic.OnFinalWarPhaseChanged(-1, logic.finalWarPhase.Value()); });
  setPhase(2);
  setPhase(7);
  EXPECT_EQ(world.notices->toasts, (std::vector<std::string>{"d1524", "d1525", ""})) << "phase 7 has no text";

  clientSession->loginDone = false;
  // Phase 3 arrives while the login is not done, so it is neither toasted nor remembered. The
  // return to 7 is then compared with the phase toasted last, also 7, and stays silent although
  // the synchronised value did change.
  setPhase(3);
  clientSession->loginDone = true;
  setPhase(7);
  EXPECT_EQ(world.notices->toasts.size(), 3u) << "back to the phase toasted last";
  // An old value of -1 gets past that comparison, so phase 7 is toasted again.
  OnClient([](GameLogicBehavior& logic) { logic.OnFinalWarPhaseChanged(-1, 7); });
  EXPECT_EQ(world.notices->toasts.size(), 4u) << "the call after the login initialisation repeats it";
}

}  // namespace game_logic_behavior_test

namespace game_logic_behavior_test {

// The login initialisation's last step reaches the game logic through the client's hub.
TEST_F(ClientTest, TheHubHandsTheLoginsCompletionToTheGameLogic) {
  std::unique_ptr<FakeSession> clientSession;
  BattleManager* hub = nullptr;
  LogicWorld::In(*world.client, [&] {
    hub = MakeHub(nullptr);
    hub->isClient = true;
    clientSession = std::make_unique<FakeSession>();
    clientSession->finalWarFromConfig = true;
    clientSession->loginDone = false;
  });
  // The phase reaches the client before the login is done. The toast at the end therefore comes
  // from the stored value and not from a new change.
  OnServer([](GameLogicBehavior& logic) { logic.NetworkfinalWarPhase(2); });
  world.Tick(3);
  EXPECT_TRUE(world.notices->toasts.empty()) << "before the login initialisation";

  clientSession->loginDone = true;
  LogicWorld::In(*world.client, [&] {
    BM::IDataHub* port = platform::Service<BM::IDataHub>::Get();
    ASSERT_TRUE(port);
    // The hub does not find the game-logic object by itself, although the client already has one;
    // it has to be handed over with SetGameLogicBehavior.
    EXPECT_FALSE(port->HasGameLogic());
    port->ApplyFinalWarPhase();  // no game logic: nothing
  });
  EXPECT_TRUE(world.notices->toasts.empty());
  OnClient([&](GameLogicBehavior& logic) {
    hub->SetGameLogicBehavior(&logic);
    // The toast appears within this call: no tick lies between it and the check below.
    platform::Service<BM::IDataHub>::Get()->ApplyFinalWarPhase();
  });
  EXPECT_EQ(world.notices->toasts, (std::vector<std::string>{"d1525"}));
  // Destroyed inside the client's context, where it was made, and not at the end of the test
  // outside of it.
  LogicWorld::In(*world.client, [&] { clientSession.reset(); });
}

}  // namespace game_logic_behavior_test
