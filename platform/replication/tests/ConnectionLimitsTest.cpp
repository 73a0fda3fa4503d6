// Connections that only hold a place: the limits on those still authenticating and on players, and
// the idle limits before and after authentication. Over the loopback transport frame by frame, and
// over TLS on 127.0.0.1 against clients that connect and stay silent.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/replication/tests/ReplicationTestSupport.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/TransportSecurity.h"

namespace connection_limits_test {

using namespace rt;

int ServerConnections(World& world) {
  return world.server.In([] { return static_cast<int>(NetworkServer::Connections().size()); });
}
bool Active(Peer& p) {
  return p.In([] { return NetworkClient::active(); });
}
// Starts `p` without waiting for it.
void Start(World& world, Peer& p) { world.StartClient(p); }

class Limits : public ::testing::Test {
 protected:
  std::shared_ptr<LoopbackNetwork> hub = std::make_shared<LoopbackNetwork>();
  World world{[this] { return std::make_shared<LoopbackTransport>(hub); }};
  LogCapture log;
};

TEST_F(Limits, AConnectionThatSendsNothingBeforeAuthenticatingIsClosed) {
  world.server.manager->authenticationTimeout = 3;
  ASSERT_TRUE(world.StartServer());
  world.a.auth->sendToken = false;
  Start(world, world.a);
  Start(world, world.b);
  ASSERT_TRUE(world.TickUntil([&] { return World::LocalHero(world.b) != nullptr && ServerConnections(world) == 2; }));
  // A's pings would count as messages: it falls silent altogether, and only the server and B run.
  auto tickWithoutA = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      world.server.engine->Tick(World::kDt);
      world.b.engine->Tick(World::kDt);
    }
  };
  tickWithoutA(60 * 2);
  EXPECT_EQ(ServerConnections(world), 2) << "within the limit";
  tickWithoutA(60 * 2);
  EXPECT_TRUE(log.Contains("before it authenticated: closing it"));
  EXPECT_EQ(ServerConnections(world), 1);
  EXPECT_TRUE(world.TickUntil([&] { return !Active(world.a); }));
  EXPECT_NE(World::LocalHero(world.b), nullptr) << "the authenticated client stays, although B is past 3 s too";
}

TEST_F(Limits, ANewConnectionClosesTheOldestOfThoseStillAuthenticating) {
  world.server.manager->maxPendingAuthentication = 1;
  ASSERT_TRUE(world.StartServer());
  world.a.auth->sendToken = false;
  Start(world, world.a);
  ASSERT_TRUE(world.TickUntil([&] { return ServerConnections(world) == 1; }));
  Start(world, world.b);
  ASSERT_TRUE(world.TickUntil([&] { return World::LocalHero(world.b) != nullptr && !Active(world.a); }));
  EXPECT_TRUE(log.Contains("connections were waiting to authenticate, and it was the oldest"));
}

// Past the limit the connection that has sent the least goes, not the oldest: a login under way
// (its messages sent, its answer still to come) outlasts a newer connection that has said nothing.
TEST_F(Limits, ANewConnectionClosesTheOneThatHasSentTheLeastNotALoginUnderWay) {
  world.server.manager->maxPendingAuthentication = 2;
  ASSERT_TRUE(world.StartServer());
  const uint16_t port = world.server.In([] { return NetworkServer::port(); });
  world.a.auth->sendToken = false;
  Start(world, world.a);
  ASSERT_TRUE(world.TickUntil([&] { return ServerConnections(world) == 1; }));
  world.a.In([] { NetworkClient::Send(StrayMessage{1}); });
  world.Tick(5);
  // A connection that says nothing at all, newer than A.
  auto mute = std::make_shared<LoopbackTransport>(hub);
  mute->ClientConnect("localhost", port);
  ASSERT_TRUE(world.TickUntil([&] {
    mute->ClientEarlyUpdate();
    return ServerConnections(world) == 2;
  }));
  bool muteClosed = false;
  mute->OnClientDisconnected = [&] { muteClosed = true; };
  Start(world, world.b);
  ASSERT_TRUE(world.TickUntil([&] {
    mute->ClientEarlyUpdate();
    return World::LocalHero(world.b) != nullptr && muteClosed;
  }));
  EXPECT_TRUE(Active(world.a)) << "the login under way stays";
  EXPECT_TRUE(log.Contains("it was the oldest of those that had sent the least (0 bytes)"));
}

