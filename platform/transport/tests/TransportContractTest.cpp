// What every transport promises the replication layer, over loopback and over real 127.0.0.1 sockets.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/transport/LoopbackTransport.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/UdpTransport.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace transport_contract_test {

using namespace transport_test;
using platform::LoopbackNetwork;
using platform::TransportOptions;
using platform::Channels::Reliable;
using platform::Channels::Unreliable;

using Factory = std::function<std::unique_ptr<Transport>(std::shared_ptr<LoopbackNetwork>, TransportOptions)>;

// One test parameter. The name becomes the test's suffix and is also what two tests compare
// against to skip a kind, so renaming an entry can change what runs.
struct Kind {
  const char* name;
  Factory make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it the struct would show as raw bytes.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

std::string KindName(const ::testing::TestParamInfo<Kind>& info) { return info.param.name; }

// Both limits lie below the 10 seconds that Pump waits by default, so a connect that times out is
// reported while the test is still pumping.
TransportOptions TestOptions() {
  TransportOptions o;
  o.connectTimeoutSeconds = 1;
  o.timeoutSeconds = 5;
  return o;
}

class TransportContract : public ::testing::TestWithParam<Kind> {
 protected:
  // Passing the fixture's one network_ is what lets loopback transports of the same test find each
  // other; the socket factories ignore it.
  std::unique_ptr<Transport> Make(TransportOptions options = TestOptions()) {
    return GetParam().make(network_, std::move(options));
  }

  // A started server and one client connected to it, with both connect events raised.
  void StartPair(const std::string& address = "127.0.0.1") {
    server_ = Make();
    client_ = Make();
    // The handlers are attached before anything starts, so no connect event can be raised
    // unrecorded.
    rec_.AttachServer(*server_);
    rec_.AttachClient(*client_);
    // Port 0 leaves the choice of port to the transport, and ServerPort tells which one it took.
    // Tests therefore need no fixed port number.
    ASSERT_TRUE(server_->ServerStart(0));
    ASSERT_NE(server_->ServerPort(), 0);
    client_->ClientConnect(address, server_->ServerPort());
    // The two sides may learn of the connection in different frames, so both events are awaited;
    // reading serverConnected[0] below depends on it.
    ASSERT_TRUE(Pump([&] { return rec_.clientConnected == 1 && rec_.serverConnected.size() == 1; }));
    id_ = rec_.serverConnected[0];
  }

  bool Pump(const std::function<bool()>& done, double seconds = 10) {
    return PumpUntil({server_.get(), client_.get()}, done, seconds);
  }

