// The UDP transport against raw enet peers and raw datagrams playing hostile, dead or stalled peers.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <asio.hpp>

#include "platform/engine/Debug.h"
#include "platform/transport/UdpTransport.h"
#include "platform/transport/tests/RawEnetClient.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace udp_transport_test {

using namespace transport_test;
using platform::TransportOptions;
using platform::UdpTransport;
using platform::Channels::Reliable;
using platform::Channels::Unreliable;

class UdpHostile : public WithBystander<UdpTransport> {
 protected:
  void SetUp() override {
    TransportOptions o;
    o.maxReliableMessageSize = 8 * 1024;
    o.security.plaintext = true;  // the raw peers speak bare enet
    Start(o);
  }
  bool PumpWith(RawEnetClient& raw, const std::function<bool()>& done) {
    return Pump(done, [&] { raw.Service(); });
  }
};

TEST_F(UdpHostile, MessageAboveItsChannelsLimitClosesOnlyThatPeer) {
  struct Case {
    const char* what;
    std::size_t size;
    enet_uint32 flags;
  };
  const Case cases[] = {
      {"reliable", 1201, ENET_PACKET_FLAG_RELIABLE},
      {"unreliable", 1201, ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT},
      {"far above", 8 * 1024, ENET_PACKET_FLAG_RELIABLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawEnetClient raw(server_->ServerPort());
    const std::size_t before = rec_.serverConnected.size();
    ASSERT_TRUE(PumpWith(raw, [&] { return raw.connected && rec_.serverConnected.size() == before + 1; }));
    const ConnectionId id = rec_.serverConnected.back();
    raw.Send(std::vector<uint8_t>(c.size, 1), Unreliable, c.flags);
    ASSERT_TRUE(
        PumpWith(raw, [&] { return !rec_.serverDisconnected.empty() && rec_.serverDisconnected.back() == id; }));
    ASSERT_FALSE(rec_.serverErrors.empty());
    EXPECT_EQ(rec_.serverErrors.back().first, id);
    EXPECT_NE(rec_.serverErrors.back().second.find("limit of 1200"), std::string::npos)
        << rec_.serverErrors.back().second;
    EXPECT_TRUE(log_.Contains("limit of 1200"));
    EXPECT_TRUE(PumpWith(raw, [&] { return raw.disconnected; })) << "the peer is told";
    BystanderStillWorks();
  }
}

TEST_F(UdpHostile, MessageAboveTheLargestIsRefusedBeforeAllocation) {
  // enet sizes a fragmented message's buffer from its first fragment, so anything above the largest
  // message is refused inside enet: never delivered, and that peer's reliable channel stalls.
  RawEnetClient raw(server_->ServerPort());
  ASSERT_TRUE(PumpWith(raw, [&] { return raw.connected && rec_.serverConnected.size() == 2; }));
  raw.Send(std::vector<uint8_t>(8 * 1024 + 1, 1), Reliable, ENET_PACKET_FLAG_RELIABLE);
  Pump([] { return false; }, [&] { raw.Service(); }, 0.3);
  for (auto& m : rec_.serverData) EXPECT_NE(m.id, rec_.serverConnected[1]);
  BystanderStillWorks();
}

TEST_F(UdpHostile, GarbageDatagramsAreIgnored) {
  asio::io_context io;
  asio::ip::udp::socket sock(io, asio::ip::udp::endpoint(asio::ip::udp::v4(), 0));
  const asio::ip::udp::endpoint to(asio::ip::make_address("127.0.0.1"), server_->ServerPort());
  for (uint32_t i = 0; i < 200; ++i) {
    const auto junk = Pattern(1 + i * 7 % 1400, i);
    sock.send_to(asio::buffer(junk), to);
  }
  PumpFor({server_.get(), bystander_.get()}, 0.2);
  EXPECT_EQ(rec_.serverConnected.size(), 1u);
  EXPECT_TRUE(rec_.serverErrors.empty());
  EXPECT_TRUE(rec_.serverDisconnected.empty());
  BystanderStillWorks();
}

TEST_F(UdpHostile, PeerThatStopsAcknowledgingIsClosedOnceItsQueueIsFull) {
  TransportOptions o;
  o.sendQueueLimit = 64 * 1024;
  o.security.plaintext = true;
  UdpTransport server(o);
  Recorder rec;
  rec.AttachServer(server);
  ASSERT_TRUE(server.ServerStart(0));
  RawEnetClient raw(server.ServerPort());
  ASSERT_TRUE(PumpUntil({&server}, [&] {
    raw.Service();
    return raw.connected && rec.serverConnected.size() == 1;
  }));
  const ConnectionId id = rec.serverConnected[0];
  // The raw peer is no longer serviced: nothing it is sent is acknowledged.
  ASSERT_TRUE(PumpUntil(
      {&server},
      [&] {
        server.ServerSend(id, Pattern(4000, 1), Reliable);
        return !rec.serverDisconnected.empty();
      },
      3));
  ASSERT_EQ(rec.serverErrors.size(), 1u);
  EXPECT_NE(rec.serverErrors[0].second.find("does not read"), std::string::npos);
}

TEST(UdpTransport, SilentPeerTimesOut) {
  TransportOptions o;
  o.timeoutSeconds = 1;
  UdpTransport server(o), client(o);
  Recorder rec;
  ASSERT_TRUE(StartAndConnect(server, client, rec));
  // The client's frames stop, as in a crash: the server drops it after about the time-out.
  server.ServerSend(rec.serverConnected[0], Bytes({1}), Reliable);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil(
      {&server}, [&] { return !rec.serverDisconnected.empty(); }, 8));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
  ASSERT_EQ(rec.serverErrors.size(), 1u);
  EXPECT_EQ(rec.serverErrors[0].second, "connection lost");
  // And the client, when it runs again, finds out too.
  ASSERT_TRUE(PumpUntil(
      {&client}, [&] { return rec.clientDisconnected == 1; }, 8));
}