TEST_F(Limits, PlayersPastTheLimitAreRefusedUntilOneLeaves) {
  world.server.manager->maxConnections = 1;
  ASSERT_TRUE(world.StartServer());
  Start(world, world.a);
  ASSERT_TRUE(world.TickUntil([&] { return World::LocalHero(world.a) != nullptr; }));
  Start(world, world.b);
  ASSERT_TRUE(world.TickUntil([&] { return !Active(world.b); }));
  EXPECT_TRUE(log.Contains("refused: the server is full"));
  EXPECT_NE(World::LocalHero(world.a), nullptr);

  world.a.In([&] { world.a.manager->StopClient(); });
  ASSERT_TRUE(world.TickUntil([&] { return ServerConnections(world) == 0; }));
  Start(world, world.b);
  EXPECT_TRUE(world.TickUntil([&] { return World::LocalHero(world.b) != nullptr; }));
}

TEST_F(Limits, AuthenticatingTogetherPastTheLimitLetsOnlyOneIn) {
  world.server.manager->maxConnections = 1;
  world.a.auth->sendToken = false;
  world.b.auth->sendToken = false;
  ASSERT_TRUE(world.StartServer());
  Start(world, world.a);
  Start(world, world.b);
  ASSERT_TRUE(world.TickUntil([&] { return ServerConnections(world) == 2; }));
  // Both were admitted to authenticate while no one played; both ask now.
  for (Peer* p : {&world.a, &world.b}) p->In([] { NetworkClient::Send(AuthRequestMessage{Str("let-me-in")}); });
  ASSERT_TRUE(world.TickUntil([&] { return ServerConnections(world) == 1; }));
  EXPECT_TRUE(log.Contains("authenticated, but the server is full: closing it"));
  EXPECT_EQ(world.server.In([] { return NetworkServer::Connections().front()->isAuthenticated; }), true);
}

TEST_F(Limits, SilentPlayersAreClosedByDefault) {
  ASSERT_TRUE(world.ConnectBoth());
  // A stops answering; nothing switched the inactivity check on.
  for (int i = 0; i < 60 * 59; ++i) {
    world.server.engine->Tick(World::kDt);
    world.b.engine->Tick(World::kDt);
  }
  EXPECT_EQ(ServerConnections(world), 2) << "within the idle limit";
  for (int i = 0; i < 60 * 3; ++i) {
    world.server.engine->Tick(World::kDt);
    world.b.engine->Tick(World::kDt);
  }
  EXPECT_TRUE(log.Contains("was silent for 60"));
  EXPECT_EQ(ServerConnections(world), 1);
}

