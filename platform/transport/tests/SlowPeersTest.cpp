// The TLS server against peers that try to hold its memory or its places: partial frames, frames a
// byte at a time, connections that never start their handshake (which never push out one whose
// handshake is under way), and clients that leave at once.
#include <gtest/gtest.h>

#include <asio.hpp>

#include "platform/engine/Debug.h"
#include "platform/transport/FrameReader.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/tests/RawTlsPeer.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace slow_peers_test {

using namespace transport_test;
using asio::ip::tcp;
using platform::TcpTransport;
using platform::TransportOptions;
using platform::Channels::Reliable;

// One frame on the reliable channel.
std::vector<uint8_t> Frame(const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> out;
  platform::AppendFrame(out, Reliable, payload);
  return out;
}

// True once the server closes `socket`, within `seconds`.
bool SeesClose(tcp::socket& socket, double seconds) {
  pollfd fd{socket.native_handle(), POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(seconds * 1000)) != 1) return false;
  asio::error_code ec;
  std::array<uint8_t, 16> buffer;
  socket.read_some(asio::buffer(buffer), ec);
  return ec == asio::error::eof || ec == asio::error::connection_reset;
}

class SlowPeers : public ::testing::Test {
 protected:
  // Silent peers must be dropped by the rules under test, not by the handshake time-out.
  static TransportOptions Options() {
    TransportOptions o;
    o.connectTimeoutSeconds = 60;
    return o;
  }
  void Start(const TransportOptions& o) {
    server_ = std::make_unique<TcpTransport>(o);
    rec_.AttachServer(*server_);
    ASSERT_TRUE(server_->ServerStart(0));
  }
  // A TLS peer past its handshake, raised on the server.
  std::unique_ptr<RawTlsPeer> Peer() {
    auto peer = std::make_unique<RawTlsPeer>(io_, server_->ServerPort());
    const std::size_t before = rec_.serverConnected.size();
    EXPECT_TRUE(peer->Handshake()) << peer->error();
    EXPECT_TRUE(Pump([&] { return rec_.serverConnected.size() == before + 1; }));
    return peer;
  }
  bool Pump(const std::function<bool()>& done, double seconds = 30) {
    return PumpUntil({server_.get()}, done, seconds);
  }
  bool Disconnected(platform::ConnectionId id) const {
    for (auto gone : rec_.serverDisconnected)
      if (gone == id) return true;
    return false;
  }
  std::string ErrorOf(platform::ConnectionId id) const {
    for (const auto& [who, reason] : rec_.serverErrors)
      if (who == id) return reason;
    return {};
  }
  // A well-behaved client connects and its message arrives.
  void AClientStillGetsThrough(std::size_t messageSize) {
    TcpTransport client(Options());
    Recorder side;
    side.AttachClient(client);
    client.ClientConnect("127.0.0.1", server_->ServerPort());
    ASSERT_TRUE(PumpUntil(
        {server_.get(), &client}, [&] { return side.clientConnected == 1; }, 30));
    const std::size_t before = rec_.serverData.size();
    const auto message = Pattern(messageSize, 9);
    client.ClientSend(message, Reliable);
    ASSERT_TRUE(PumpUntil(
        {server_.get(), &client}, [&] { return rec_.serverData.size() == before + 1; }, 30));
    EXPECT_EQ(rec_.serverData.back().data, message);
  }

  asio::io_context io_;
  std::unique_ptr<TcpTransport> server_;
  Recorder rec_;
  platform::LogCapture log_;
};

TEST_F(SlowPeers, PartialFramesStayWithinTheReceiveBudget) {
  TransportOptions o = Options();
  o.maxReliableMessageSize = 1 << 20;
  o.receiveBudget = 5 << 19;  // 2.5 MiB: room for two of the frames below, not three
  o.frameAllowance = 64 << 10;
  o.frameTimeoutSeconds = 600;  // memory only here; time is the next test's
  Start(o);
  // A frame of the largest size, all of it but its last byte.
  std::vector<uint8_t> partial = Frame(Pattern(1 << 20, 1));
  partial.pop_back();

  constexpr int kPeers = 8;
  std::vector<std::unique_ptr<RawTlsPeer>> peers;
  std::vector<platform::ConnectionId> ids;
  for (int i = 0; i < kPeers; ++i) {
    SCOPED_TRACE(i);
    peers.push_back(Peer());
    ids.push_back(rec_.serverConnected.back());
    const std::size_t before = server_->ReceivedBytesHeld();
    peers.back()->Send(partial);  // the server may close it half-way
    // The server holds the whole frame so far, or has closed the stream.
    ASSERT_TRUE(Pump([&] { return server_->ReceivedBytesHeld() >= before + (1 << 20) || Disconnected(ids.back()); }));
  }
  EXPECT_LE(server_->ReceivedBytesPeak(), o.receiveBudget);
  for (int i = 0; i < kPeers; ++i) {
    SCOPED_TRACE(i);
    if (i < 2) {
      EXPECT_FALSE(Disconnected(ids[i])) << "within the budget, a frame may take its time";
    } else {
      EXPECT_TRUE(peers[i]->WaitClosed(30));
      EXPECT_NE(ErrorOf(ids[i]).find("receive budget of 2621440 bytes is spent"), std::string::npos) << ErrorOf(ids[i]);
    }
  }
  // Small messages pass whatever the frames in progress hold.
  AClientStillGetsThrough(1000);

  // Peers that leave give their memory back.
  for (auto& peer : peers) peer->Close();
  EXPECT_TRUE(Pump([&] { return server_->ReceivedBytesHeld() == 0; }));
}

