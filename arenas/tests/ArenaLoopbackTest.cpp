// A real server and two clients over the loopback transport, with the colosseum arena and the clan
// war made by the event manager. Duel: refused requests change nothing, two players register in
// the register zone (the queue reaches the clients with names hidden), are matched, moved to their
// start positions, one kills the other through the server's kill handling, and the winner's flag,
// both players' coins, points and counts arrive while the queue and the teams empty; the first
// registration puts the player on the colosseum's board, which the coins then move. Clan war: the clan's
// rights and diamonds decide, a paid clan is queued once, and its cancel gives the diamonds back.
// Window: the colosseum window on a client registers and cancels, its entrant count following.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/arena/ArenaCalls.h"
#include "arenas/arena/ClanWarArenaBehavior.h"
#include "arenas/events/EventManager.h"
#include "arenas/tests/ConnectedPlayers.h"
#include "arenas/tests/EventTestSupport.h"
#include "arenas/ui/ColosseumView.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "events/ClientManagerPorts.h"
#include "events/ports/IUIManager.h"
#include "mobs/HealAreaSkill.h"
#include "platform/engine/Service.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/widgets/UIBuilder.h"
#include "server/tests/LoginTestWorld.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/manager/ViewRegistry.h"

namespace arena_loopback_test {

using namespace login_test;
using BM::ArenaState;
using platform::DateTimeKind;

// A button of the register panel.
TabButtonUI* PanelButton(platform::GameObject* go) {
  // The button component sits on the same object as the tab and is linked to it by hand, so the
  // window test can press it through uiButton.
  auto* tab = go->AddComponent<TabButtonUI>();
  tab->uiButton = go->AddComponent<platform::Button>();
  return tab;
}

constexpr int32_t kDuel = 0;
constexpr int32_t kClanWar = 1;

// Holds one server and the clients the tests add, each with its own context. Code that touches
// objects of a side has to run through LogicWorld::In with that side's context; the helpers below
// wrap this, so that the tests do not read server objects while in a client's context.
class ArenaLoopback : public ::testing::Test {
 protected:
  ArenaLoopback() {
    // The clock is set before the server starts. 5 March lies within days 2 to 10 of a season that
    // starts on 1 March, so the arenas' windows are open from the outset.
    world.clock() = DateTime(2024, 3, 5, 9, 0, 0, 0, DateTimeKind::Utc).ToLocalTime();
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      world.hub->serverConfig->startSeasonDate = "2024-03-01T00:00:00.000Z";
      auto config = std::make_shared<BM::GameDataConfig>();
      config->arenaCost = 0;
      config->minTrophyRequire = 10;
      config->minPlayerArenaRequire = 80;
      config->arenaCoinReward = 1;
      // The clan war test's sums rest on this price: a clan with 10 is refused, and one with 100
      // goes to 70 and back to 100.
      config->clanArenaCost = 30;
      world.hub->SetGameDataConfig(config);
      BM::DataHolder& data = BM::DataHolder::Instance();
      // The colosseum's and the clan war's events: all of days 2 to 10 of the season.
      for (BM::GameEventId id : {BM::GameEventId::Coloseum, BM::GameEventId::ClanArena})
        event_test::AddSeasonDaysEvent(id, 2, 10);
      // The colosseum's board adds the arena coins each match pays (row 0 is no board).
      while (data.GetDataCount<BM::LeaderboardConfig>() < 2) data.AddData<BM::LeaderboardConfig>();
      // Row 1 exists for certain here, since the loop above has filled the table up to at least
      // two rows.
      auto board = data.GetData<BM::LeaderboardConfig>(1);
      board->currencyType = BM::CurrencyID::ArenaCoin;
      board->valueType = BM::GameValueType::Add;
      board->leaderboardType = BM::LeaderboardType::Player;
      for (const auto& row : *data.GetDatas<BM::GameEvent>())
        if (row && row->gameEventId == BM::GameEventId::Coloseum) {
          // Ties the event to the duel arena and to the board. The event's id is kept because
          // scores are asked for by event, not by board. The rows must be complete before
          // CreateEventData builds from them.
          row->arenaId = kDuel;
          row->leaderboardConfigId = board->id;
          colosseumEvent = row->id;
        }
      // Makes sure that rows 0 to 2 exist and sets them up. For a missing id, rows are added until
      // one comes out with that id: in an empty table the first row added has id 0, so the inner
      // loop ends after one step. Rows already there are reused and have these fields overwritten.
      for (int32_t id = 0; id <= 2; ++id) {
        auto arena = data.GetData<BM::Arena>(id);
        while (!arena) arena = data.AddData<BM::Arena>()->id == id ? data.GetData<BM::Arena>(id) : nullptr;
        arena->arenaType = id == kClanWar ? BM::ArenaType::ClanWar : BM::ArenaType::PvP;
        // A win score of 1 lets the single kill of the duel test decide the match, and the short
        // preparation and end times keep the waits within the tick limits given to TickUntil.
        arena->winScore = 1;
        arena->earlyRegistrationTime = 0;
        arena->preparationTime = 1;
        arena->matchDuration = 300;
        arena->endMatchTime = 1;
        arena->centerX = 40;
        arena->centerY = 40;
      }
      // The register zones sense who stands in them through the trigger contacts, as on a server.
      platform::GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
      events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
      // Both steps come after the tables are filled, and the arenas can be fetched only once
      // CreateArenaData has made them.
      events->CreateEventData();
      events->CreateArenaData();
      duel = events->GetArena(kDuel);
      war = dynamic_cast<ClanWarArenaBehavior*>(events->GetArena(kClanWar));
      // A failed assertion leaves just this lambda, not the constructor, so the test body would
      // still run after the failure is reported.
      ASSERT_TRUE(duel && war);
    });
  }

  // Brings a player all the way in: client, login, character data on the server, and the tie
  // between that data and the server's player object. The character is named after the user with
  // "_s1" added, so "ann" plays as "ann_s1", the name the server's lookups need.
  Client& LogIn(const std::string& user) {
    Client& c = world.AddClient("device-" + user);
    LogicWorld::In(*c.context, [&] {
      // The templates have to be known to the client before it logs in, because the server's arena
      // objects are rebuilt from them on arrival.
      c.network->spawnPrefabs = {ArenaBehavior::Template(), ArenaBehavior::ClanWarTemplate()};
      // The client's scheduler lists the arena objects the server sends.
      platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    });
    world.Login(c, user, "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, user + "_s1"));
    // The client may count as joined before the server holds the character's data, so this is
    // waited for separately; the registration on the next step needs it.
    EXPECT_TRUE(world.TickUntil([&] {
      return LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData(user + "_s1") != nullptr; });
    }));
    LogicWorld::In(*world.server, [&] { world.hub->RegisterPlayerBehavior(user + "_s1", ServerPlayer(user + "_s1")); });
    return c;
  }
  static PlayerBehavior* ServerPlayer(const std::string& name) { return arena_test::ConnectedPlayer(name); }
  // Both arenas wait for players at the first player's spot.
  void ZoneAt(const std::string& name) {
    // The record's point and the zone object are both moved, because the zone was placed when the
    // arena was made and does not follow a later change of the record. The named player must be
    // logged in already, as the spot is read from the server's object.
    LogicWorld::In(*world.server, [&] {
      const platform::Vector2 at = ServerPlayer(name)->Position2D();
      for (ArenaBehavior* arena : {duel, static_cast<ArenaBehavior*>(war)}) {
        arena->arenaConfig->revivePosX = at.x;
        arena->arenaConfig->revivePosY = at.y;
        // The template's register zone goes with it.
        for (const auto& held : arena->registerHealArea)
          if (VillageHealAreaSkill* area = held.get()) area->transform().SetPosition({at.x, at.y, 0});
      }
    });
  }
  // The shift is added to the session's current token: 0 sends a valid request, another value
  // sends one with a token the server should refuse.
  void Send(Client& c, bool cancel, int32_t arenaId, int32_t tokenShift = 0) {
    LogicWorld::In(*c.context, [&] {
      PlayerBehavior* local = LoginWorld::LocalPlayer(c);
      ASSERT_TRUE(local);
      const int32_t token = c.session->GetApiToken() + tokenShift;
      if (cancel)
        ArenaCalls::RequestCancelArena(*local, arenaId, token);
      else
        ArenaCalls::RequestRegisterArena(*local, arenaId, token);
    });
  }
  // Sends and waits for the client to log that reply.
  bool Answered(Client& c, bool cancel, int32_t arenaId, const std::string& reply, int32_t tokenShift = 0) {
    // The count is taken before sending because the same text can be in the log already: Ann's and
    // Bob's "Success" lines are identical. Waiting for the text alone would be satisfied by an old
    // reply.
    const std::size_t seen = log.Count(reply);
    Send(c, cancel, arenaId, tokenShift);
    // If no new reply comes in time, the captured lines that mention "Arena" are printed, which
    // shows what was answered instead.
    const bool done = world.TickUntil([&] { return log.Count(reply) > seen; }, 300);
    if (!done)
      for (const std::string& line : log.Texts())
        if (line.find("Arena") != std::string::npos) std::cerr << "  log: " << line << "\n";
    return done;
  }
  // The return type is deduced as a plain value, so a read hands back a copy and not a reference
  // into the server's objects.
  template <class F>
  auto OnServer(F read) {
    return LogicWorld::In(*world.server, read);
  }
  ArenaState DuelState() {
    return OnServer([&] { return duel->State(); });
  }
  // The scores on the colosseum's board, by user.
  std::map<std::string, int32_t> Board() {
    // The scores are put into a sorted map, so the comparisons in the tests do not depend on the
    // order in which the board lists its users.
    return OnServer([&] {
      const auto scores = platform::Service<BM::IDataHub>::Get()->GetLeaderboardScores(colosseumEvent);
      return std::map<std::string, int32_t>(scores.begin(), scores.end());
    });
  }
  std::size_t Queue(ArenaBehavior* arena) {
    return OnServer([&] { return arena->registerPlayers.size(); });
  }
  // The client's copy of the duel arena (call in the client's context).
  static ArenaBehavior* ClientCopy() {
    // Null while the client has no event manager or the arena object has not arrived yet, so
    // callers poll for it before they use it.
    auto* events = EventManager::Instance();
    return events ? dynamic_cast<ArenaBehavior*>(events->GetArenaBehaviorLocal(kDuel)) : nullptr;
  }
  int32_t ClanDiamonds(const std::string& clan) {
    // The clan must exist, since its record is used without a check.
    return OnServer([&] { return world.hub->GetClanData(clan)->diamond; });
  }

  // The log and the notices are declared before the world, so they are destroyed after it. The
  // clients' notice callback writes into heard and may still run while the world is being taken
  // down.
  platform::LogCapture log;
  // The notices a client's arena copy raised (outlives the world).
  std::vector<BM::ArenaResponse> heard;
  LoginWorld world{"loopback"};
  // These point at objects that belong to the server's world and are not owned here. They are to
  // be used inside the server's context.
  EventManager* events = nullptr;
  int32_t colosseumEvent = -1;
  ArenaBehavior* duel = nullptr;
  ClanWarArenaBehavior* war = nullptr;
};

