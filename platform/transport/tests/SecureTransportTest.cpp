// The encrypted TCP and UDP transports over 127.0.0.1: what a login looks like on the path, which
// servers a client accepts, and what becomes of tampered, replayed and plaintext traffic.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/transport/DevelopmentKeys.h"
#include "platform/transport/SecureDatagram.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/UdpTransport.h"
#include "platform/transport/tests/RawEnetClient.h"
#include "platform/transport/tests/SocketRelay.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace secure_transport_test {

using namespace transport_test;
using platform::DevelopmentPair;
using platform::TransportOptions;
using platform::TransportSecurity;
using platform::Channels::Reliable;
using platform::Channels::Unreliable;

// The parameter of the shared tests: each of them runs once over TCP and once over UDP.
enum class Kind { Tcp, Udp };

// Gives the runs readable names, ending in Tcp or Udp instead of an index.
std::string KindName(const ::testing::TestParamInfo<Kind>& info) { return info.param == Kind::Tcp ? "Tcp" : "Udp"; }

std::unique_ptr<Transport> Make(Kind kind, TransportOptions o) {
  if (kind == Kind::Tcp) return std::make_unique<platform::TcpTransport>(std::move(o));
  return std::make_unique<platform::UdpTransport>(std::move(o));
}

// The two-second connect timeout keeps tests that wait for a refusal short. Everything else stays
// at its default, so servers and clients on loopback use the development key pair unless a test
// configures keys.
TransportOptions Options(bool plaintext = false) {
  TransportOptions o;
  o.connectTimeoutSeconds = 2;
  o.security.plaintext = plaintext;
  return o;
}

// A key pair standing in for a deployment's own: made in a folder of its own.
DevelopmentPair OtherPair(const std::string& name) {
  // An empty string means the pair was loaded or made. The check is an EXPECT because a fatal
  // assertion cannot be used in a function that returns a value.
  DevelopmentPair pair;
  EXPECT_EQ(platform::LoadOrCreateDevelopmentPair(FreshFolder(name), pair), "");
  return pair;
}

// Client and server pins of a kind live in different settings.
void Pin(Kind kind, TransportSecurity& s, const platform::KeyPin& pin) {
  (kind == Kind::Tcp ? s.pinnedKeys : s.udpPinnedKeys) = platform::PinText(pin);
}

// What a client's login looks like: a few hundred bytes with the password inside.
const std::string kPassword = "correct-horse-battery-staple-42";
// Differs from the other password so that the two messages can be told apart, both on arrival and
// in the captured traffic.
const std::string kPhonePassword = "phone-password-918273";

// Pads the message to 320 bytes whatever the secret: with the 31 characters of kPassword the text
// is 67 bytes long and 253 filler bytes follow.
std::vector<uint8_t> LoginMessage(const std::string& secret) {
  std::string text = "\x01\x02login|user=alice|password=" + secret + "|device=";
  text.resize(320, 'x');
  return {text.begin(), text.end()};
}

// Also used on captured traffic; std::string carries its length, so zero bytes in it do not end
// the search.
bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// Holds the tests that both transports have to pass alike. Where their log texts or settings
// differ, the test chooses by kind().
class SecureTransport : public ::testing::TestWithParam<Kind> {
 protected:
  Kind kind() const { return GetParam(); }

  // Connects `client` to `server` at `port` (the server's own by default).
  bool Connect(Transport& server, Transport& client, Recorder& rec, uint16_t port = 0,
               const std::string& host = "127.0.0.1") {
    client.ClientConnect(host, port ? port : server.ServerPort());
    // Waits for both ends, since the client and the server report the connection separately. The
    // recorder must be a fresh one, as the client's count has to be exactly one.
    return PumpUntil({&server, &client}, [&] { return rec.clientConnected == 1 && !rec.serverConnected.empty(); });
  }

  platform::LogCapture log_;
};

