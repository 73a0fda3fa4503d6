// The TCP transport against raw sockets playing hostile or stalled peers.
#include <gtest/gtest.h>

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/transport/FrameReader.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/tests/RawTlsPeer.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace tcp_transport_test {

using namespace transport_test;
using asio::ip::tcp;
using platform::TcpTransport;
using platform::TransportOptions;
using platform::Channels::Reliable;
using platform::Channels::Unreliable;

std::vector<uint8_t> Header(uint32_t length) {
  return Bytes({static_cast<int>(length & 0xff), static_cast<int>((length >> 8) & 0xff),
                static_cast<int>((length >> 16) & 0xff), static_cast<int>(length >> 24)});
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// True once the peer closed the stream (reads what is left first).
bool SeesClose(tcp::socket& s) {
  asio::error_code ec;
  std::array<uint8_t, 4096> buf;
  s.non_blocking(false);
  for (;;) {
    s.read_some(asio::buffer(buf), ec);
    if (ec) return ec == asio::error::eof || ec == asio::error::connection_reset;
  }
}

class TcpHostile : public WithBystander<TcpTransport> {
 protected:
  void SetUp() override {
    TransportOptions o;
    o.maxReliableMessageSize = 64 * 1024;
    o.security.plaintext = true;  // the raw peers speak the bare framing
    Start(o);
  }
  // A raw stream to the server, admitted.
  tcp::socket RawPeer() {
    tcp::socket s(io_);
    s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server_->ServerPort()));
    const std::size_t before = rec_.serverConnected.size();
    EXPECT_TRUE(Pump([&] { return rec_.serverConnected.size() == before + 1; }));
    return s;
  }

  asio::io_context io_;
};

TEST_F(TcpHostile, BadFrameClosesOnlyItsOwnConnection) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"length above the limit", Header(64 * 1024 + 2), "exceeds the limit of 65537"},
      {"announced 4 GB", Header(0xffffffffu), "exceeds the limit"},
      {"empty frame", Header(0), "empty frame"},
      {"unknown channel", Concat(Header(2), Bytes({9, 1})), "unknown channel 9"},
      {"unreliable above its limit", Concat(Header(1 + 1201), Concat(Bytes({1}), std::vector<uint8_t>(1201))),
       "exceeds the channel's limit of 1200"},
      {"good frame then garbage", Concat(Concat(Header(2), Bytes({0, 5})), Bytes({0xff, 0xff, 0xff, 0x7f})),
       "exceeds the limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto raw = RawPeer();
    const ConnectionId id = rec_.serverConnected.back();
    asio::write(raw, asio::buffer(c.bytes));
    ASSERT_TRUE(Pump([&] { return !rec_.serverDisconnected.empty() && rec_.serverDisconnected.back() == id; }));
    ASSERT_FALSE(rec_.serverErrors.empty());
    EXPECT_EQ(rec_.serverErrors.back().first, id);
    EXPECT_NE(rec_.serverErrors.back().second.find(c.reason), std::string::npos) << rec_.serverErrors.back().second;
    EXPECT_TRUE(log_.Contains(c.reason));
    EXPECT_TRUE(SeesClose(raw));
    BystanderStillWorks();
  }
  // The one good frame before the garbage was delivered; nothing of the others.
  std::size_t fromRaw = 0;
  for (auto& m : rec_.serverData) fromRaw += m.id != rec_.serverConnected[0];
  EXPECT_EQ(fromRaw, 1u);
}

TEST_F(TcpHostile, PeerThatLeavesMidFrameIsAPlainDisconnect) {
  auto raw = RawPeer();
  const ConnectionId id = rec_.serverConnected.back();
  asio::write(raw, asio::buffer(Concat(Header(100), Bytes({0, 1, 2}))));
  raw.close();
  ASSERT_TRUE(Pump([&] { return rec_.serverDisconnected == std::vector<ConnectionId>{id}; }));
  EXPECT_TRUE(rec_.serverErrors.empty());
  BystanderStillWorks();
}