TEST_F(ArenaLoopback, TwoPlayersAreMatchedFightAndArePaid) {
  Client& ann = LogIn("ann");
  Client& bob = LogIn("bob");
  ZoneAt("ann_s1");
  ASSERT_TRUE(world.TickUntil([&] { return DuelState() == ArenaState::FindMatch; })) << "the window is open";

  ASSERT_TRUE(Answered(ann, false, kDuel, "[Arena] reply Register for arena 0: InvalidParams", 7919))
      << "a token that is not the current one";
  // The fixture sets up arenas 0 to 2, so 9 names no arena. Together with the wrong token this
  // makes two refusals, and the queue must still be empty after both.
  ASSERT_TRUE(Answered(ann, false, 9, "[Arena] reply Register for arena 9: DataNotExist"));
  EXPECT_EQ(Queue(duel), 0u);

  // What Bob's client hears of the arena from now on.
  ASSERT_TRUE(world.TickUntil([&] {
    // The listener is attached before anyone registers, otherwise the notice of Ann's entry would
    // be missed. The arena's copy may still be on its way, so the attempt is repeated until there
    // is one.
    return LogicWorld::In(*bob.context, [&] {
      ArenaBehavior* copy = ClientCopy();
      if (copy) copy->onNotice = [&](const BM::ArenaResponse& r) { heard.push_back(r); };
      return copy != nullptr;
    });
  }));
  LogicWorld::In(*bob.context, [&] {
    const auto* walls = bob.session->localSettings.GetArenaObstacleData(kDuel);
    ASSERT_TRUE(walls) << "the client keeps the arena's walls";
    EXPECT_EQ(walls->id, kDuel);
  });
  ASSERT_TRUE(Answered(ann, false, kDuel, "[Arena] reply Register for arena 0: Success"));
  // A score of 0 is not the same as being absent: the map must hold an entry for her, while Bob,
  // who has not registered, has none yet.
  EXPECT_EQ(Board(), (std::map<std::string, int32_t>{{"ann_s1", 0}})) << "on the board from her first registration";
  // She is in the queue already, so the repeated request is refused with UnknownError and the
  // queue keeps its single entry.
  ASSERT_TRUE(Answered(ann, false, kDuel, "[Arena] reply Register for arena 0: UnknownError")) << "once is enough";
  EXPECT_EQ(Queue(duel), 1u);
  EXPECT_TRUE(OnServer([&] { return events->IsWaitingForArena("ann_s1"); })) << "the land teleports refuse her now";
  ASSERT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(*bob.context, [&] {
      ArenaBehavior* copy = ClientCopy();
      return copy && copy->registerPlayers.size() == 1 && copy->registerPlayers[0]->characterName.str() == "Unknown";
    });
  })) << "the other client sees the queue, names hidden";

  // Bob joins: the two are matched and moved inside the walls.
  ASSERT_TRUE(Answered(bob, false, kDuel, "[Arena] reply Register for arena 0: Success"));
  // The coins are noted before the kill, so the differences taken at the end are what the match
  // paid, whatever the players owned at the start.
  const int32_t annCoins = OnServer([&] { return world.hub->GetCharacterData("ann_s1")->arenaCoin; });
  const int32_t bobCoins = OnServer([&] { return world.hub->GetCharacterData("bob_s1")->arenaCoin; });
  ASSERT_TRUE(world.TickUntil([&] { return DuelState() == ArenaState::Playing; }, 600));
  EXPECT_EQ(Queue(duel), 0u);
  EXPECT_FALSE(OnServer([&] { return events->IsWaitingForArena("ann_s1"); })) << "fighting, no longer waiting";
  // Gives the place of the first notice of a type, or -1 if none was heard. Comparing two places
  // compares the order of arrival; the cast to int keeps -1 below 0 in those comparisons.
  const auto noticeAt = [&](BM::ArenaResponseType type) {
    for (std::size_t i = 0; i < heard.size(); ++i)
      if (heard[i].ResponseType == type) return static_cast<int>(i);
    return -1;
  };
  // This has to stop the test on failure, because the next line uses the place as an index and -1
  // would reach outside the list.
  ASSERT_GE(noticeAt(BM::ArenaResponseType::AddRegisterPlayer), 0);
  EXPECT_EQ(heard[noticeAt(BM::ArenaResponseType::AddRegisterPlayer)].IntParam, 0) << "ann's entry, first in the queue";
  EXPECT_GT(noticeAt(BM::ArenaResponseType::UpdateRegisterPlayer), noticeAt(BM::ArenaResponseType::AddRegisterPlayer))
      << "the matched entries leave the queue";
  EXPECT_GE(noticeAt(BM::ArenaResponseType::UpdateArenaTeamDatas), 0);
  EXPECT_GE(noticeAt(BM::ArenaResponseType::ChangeState), 0);
  OnServer([&] {
    PlayerBehavior* a = ServerPlayer("ann_s1");
    PlayerBehavior* b = ServerPlayer("bob_s1");
    EXPECT_EQ(a->GetArenaId(), kDuel);
    EXPECT_EQ(b->GetArenaId(), kDuel);
    EXPECT_NE(a->GetTeamId().str(), b->GetTeamId().str());
    // Which player ends up in which team is left open, so the expected start is chosen by the team
    // Ann was given.
    const platform::Vector2 at =
        a->GetTeamId().str() == "1" ? duel->GetTeleportPosition(1, 0, 1) : duel->GetTeleportPosition(2, 0, 1);
    EXPECT_LT((a->Position2D() - at).magnitude(), 0.5f) << "at its team's start";
  });

  OnServer([&] {
    // The kill is reported directly to the server's handling and no blow is struck, so the result
    // does not depend on the players' health or damage.
    PlayerBehavior* killer = ServerPlayer("ann_s1");
    killer->HandleKillTarget(killer, ServerPlayer("bob_s1"));
  });
  // The arena returns to FindMatch after the match has ended, so from here on the payment and the
  // clearing of the teams can be read as final on the server.
  ASSERT_TRUE(world.TickUntil([&] { return DuelState() == ArenaState::FindMatch; }, 600)) << "the match ran out";
  // The flag travels to the client separately from the arena's state, so it is polled. Bob's is
  // read after Ann's has arrived.
  EXPECT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(*ann.context, [&] { return LoginWorld::LocalPlayer(ann)->arenaWinner.Value(); });
  })) << "the winner's flag reaches its client";
  EXPECT_FALSE(LogicWorld::In(*bob.context, [&] { return LoginWorld::LocalPlayer(bob)->arenaWinner.Value(); }));
  OnServer([&] {
    // The winner's amount is asked from the arena, while the loser's is written out: 1, equal to
    // the arenaCoinReward set in the fixture.
    EXPECT_EQ(world.hub->GetCharacterData("ann_s1")->arenaCoin - annCoins, duel->GetWinArenaCoinReward(0));
    EXPECT_EQ(world.hub->GetCharacterData("bob_s1")->arenaCoin - bobCoins, 1);
    EXPECT_EQ(world.hub->GetCharacterData("ann_s1")->playerArena, 20) << "10 to start, 10 for the win";
    EXPECT_EQ(world.hub->GetCharacterData("bob_s1")->playerArena, 5) << "5 for the loss";
    EXPECT_EQ(world.hub->GetCharacterData("bob_s1")->arenaCount, 1);
    EXPECT_TRUE(duel->arenaTeamDatas.empty());
    EXPECT_EQ(ServerPlayer("ann_s1")->GetArenaId(), -1) << "out of the arena";
  });
  // The board starts Ann at 0 and adds what she was paid, so her score equals her gain and not her
  // whole purse. Bob's score is the 1 coin of the loser.
  EXPECT_EQ(Board(), (std::map<std::string, int32_t>{{"ann_s1", duel->GetWinArenaCoinReward(0)}, {"bob_s1", 1}}))
      << "each on the board with the coins the match paid";
  for (auto [c, points] : {std::pair{&ann, 20}, std::pair{&bob, 5}})
    EXPECT_TRUE(world.TickUntil([&] {
      return LogicWorld::In(*c->context, [&] {
        return LoginWorld::LocalPlayer(*c)->LocalPlayer().GetCurrency(BM::CurrencyID::PlayerArena) == points;
      });
    })) << "the points reach the player's client at once, not at its next login";
  EXPECT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(*bob.context, [&] { return ClientManager::Instance()->GetMyPvPCount() == 1; });
  })) << "the count notice";

  // The loser's 5 points are below the arena's minimum; the winner may queue again and leave.
  ASSERT_TRUE(Answered(bob, false, kDuel, "[Arena] reply None for arena 0: PlayerArenaInvalid"));
  // Ann's 20 points pass the check that has just refused Bob's 5. She queues again and cancels,
  // which also shows that the finished match left nothing on her that blocks a new registration.
  ASSERT_TRUE(Answered(ann, false, kDuel, "[Arena] reply Register for arena 0: Success"));
  ASSERT_TRUE(Answered(ann, true, kDuel, "[Arena] reply Cancel for arena 0: Success"));
  EXPECT_EQ(Queue(duel), 0u);
}