// Sends two secrets through a relay that keeps what passes, then searches the capture for them.
// The plaintext round is the control: without it, a relay that recorded nothing would pass as
// well.
TEST_P(SecureTransport, LoginArrivesIntactAndNobodyOnThePathReadsIt) {
  for (bool plaintext : {false, true}) {
    SCOPED_TRACE(plaintext ? "plaintext" : "encrypted");
    auto server = Make(kind(), Options(plaintext));
    auto client = Make(kind(), Options(plaintext));
    Recorder rec;
    rec.AttachServer(*server);
    rec.AttachClient(*client);
    ASSERT_TRUE(server->ServerStart(0));
    // The relay needs the server's real port, so it is made after the start. The client is then
    // pointed at the relay's port, which puts it on the path.
    std::unique_ptr<RelayBase> relay;
    uint16_t port = 0;
    if (kind() == Kind::Tcp) {
      auto tcp = std::make_unique<TcpRelay>(server->ServerPort());
      port = tcp->port();
      relay = std::move(tcp);
    } else {
      auto udp = std::make_unique<UdpRelay>(server->ServerPort());
      port = udp->port();
      relay = std::move(udp);
    }
    ASSERT_TRUE(Connect(*server, *client, rec, port));

    const auto login = LoginMessage(kPassword);
    const auto answer = LoginMessage(kPhonePassword);
    client->ClientSend(login, Reliable);
    // With this message and the server's answer below, the capture covers both channels and both
    // directions.
    client->ClientSend(answer, Unreliable);
    ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return rec.serverData.size() == 2; }));
    server->ServerSend(rec.serverConnected[0], answer, Reliable);
    ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return rec.clientData.size() == 1; }));
    EXPECT_EQ(rec.serverData[0].data, login);
    EXPECT_EQ(rec.serverData[1].data, answer);
    EXPECT_EQ(rec.clientData[0].data, answer);

    // The check can see a password: the plain transport shows both.
    const std::string path = relay->Captured();
    // The expected result is the mode itself: found in the plaintext round, absent in the
    // encrypted one.
    EXPECT_EQ(Contains(path, kPassword), plaintext);
    EXPECT_EQ(Contains(path, kPhonePassword), plaintext);
    EXPECT_EQ(Contains(path, "login|user=alice"), plaintext);
    EXPECT_TRUE(rec.serverErrors.empty());
    EXPECT_TRUE(rec.clientErrors.empty());
  }
}

// The server runs on the development pair while the client pins another key. The client must give
// up before it reports a connection, so no login is ever sent.
TEST_P(SecureTransport, ClientRefusesAServerWithTheWrongKey) {
  auto server = Make(kind(), Options());
  Recorder rec;
  rec.AttachServer(*server);
  ASSERT_TRUE(server->ServerStart(0));

  TransportOptions o = Options();
  Pin(kind(), o.security, OtherPair("expected").pin);
  auto client = Make(kind(), o);
  rec.AttachClient(*client);
  const auto login = LoginMessage(kPassword);
  client->ClientConnect("127.0.0.1", server->ServerPort());
  client->ClientSend(login, Reliable);  // not connected: dropped
  ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return rec.clientDisconnected == 1; }));
  EXPECT_EQ(rec.clientConnected, 0);
  ASSERT_EQ(rec.clientErrors.size(), 1u);
  EXPECT_TRUE(Contains(rec.clientErrors[0], "refused the server 127.0.0.1:")) << rec.clientErrors[0];
  EXPECT_TRUE(Contains(rec.clientErrors[0], "is not a pinned key")) << rec.clientErrors[0];
  EXPECT_TRUE(log_.Contains("is not a pinned key"));
  // Time for a late connect or message to turn up on the server before the lists are checked for
  // being empty.
  PumpFor({server.get(), client.get()}, 0.1);
  EXPECT_TRUE(rec.serverConnected.empty());
  EXPECT_TRUE(rec.serverData.empty());

  // The server is fine: a client that pins its real key gets in.
  DevelopmentPair real;
  // The default folder holds the pair the server above is using, so its pin is the right one.
  ASSERT_EQ(platform::LoadOrCreateDevelopmentPair(platform::DevelopmentKeyFolder({}), real), "");
  TransportOptions right = Options();
  Pin(kind(), right.security, real.pin);
  auto good = Make(kind(), right);
  // The refused client's counts stay in rec. The server still reports there, and its first
  // connection has to be this client's.
  Recorder rec2;
  rec2.AttachClient(*good);
  good->ClientConnect("127.0.0.1", server->ServerPort());
  ASSERT_TRUE(PumpUntil({server.get(), good.get()},
                        [&] { return rec2.clientConnected == 1 && rec.serverConnected.size() == 1; }));
}