TEST_F(TcpHostile, PeerThatDoesNotReadIsClosedOnceItsQueueIsFull) {
  TransportOptions o;
  o.sendQueueLimit = 256 * 1024;
  o.security.plaintext = true;
  TcpTransport server(o);
  Recorder rec;
  rec.AttachServer(server);
  ASSERT_TRUE(server.ServerStart(0));
  tcp::socket raw(io_);
  raw.open(tcp::v4());
  raw.set_option(asio::socket_base::receive_buffer_size(4096));
  raw.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.ServerPort()));
  ASSERT_TRUE(PumpUntil({&server}, [&] { return rec.serverConnected.size() == 1; }));
  const ConnectionId id = rec.serverConnected[0];
  const auto chunk = Pattern(16 * 1024, 1);
  // Far more than the socket buffers hold; the transport must give up instead of queueing it all.
  const bool closed = PumpUntil({&server}, [&] {
    for (int i = 0; i < 16; ++i) server.ServerSend(id, chunk, Reliable);
    return !rec.serverDisconnected.empty();
  });
  ASSERT_TRUE(closed);
  ASSERT_EQ(rec.serverErrors.size(), 1u);
  EXPECT_NE(rec.serverErrors[0].second.find("does not read"), std::string::npos);
}

// Bursts of 4 KB messages that the receiver cannot take as they come: its reading pauses at its limit
// and goes on once the messages were taken, and what the sender's socket does not take at once goes
// from its later updates; nothing is lost or reordered, and the stream goes on.
TEST(TcpTransport, BurstsPastTheLimitsArriveWholeAndInOrder) {
  struct Case {
    const char* what;
    std::size_t receiveQueueLimit;
    bool fromServer;
    int count;
    bool stall;  // nothing is pumped for a while after the sends were handed over
  };
  const Case cases[] = {
      {"the server's frames stall: its reader stops near the limit, not at 1.6 MB", 32 * 1024, false, 400, true},
      {"all in the client's socket before it reads: its early update pauses", 32 * 1024, true, 400, true},
      {"12 MB from the client, more than its socket takes", TransportOptions{}.receiveQueueLimit, false, 3000, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TransportOptions o;
    o.receiveQueueLimit = k.receiveQueueLimit;
    TcpTransport server(o), client(o);
    Recorder rec;
    ASSERT_TRUE(StartAndConnect(server, client, rec));
    const ConnectionId id = rec.serverConnected[0];
    for (int i = 0; i < k.count; ++i) {
      const auto message = Pattern(4096, static_cast<uint32_t>(i));
      if (k.fromServer)
        server.ServerSend(id, message, Reliable);
      else
        client.ClientSend(message, Reliable);
    }
    if (k.fromServer)
      server.ServerLateUpdate();
    else
      client.ClientLateUpdate();
    if (k.stall) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto& got = k.fromServer ? rec.clientData : rec.serverData;
    ASSERT_TRUE(PumpUntil(
        {&server, &client}, [&] { return got.size() == static_cast<std::size_t>(k.count); }, 30));
    for (int i = 0; i < k.count; ++i) ASSERT_EQ(got[i].data, Pattern(4096, static_cast<uint32_t>(i))) << i;
    client.ClientSend(Bytes({1, 2, 3}), Reliable);
    server.ServerSend(id, Bytes({4}), Unreliable);
    const std::size_t toServer = rec.serverData.size() + 1, toClient = rec.clientData.size() + 1;
    ASSERT_TRUE(PumpUntil({&server, &client},
                          [&] { return rec.serverData.size() == toServer && rec.clientData.size() == toClient; }));
    EXPECT_EQ(rec.serverData.back().data, Bytes({1, 2, 3}));
    EXPECT_EQ(rec.clientData.back().data, Bytes({4}));
    EXPECT_EQ(rec.clientDisconnected, 0);
    EXPECT_TRUE(rec.serverDisconnected.empty());
  }
}

// A client whose game does not take what arrives (its connection reads on a thread of its own) keeps
// every reliable message, in order among the rest, and of the unreliable ones only the newest,
// within its limit; the stream then goes on.
TEST(TcpTransport, AClientThatFallsBehindKeepsTheReliableAndTheNewestUnreliable) {
  TransportOptions o;
  o.clientIoOnCallerThread = false;
  o.unreliableBacklogLimit = 64 * 1024;
  TcpTransport server(o), client(o);
  Recorder rec;
  ASSERT_TRUE(StartAndConnect(server, client, rec));
  const ConnectionId id = rec.serverConnected[0];
  // Message n carries n in its first two bytes; every tenth is reliable.
  constexpr int kCount = 2000;
  const auto message = [](int n) {
    auto bytes = Pattern(1000, static_cast<uint32_t>(n));
    bytes[0] = static_cast<uint8_t>(n), bytes[1] = static_cast<uint8_t>(n >> 8);
    return bytes;
  };
  const auto reliable = [](int n) { return n % 10 == 0 || n == kCount - 1; };
  std::size_t sentBytes = 0;
  for (int n = 0; n < kCount; ++n) {
    server.ServerSend(id, message(n), reliable(n) ? Reliable : Unreliable);
    sentBytes += 1000;
  }
  ASSERT_TRUE(PumpUntil(
      {&server}, [&] { return client.ClientReceivedBytesHeld() + client.ClientUnreliableDropped().bytes == sentBytes; },
      30));
  EXPECT_LE(client.ClientReceivedBytesHeld(), 200u * 1000 + o.unreliableBacklogLimit);

  client.ClientEarlyUpdate();
  std::vector<int> unreliableKept;
  int next = 0;  // every message up to here was either taken or dropped
  for (const Message& m : rec.clientData) {
    const int n = m.data[0] | (m.data[1] << 8);
    ASSERT_GE(n, next) << "out of order";
    for (; next < n; ++next) ASSERT_FALSE(reliable(next)) << "reliable message " << next << " was dropped";
    ++next;
    EXPECT_EQ(m.data, message(n));
    EXPECT_EQ(m.channel, reliable(n) ? Reliable : Unreliable);
    if (!reliable(n)) unreliableKept.push_back(n);
  }
  EXPECT_EQ(next, kCount);
  const auto dropped = client.ClientUnreliableDropped();
  EXPECT_GT(dropped.messages, 0u);
  EXPECT_EQ(dropped.messages + unreliableKept.size() + 201, static_cast<std::size_t>(kCount));
  EXPECT_LE(unreliableKept.size() * 1000, o.unreliableBacklogLimit);
  ASSERT_FALSE(unreliableKept.empty());
  EXPECT_EQ(unreliableKept.back(), kCount - 2) << "the newest are kept";

  server.ServerSend(id, Bytes({7}), Unreliable);
  const std::size_t before = rec.clientData.size();
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return rec.clientData.size() == before + 1; }));
  EXPECT_EQ(rec.clientData.back().data, Bytes({7}));
  EXPECT_EQ(rec.clientDisconnected, 0);
}