TEST_F(ArenaLoopback, ClanRightsAndDiamondsDecideAndACancelRefunds) {
  Client& ann = LogIn("ann");
  Client& bob = LogIn("bob");
  ZoneAt("ann_s1");
  ASSERT_TRUE(world.TickUntil([&] { return OnServer([&] { return war->State(); }) == ArenaState::FindMatch; }));
  const std::string clan = OnServer([&] {
    // Ann creates the clan, so she is in it from the start and her character's data supplies its
    // id.
    EXPECT_TRUE(world.hub->CreateClan("Wolves", nullptr, "ann_s1"));
    const std::string id = world.hub->GetCharacterData("ann_s1")->clanId.str();
    auto record = world.hub->GetClanData(id);
    // Bob is added by hand, which takes three places that must agree: the clan's member list, his
    // character's data and the clan id on the server's player object.
    record->clanMembers.push_back(std::make_shared<BM::ClanMember>("bob_s1", BM::MemberRole::Member));
    world.hub->GetCharacterData("bob_s1")->clanId = id;
    for (const char* name : {"ann_s1", "bob_s1"}) ServerPlayer(name)->clanId = platform::Str(id);
    // 10 diamonds are below the price of 30, and Bob's role does not suffice either. Both reasons
    // to refuse hold at first, so the reply shows which one is checked first.
    record->diamond = 10;
    return id;
  });
  ASSERT_FALSE(clan.empty());

  ASSERT_TRUE(Answered(bob, false, kClanWar, "[Arena] reply None for arena 1: InsufficientClanMoney"))
      << "a poor clan is refused before the rights are asked";
  // With 100 diamonds the price is covered, so the role is the one obstacle left. The refusal must
  // not take the price, as the unchanged 100 shows.
  OnServer([&] { world.hub->GetClanData(clan)->diamond = 100; });
  ASSERT_TRUE(Answered(bob, false, kClanWar, "[Arena] reply None for arena 1: DontHavePermissionToRegister"));
  EXPECT_EQ(Queue(war), 0u);
  EXPECT_EQ(ClanDiamonds(clan), 100);

  OnServer([&] {
    // The role is changed in the server's own record, so it counts from the next request without a
    // new login.
    for (auto& member : world.hub->GetClanData(clan)->clanMembers)
      if (member && member->playerName.str() == "bob_s1") member->memberRole = BM::MemberRole::Coleader;
  });
  ASSERT_TRUE(Answered(bob, false, kClanWar, "[Arena] reply Register for arena 1: Success")) << "a co-leader";
  // 100 less the price of 30.
  EXPECT_EQ(ClanDiamonds(clan), 70);
  // The clan is queued as a whole, so a request from another member counts as a repetition: it is
  // refused, the queue keeps one entry and nothing more is paid.
  ASSERT_TRUE(Answered(ann, false, kClanWar, "[Arena] reply Register for arena 1: UnknownError"));
  EXPECT_EQ(ClanDiamonds(clan), 70) << "the second request charges nothing";
  EXPECT_EQ(Queue(war), 1u);
  // Ann has not registered successfully herself; she counts as waiting through her clan's entry.
  EXPECT_TRUE(OnServer([&] { return events->IsWaitingForArena("ann_s1"); })) << "a member at the arena waits";

  // The cancel comes from Ann although Bob made the entry, and the 30 go back to the clan: 70 + 30
  // = 100.
  ASSERT_TRUE(Answered(ann, true, kClanWar, "[Arena] reply Cancel for arena 1: Success"));
  EXPECT_EQ(Queue(war), 0u);
  EXPECT_EQ(ClanDiamonds(clan), 100) << "the cancel gives the diamonds back";
}

