// The pieces of transport security on their own: pins, the development pair, the settings, and the
// sealed message layer of the UDP transport.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/transport/DevelopmentKeys.h"
#include "platform/transport/SecureDatagram.h"
#include "platform/transport/TransportSecurity.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace transport_security_test {

using namespace platform;
using transport_test::Bytes;
using transport_test::FreshFolder;
using transport_test::Pattern;
using transport_test::Variables;

const std::string kPinHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

TEST(KeyPins, ParseAndPrint) {
  struct Case {
    std::string text;
    std::size_t count;  // 0: refused
  };
  const Case cases[] = {
      {kPinHex, 1},
      {"sha256:00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF", 1},
      {" sha256:" + kPinHex + " , " + kPinHex + ",", 2},
      {"", 0},
      {" , ", 0},
      {kPinHex.substr(1), 0},         // too short
      {kPinHex + "0", 0},             // too long
      {"sha1:" + kPinHex, 0},         // another hash
      {kPinHex.substr(2) + "zz", 0},  // not hex
      {kPinHex + ",nonsense", 0},     // one bad entry spoils the list
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<KeyPin> pins{KeyPin{}};
    const bool ok = ParsePins(c.text, pins);
    EXPECT_EQ(ok, c.count != 0);
    EXPECT_EQ(pins.size(), c.count ? c.count : 1u) << "a refused list leaves the output alone";
    if (ok) {
      EXPECT_EQ(PinText(pins[0]), "sha256:" + kPinHex);
    }
  }
}

