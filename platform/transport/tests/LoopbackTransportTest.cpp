// The loopback hub and the hooks that let tests play broken or hostile peers.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/transport/LoopbackTransport.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace loopback_transport_test {

using namespace transport_test;
using platform::LoopbackNetwork;
using platform::LoopbackTransport;
using platform::Channels::Reliable;
using platform::Channels::Unreliable;

// Each test begins with one server on port 3001 and one client already connected to it over a
// shared hub, both reporting to the same recorder. The recorder's counts therefore start at one
// connect on each side, and a test that connects again expects two.
class Loopback : public ::testing::Test {
 protected:
  // The handlers go on before the start and the connect so that no event is missed. A fatal
  // assertion in here keeps the test body from running, so the bodies can rely on id_ naming a
  // live connection.
  void SetUp() override {
    rec_.AttachServer(server_);
    rec_.AttachClient(client_);
    ASSERT_TRUE(server_.ServerStart(3001));
    client_.ClientConnect("localhost", 3001);
    Frame({&server_, &client_});
    ASSERT_EQ(rec_.serverConnected.size(), 1u);
    ASSERT_EQ(rec_.clientConnected, 1);
    id_ = rec_.serverConnected[0];
  }
  // Pumps the fixture's own pair and nothing else; a test with a further transport has to name it
  // in its own Frame call, or that one stands still.
  void Step() { Frame({&server_, &client_}); }

  // Members are built in order of declaration, so the hub has to come before the two transports
  // that are handed it.
  std::shared_ptr<LoopbackNetwork> net_ = std::make_shared<LoopbackNetwork>();
  LoopbackTransport server_{net_};
  LoopbackTransport client_{net_};
  Recorder rec_;
  // The connection made in SetUp. A reconnecting client gets a new entry in rec_.serverConnected,
  // while this stays the first one.
  ConnectionId id_ = 0;
  platform::LogCapture log_;
};

// Updating the sender does not raise the receiver's event: the message waits until the receiving
// side runs its own early update.
TEST_F(Loopback, EventsWaitForTheReceiversEarlyUpdate) {
  client_.ClientSend(Bytes({1}), Reliable);
  client_.ClientEarlyUpdate();
  EXPECT_TRUE(rec_.serverData.empty());
  server_.ServerEarlyUpdate();
  ASSERT_EQ(rec_.serverData.size(), 1u);

  // The sent copy is the receiver's own.
  auto msg = Bytes({7, 7});
  // The buffer is changed after the send but before the client reads. Had the hub kept a view of
  // it, the client would see 0, 7 instead of 7, 7.
  server_.ServerSend(id_, msg, Reliable);
  msg[0] = 0;
  client_.ClientEarlyUpdate();
  ASSERT_EQ(rec_.clientData.size(), 1u);
  EXPECT_EQ(rec_.clientData[0].data, Bytes({7, 7}));
}

TEST_F(Loopback, PortsAreTakenOncePerHubAndFreedOnStop) {
  LoopbackTransport other(net_);
  // Same hub, same port, so the second server is turned away with a log line and a false return.
  EXPECT_FALSE(other.ServerStart(3001));
  EXPECT_TRUE(log_.Contains("port 3001 is in use"));
  EXPECT_FALSE(server_.ServerStart(3001)) << "already running";

  LoopbackTransport elsewhere(std::make_shared<LoopbackNetwork>());
  EXPECT_TRUE(elsewhere.ServerStart(3001)) << "another hub is another network";

  // The two refused starts have not disturbed the running server: its client is still counted.
  EXPECT_EQ(net_->ConnectionCount(), 1u);
  // Stopping takes effect at once: the port and the connection are gone from the hub without a
  // frame in between, and the port can be taken again straight away.
  server_.ServerStop();
  EXPECT_FALSE(net_->HasServer(3001));
  EXPECT_EQ(net_->ConnectionCount(), 0u);
  EXPECT_TRUE(other.ServerStart(3001));
}