TEST_F(Limits, LimitSettingsAreReadAndBadOnesKeepTheDefaults) {
  struct Case {
    const char* name;
    const char* value;
    double expected;  // the default when the value does not read
    bool taken;
  };
  const Case cases[] = {
      {"GAME_MAX_PLAYERS", "12", 12, true},           {"GAME_MAX_PENDING_LOGINS", "3", 3, true},
      {"GAME_LOGIN_TIMEOUT", "2.5", 2.5, true},       {"GAME_IDLE_TIMEOUT", "0", 0, true},
      {"GAME_RECEIVE_BUDGET_MB", "8", 8, true},       {"GAME_FRAME_TIMEOUT", "4", 4, true},
      {"GAME_MAX_PLAYERS", "many", 1024, false},      {"GAME_MAX_PENDING_LOGINS", "0", 64, false},
      {"GAME_LOGIN_TIMEOUT", "-1", 10, false},        {"GAME_IDLE_TIMEOUT", "60s", 60, false},
      {"GAME_RECEIVE_BUDGET_MB", "1e30", 128, false}, {"GAME_FRAME_TIMEOUT", "nan", 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    world.server.In([&] {
      Environment& env = Engine::Current().environment();
      env.SetVariable(c.name, c.value);
      NetworkManager& m = *world.server.manager;
      m.maxConnections = 1024;
      m.maxPendingAuthentication = 64;
      m.authenticationTimeout = 10;
      m.inactiveTimeout = 60;
      TransportOptions options;
      m.ReadLimitSettings(options);
      const std::string name = c.name;
      const double read = name == "GAME_MAX_PLAYERS"          ? m.maxConnections
                          : name == "GAME_MAX_PENDING_LOGINS" ? m.maxPendingAuthentication
                          : name == "GAME_LOGIN_TIMEOUT"      ? m.authenticationTimeout
                          : name == "GAME_IDLE_TIMEOUT"       ? m.inactiveTimeout
                          : name == "GAME_RECEIVE_BUDGET_MB"  ? static_cast<double>(options.receiveBudget >> 20)
                                                              : options.frameTimeoutSeconds;
      EXPECT_EQ(read, c.expected);
      EXPECT_EQ(options.maxConnections, m.maxConnections + m.maxPendingAuthentication);
      env.ClearVariable(c.name);
    });
    EXPECT_EQ(log.Contains(std::string(c.name) + "=\"" + c.value + "\" is not a number"), !c.taken);
  }
}

// Over TLS: clients that finish their handshake and then say nothing, more of them than the server
// takes, cannot keep a real client from logging in, nor push out the players.
TEST(SilentTlsClients, CannotKeepARealClientFromLoggingIn) {
  constexpr int kPlayers = 2;
  constexpr int kPending = 3;
  TransportOptions options;
  options.maxConnections = kPlayers + kPending;
  options.connectTimeoutSeconds = 60;
  World world{[&] { return std::make_shared<TcpTransport>(options); }, true};
  LogCapture log;
  world.server.manager->maxConnections = kPlayers;
  world.server.manager->maxPendingAuthentication = kPending;
  ASSERT_TRUE(world.StartServer());
  const uint16_t port = world.server.In([] { return NetworkServer::port(); });
  // The silent clients run outside the peers' contexts: they must trust the server's development
  // pair, not one of the process's default data folder.
  options.security.developmentKeyFolder = world.server.In([] { return platform::DevelopmentKeyFolder({}); });

  struct Silent {
    std::unique_ptr<TcpTransport> transport;
    bool settled = false;  // connected, or refused
  };
  std::vector<Silent> silent;
  auto addSilent = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Silent s{std::make_unique<TcpTransport>(options)};
      // In the server's context, so the client trusts the key pair of this case's own data folder.
      world.server.In([&] { s.transport->ClientConnect("127.0.0.1", port); });
      silent.push_back(std::move(s));
    }
    for (auto& s : silent) {
      s.transport->OnClientConnected = [&s] { s.settled = true; };
      s.transport->OnClientDisconnected = [&s] { s.settled = true; };
    }
  };
  auto tickAll = [&](const std::function<bool()>& done) {
    return world.TickUntil(
        [&] {
          for (auto& s : silent) s.transport->ClientEarlyUpdate();
          return done();
        },
        30000);
  };
  // A client is through its handshake before the server is, and the server closes the oldest waiting
  // connection only once its frame sees the new one, which takes its place only once closed: settled
  // means the server's transport holds just the live connections its frame knows of, so a client
  // arriving now is not refused by a crowd still passing.
  auto& serverTransport = dynamic_cast<TcpTransport&>(*world.server.inner);
  auto liveConnections = [&] {
    return world.server.In([] {
      std::size_t live = 0;
      for (RemoteClient* c : NetworkServer::Connections()) live += c->isClosing() ? 0 : 1;
      return live;
    });
  };
  auto allSettled = [&] {
    for (auto& s : silent)
      if (!s.settled) return false;
    return serverTransport.ServerConnectionCount() == liveConnections();
  };

  addSilent(8);
  ASSERT_TRUE(tickAll([&] { return allSettled() && ServerConnections(world) == kPending; }));

  world.StartClient(world.a);
  ASSERT_TRUE(tickAll([&] { return World::LocalHero(world.a) != nullptr; }));
  EXPECT_TRUE(log.Contains("connections were waiting to authenticate, and it was the oldest"));

  // More silent clients come; the player stays and the second one still gets in.
  addSilent(6);
  ASSERT_TRUE(tickAll([&] { return allSettled(); }));
  world.StartClient(world.b);
  ASSERT_TRUE(tickAll([&] { return World::LocalHero(world.b) != nullptr; }));
  EXPECT_TRUE(Active(world.a));
  EXPECT_EQ(world.server.auth->accepted, 2);
  for (auto& s : silent) s.transport->Shutdown();
}

}  // namespace connection_limits_test