TEST(KeyPins, LoopbackHosts) {
  for (const char* host :
       {"localhost", "localhost.", "127.0.0.1", "127.3.2.1", "::1", "[::1]", "::ffff:127.0.0.1", "[::ffff:127.9.0.1]"})
    EXPECT_TRUE(IsLoopbackHost(host)) << host;
  for (const char* host : {"", "example.com", "localhost.example.com", "128.0.0.1", "10.0.0.1", "::2",
                           "::ffff:10.0.0.1", "127.0.0.1.example.com", "::ffff:128.0.0.1", "::127.0.0.1"})
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

// ---- the development pair ----

TEST(DevelopmentPair, MadeOnceOwnerOnlyThenReused) {
  const std::string folder = FreshFolder("dev") + "/nested/keys";
  DevelopmentPair first, second;
  ASSERT_EQ(LoadOrCreateDevelopmentPair(folder, first), "");
  EXPECT_TRUE(first.created);
  struct stat st {};
  ASSERT_EQ(stat(first.file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the key file is the owner's only";
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // So is every folder made on the way: the data folder above the keys holds player data.
  ASSERT_EQ(stat(std::filesystem::path(folder).parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  std::ifstream in(first.file);
  const std::string before((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(LoadOrCreateDevelopmentPair(folder, second), "");
  EXPECT_FALSE(second.created);
  EXPECT_EQ(second.pin, first.pin);
  std::ifstream again(first.file);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
  // No temporary files are left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

  // The pin is that of the key, which the UDP side reads from the same file.
  std::array<uint8_t, 32> seed{};
  ASSERT_EQ(ReadEd25519Seed(first.file, seed), "");
  auto key = DatagramServerKey::FromSeed(seed);
  EXPECT_EQ(key->pin(), first.pin);
}

TEST(DevelopmentPair, RacingMakersAgreeOnOnePair) {
  const std::string folder = FreshFolder("race");
  constexpr int kThreads = 8;
  std::vector<DevelopmentPair> pairs(kThreads);
  std::vector<std::string> errors(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] { errors[i] = LoadOrCreateDevelopmentPair(folder, pairs[i]); });
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(errors[i], "");
    EXPECT_EQ(pairs[i].pin, pairs[0].pin);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(DevelopmentPair, DamagedFileIsReportedAndKept) {
  const std::string folder = FreshFolder("damaged");
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/" + kDevelopmentPairFile;
  std::ofstream(path) << "-----BEGIN PRIVATE KEY-----\nnot a key\n-----END PRIVATE KEY-----\n";
  DevelopmentPair pair;
  const std::string error = LoadOrCreateDevelopmentPair(folder, pair);
  EXPECT_NE(error.find("damaged; delete it"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::exists(path));
  std::array<uint8_t, 32> seed{};
  EXPECT_NE(ReadEd25519Seed(path, seed), "");
  EXPECT_NE(ReadEd25519Seed(folder + "/missing.pem", seed), "");
}

// ---- settings ----

TEST(SecuritySettings, ClientTrust) {
  Variables vars;
  LogCapture log;
  TransportSecurity s;
  s.developmentKeyFolder = FreshFolder("trust");
  ServerTrust trust;

  // Nothing configured: only a loopback server may be the development one, and it says so.
  EXPECT_NE(ResolveTlsTrust("T", s, "game.example.com", trust).find("set GAME_TLS_CA or GAME_TLS_PIN"),
            std::string::npos);
  EXPECT_NE(ResolveUdpTrust("T", s, "192.0.2.1", trust).find("set GAME_UDP_PIN"), std::string::npos);
  ASSERT_EQ(ResolveTlsTrust("T", s, "127.0.0.1", trust), "");
  EXPECT_EQ(trust.pins.size(), 1u);
  EXPECT_FALSE(trust.developmentFile.empty());
  EXPECT_TRUE(log.Contains("trusting the development key pair"));

  // The variables, then the options, which win.
  vars.Set("GAME_TLS_PIN", kPinHex);
  vars.Set("GAME_TLS_CA", "/etc/ca.pem");
  ASSERT_EQ(ResolveTlsTrust("T", s, "game.example.com", trust), "");
  EXPECT_EQ(PinText(trust.pins.at(0)), "sha256:" + kPinHex);
  EXPECT_EQ(trust.caFile, "/etc/ca.pem");
  EXPECT_TRUE(trust.developmentFile.empty());
  s.caFile = "/opt/other.pem";
  ASSERT_EQ(ResolveTlsTrust("T", s, "game.example.com", trust), "");
  EXPECT_EQ(trust.caFile, "/opt/other.pem");

  vars.Set("GAME_UDP_PIN", "sha256:nothex");
  EXPECT_NE(ResolveUdpTrust("T", s, "127.0.0.1", trust).find("GAME_UDP_PIN"), std::string::npos)
      << "a broken pin is an error, not a reason to fall back";

  // Development keys off: a loopback server needs configured trust too.
  TransportSecurity off;
  off.developmentKeys = false;
  EXPECT_NE(ResolveUdpTrust("T", off, "127.0.0.1", trust), "");
  TransportSecurity byVariable;
  byVariable.developmentKeyFolder = s.developmentKeyFolder;
  vars.Set("GAME_TRANSPORT_DEV_KEYS", "0");
  EXPECT_NE(ResolveUdpTrust("T", byVariable, "::1", trust), "");
}

TEST(SecuritySettings, ServerKeys) {
  Variables vars;
  LogCapture log;
  TransportSecurity s;
  s.developmentKeyFolder = FreshFolder("server");
  ServerKeys keys;
  ASSERT_EQ(ResolveTlsServerKeys("T", s, keys), "");
  EXPECT_EQ(keys.certificateFile, keys.developmentFile);
  EXPECT_EQ(keys.privateKeyFile, keys.developmentFile);
  EXPECT_TRUE(log.Contains("made the development key pair"));
  EXPECT_TRUE(log.Contains("using the development key pair"));

  vars.Set("GAME_TLS_CERT", "/srv/cert.pem");
  EXPECT_NE(ResolveTlsServerKeys("T", s, keys).find("set both"), std::string::npos) << "a certificate without its key";
  vars.Set("GAME_TLS_KEY", "/srv/key.pem");
  ASSERT_EQ(ResolveTlsServerKeys("T", s, keys), "");
  EXPECT_EQ(keys.certificateFile, "/srv/cert.pem");
  EXPECT_EQ(keys.privateKeyFile, "/srv/key.pem");
  EXPECT_TRUE(keys.developmentFile.empty());

  vars.Set("GAME_UDP_KEY", "/srv/udp.pem");
  ASSERT_EQ(ResolveUdpServerKeys("T", s, keys), "");
  EXPECT_EQ(keys.privateKeyFile, "/srv/udp.pem");

  vars.Set("GAME_TRANSPORT_DEV_KEYS", "off");
  TransportSecurity none;
  none.developmentKeyFolder = s.developmentKeyFolder;
  vars.Set("GAME_UDP_KEY", "");
  EXPECT_NE(ResolveUdpServerKeys("T", none, keys).find("no server key: set GAME_UDP_KEY"), std::string::npos);
}

// ---- replay state ----

TEST(ReplayState, ReliableCountersOnlyIncrease) {
  IncreasingCounter c;
  EXPECT_TRUE(c.Fresh(0));
  c.Take(0);
  EXPECT_FALSE(c.Fresh(0));
  EXPECT_TRUE(c.Fresh(5)) << "a gap (a message lost to tampering) is allowed";
  c.Take(5);
  EXPECT_FALSE(c.Fresh(4));
  EXPECT_FALSE(c.Fresh(5));
  EXPECT_TRUE(c.Fresh(6));
}

TEST(ReplayState, UnreliableWindow) {
  ReplayWindow w;
  const auto take = [&](uint64_t n) {
    const bool fresh = w.Fresh(n);
    if (fresh) w.Take(n);
    return fresh;
  };
  EXPECT_TRUE(take(10));
  EXPECT_FALSE(take(10));
  EXPECT_TRUE(take(8)) << "late but unseen";
  EXPECT_FALSE(take(8));
  EXPECT_TRUE(take(100));
  EXPECT_TRUE(take(100 - ReplayWindow::kSize + 1)) << "the oldest slot of the window";
  EXPECT_FALSE(take(100 - ReplayWindow::kSize)) << "beyond the window";
  EXPECT_FALSE(take(10));
  EXPECT_TRUE(take(99));
  EXPECT_TRUE(take(100 + 1000));
  EXPECT_FALSE(take(99));
  EXPECT_TRUE(take(UINT64_MAX));
  EXPECT_FALSE(take(UINT64_MAX));
}

// ---- sealed sessions ----

class Sealed : public ::testing::Test {
 protected:
  void SetUp() override {
    std::array<uint8_t, 32> seed{};
    seed.fill(7);
    key_ = DatagramServerKey::FromSeed(seed);
  }
  // A full handshake; answers the client's refusal reason, empty on success.
  std::string Handshake(const std::vector<KeyPin>& trusted) {
    std::vector<uint8_t> answer;
    EXPECT_EQ(server_.AcceptClientHello(client_.ClientHello(), *key_, answer), "");
    const std::string refused = client_.AcceptServerHello(answer, trusted);
    if (refused.empty()) {
      EXPECT_TRUE(server_.AcceptFinished(client_.Finished()));
    }
    return refused;
  }
  static std::vector<uint8_t> Seal(DatagramSession& from, int channel, const std::vector<uint8_t>& plain) {
    std::vector<uint8_t> out(plain.size() + kSealOverhead);
    EXPECT_TRUE(from.Seal(channel, plain, out.data()));
    return out;
  }

  std::shared_ptr<const DatagramServerKey> key_;
  DatagramSession client_, server_;
};

TEST_F(Sealed, BothWaysOnBothChannels) {
  ASSERT_EQ(Handshake({key_->pin()}), "");
  std::vector<uint8_t> plain;
  for (int channel : {0, 1}) {
    for (std::size_t size : {0u, 1u, 300u, 1200u}) {
      const auto msg = Pattern(size, static_cast<uint32_t>(size + channel));
      const auto up = Seal(client_, channel, msg);
      const auto down = Seal(server_, channel, msg);
      EXPECT_EQ(server_.Open(channel, up, plain), DatagramSession::OpenResult::Ok);
      EXPECT_EQ(plain, msg);
      EXPECT_EQ(client_.Open(channel, down, plain), DatagramSession::OpenResult::Ok);
      EXPECT_EQ(plain, msg);
      if (size >= 16) {  // the message does not show through
        EXPECT_EQ(std::search(up.begin(), up.end(), msg.begin(), msg.begin() + 16), up.end());
      }
    }
  }
}

TEST_F(Sealed, TamperedReplayedOrMisdirectedMessagesAreDroppedAndTheRestGoesOn) {
  ASSERT_EQ(Handshake({key_->pin()}), "");
  using R = DatagramSession::OpenResult;
  std::vector<uint8_t> plain;
  const auto secret = Bytes({'p', 'a', 's', 's', 'w', 'o', 'r', 'd'});
  const auto first = Seal(client_, 0, secret);
  ASSERT_EQ(server_.Open(0, first, plain), R::Ok);

  const auto second = Seal(client_, 0, secret);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int channel;
    R want;
  };
  auto flipped = [&](std::size_t at) {
    auto copy = second;
    copy[at] ^= 0x01;
    return copy;
  };
  const Case cases[] = {
      {"replay of a taken message", first, 0, R::Replayed},
      {"counter changed", flipped(0), 0, R::Forged},
      {"body changed", flipped(8), 0, R::Forged},
      {"tag changed", flipped(second.size() - 1), 0, R::Forged},
      {"cut short", std::vector<uint8_t>(second.begin(), second.end() - 1), 0, R::Forged},
      {"shorter than the overhead", std::vector<uint8_t>(kSealOverhead - 1), 0, R::Forged},
      {"moved to the other channel", second, 1, R::Forged},
      {"an unknown channel", second, 2, R::Forged},
      {"reflected back to its sender", second, -1, R::Forged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.channel == -1)
      EXPECT_EQ(client_.Open(0, c.bytes, plain), c.want);
    else
      EXPECT_EQ(server_.Open(c.channel, c.bytes, plain), c.want);
    EXPECT_TRUE(plain.empty());
  }
  // None of them moved the replay state: the genuine message still opens, once.
  EXPECT_EQ(server_.Open(0, second, plain), R::Ok);
  EXPECT_EQ(plain, secret);
  EXPECT_EQ(server_.Open(0, second, plain), R::Replayed);

  // Unreliable: a late message opens once, a replay never.
  const auto u1 = Seal(client_, 1, secret), u2 = Seal(client_, 1, secret);
  EXPECT_EQ(server_.Open(1, u2, plain), R::Ok);
  EXPECT_EQ(server_.Open(1, u1, plain), R::Ok);
  EXPECT_EQ(server_.Open(1, u1, plain), R::Replayed);
  EXPECT_EQ(server_.Open(1, u2, plain), R::Replayed);
}

TEST_F(Sealed, ClientRefusesAnUnpinnedOrForgedServer) {
  std::array<uint8_t, 32> other{};
  other.fill(9);
  EXPECT_NE(Handshake({DatagramServerKey::FromSeed(other)->pin()}).find("is not a pinned key"), std::string::npos);
  EXPECT_FALSE(client_.ready());

  struct Case {
    const char* what;
    std::size_t at;  // the byte of the answer changed; past the end: the answer is cut short
    const char* reason;
  };
  const Case cases[] = {
      {"magic", 0, "did not answer the secure handshake"},
      {"ephemeral key", 10, "signature is not valid"},
      {"long-term key", 40, "is not a pinned key"},
      {"signature", 100, "signature is not valid"},
      {"cut short", kServerHelloSize, "did not answer the secure handshake"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DatagramSession client, server;
    std::vector<uint8_t> answer;
    ASSERT_EQ(server.AcceptClientHello(client.ClientHello(), *key_, answer), "");
    if (c.at < answer.size())
      answer[c.at] ^= 0x20;
    else
      answer.pop_back();
    const std::string refused = client.AcceptServerHello(answer, {key_->pin()});
    EXPECT_NE(refused.find(c.reason), std::string::npos) << refused;
    EXPECT_FALSE(client.ready());
  }
}

TEST_F(Sealed, AnAnswerMadeForAnotherClientIsRefused) {
  // A recorded server answer does not fit a new client's ephemeral key.
  DatagramSession earlier;
  std::vector<uint8_t> recorded;
  ASSERT_EQ(server_.AcceptClientHello(earlier.ClientHello(), *key_, recorded), "");
  client_.ClientHello();
  EXPECT_NE(client_.AcceptServerHello(recorded, {key_->pin()}).find("signature is not valid"), std::string::npos);
}

TEST_F(Sealed, ServerRefusesWhatIsNotAHandshake) {
  std::vector<uint8_t> answer;
  DatagramSession plainPeer;
  EXPECT_NE(
      plainPeer.AcceptClientHello(Pattern(kClientHelloSize, 1), *key_, answer).find("did not open a secure session"),
      std::string::npos);
  EXPECT_NE(server_.AcceptClientHello(Bytes({'G', 'S', 'C', '1'}), *key_, answer), "");
  const auto hello = client_.ClientHello();
  ASSERT_EQ(server_.AcceptClientHello(hello, *key_, answer), "");
  std::vector<uint8_t> again;
  EXPECT_NE(server_.AcceptClientHello(hello, *key_, again), "") << "one handshake per session";
  EXPECT_FALSE(server_.AcceptFinished(Pattern(kSealOverhead, 2)));
  std::vector<uint8_t> sealedData(kSealOverhead + 1);
  ASSERT_EQ(client_.AcceptServerHello(answer, {key_->pin()}), "");
  ASSERT_TRUE(client_.Seal(0, Bytes({1}), sealedData.data()));
  EXPECT_FALSE(server_.AcceptFinished(sealedData)) << "data is not the key confirmation";
}

TEST(SealedWithoutKeys, NothingIsSealedOrOpened) {
  DatagramSession s;
  std::vector<uint8_t> out(kSealOverhead + 1), plain;
  EXPECT_FALSE(s.Seal(0, Bytes({1}), out.data()));
  EXPECT_EQ(s.Open(0, out, plain), DatagramSession::OpenResult::Forged);
}

}  // namespace transport_security_test