TEST_F(Loopback, DroppedSendsAreLostOnTheirChannelOnly) {
  // The budget belongs to one sender and one channel. Of 0, 1, 2, 3 on the reliable channel the
  // first two vanish, and 9 on the unreliable one does not count against it. The server's budget
  // of one likewise takes 5 and lets 6 through.
  client_.DropNextSends(Reliable, 2);
  for (int i = 0; i < 4; ++i) client_.ClientSend(Bytes({i}), Reliable);
  client_.ClientSend(Bytes({9}), Unreliable);
  server_.DropNextSends(Unreliable, 1);
  server_.ServerSend(id_, Bytes({5}), Unreliable);
  server_.ServerSend(id_, Bytes({6}), Unreliable);
  Step();
  ASSERT_EQ(rec_.serverData.size(), 3u);
  EXPECT_EQ(rec_.serverData[0].data, Bytes({2}));
  EXPECT_EQ(rec_.serverData[1].data, Bytes({3}));
  EXPECT_EQ(rec_.serverData[2].data, Bytes({9}));
  ASSERT_EQ(rec_.clientData.size(), 1u);
  EXPECT_EQ(rec_.clientData[0].data, Bytes({6}));
}

TEST_F(Loopback, InjectedBytesArriveAsFromThePeer) {
  // The injected bytes skip the peer's send: the client's arrive as if the server had sent them,
  // the server's as if connection id_ had.
  client_.InjectClientData(Bytes({0xde, 0xad}), Unreliable);
  server_.InjectServerData(id_, Bytes({0xbe, 0xef}), Reliable);
  server_.InjectServerData(id_ + 50, Bytes({1}), Reliable);  // no such connection
  Step();
  ASSERT_EQ(rec_.clientData.size(), 1u);
  EXPECT_EQ(rec_.clientData[0].channel, Unreliable);
  EXPECT_EQ(rec_.clientData[0].data, Bytes({0xde, 0xad}));
  ASSERT_EQ(rec_.serverData.size(), 1u);
  EXPECT_EQ(rec_.serverData[0].id, id_);
}

// Runs each kind of bad message against client_ while a second client stays connected throughout.
// The server must raise one error and close that one connection, on both ends.
TEST_F(Loopback, HostileInjectionClosesOnlyThatConnection) {
  LoopbackTransport other(net_);
  // The second client reports to its own recorder, so its disconnects cannot be mistaken for the
  // victim's. The server still reports both connections to rec_.
  Recorder rec2;
  rec2.AttachClient(other);
  other.ClientConnect("127.0.0.1", 3001);
  Frame({&server_, &client_, &other});
  ASSERT_EQ(rec_.serverConnected.size(), 2u);

  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    int channel;
    const char* reason;
  };
  // One byte over the channel's limit is the smallest message that breaks it. The other two fit
  // easily and fail on the channel number alone, one past the known channels and one below zero.
  const Case cases[] = {
      {"oversized unreliable", std::vector<uint8_t>(server_.GetMaxPacketSize(Unreliable) + 1), Unreliable,
       "exceeds the channel's limit"},
      {"unknown channel", Bytes({1}), 5, "unknown channel 5"},
      {"negative channel", Bytes({1}), -1, "unknown channel -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the recorder makes the counts below belong to this case alone; the handlers are
    // then attached again.
    rec_ = {};
    rec_.AttachServer(server_);
    rec_.AttachClient(client_);
    // The previous case closed this client's connection, so from the second case on it has to
    // connect afresh.
    if (!client_.ClientConnected()) {
      client_.ClientConnect("127.0.0.1", 3001);
      Frame({&server_, &client_, &other});
    }
    ASSERT_TRUE(client_.ClientConnected());
    // In the first case nothing has connected since the recorder was emptied, so the victim is
    // id_. Later the list holds the reconnect made just above.
    const ConnectionId victim = rec_.serverConnected.empty() ? id_ : rec_.serverConnected.back();
    server_.InjectServerData(victim, c.data, c.channel);
    Frame({&server_, &client_, &other});
    ASSERT_EQ(rec_.serverErrors.size(), 1u);
    EXPECT_EQ(rec_.serverErrors[0].first, victim);
    EXPECT_NE(rec_.serverErrors[0].second.find(c.reason), std::string::npos) << rec_.serverErrors[0].second;
    // Comparing the whole list also shows that the second client was not disconnected along with
    // the victim.
    EXPECT_EQ(rec_.serverDisconnected, std::vector<ConnectionId>{victim});
    EXPECT_EQ(rec_.clientDisconnected, 1);
    EXPECT_TRUE(log_.Contains(c.reason));
  }
  // The bystander is untouched.
  EXPECT_TRUE(other.ClientConnected());
  EXPECT_EQ(rec2.clientDisconnected, 0);
  other.ClientSend(Bytes({3}), Reliable);
  Frame({&server_, &client_, &other});
  // The recorder was last emptied at the start of the final case, so a count of one also means the
  // bad message never reached the handler.
  ASSERT_EQ(rec_.serverData.size(), 1u);
}