// The client speaks first and in the clear. The server must drop it without reporting a connection
// or passing on a byte of the login.
TEST_P(SecureTransport, EncryptedServerRefusesAPlaintextClient) {
  auto server = Make(kind(), Options());
  auto client = Make(kind(), Options(true));
  Recorder rec;
  rec.AttachServer(*server);
  rec.AttachClient(*client);
  ASSERT_TRUE(server->ServerStart(0));
  client->ClientConnect("127.0.0.1", server->ServerPort());
  // A plain client believes itself connected once the socket is, and sends its login at once.
  ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return rec.clientConnected == 1; }));
  client->ClientSend(LoginMessage(kPassword), Reliable);
  ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return rec.clientDisconnected == 1; }));
  EXPECT_TRUE(rec.serverConnected.empty());
  EXPECT_TRUE(rec.serverData.empty());
  // TCP fails while reading the plain bytes as a TLS handshake; UDP objects that the peer's
  // message does not open a session.
  EXPECT_TRUE(log_.Contains(kind() == Kind::Tcp ? "TLS handshake failed" : "did not open a secure session"));
}

TEST_P(SecureTransport, EncryptedClientDoesNotTalkToAPlaintextServer) {
  auto server = Make(kind(), Options(true));
  TransportOptions o = Options();
  // Shorter than the usual two seconds, since the client may have to wait out the whole timeout.
  // However the attempt ends, it must give one error and one disconnect, and never a connect.
  o.connectTimeoutSeconds = 0.5;
  auto client = Make(kind(), o);
  Recorder rec;
  rec.AttachServer(*server);
  rec.AttachClient(*client);
  ASSERT_TRUE(server->ServerStart(0));
  client->ClientConnect("127.0.0.1", server->ServerPort());
  ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return rec.clientDisconnected == 1; }));
  EXPECT_EQ(rec.clientConnected, 0);
  ASSERT_EQ(rec.clientErrors.size(), 1u);
}

// A peer connects at the socket or enet level and then says nothing. The server has to free its
// place after 0.3 seconds, without telling the game about it.
TEST_P(SecureTransport, SilentPeerLosesItsPlaceAfterTheConnectTimeout) {
  TransportOptions o = Options();
  o.connectTimeoutSeconds = 0.3;
  auto server = Make(kind(), o);
  Recorder rec;
  rec.AttachServer(*server);
  ASSERT_TRUE(server->ServerStart(0));
  asio::io_context io;
  asio::ip::tcp::socket raw(io);
  std::unique_ptr<RawEnetClient> enet;
  if (kind() == Kind::Tcp)
    raw.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server->ServerPort()));
  else
    enet = std::make_unique<RawEnetClient>(server->ServerPort());
  // The enet peer makes progress only when serviced, so that happens inside the wait. The TCP
  // connect above needs no such help, because the system completes it for a listening socket.
  ASSERT_TRUE(PumpUntil({server.get()}, [&] {
    if (enet) enet->Service();
    return log_.Contains("handshake timed out");
  }));
  EXPECT_TRUE(rec.serverConnected.empty());
  EXPECT_TRUE(rec.serverErrors.empty()) << "nothing is raised for a peer the game never saw";
  if (enet) {
    // The enet peer has to be serviced further to receive the server's disconnect.
    EXPECT_TRUE(PumpUntil({server.get()}, [&] {
      enet->Service();
      return enet->disconnected;
    }));
  } else {
    std::array<uint8_t, 64> buf;
    asio::error_code ec;
    // Blocks until the server's close arrives. End of stream and a reset both count as closed.
    raw.read_some(asio::buffer(buf), ec);
    EXPECT_TRUE(ec == asio::error::eof || ec == asio::error::connection_reset) << ec.message();
  }
}

TEST_P(SecureTransport, ClientWithoutTrustForARemoteServerDoesNotConnect) {
  auto client = Make(kind(), Options());
  Recorder rec;
  rec.AttachClient(*client);
  // The address lies in a block reserved for documentation. The development pair is trusted for
  // loopback servers only, so with nothing configured there is no key to check this server
  // against.
  client->ClientConnect("192.0.2.10", 4000);
  ASSERT_TRUE(PumpUntil({client.get()}, [&] { return rec.clientDisconnected == 1; }));
  ASSERT_EQ(rec.clientErrors.size(), 1u);
  EXPECT_TRUE(Contains(rec.clientErrors[0], "no trusted key for the server 192.0.2.10")) << rec.clientErrors[0];
  EXPECT_TRUE(log_.Contains("cannot connect to 192.0.2.10:4000 securely"));
}