TEST_F(SlowPeers, AFrameThatIsNotWholeInTimeClosesItsConnection) {
  TransportOptions o = Options();
  o.frameTimeoutSeconds = 1;
  Start(o);
  const std::vector<uint8_t> whole = Frame(Pattern(50, 2));
  struct Case {
    const char* what;
    std::function<void(RawTlsPeer&)> send;
  };
  const Case cases[] = {
      {"a frame short of its last byte",
       [&](RawTlsPeer& p) { p.Send(std::vector<uint8_t>(whole.begin(), whole.end() - 1)); }},
      {"half a header", [&](RawTlsPeer& p) { p.Send(std::vector<uint8_t>(whole.begin(), whole.begin() + 2)); }},
      {"a TLS record a byte every quarter second",
       [&](RawTlsPeer& p) {
         const std::vector<uint8_t> wire = p.Seal(whole);
         std::size_t sent = 0;
         while (sent < wire.size() && p.SendWire(std::span<const uint8_t>(&wire[sent], 1))) {
           ++sent;
           if (p.WaitClosed(0.25)) break;
         }
         EXPECT_LT(sent, wire.size()) << "the record came whole before the server gave up";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto peer = Peer();
    const platform::ConnectionId id = rec_.serverConnected.back();
    c.send(*peer);
    EXPECT_TRUE(peer->WaitClosed(30));
    ASSERT_TRUE(Pump([&] { return Disconnected(id); }));
    EXPECT_NE(ErrorOf(id).find("a frame was not whole within 1 s"), std::string::npos) << ErrorOf(id);
  }

  // Whole frames with long pauses between them are no fault: the clock runs only inside a frame.
  auto patient = Peer();
  const platform::ConnectionId id = rec_.serverConnected.back();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(patient->Send(whole));
    EXPECT_FALSE(patient->WaitClosed(1.5));
  }
  EXPECT_TRUE(Pump([&] { return rec_.serverData.size() == 2; }));
  EXPECT_FALSE(Disconnected(id));
}

TEST_F(SlowPeers, PeersThatNeverStartTheirHandshakeCannotKeepAClientOut) {
  TransportOptions o = Options();
  o.maxPendingHandshakes = 4;
  Start(o);
  std::vector<tcp::socket> silent;
  for (int i = 0; i < 10; ++i) {
    silent.emplace_back(io_);
    silent.back().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server_->ServerPort()));
  }
  AClientStillGetsThrough(10);
  // The oldest made room for the later ones.
  EXPECT_TRUE(SeesClose(silent.front(), 30));
  EXPECT_TRUE(log_.Contains("TLS handshakes were waiting and this was the oldest"));
}

// A flood of connections that say nothing takes the places of one another, never that of a peer
// whose handshake is under way; when every waiting peer is under way, a newcomer is turned away.
TEST_F(SlowPeers, PeersThatSayNothingNeverPushOutAHandshakeUnderWay) {
  TransportOptions o = Options();
  o.maxPendingHandshakes = 4;
  Start(o);
  RawTlsPeer under(io_, server_->ServerPort());
  ASSERT_TRUE(under.BeginHandshake()) << under.error();
  std::vector<tcp::socket> silent;
  for (int i = 0; i < 10; ++i) {
    silent.emplace_back(io_);
    silent.back().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server_->ServerPort()));
  }
  // Three silent ones fill the places beside it; each later one pushes out a silent one.
  std::vector<bool> closed(silent.size(), false);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int pushedOut = 0;
  while (pushedOut < 7 && std::chrono::steady_clock::now() < deadline)
    for (std::size_t i = 0; i < silent.size(); ++i)
      if (!closed[i] && SeesClose(silent[i], 0.01)) {
        closed[i] = true;
        ++pushedOut;
      }
  EXPECT_EQ(pushedOut, 7);
  const std::size_t before = rec_.serverConnected.size();
  ASSERT_TRUE(under.Handshake()) << under.error() << ": the handshake under way kept its place";
  EXPECT_TRUE(Pump([&] { return rec_.serverConnected.size() == before + 1; }));
  EXPECT_TRUE(log_.Contains("this was the oldest that had sent nothing"));

  // Two places, both taken by handshakes under way: the next connection is the one turned away.
  server_.reset();
  o.maxPendingHandshakes = 2;
  Start(o);
  RawTlsPeer first(io_, server_->ServerPort()), second(io_, server_->ServerPort());
  ASSERT_TRUE(first.BeginHandshake()) << first.error();
  ASSERT_TRUE(second.BeginHandshake()) << second.error();
  tcp::socket late(io_);
  late.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server_->ServerPort()));
  EXPECT_TRUE(SeesClose(late, 30)) << "the newcomer is turned away";
  EXPECT_TRUE(log_.Contains("2 TLS handshakes are under way"));
  EXPECT_TRUE(first.Handshake()) << first.error();
  EXPECT_TRUE(second.Handshake()) << second.error();
}

TEST_F(SlowPeers, AClientThatLeavesRightAfterItsHandshakeIsKnownByItsAddress) {
  Start(Options());
  std::vector<std::string> addresses;
  server_->OnServerConnected = [&](platform::ConnectionId id) {
    rec_.serverConnected.push_back(id);
    addresses.push_back(server_->ServerGetClientAddress(id));
  };
  RawTlsPeer peer(io_, server_->ServerPort());
  ASSERT_TRUE(peer.Handshake()) << peer.error();
  peer.Close();
  // Give the server's socket side time to see the close before the connect is raised; the address
  // must be known either way.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(Pump([&] { return !rec_.serverDisconnected.empty(); }));
  EXPECT_EQ(addresses, std::vector<std::string>{"127.0.0.1"});
}

}  // namespace slow_peers_test