  // GoogleTest builds a new fixture for each test, so every test gets a hub of its own and ports
  // or connections in it do not carry over.
  std::shared_ptr<LoopbackNetwork> network_ = std::make_shared<LoopbackNetwork>();
  std::unique_ptr<Transport> server_, client_;
  Recorder rec_;
  // Stays 0 until StartPair has seen the connect event. Real ids are expected to be above 0, so 0
  // can stand for no connection.
  ConnectionId id_ = 0;
  platform::LogCapture log_;
};

TEST_P(TransportContract, ConnectsAndCarriesBothChannelsBothWays) {
  // The name has to be resolved first, and the server must still report the client's address as
  // 127.0.0.1.
  StartPair("localhost");
  EXPECT_GT(id_, 0);
  EXPECT_TRUE(client_->ClientConnected());
  EXPECT_TRUE(server_->ServerActive());
  EXPECT_EQ(server_->ServerGetClientAddress(id_), "127.0.0.1");
  EXPECT_EQ(server_->ServerGetClientAddress(id_ + 1000), "");

  // The last payload is empty on purpose: a message without bytes must still arrive as a message,
  // or clientData would stop at one entry.
  const auto a = Bytes({1, 2, 3}), b = Bytes({4}), c = Bytes({5, 6}), d = Bytes({});
  client_->ClientSend(a, Reliable);
  client_->ClientSend(b, Unreliable);
  server_->ServerSend(id_, c, Reliable);
  server_->ServerSend(id_, d, Unreliable);
  ASSERT_TRUE(Pump([&] { return rec_.serverData.size() == 2 && rec_.clientData.size() == 2; }));

  // Nothing fixes the order between the two channels, so the messages are looked up by channel and
  // not by position.
  auto byChannel = [](const std::vector<Message>& got, int channel) {
    for (auto& m : got)
      if (m.channel == channel) return m.data;
    // Equal to none of the four payloads. An empty vector here would let a missing unreliable
    // message pass for the empty one.
    return Bytes({99});
  };
  EXPECT_EQ(byChannel(rec_.serverData, Reliable), a);
  EXPECT_EQ(byChannel(rec_.serverData, Unreliable), b);
  EXPECT_EQ(byChannel(rec_.clientData, Reliable), c);
  EXPECT_EQ(byChannel(rec_.clientData, Unreliable), d);
  for (auto& m : rec_.serverData) EXPECT_EQ(m.id, id_);
  EXPECT_TRUE(rec_.clientErrors.empty());
  EXPECT_TRUE(rec_.serverErrors.empty());
}

TEST_P(TransportContract, ManyMessagesArriveInOrder) {
  StartPair();
  constexpr int kCount = 2000;
  for (int i = 0; i < kCount; ++i) {
    // Sizes run from 1 to 300 and start over: i = 299 gives 300 bytes, i = 300 gives 1 again. Size
    // and content both follow from i, so the check loop can rebuild each message without storing
    // it.
    const auto msg = Pattern(1 + i % 300, static_cast<uint32_t>(i));
    client_->ClientSend(msg, Reliable);
    server_->ServerSend(id_, msg, Reliable);
    // A frame runs only at i = 0, 100, 200 and so on, so about a hundred messages pile up in each
    // direction between frames and order has to hold across a backlog.
    if (i % 100 == 0) Frame({server_.get(), client_.get()});
  }
  ASSERT_TRUE(Pump([&] { return rec_.serverData.size() == kCount && rec_.clientData.size() == kCount; }));
  for (int i = 0; i < kCount; ++i) {
    const auto want = Pattern(1 + i % 300, static_cast<uint32_t>(i));
    // ASSERT stops at the first wrong index; after one lost message every later one would be off
    // by one and fail too.
    ASSERT_EQ(rec_.serverData[i].data, want) << i;
    ASSERT_EQ(rec_.clientData[i].data, want) << i;
  }
}

TEST_P(TransportContract, UnreliableNeverArrivesOutOfOrderOrTwice) {
  StartPair();
  // The values 0 to 199 fit in one byte, so the byte itself serves as the sequence number and
  // never wraps.
  for (int i = 0; i < 200; ++i) {
    client_->ClientSend(Bytes({i}), Unreliable);
    if (i % 20 == 0) Frame({server_.get(), client_.get()});
  }
  // The result is deliberately not checked, as this channel may lose messages. The wait ends early
  // if all 200 arrive and after 2 seconds otherwise.
  PumpUntil(
      {server_.get(), client_.get()}, [&] { return rec_.serverData.size() == 200; }, 2);
  // Without at least one message the loop below would have nothing to compare and would pass.
  ASSERT_FALSE(rec_.serverData.empty());
  // Strictly less rejects a repeat (5, 5) as well as a swap (6, 5), while a gap such as 5, 8 is
  // allowed.
  for (std::size_t i = 1; i < rec_.serverData.size(); ++i)
    EXPECT_LT(rec_.serverData[i - 1].data.at(0), rec_.serverData[i].data.at(0));
}

TEST_P(TransportContract, CarriesOneMegabyteOnTheReliableChannel) {
  StartPair();
  ASSERT_GE(server_->GetMaxPacketSize(Reliable), 1u << 20);
  const auto big = Pattern(1u << 20, 7);
  const auto after = Bytes({42});
  client_->ClientSend(big, Reliable);
  // Sent right behind the megabyte to show that a tiny message does not overtake a large one.
  client_->ClientSend(after, Reliable);
  server_->ServerSend(id_, big, Reliable);
  ASSERT_TRUE(Pump([&] { return rec_.serverData.size() == 2 && rec_.clientData.size() == 1; }));
  // Compared inside EXPECT_TRUE so that a mismatch reports just false and not a dump of the
  // contents.
  EXPECT_TRUE(rec_.serverData[0].data == big);
  EXPECT_EQ(rec_.serverData[1].data, after);
  EXPECT_TRUE(rec_.clientData[0].data == big);
}

TEST_P(TransportContract, ClientDisconnectIsSeenByBothSides) {
  StartPair();
  client_->ClientDisconnect();
  // The state changes within the call, while the event waits for a later frame; code that
  // disconnects is thus not re-entered by its own handler.
  EXPECT_FALSE(client_->ClientConnected());
  EXPECT_EQ(rec_.clientDisconnected, 0) << "raised on the next EarlyUpdate, not inside the call";
  ASSERT_TRUE(Pump([&] { return rec_.clientDisconnected == 1 && rec_.serverDisconnected.size() == 1; }));
  EXPECT_EQ(rec_.serverDisconnected[0], id_);
  // Both events are already in, so this extra time exists to let a wrongly repeated one show up
  // before the counts are checked again.
  PumpFor({server_.get(), client_.get()}, 0.2);
  EXPECT_EQ(rec_.clientDisconnected, 1);
  EXPECT_EQ(rec_.serverDisconnected.size(), 1u);

  // The server goes on; a new connection gets a new id.
  client_->ClientConnect("127.0.0.1", server_->ServerPort());
  // The recorder is not reset, so the second connection brings both counts to 2.
  ASSERT_TRUE(Pump([&] { return rec_.clientConnected == 2 && rec_.serverConnected.size() == 2; }));
  EXPECT_NE(rec_.serverConnected[1], id_);
}

// What the client sent before it disconnected reaches the server, though the client is never
// pumped again (a program that leaves right after its last message).
TEST_P(TransportContract, SendsBeforeAClientDisconnectArriveWithoutAnotherClientFrame) {
  // rfind with position 0 is a prefix test, so it matches both Udp and UdpPlain.
  if (std::string(GetParam().name).rfind("Udp", 0) == 0) GTEST_SKIP() << "enet sends only while it is serviced";
  StartPair();
  const auto last = Pattern(3000, 9);
  client_->ClientSend(Bytes({1, 2, 3}), Reliable);
  // Flushes the first message only. The second is still waiting when ClientDisconnect is called,
  // so the test covers data already handed on as well as data still queued.
  client_->ClientLateUpdate();
  client_->ClientSend(last, Reliable);
  client_->ClientDisconnect();
  // Only the server is pumped. Since the wait is for the disconnect event, the checks below also
  // show that both messages were raised no later than that.
  ASSERT_TRUE(PumpUntil({server_.get()}, [&] { return rec_.serverDisconnected.size() == 1; }));
  ASSERT_EQ(rec_.serverData.size(), 2u);
  EXPECT_EQ(rec_.serverData[0].data, Bytes({1, 2, 3}));
  EXPECT_TRUE(rec_.serverData[1].data == last);
}

TEST_P(TransportContract, ServerDisconnectIsSeenByBothSides) {
  StartPair();
  server_->ServerDisconnect(id_);
  ASSERT_TRUE(Pump([&] { return rec_.clientDisconnected == 1 && rec_.serverDisconnected.size() == 1; }));
  EXPECT_EQ(rec_.serverDisconnected[0], id_);
  EXPECT_FALSE(client_->ClientConnected());
  server_->ServerSend(id_, Bytes({1}), Reliable);  // a gone connection is ignored
  server_->ServerDisconnect(id_);
  // Gives the repeated ServerDisconnect time to raise a second event, which it must not.
  PumpFor({server_.get(), client_.get()}, 0.2);
  EXPECT_EQ(rec_.serverDisconnected.size(), 1u);
}

TEST_P(TransportContract, ServerStopDisconnectsEveryClient) {
  StartPair();
  // The fixture's Pump drives only server_ and client_, so a third transport has to be pumped
  // through PumpUntil directly.
  auto second = Make();
  Recorder rec2;
  rec2.AttachClient(*second);
  second->ClientConnect("127.0.0.1", server_->ServerPort());
  ASSERT_TRUE(PumpUntil({server_.get(), client_.get(), second.get()},
                        [&] { return rec2.clientConnected == 1 && rec_.serverConnected.size() == 2; }));

  // Read before the stop, because the restart below has to ask for this very port.
  const uint16_t port = server_->ServerPort();
  server_->ServerStop();
  EXPECT_FALSE(server_->ServerActive());
  ASSERT_TRUE(PumpUntil({server_.get(), client_.get(), second.get()},
                        [&] { return rec_.clientDisconnected == 1 && rec2.clientDisconnected == 1; }));
  EXPECT_TRUE(rec_.serverDisconnected.empty()) << "a stopped server raises nothing";

  // The port can be listened on again.
  ASSERT_TRUE(server_->ServerStart(port));
  client_->ClientConnect("127.0.0.1", port);
  // Three server connects: two from the first run and one from the restarted server.
  ASSERT_TRUE(Pump([&] { return rec_.clientConnected == 2 && rec_.serverConnected.size() == 3; }));
}

TEST_P(TransportContract, ConnectToAClosedPortReportsAnError) {
  // A port that was just free: a stopped server's.
  auto probe = Make();
  ASSERT_TRUE(probe->ServerStart(0));
  const uint16_t port = probe->ServerPort();
  probe->ServerStop();

  client_ = Make();
  // Never started; it exists because Pump always passes both server_ and client_ on.
  server_ = Make();
  rec_.AttachClient(*client_);
  client_->ClientConnect("127.0.0.1", port);
  // A failed connect ends in a disconnect event with no connect event before it, accompanied by
  // exactly one error.
  ASSERT_TRUE(Pump([&] { return rec_.clientDisconnected == 1; }));
  EXPECT_EQ(rec_.clientConnected, 0);
  ASSERT_EQ(rec_.clientErrors.size(), 1u);
  EXPECT_FALSE(rec_.clientErrors[0].empty());
  EXPECT_FALSE(client_->ClientConnected());
}

TEST_P(TransportContract, ClientDataBeforeConnectIsIgnored) {
  server_ = Make();
  client_ = Make();
  rec_.AttachServer(*server_);
  rec_.AttachClient(*client_);
  ASSERT_TRUE(server_->ServerStart(0));
  client_->ClientSend(Bytes({1}), Reliable);
  client_->ClientConnect("127.0.0.1", server_->ServerPort());
  // The connect call has been made but its event has not been raised, so this send is dropped as
  // well, not queued for later.
  client_->ClientSend(Bytes({2}), Reliable);
  ASSERT_TRUE(Pump([&] { return rec_.clientConnected == 1 && !rec_.serverConnected.empty(); }));
  client_->ClientSend(Bytes({3}), Reliable);
  ASSERT_TRUE(Pump([&] { return !rec_.serverData.empty(); }));
  // Had the first or second send been queued after all, it would get the chance to appear here.
  PumpFor({server_.get(), client_.get()}, 0.1);
  ASSERT_EQ(rec_.serverData.size(), 1u);
  EXPECT_EQ(rec_.serverData[0].data, Bytes({3}));
}

TEST_P(TransportContract, OversizedSendIsRefusedAndTheConnectionStays) {
  StartPair();
  const std::size_t max = client_->GetMaxPacketSize(Unreliable);
  ASSERT_GT(max, 0u);
  EXPECT_EQ(client_->GetMaxPacketSize(7), 0u);
  client_->ClientSend(std::vector<uint8_t>(max + 1), Unreliable);
  // Channel 7 does not exist, which GetMaxPacketSize shows by returning 0; the send is dropped and
  // the connection survives.
  client_->ClientSend(Bytes({1}), 7);
  // Exactly the maximum must pass where one byte more did not. The single received message having
  // size max shows which of the three sends got through.
  client_->ClientSend(std::vector<uint8_t>(max, 9), Unreliable);
  ASSERT_TRUE(Pump([&] { return !rec_.serverData.empty(); }));
  PumpFor({server_.get(), client_.get()}, 0.1);
  ASSERT_EQ(rec_.serverData.size(), 1u);
  EXPECT_EQ(rec_.serverData[0].data.size(), max);
  EXPECT_TRUE(client_->ClientConnected());
  EXPECT_TRUE(rec_.serverDisconnected.empty());
}

TEST_P(TransportContract, HandlerThatDisconnectsStopsFurtherDelivery) {
  StartPair();
  // Replaces the recorder's own handler, so it has to record the message itself. The bytes are
  // copied because a span does not own them.
  server_->OnServerDataReceived = [&](ConnectionId id, std::span<const uint8_t> data, int channel) {
    rec_.serverData.push_back({id, channel, {data.begin(), data.end()}});
    server_->ServerDisconnect(id);
  };
  // No frame runs between the five sends, so several can be waiting on the server when the handler
  // closes the connection on the first; the others must not be raised.
  for (int i = 0; i < 5; ++i) client_->ClientSend(Bytes({i}), Reliable);
  ASSERT_TRUE(Pump([&] { return rec_.clientDisconnected == 1 && rec_.serverDisconnected.size() == 1; }));
  PumpFor({server_.get(), client_.get()}, 0.1);
  EXPECT_EQ(rec_.serverData.size(), 1u);
}

TEST_P(TransportContract, RoutesEachClientsTrafficToItsOwnConnection) {
  StartPair();
  auto second = Make();
  Recorder rec2;
  rec2.AttachClient(*second);
  second->ClientConnect("127.0.0.1", server_->ServerPort());
  auto all = {server_.get(), client_.get(), second.get()};
  ASSERT_TRUE(PumpUntil(all, [&] { return rec2.clientConnected == 1 && rec_.serverConnected.size() == 2; }));
  const ConnectionId id2 = rec_.serverConnected[1];
  EXPECT_NE(id2, id_);
  client_->ClientSend(Bytes({1}), Reliable);
  second->ClientSend(Bytes({2}), Reliable);
  // Sent to the second client first, so a server that routed by order of connection or of sending
  // would be caught.
  server_->ServerSend(id2, Bytes({20}), Reliable);
  server_->ServerSend(id_, Bytes({10}), Reliable);
  ASSERT_TRUE(PumpUntil(
      all, [&] { return rec_.serverData.size() == 2 && rec_.clientData.size() == 1 && rec2.clientData.size() == 1; }));
  // Messages of different clients may arrive in either order, so the expected byte is chosen by
  // connection id.
  for (auto& m : rec_.serverData) EXPECT_EQ(m.data[0], m.id == id_ ? 1 : 2);
  EXPECT_EQ(rec_.clientData[0].data, Bytes({10}));
  EXPECT_EQ(rec2.clientData[0].data, Bytes({20}));
}

TEST_P(TransportContract, ShutdownRaisesNothingAndFreesThePort) {
  StartPair();
  const uint16_t port = server_->ServerPort();
  server_->Shutdown();
  client_->Shutdown();
  // The handlers are still attached, so a disconnect event left over from Shutdown would be
  // counted here.
  PumpFor({server_.get(), client_.get()}, 0.1);
  EXPECT_EQ(rec_.clientDisconnected, 0);
  EXPECT_TRUE(rec_.serverDisconnected.empty());
  EXPECT_FALSE(server_->ServerActive());
  EXPECT_TRUE(server_->ServerStart(port));
}

TEST_P(TransportContract, ListensOnTheConfiguredAddress) {
  if (std::string(GetParam().name) == "Loopback") GTEST_SKIP() << "the hub has no addresses";
  auto& env = platform::Engine::Current().environment();
  env.SetVariable("GAME_SERVER_BIND_ADDRESS", "127.0.0.2");
  // The environment belongs to the engine and outlives this test. A destructor clears the variable
  // even when an ASSERT returns early; otherwise later tests would listen on 127.0.0.2.
  struct Restore {
    platform::Environment& env;
    ~Restore() { env.ClearVariable("GAME_SERVER_BIND_ADDRESS"); }
  } restore{env};

  server_ = Make();
  rec_.AttachServer(*server_);
  ASSERT_TRUE(server_->ServerStart(0));
  Recorder wrong, right;
  auto viaDefault = Make(), viaSetting = Make();
  wrong.AttachClient(*viaDefault);
  right.AttachClient(*viaSetting);
  viaDefault->ClientConnect("127.0.0.1", server_->ServerPort());
  viaSetting->ClientConnect("127.0.0.2", server_->ServerPort());
  auto all = {server_.get(), viaDefault.get(), viaSetting.get()};
  ASSERT_TRUE(PumpUntil(all, [&] { return wrong.clientDisconnected == 1 && right.clientConnected == 1; }));
  EXPECT_EQ(wrong.clientConnected, 0);
  server_->ServerStop();

  // The option beats the setting; an address of another machine cannot be listened on.
  auto options = TestOptions();
  options.bindAddress = "127.0.0.1";
  auto explicitly = Make(options);
  ASSERT_TRUE(explicitly->ServerStart(0));
  client_ = Make();
  rec_.AttachClient(*client_);
  client_->ClientConnect("127.0.0.1", explicitly->ServerPort());
  ASSERT_TRUE(PumpUntil({explicitly.get(), client_.get()}, [&] { return rec_.clientConnected == 1; }));

  // From a range reserved for documentation, so no local interface should carry it and listening
  // fails.
  options.bindAddress = "192.0.2.99";
  EXPECT_FALSE(Make(options)->ServerStart(0));
  EXPECT_TRUE(log_.Contains("ServerStart failed"));
}

const Kind kKinds[] = {
    {"Loopback",
     [](std::shared_ptr<LoopbackNetwork> net, TransportOptions o) -> std::unique_ptr<Transport> {
       // The only factory that uses the hub; the socket kinds below meet through real ports.
       return std::make_unique<platform::LoopbackTransport>(std::move(net), std::move(o));
     }},
    {"Tcp",
     [](std::shared_ptr<LoopbackNetwork>, TransportOptions o) -> std::unique_ptr<Transport> {
       return std::make_unique<platform::TcpTransport>(std::move(o));
     }},
    {"Udp",
     [](std::shared_ptr<LoopbackNetwork>, TransportOptions o) -> std::unique_ptr<Transport> {
       return std::make_unique<platform::UdpTransport>(std::move(o));
     }},
    {"TcpPlain",
     [](std::shared_ptr<LoopbackNetwork>, TransportOptions o) -> std::unique_ptr<Transport> {
       // The options came by value, so the change stays in this transport. Both ends of a test use
       // the same factory and therefore agree on the setting.
       o.security.plaintext = true;
       return std::make_unique<platform::TcpTransport>(std::move(o));
     }},
    {"UdpPlain",
     [](std::shared_ptr<LoopbackNetwork>, TransportOptions o) -> std::unique_ptr<Transport> {
       o.security.plaintext = true;
       return std::make_unique<platform::UdpTransport>(std::move(o));
     }},
    // The client's socket work on a thread of its own.
    {"TcpClientThread",
     [](std::shared_ptr<LoopbackNetwork>, TransportOptions o) -> std::unique_ptr<Transport> {
       o.clientIoOnCallerThread = false;
       return std::make_unique<platform::TcpTransport>(std::move(o));
     }},
    {"TcpPlainClientThread",
     [](std::shared_ptr<LoopbackNetwork>, TransportOptions o) -> std::unique_ptr<Transport> {
       o.clientIoOnCallerThread = false;
       o.security.plaintext = true;
       return std::make_unique<platform::TcpTransport>(std::move(o));
     }},
};

// Runs every test above once for each entry in kKinds, so a new transport needs only a new entry
// with a unique, alphanumeric name.
INSTANTIATE_TEST_SUITE_P(All, TransportContract, ::testing::ValuesIn(kKinds), KindName);

}  // namespace transport_contract_test