// Supplies the same key file and pin once through the options and once through environment
// variables, and expects a working connection from either.
TEST_P(SecureTransport, ConfiguredKeysFromOptionsOrVariables) {
  const DevelopmentPair deployed = OtherPair("deployed");
  const bool tcp = kind() == Kind::Tcp;
  for (bool byVariables : {false, true}) {
    SCOPED_TRACE(byVariables ? "variables" : "options");
    Variables vars;
    TransportOptions so = Options(), co = Options();
    // Without this a setting that was not picked up would fall back to the development pair and
    // the connection would succeed all the same.
    so.security.developmentKeys = co.security.developmentKeys = false;  // the configured keys or nothing
    const std::string pin = platform::PinText(deployed.pin);
    if (byVariables) {
      // One file holds both the certificate and its private key, so TCP is given the same path
      // twice.
      vars.Set(tcp ? "GAME_TLS_CERT" : "GAME_UDP_KEY", deployed.file);
      if (tcp) vars.Set("GAME_TLS_KEY", deployed.file);
      vars.Set(tcp ? "GAME_TLS_PIN" : "GAME_UDP_PIN", pin);
    } else {
      // The server's fields for both transports are filled in, so this line needs no choice by
      // kind.
      so.security.certificateFile = so.security.privateKeyFile = so.security.udpKeyFile = deployed.file;
      Pin(kind(), co.security, deployed.pin);
    }
    auto server = Make(kind(), so), client = Make(kind(), co);
    Recorder rec;
    rec.AttachServer(*server);
    rec.AttachClient(*client);
    ASSERT_TRUE(server->ServerStart(0));
    ASSERT_TRUE(Connect(*server, *client, rec));
    // Neither side may have turned to the development pair; its use would have been logged.
    EXPECT_FALSE(log_.Contains("development key pair"));
  }
}