TEST(UdpTransport, DisconnectDeliversWhatWasSentBeforeIt) {
  UdpTransport server, client;
  Recorder rec;
  ASSERT_TRUE(StartAndConnect(server, client, rec));
  const auto big = Pattern(256 * 1024, 5);
  server.ServerSend(rec.serverConnected[0], big, Reliable);
  server.ServerSend(rec.serverConnected[0], Bytes({1}), Reliable);
  server.ServerDisconnect(rec.serverConnected[0]);
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return rec.clientDisconnected == 1; }));
  ASSERT_EQ(rec.clientData.size(), 2u);
  EXPECT_TRUE(rec.clientData[0].data == big);
  EXPECT_TRUE(rec.clientErrors.empty());
}

TEST(UdpPeerSlots, FromTheOptionTheVariableOrTheDefault) {
  platform::LogCapture log;
  struct Case {
    const char* what;
    int option;
    const char* variable;  // null: unset
    int maxConnections;
    int slots;
    bool warned;
  };
  const int kDefault = TransportOptions::kDefaultUdpPeerSlots;
  const Case cases[] = {
      {"nothing set", 0, nullptr, 1024, kDefault, false},
      {"the variable", 0, "200", 1024, 200, false},
      {"the option over the variable", 3, "200", 1024, 3, false},
      {"never above the connection limit", 0, "200", 5, 5, false},
      {"nor the default", 0, nullptr, 2, 2, false},
      {"enet's largest", 0, "4095", 8192, 4095, false},
      {"not a number", 0, "many", 1024, kDefault, true},
      {"trailing text", 0, "16 slots", 1024, kDefault, true},
      {"zero", 0, "0", 1024, kDefault, true},
      {"past enet's largest", 0, "4096", 8192, kDefault, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Variables vars;
    if (c.variable) vars.Set("GAME_UDP_PEER_SLOTS", c.variable);
    TransportOptions o;
    o.udpPeerSlots = c.option;
    o.maxConnections = c.maxConnections;
    log.Clear();
    EXPECT_EQ(platform::ResolveUdpPeerSlots(o), c.slots);
    EXPECT_EQ(log.Contains("GAME_UDP_PEER_SLOTS=\""), c.warned);
  }
}

TEST(UdpPeerSlots, AFullServerTurnsNewPeersAwayUntilOneLeaves) {
  platform::LogCapture log;
  TransportOptions o;
  o.udpPeerSlots = 2;
  o.connectTimeoutSeconds = 0.5;
  UdpTransport server(o);
  Recorder rec;
  rec.AttachServer(server);
  ASSERT_TRUE(server.ServerStart(0));
  std::vector<std::unique_ptr<UdpTransport>> clients;
  std::vector<Recorder> recs(3);
  for (int i = 0; i < 3; ++i) {
    clients.push_back(std::make_unique<UdpTransport>(o));
    recs[i].AttachClient(*clients[i]);
  }
  auto pump = [&](const std::function<bool()>& done) {
    return PumpUntil({&server, clients[0].get(), clients[1].get(), clients[2].get()}, done);
  };
  clients[0]->ClientConnect("127.0.0.1", server.ServerPort());
  clients[1]->ClientConnect("127.0.0.1", server.ServerPort());
  ASSERT_TRUE(pump([&] { return recs[0].clientConnected == 1 && recs[1].clientConnected == 1; }));
  EXPECT_TRUE(log.Contains("all 2 peer slots are taken"));

  clients[2]->ClientConnect("127.0.0.1", server.ServerPort());
  ASSERT_TRUE(pump([&] { return recs[2].clientDisconnected == 1; }));
  EXPECT_EQ(recs[2].clientConnected, 0);
  EXPECT_EQ(rec.serverConnected.size(), 2u);

  clients[0]->ClientDisconnect();
  ASSERT_TRUE(pump([&] { return rec.serverDisconnected.size() == 1; }));
  clients[2]->ClientConnect("127.0.0.1", server.ServerPort());
  ASSERT_TRUE(pump([&] { return recs[2].clientConnected == 1 && rec.serverConnected.size() == 3; }));
  EXPECT_EQ(recs[1].clientDisconnected, 0) << "the others stay";
}

}  // namespace udp_transport_test
