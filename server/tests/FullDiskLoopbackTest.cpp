// A server whose store cannot write (a full disk), over a real server and client on the loopback
// transport: registration, a PIN change and a rename answer failure and confirm nothing; the
// server's records stay as stored, and what was stored before is there after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/persistence/SecretHash.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "platform/engine/Debug.h"
#include "server/tests/LoginTestWorld.h"

namespace full_disk_loopback_test {

using namespace login_test;
using BM::ErrorType;
using BM::LoginType;

constexpr const char* kSalt = "pinsalt8";
constexpr const char* kAnn = "ann_s1";

class FullDiskLoopback : public ::testing::Test {
 protected:
  FullDiskLoopback() {
    LogicWorld::In(*world.server, [&] {
      world.server->engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt);
      world.hub->walletPassCodeIterations = 1;
      auto config = std::make_shared<BM::GameDataConfig>();
      config->costChangeName = 100;
      world.hub->SetGameDataConfig(config);
    });
    world.StartServer();
    ann = &world.AddClient("device-1");
    world.Login(*ann, "ann", "secret", LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*ann, kAnn));
    EXPECT_TRUE(world.TickUntil([&] { return Token() != 0; }));
    // The character is made once the client asks for its data.
    EXPECT_TRUE(world.TickUntil(
        [&] { return LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData(kAnn) != nullptr; }); }));
    LogicWorld::In(*world.server, [&] {
      auto wallet = std::make_shared<BM::WalletData>();
      wallet->userName = kAnn;
      world.hub->walletDatas[kAnn] = wallet;
      auto record = world.hub->GetCharacterData(kAnn);
      ASSERT_TRUE(record);
      record->characterName = "ann";
      record->diamond = 500;
      world.hub->SaveCharacterData(*record);
      world.hub->SaveWalletData(*wallet);
    });
    Ask([&](PlayerBehavior& p) { p.RequestCreateWalletPassCode(Token(), "1234"); });
    EXPECT_TRUE(WaitNotice("d467", 1));
  }

  int32_t Token() {
    PlayerBehavior* p = LoginWorld::LocalPlayer(*ann);
    return p ? LogicWorld::In(*ann->context, [&] { return p->GetApiToken(); }) : 0;
  }
  template <class F>
  void Ask(F request) {
    PlayerBehavior* p = LoginWorld::LocalPlayer(*ann);
    ASSERT_TRUE(p);
    LogicWorld::In(*ann->context, [&] { request(*p); });
  }
  bool WaitNotice(const std::string& notice, std::size_t count) {
    return world.TickUntil([&] {
      const auto& seen = ann->notices->notices;
      return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), notice)) >= count;
    });
  }
  // Whether the stored wallet holds the slow hash of a typed PIN (read directly: no lockout counts).
  bool PinIs(BattleManager& hub, const std::string& pin) {
    auto wallet = hub.GetWalletData(kAnn);
    return wallet && KDR::Persistence::VerifySecret(wallet->passCode.str(), hub.GenWalletPassCode(pin));
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Client* ann = nullptr;
};

TEST_F(FullDiskLoopback, ChangesAnswerFailureConfirmNothingAndTheStoredStateOutlivesARestart) {
  world.servers.front()->disk->full = true;

  // The PIN change: refused, and the PIN stays the stored one.
  Ask([&](PlayerBehavior& p) { p.RequestUpdateWalletPassCode(Token(), "1234", "5678"); });
  ASSERT_TRUE(WaitNotice("d472", 1));
  EXPECT_EQ(std::count(ann->notices->notices.begin(), ann->notices->notices.end(), "d467"), 1);
  EXPECT_TRUE(LogicWorld::In(*world.server, [&] { return PinIs(*world.hub, "1234"); }));

  // The rename: refused, the name and the diamonds as stored, on the server and on the client.
  Ask([&](PlayerBehavior& p) { p.RequestChangeName("anna", "s1", Token()); });
  ASSERT_TRUE(WaitNotice("d216", 1));
  EXPECT_EQ(std::count(ann->notices->toasts.begin(), ann->notices->toasts.end(), "d215"), 0);
  LogicWorld::In(*world.server, [&] {
    auto record = world.hub->GetCharacterData(kAnn);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->characterName.str(), "ann");
    EXPECT_EQ(record->diamond, 500);
    EXPECT_FALSE(world.hub->IsCharacterNameTaken("anna"));
  });
  EXPECT_TRUE(world.TickUntil([&] { return LoginWorld::LocalPlayer(*ann)->characterName.Value() == "ann"; }));

  // A registration: refused with a failure the client shows, and no account is left behind.
  Client& bob = world.AddClient("device-2");
  world.Login(bob, "bob", "secret", LoginType::Register);
  ASSERT_TRUE(world.TickUntil([&] { return !bob.errors.empty(); }));
  EXPECT_EQ(bob.errors.back(), ErrorType::ServerMaintenance);
  EXPECT_TRUE(world.Dropped(bob));
  EXPECT_FALSE(LogicWorld::In(*world.server, [&] { return world.hub->GetAccountInfo("bob_s1") != nullptr; }));
  // Logged once for the cause, not once per command.
  EXPECT_EQ(log.Count("No space left on device"), 1u);

  // What was stored before is all there after a restart.
  const std::string folder = world.servers.front()->context->DataFolder();
  ScratchContext restarted("restarted");
  LogicWorld::In(restarted, [&] {
    restarted.engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt);
    UseFileStore(folder);
    DateTime clock = Noon();
    BattleManager* hub = MakeHub(&clock);
    hub->LoadStoredData();
    ASSERT_TRUE(hub->GetAccountInfo(kAnn));
    EXPECT_EQ(hub->GetAccountInfo("bob_s1"), nullptr);
    auto record = hub->GetCharacterData(kAnn);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->characterName.str(), "ann");
    EXPECT_EQ(record->diamond, 500);
    EXPECT_TRUE(PinIs(*hub, "1234"));
  });
}

}  // namespace full_disk_loopback_test