// A server that cannot load its keys must refuse to start and log why, and must not fall back to
// plaintext or to another key.
TEST_P(SecureTransport, ServerWithUnusableKeysDoesNotStart) {
  const DevelopmentPair a = OtherPair("a"), b = OtherPair("b");
  const std::string junk = FreshFolder("junk");
  std::filesystem::create_directories(junk);
  // A file that exists but holds no key, to set apart from a path that does not exist.
  std::ofstream(junk + "/key.pem") << "not a key\n";
  struct Case {
    const char* what;
    TransportSecurity security;
    const char* reason;
  };
  TransportSecurity missing, mismatched, unreadable, none;
  missing.certificateFile = missing.privateKeyFile = missing.udpKeyFile = junk + "/absent.pem";
  // For TCP both files are good but belong to different pairs. UDP takes a single key file, which
  // cannot be mismatched, so it gets the junk file instead.
  mismatched.certificateFile = a.file;
  mismatched.privateKeyFile = b.file;
  mismatched.udpKeyFile = junk + "/key.pem";
  unreadable.certificateFile = unreadable.privateKeyFile = unreadable.udpKeyFile = junk + "/key.pem";
  none.developmentKeys = false;
  const bool tcp = kind() == Kind::Tcp;
  const Case cases[] = {
      {"missing file", missing, tcp ? "cannot load the TLS certificate" : "cannot read"},
      {"key of another certificate", mismatched, tcp ? "cannot load the TLS key" : "cannot read a private key"},
      {"not a key", unreadable, tcp ? "cannot load the TLS certificate" : "cannot read a private key"},
      {"nothing and no development pair", none, tcp ? "set GAME_TLS_CERT and GAME_TLS_KEY" : "set GAME_UDP_KEY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TransportOptions o = Options();
    o.security = c.security;
    auto server = Make(kind(), o);
    EXPECT_FALSE(server->ServerStart(0));
    EXPECT_FALSE(server->ServerActive());
    EXPECT_TRUE(log_.Contains(c.reason)) << c.reason;
    // Some cases share a reason, such as the TLS certificate that cannot be loaded, so an old log
    // line could otherwise satisfy a later case.
    log_.Clear();
  }
}

// Checks certificate trust, which applies to TCP alone. The deployed certificate serves as its own
// CA: the client must accept it under the names it carries, and refuse it for another CA, another
// pin or another address.
TEST(TlsTrust, CaChainAndTheServersName) {
  const DevelopmentPair deployed = OtherPair("ca"), other = OtherPair("other-ca");
  platform::LogCapture log;
  struct Case {
    const char* what;
    std::string caFile;
    std::string pins;
    std::string host;     // the server listens there
    const char* refusal;  // null: connects
  };
  const Case cases[] = {
      {"address in the certificate", deployed.file, "", "127.0.0.1", nullptr},
      {"name in the certificate", deployed.file, "", "localhost", nullptr},
      {"chain and pin", deployed.file, platform::PinText(deployed.pin), "127.0.0.1", nullptr},
      {"another CA", other.file, "", "127.0.0.1", "certificate is not trusted"},
      {"right CA, wrong pin", deployed.file, platform::PinText(other.pin), "127.0.0.1", "is not a pinned key"},
      {"address not in the certificate", deployed.file, "", "127.0.0.2", "IP address mismatch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TransportOptions so = Options(), co = Options();
    // The name goes to the client only, and the server binds to the address behind it. In the
    // other cases the server listens on the very address the client asks for.
    so.bindAddress = c.host == "localhost" ? "127.0.0.1" : c.host;
    so.security.certificateFile = so.security.privateKeyFile = deployed.file;
    co.security.caFile = c.caFile;
    co.security.pinnedKeys = c.pins;
    // The CA and the pin alone are to decide, without the development pair as a way in.
    co.security.developmentKeys = false;
    platform::TcpTransport server(so), client(co);
    Recorder rec;
    rec.AttachServer(server);
    rec.AttachClient(client);
    ASSERT_TRUE(server.ServerStart(0));
    client.ClientConnect(c.host, server.ServerPort());
    // Stops at either outcome, so a wrong one fails the checks below at once instead of running
    // into the time limit.
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return rec.clientConnected == 1 || rec.clientDisconnected == 1; }));
    if (!c.refusal) {
      EXPECT_EQ(rec.clientConnected, 1);
      // The message after the check is evaluated only when the check fails, and then there is an
      // error at index 0 to show.
      EXPECT_TRUE(rec.clientErrors.empty()) << rec.clientErrors.at(0);
      continue;
    }
    EXPECT_EQ(rec.clientConnected, 0);
    ASSERT_EQ(rec.clientErrors.size(), 1u);
    EXPECT_TRUE(Contains(rec.clientErrors[0], c.refusal)) << rec.clientErrors[0];
    EXPECT_TRUE(log.Contains(c.refusal));
    // Gives the server time to report a connection it should not have, before the list is checked.
    PumpFor({&server, &client}, 0.05);
    EXPECT_TRUE(rec.serverConnected.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Both, SecureTransport, ::testing::Values(Kind::Tcp, Kind::Udp), KindName);

TEST(DevelopmentKeyPair, MadeOnceAndReusedByBothTransports) {
  platform::LogCapture log;
  TransportOptions o = Options();
  o.security.developmentKeyFolder = FreshFolder("shared");
  // The first round makes the pair, UDP then has to read what TCP made, and the last round shows
  // that UDP did not replace it. That is one pair made, used by three servers and trusted by three
  // clients.
  for (Kind kind : {Kind::Tcp, Kind::Udp, Kind::Tcp}) {
    auto server = Make(kind, o), client = Make(kind, o);
    Recorder rec;
    rec.AttachServer(*server);
    rec.AttachClient(*client);
    ASSERT_TRUE(server->ServerStart(0));
    client->ClientConnect("localhost", server->ServerPort());
    ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return rec.clientConnected == 1; }));
  }
  EXPECT_EQ(log.Count("made the development key pair"), 1u);
  EXPECT_EQ(log.Count("using the development key pair"), 3u) << "never silent";
  EXPECT_EQ(log.Count("trusting the development key pair"), 3u);
  // The folder holds a single entry, because certificate and key share one file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(o.security.developmentKeyFolder), {}), 1);
}

TEST(DevelopmentKeyPair, DefaultsToTheDataFolder) {
  // The environment belongs to the current engine and outlives this test, so the path changed here
  // has to be put back.
  auto& env = platform::Engine::Current().environment();
  const std::string saved = env.persistentDataPath();
  env.SetPersistentDataPath(FreshFolder("data"));
  // The destructor restores the path even when a fatal assertion leaves the test early. The server
  // is declared later and so is destroyed before that happens.
  struct Restore {
    platform::Environment& env;
    std::string path;
    ~Restore() { env.SetPersistentDataPath(path); }
  } restore{env, saved};
  platform::TcpTransport server(Options());
  // Starting a server is enough to make the pair; no client takes part.
  ASSERT_TRUE(server.ServerStart(0));
  EXPECT_TRUE(
      std::filesystem::exists(env.persistentDataPath() + "/transport-security/" + platform::kDevelopmentPairFile));
}