TEST_F(Loopback, ReceiverLimitsApplyToTheClientToo) {
  // Were this one to reach the client, it would raise an error of its own and the count below
  // could not be pinned on the oversized message.
  server_.ServerSend(id_, Bytes({1}), 3);  // refused locally: nothing leaves
  client_.InjectClientData(std::vector<uint8_t>(client_.GetMaxPacketSize(Reliable) + 1), Reliable);
  Step();
  ASSERT_EQ(rec_.clientErrors.size(), 1u);
  EXPECT_EQ(rec_.clientDisconnected, 1);
  EXPECT_EQ(rec_.serverDisconnected, std::vector<ConnectionId>{id_});
  EXPECT_TRUE(rec_.clientData.empty());
}

TEST_F(Loopback, ConnectionLossIsAnErrorThenADisconnectOnBothSides) {
  client_.ClientSend(Bytes({1}), Reliable);  // in flight before the loss: still delivered
  // The link is cut from the client's side here and from the server's further down; either way
  // both sides must hear of it.
  client_.SimulateConnectionLoss();
  Step();
  EXPECT_EQ(rec_.serverData.size(), 1u);
  ASSERT_EQ(rec_.clientErrors, std::vector<std::string>{"connection lost"});
  EXPECT_EQ(rec_.clientDisconnected, 1);
  ASSERT_EQ(rec_.serverErrors.size(), 1u);
  EXPECT_EQ(rec_.serverDisconnected, std::vector<ConnectionId>{id_});

  client_.ClientConnect("127.0.0.1", 3001);
  Step();
  // The recorder is not emptied between the two losses, so the totals run on: the new connection
  // is entry 1, and the disconnects reach two.
  ASSERT_EQ(rec_.serverConnected.size(), 2u);
  server_.SimulateConnectionLoss(rec_.serverConnected[1]);
  Step();
  EXPECT_EQ(rec_.clientDisconnected, 2);
  EXPECT_EQ(rec_.serverDisconnected.size(), 2u);
}

TEST_F(Loopback, ServerSeesTheAddressTheClientClaims) {
  LoopbackTransport other(net_);
  // The address is set before connecting. A client that sets none, like the fixture's, shows up as
  // 127.0.0.1.
  other.SetClientAddress("10.1.2.3");
  other.ClientConnect("127.0.0.1", 3001);
  Frame({&server_, &other});
  ASSERT_EQ(rec_.serverConnected.size(), 2u);
  EXPECT_EQ(server_.ServerGetClientAddress(rec_.serverConnected[1]), "10.1.2.3");
  EXPECT_EQ(server_.ServerGetClientAddress(id_), "127.0.0.1");
}

TEST_F(Loopback, ReconnectInsideAHandlerDropsTheOldAttemptsEvents) {
  // The old attempt's data queued behind its disconnect must not reach the new attempt.
  client_.OnClientDisconnected = [&] {
    // This handler replaces the recorder's, so it has to keep the count itself.
    ++rec_.clientDisconnected;
    client_.ClientConnect("127.0.0.1", 3001);
  };
  // Queued ahead of the disconnect, so it still belongs to the old attempt and is delivered. The
  // first Step brings it and the disconnect, whose handler reconnects; the second gives the new
  // attempt a frame to complete.
  server_.ServerSend(id_, Bytes({1}), Reliable);
  server_.ServerDisconnect(id_);
  client_.InjectClientData(Bytes({2}), Reliable);  // no link any more: ignored
  Step();
  Step();
  EXPECT_EQ(rec_.clientDisconnected, 1);
  EXPECT_EQ(rec_.clientConnected, 2);
  ASSERT_EQ(rec_.clientData.size(), 1u);
  EXPECT_EQ(rec_.clientData[0].data, Bytes({1}));
}