TEST(TcpTransport, ClientClosesAServerThatSendsGarbage) {
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  TransportOptions o;
  o.security.plaintext = true;
  TcpTransport client(o);
  Recorder rec;
  rec.AttachClient(client);
  platform::LogCapture log;
  client.ClientConnect("127.0.0.1", acceptor.local_endpoint().port());
  tcp::socket peer = acceptor.accept();
  ASSERT_TRUE(PumpUntil({&client}, [&] { return rec.clientConnected == 1; }));
  asio::write(peer, asio::buffer(Concat(Concat(Header(3), Bytes({1, 8, 9})), Header(0x7fffffff))));
  ASSERT_TRUE(PumpUntil({&client}, [&] { return rec.clientDisconnected == 1; }));
  ASSERT_EQ(rec.clientData.size(), 1u);
  EXPECT_EQ(rec.clientData[0].channel, Unreliable);
  ASSERT_EQ(rec.clientErrors.size(), 1u);
  EXPECT_NE(rec.clientErrors[0].find("exceeds the limit"), std::string::npos);
  EXPECT_TRUE(SeesClose(peer));
}

TEST(TcpTransport, DisconnectDeliversWhatWasSentBeforeIt) {
  // A refusal message followed by the disconnect must reach the client.
  TcpTransport server, client;
  Recorder rec;
  ASSERT_TRUE(StartAndConnect(server, client, rec));
  const auto big = Pattern(1 << 20, 5);
  server.ServerSend(rec.serverConnected[0], big, Reliable);
  server.ServerSend(rec.serverConnected[0], Bytes({1}), Reliable);
  server.ServerDisconnect(rec.serverConnected[0]);
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return rec.clientDisconnected == 1; }));
  ASSERT_EQ(rec.clientData.size(), 2u);
  EXPECT_TRUE(rec.clientData[0].data == big);
}