// ---- tampering ----

class TcpOnThePath : public WithBystander<platform::TcpTransport> {
 protected:
  void SetUp() override { Start(Options()); }
};

// Changes one chunk of a victim's traffic on the relay, once the connection has proved to work.
// The server must close that connection with a TLS error and leave the bystander alone.
TEST_F(TcpOnThePath, TamperedOrReplayedRecordClosesOnlyThatConnection) {
  struct Case {
    const char* what;
    Meddler meddle;
  };
  // The flipped byte breaks the record's authentication. In the replay the first copy is genuine
  // and the second fails, since TLS numbers its records and expects the next one.
  const Case cases[] = {
      {"a byte flipped", [](std::vector<uint8_t>& chunk) { chunk[chunk.size() / 2] ^= 0x10; }},
      {"a record replayed", [](std::vector<uint8_t>& chunk) { chunk.insert(chunk.end(), chunk.begin(), chunk.end()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<bool> armed{false};
    TcpRelay relay(server_->ServerPort(), [&](std::vector<uint8_t>& chunk) {
      // Reading and clearing the flag in one step means a single chunk is altered after each
      // arming; the handshake and the first login pass untouched.
      if (armed.exchange(false)) c.meddle(chunk);
    });
    platform::TcpTransport victim(Options());
    Recorder rec;
    rec.AttachClient(victim);
    // rec_ keeps its entries from case to case, so connections and messages are counted from where
    // this case starts.
    const std::size_t before = rec_.serverConnected.size();
    victim.ClientConnect("127.0.0.1", relay.port());
    ASSERT_TRUE(Pump([&] { return rec.clientConnected == 1 && rec_.serverConnected.size() == before + 1; },
                     [&] { Frame({&victim}); }));
    const ConnectionId id = rec_.serverConnected.back();
    const std::size_t received = rec_.serverData.size();
    victim.ClientSend(LoginMessage(kPassword), Reliable);
    // The first login has to be in before the relay is armed, or it could be the one that gets
    // altered.
    ASSERT_TRUE(Pump([&] { return rec_.serverData.size() == received + 1; }, [&] { Frame({&victim}); }));

    armed = true;
    victim.ClientSend(LoginMessage(kPhonePassword), Reliable);
    ASSERT_TRUE(Pump([&] { return !rec_.serverDisconnected.empty() && rec_.serverDisconnected.back() == id; },
                     [&] { Frame({&victim}); }));
    ASSERT_FALSE(rec_.serverErrors.empty());
    EXPECT_EQ(rec_.serverErrors.back().first, id);
    EXPECT_TRUE(Contains(rec_.serverErrors.back().second, "TLS failed")) << rec_.serverErrors.back().second;
    // A stream cannot skip a bad record: the meddled message is never taken twice or altered.
    for (std::size_t i = received + 1; i < rec_.serverData.size(); ++i)
      EXPECT_EQ(rec_.serverData[i].data, LoginMessage(kPhonePassword));
    // One message came before the arming, and at most one more may follow: the genuine first copy
    // in the replay case, which makes received + 2.
    EXPECT_LE(rec_.serverData.size(), received + 2);
    BystanderStillWorks();
  }
}

class UdpOnThePath : public WithBystander<platform::UdpTransport> {
 protected:
  // The bystander connects here, so it is the first entry in rec_.serverConnected and the peer
  // under test becomes the second.
  void SetUp() override { Start(Options()); }
};

TEST_F(UdpOnThePath, TamperedAndReplayedMessagesAreDroppedAndTheConnectionGoesOn) {
  // A peer that runs the handshake itself, then sends what someone on the path could make of its
  // traffic: copies and altered copies of genuine sealed messages.
  DevelopmentPair pair;
  ASSERT_EQ(platform::LoadOrCreateDevelopmentPair(platform::DevelopmentKeyFolder({}), pair), "");
  RawEnetClient raw(server_->ServerPort());
  // The client's half of the key exchange, driven by hand: send the hello, check the server's
  // answer against the pinned key, then send the finish. The server reports the connection only
  // after that last step.
  platform::DatagramSession session;
  ASSERT_TRUE(Pump([&] { return raw.connected; }, [&] { raw.Service(); }));
  raw.Send(session.ClientHello(), Reliable, ENET_PACKET_FLAG_RELIABLE);
  ASSERT_TRUE(Pump([&] { return !raw.received.empty(); }, [&] { raw.Service(); }));
  ASSERT_EQ(session.AcceptServerHello(raw.received[0], {pair.pin}), "");
  raw.Send(session.Finished(), Reliable, ENET_PACKET_FLAG_RELIABLE);
  ASSERT_TRUE(Pump([&] { return rec_.serverConnected.size() == 2; }, [&] { raw.Service(); }));
  const ConnectionId id = rec_.serverConnected[1];

  // The output buffer must have room for the plain bytes plus the fixed overhead of a seal.
  auto seal = [&](int channel, const std::vector<uint8_t>& plain) {
    std::vector<uint8_t> out(plain.size() + platform::kSealOverhead);
    EXPECT_TRUE(session.Seal(channel, plain, out.data()));
    return out;
  };
  // Works on its own copy, so the genuine message can still be sent afterwards.
  auto flipped = [](std::vector<uint8_t> bytes, std::size_t at) {
    bytes.at(at) ^= 0x04;
    return bytes;
  };
  // The letters name the messages, so the string of first bytes received shows which were
  // accepted. Each channel's messages are sealed in the order in which their genuine copies are
  // sent.
  const auto a = seal(Reliable, Bytes({'a'})), b = seal(Unreliable, Bytes({'b'})), c = seal(Reliable, Bytes({'c'}));
  const auto d = seal(Reliable, Bytes({'d'})), e = seal(Unreliable, Bytes({'e'}));
  struct Send {
    std::vector<uint8_t> bytes;
    int channel;
  };
  // The altered c and e go out before the genuine ones, so a forgery must not use up the place of
  // the real message. Of d only an altered copy is sent, so f must be accepted across the gap.
  // That leaves a, b, c, e and f.
  const Send sends[] = {
      {a, Reliable},
      {a, Reliable},              // replayed
      {flipped(c, 9), Reliable},  // tampered body
      {b, Unreliable},
      {b, Unreliable},              // replayed
      {flipped(e, 0), Unreliable},  // tampered counter
      {c, Reliable},
      {a, Reliable},                         // replayed late
      {flipped(d, d.size() - 1), Reliable},  // tampered tag: d is lost, the channel goes on
      {e, Unreliable},
      {seal(Reliable, Bytes({'f'})), Reliable},
  };
  for (const auto& s : sends)
    raw.Send(s.bytes, s.channel,
             s.channel == Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
  // The bystander reports to the same recorder, so its messages are left out by id.
  auto fromRaw = [&] {
    std::string got;
    for (auto& m : rec_.serverData)
      if (m.id == id) got += static_cast<char>(m.data.at(0));
    return got;
  };
  ASSERT_TRUE(Pump([&] { return fromRaw().size() >= 5; }, [&] { raw.Service(); }));
  // Waiting for five messages alone would miss a replay accepted late; the extra time lets it show
  // up before the exact comparison.
  PumpFor({server_.get(), bystander_.get()}, 0.1);
  EXPECT_EQ(fromRaw(), "abcef");
  // Unlike a damaged TLS stream, a bad datagram is dropped by itself, with a log line but no error
  // or disconnect.
  EXPECT_TRUE(rec_.serverDisconnected.empty());
  EXPECT_TRUE(rec_.serverErrors.empty());
  EXPECT_TRUE(log_.Contains("dropped a replayed message from connection " + std::to_string(id)));
  EXPECT_TRUE(log_.Contains("dropped a forged message from connection " + std::to_string(id)));
  // And the server's answers to that peer are sealed too.
  server_->ServerSend(id, LoginMessage(kPhonePassword), Reliable);
  // The first packet received was the server's hello, so the sealed answer is the second.
  ASSERT_TRUE(Pump([&] { return raw.received.size() == 2; }, [&] { raw.Service(); }));
  std::vector<uint8_t> plain;
  EXPECT_FALSE(Contains(std::string(raw.received[1].begin(), raw.received[1].end()), kPhonePassword));
  // Opened on the channel it was sent on, with the keys of the same session that did the
  // handshake.
  ASSERT_EQ(session.Open(Reliable, raw.received[1], plain), platform::DatagramSession::OpenResult::Ok);
  EXPECT_EQ(plain, LoginMessage(kPhonePassword));
  BystanderStillWorks();
}

}  // namespace secure_transport_test