// The colosseum window on a logged-in client: it registers through its button, shows the queue
// the server sends growing, cancels and shows it shrinking again.
TEST_F(ArenaLoopback, TheColosseumWindowRegistersAndCancels) {
  Client& ann = LogIn("ann");
  ZoneAt("ann_s1");
  ASSERT_TRUE(world.TickUntil([&] { return DuelState() == ArenaState::FindMatch; }));
  // The client needs its copy of the arena before the window is built, because the set-up below
  // uses it without checking for null.
  ASSERT_TRUE(world.TickUntil([&] { return LogicWorld::In(*ann.context, [&] { return ClientCopy() != nullptr; }); }));
  ColosseumView* view = nullptr;
  RegisterPanel* panel = nullptr;
  LogicWorld::In(*ann.context, [&] {
    UIManager* manager = UIManager::instance();
    ASSERT_TRUE(manager);
    platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("Windows");
    auto* rect =
        platform::UIBuilder::CreateRect("ColosseumView", &canvas->gameObject(), platform::RectPlacement::Stretch());
    platform::GameObject& go = rect->gameObject();
    // The window is put together by hand in place of a prefab. Its host, fade group, label and
    // buttons are linked before initialisation starts, since no prefab supplies them later.
    view = go.AddComponent<ColosseumView>();
    view->uiElementHost = go.AddComponent<UIElementHost>();
    view->FadeGroup = go.AddComponent<platform::CanvasGroup>();
    auto* panelGo = platform::GameObject::Create("Register", &go);
    panel = panelGo->AddComponent<RegisterPanel>();
    panel->numberOfRegister = platform::GameObject::Create("Count", panelGo)->AddComponent<platform::Text>();
    panel->buttonRegister = PanelButton(platform::GameObject::Create("Join", panelGo));
    panel->buttonCancel = PanelButton(platform::GameObject::Create("Leave", panelGo));
    view->registerPanel = panel;
    // The order matters: the canvas is collected first so that the registry knows the view, then
    // the view's initialisation is started as a coroutine, which needs the ticks further down to
    // finish, and the arena to show is chosen.
    manager->Registry().Collect({platform::Ref<platform::Canvas>(canvas)});
    manager->StartCoroutine(view->InitializeInternal(manager));
    manager->SetArenaId(kDuel);
    // The client's own data files name the arena's kind (this test world's client has none).
    ArenaBehavior* copy = ClientCopy();
    // Filled in only if missing, so a record the client did load would be kept.
    if (!copy->arenaConfig) {
      copy->arenaConfig = std::make_shared<BM::Arena>();
      copy->arenaConfig->arenaType = BM::ArenaType::PvP;
    }
  });
  const auto count = [&] { return LogicWorld::In(*ann.context, [&] { return panel->numberOfRegister->text(); }); };
  const auto onClient = [&](auto f) { return LogicWorld::In(*ann.context, f); };
  world.Tick(30);  // the view's initialisation
  onClient([&] {
    // Closing first puts the view in a known state, so the open state waited for next is the
    // result of Load.
    view->Close();
    view->Load();
  });
  ASSERT_TRUE(world.TickUntil([&] { return onClient([&] { return view->IsOpen(); }); }));
  // The label is this dialog text followed by the number. Fetching the text from the client itself
  // keeps the comparison independent of its wording.
  const std::string players = onClient([] { return platform::Service<IUIManager>::Get()->GetDialog(379); });
  ASSERT_TRUE(world.TickUntil([&] { return count() == players + "0"; })) << count();
  EXPECT_TRUE(onClient([&] { return panel->CanRegister() && !panel->CanCancel(); }));

  // The click makes the whole round trip: request, the server's queue, the copy on the client, the
  // label. Once the label shows 1 the server has had the entry for some time, so its queue can be
  // read without another wait.
  onClient([&] { panel->buttonRegister->uiButton->Click(); });
  ASSERT_TRUE(world.TickUntil([&] { return count() == players + "1"; })) << count();
  EXPECT_EQ(Queue(duel), 1u);
  // The panel must recognise the entry as hers although names in the queue are hidden from others,
  // for it now offers the cancel and no longer the registration.
  EXPECT_TRUE(onClient([&] { return !panel->CanRegister() && panel->CanCancel(); })) << "her own entry";

  // Cancelling goes the same way back. The label must return to exactly the text with 0, and
  // registering must be possible again without reopening the window.
  onClient([&] { panel->buttonCancel->uiButton->Click(); });
  ASSERT_TRUE(world.TickUntil([&] { return count() == players + "0"; })) << count();
  EXPECT_EQ(Queue(duel), 0u);
  EXPECT_TRUE(onClient([&] { return panel->CanRegister(); }));
}

}  // namespace arena_loopback_test