TEST_F(Loopback, ThrowingHandlerIsLoggedAndTheRestIsDelivered) {
  int calls = 0;
  // The count goes up before the throw, so two calls mean the second message was delivered
  // although the first one's handler failed.
  server_.OnServerDataReceived = [&](ConnectionId, std::span<const uint8_t>, int) {
    if (++calls == 1) throw std::runtime_error("handler failed");
  };
  client_.ClientSend(Bytes({1}), Reliable);
  client_.ClientSend(Bytes({2}), Reliable);
  Step();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log_.Contains("handler failed"));
}

TEST_F(Loopback, DestroyedTransportDisconnectsItsPeers) {
  {
    // The inner scope ends the transport without a disconnect call; its destructor alone has to
    // tell the server.
    LoopbackTransport other(net_);
    other.ClientConnect("127.0.0.1", 3001);
    Step();
    ASSERT_EQ(rec_.serverConnected.size(), 2u);
  }
  Step();
  EXPECT_EQ(rec_.serverDisconnected, std::vector<ConnectionId>{rec_.serverConnected[1]});
  {
    auto server2 = std::make_unique<LoopbackTransport>(net_);
    // Port 0 lets the transport pick a port, which ServerPort() then reports.
    ASSERT_TRUE(server2->ServerStart(0));
    EXPECT_GE(server2->ServerPort(), 49152);
    client_.ClientDisconnect();
    Step();
    client_.ClientConnect("127.0.0.1", server2->ServerPort());
    Frame({server2.get(), &client_});
    ASSERT_TRUE(client_.ClientConnected());
  }
  // The second server is gone by now, and the client learns of it in this frame.
  Step();
  EXPECT_FALSE(client_.ClientConnected());
}

// Four clients on four threads each send 200 messages through one hub and expect their own back in
// order, while the server is pumped on a fifth thread. Every thread sets up an engine of its own.
TEST(LoopbackContexts, ServerAndClientsInSeparateContextsOnSeparateThreads) {
  auto net = std::make_shared<LoopbackNetwork>();
  LoopbackTransport server(net);
  ASSERT_TRUE(server.ServerStart(0));
  const uint16_t port = server.ServerPort();
  constexpr int kClients = 4, kMessages = 200;
  std::atomic<int> echoedBack{0};
  // Runs inside ServerEarlyUpdate, hence on the server's thread, and sends from within the
  // handler.
  server.OnServerDataReceived = [&](ConnectionId id, std::span<const uint8_t> data, int channel) {
    server.ServerSend(id, data, channel);
  };
  std::atomic<bool> stop{false};
  std::thread serverThread([&] {
    platform::Engine engine(platform::EngineOptions{"server", true, -1});
    platform::EngineScope scope(engine);
    while (!stop) {
      server.ServerEarlyUpdate();
      std::this_thread::yield();
    }
  });
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      platform::Engine engine(platform::EngineOptions{"client", true, -1});
      platform::EngineScope scope(engine);
      // Declared after the engine and its scope, so it is destroyed before them, still within its
      // own context.
      LoopbackTransport client(net);
      std::vector<int> got;
      // Puts the number back together from its low and high byte: 199 travels as 199, 0, and a 300
      // would travel as 44, 1.
      client.OnClientDataReceived = [&](std::span<const uint8_t> data, int) { got.push_back(data[0] + 256 * data[1]); };
      client.ClientConnect("127.0.0.1", port);
      while (!client.ClientConnected()) client.ClientEarlyUpdate();
      for (int i = 0; i < kMessages; ++i) {
        const uint8_t msg[] = {static_cast<uint8_t>(i & 0xff), static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(c)};
        client.ClientSend(msg, Reliable);
      }
      // Bounds the wait for echoes. On a miss the list is short, this client is not counted, and
      // the test fails instead of hanging.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (got.size() < kMessages && std::chrono::steady_clock::now() < deadline) client.ClientEarlyUpdate();
      // The length is checked first so that the loop never indexes past what arrived.
      bool inOrder = got.size() == kMessages;
      for (int i = 0; inOrder && i < kMessages; ++i) inOrder = got[i] == i;
      if (inOrder) ++echoedBack;
    });
  }
  // The clients need the server pumped until their last echo is in, so it is told to stop only
  // after they have finished.
  for (auto& t : clients) t.join();
  stop = true;
  serverThread.join();
  EXPECT_EQ(echoedBack.load(), kClients);
}

}  // namespace loopback_transport_test