// A server may hand each connection's sends over on a thread of its own, several at a time, while its
// frame waits.
TEST(TcpTransport, SendsToDifferentConnectionsFromSeveralThreadsArriveWholeAndInOrder) {
  ASSERT_TRUE(TcpTransport().ServerSendsFromThreads());
  constexpr int kClients = 4, kRounds = 3, kPerRound = 60;
  TcpTransport server;
  Recorder serverRec;
  serverRec.AttachServer(server);
  ASSERT_TRUE(server.ServerStart(0));
  std::array<TcpTransport, kClients> clients;
  std::array<Recorder, kClients> recs;
  for (int i = 0; i < kClients; ++i) {
    recs[i].AttachClient(clients[i]);
    clients[i].ClientConnect("127.0.0.1", server.ServerPort());
  }
  const auto all = {static_cast<Transport*>(&server), static_cast<Transport*>(&clients[0]),
                    static_cast<Transport*>(&clients[1]), static_cast<Transport*>(&clients[2]),
                    static_cast<Transport*>(&clients[3])};
  ASSERT_TRUE(PumpUntil(all, [&] {
    if (serverRec.serverConnected.size() != kClients) return false;
    return std::all_of(recs.begin(), recs.end(), [](const Recorder& r) { return r.clientConnected == 1; });
  }));
  // Which client each connection is: its first message names it.
  for (int i = 0; i < kClients; ++i) clients[i].ClientSend(Bytes({i}), Reliable);
  ASSERT_TRUE(PumpUntil(all, [&] { return serverRec.serverData.size() == kClients; }));
  std::array<ConnectionId, kClients> connectionOf{};
  for (const Message& m : serverRec.serverData) connectionOf[m.data.at(0)] = m.id;

  // The first round alternates the channels message by message; the second is reliable, the third
  // unreliable.
  const auto channelOf = [](int n) {
    if (n < kPerRound) return n % 2 == 0 ? Reliable : Unreliable;
    return n < 2 * kPerRound ? Reliable : Unreliable;
  };
  const auto payload = [](int client, int n) {
    return Pattern(64 + static_cast<std::size_t>(n % 7) * 150, static_cast<uint32_t>(client * 10000 + n));
  };
  for (int round = 0; round < kRounds; ++round) {
    std::atomic<int> waiting{kClients};
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i)
      threads.emplace_back([&, i] {
        // All start together, so that they list their streams for the flush at the same time.
        --waiting;
        while (waiting.load() > 0) std::this_thread::yield();
        const int from = round * kPerRound, to = (round + 1) * kPerRound;
        if (round == 0) {
          for (int n = from; n < to; ++n) server.ServerSend(connectionOf[i], payload(i, n), channelOf(n));
          return;
        }
        // Later rounds hand their messages over several at a time: all in one call, then in sevens,
        // each seven sent off at once by its thread while the others still hand theirs over.
        std::vector<std::vector<uint8_t>> messages;
        for (int n = from; n < to; ++n) messages.push_back(payload(i, n));
        const std::size_t group = round == 1 ? messages.size() : 7;
        for (std::size_t at = 0; at < messages.size(); at += group) {
          std::vector<std::span<const uint8_t>> views;
          for (std::size_t k = at; k < std::min(messages.size(), at + group); ++k) views.emplace_back(messages[k]);
          server.ServerSendEach(connectionOf[i], views, channelOf(from));
          if (round == 2) server.ServerFlushSends();
        }
      });
    for (std::thread& t : threads) t.join();
    const auto expected = static_cast<std::size_t>((round + 1) * kPerRound);
    ASSERT_TRUE(PumpUntil(all,
                          [&] {
                            return std::all_of(recs.begin(), recs.end(),
                                               [&](const Recorder& r) { return r.clientData.size() == expected; });
                          }))
        << "round " << round;
  }
  for (int i = 0; i < kClients; ++i)
    for (int n = 0; n < kRounds * kPerRound; ++n) {
      const Message& m = recs[i].clientData[static_cast<std::size_t>(n)];
      ASSERT_EQ(m.channel, channelOf(n)) << "client " << i << " message " << n;
      ASSERT_EQ(m.data, payload(i, n)) << "client " << i << " message " << n;
    }
}

TEST(TcpTransport, SocketsAreServedWhileTheMainThreadDoesNotRun) {
  TcpTransport server;
  Recorder rec;
  rec.AttachServer(server);
  ASSERT_TRUE(server.ServerStart(0));
  // No frame runs until the end: the handshake, the reads, the records and the framing happen on
  // the transport's own threads.
  asio::io_context io;
  RawTlsPeer peer(io, server.ServerPort());
  ASSERT_TRUE(peer.Handshake()) << peer.error();
  std::vector<uint8_t> frames;
  for (uint32_t i = 0; i < 3; ++i) platform::AppendFrame(frames, Reliable, Pattern(100, i));
  ASSERT_TRUE(peer.Send(frames));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server.ReceivedBytesHeld() < 300 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(server.ReceivedBytesHeld(), 300u) << "the three messages wait whole for the main thread";
  EXPECT_TRUE(rec.serverConnected.empty());

  // One frame takes them in one hand-over.
  Frame({&server});
  ASSERT_EQ(rec.serverConnected.size(), 1u);
  ASSERT_EQ(rec.serverData.size(), 3u);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(rec.serverData[i].data, Pattern(100, i));
  EXPECT_EQ(server.ReceivedBytesHeld(), 0u);
}

}  // namespace tcp_transport_test
