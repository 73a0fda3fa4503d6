// A login on a store that answers its look-ups in a later frame, as a database does: the server
// keeps its frames going while it waits, the login goes on once the store answers, a client that
// leaves meanwhile loses nothing and leaves nothing behind, and a look-up the store cannot answer
// refuses the login instead of deciding it on a guess. The store here is the file store whose
// answers to the look-ups a login asks later wait until the test lets them through.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/WalletData.h"
#include "server/tests/LateStore.h"
#include "server/tests/LoginTestWorld.h"
#include "session/AccountNames.h"

namespace login_store_answers_later_test {

using namespace login_test;
using BM::AuthenticateMethod;
using BM::ErrorType;
using BM::LoginType;

constexpr const char* kAccount = "ann_s1";
constexpr const char* kPhone = "0912345678";
constexpr int32_t kGold = 77;
constexpr int32_t kTokens = 321;

class LoginOnALateStore : public ::testing::Test {
 protected:
  void SetUp() override {
    LogicWorld::In(*world.server, [&] {
      store = UseFileStore<LateStore>(world.server->DataFolder() + "/late");
      world.store = store;
    });
    world.StartServer();
  }

  // A registered player with gold and tokens, whose records the store holds and the hub does not
  // (as after a start that loaded no such account: another server's, or one that came since).
  void StoredPlayerTheHubDoesNotHold() {
    Client& c = world.AddClient("device-a");
    world.Login(c, "ann", "secret", LoginType::Register);
    ASSERT_TRUE(world.JoinedAs(c, kAccount));
    ASSERT_TRUE(world.TickUntil([&] { return LogicWorld::In(*world.server, [&] { return Held(); }); }));
    LogicWorld::In(*world.server, [&] {
      world.hub->GetCharacterData(kAccount)->gold = kGold;
      world.hub->SaveCharacterData(*world.hub->GetCharacterData(kAccount));
      world.hub->GetWalletData(kAccount)->token = kTokens;
      world.hub->SaveWalletData(*world.hub->GetWalletData(kAccount));
    });
    Leave(c);
    Forget();
    LogicWorld::In(*world.server, [&] {
      ASSERT_EQ(store->LocalDataStorage::GetCharacterData(kAccount)->gold, kGold);
      store->asked.clear();
      store->atOnce.clear();
    });
  }
  // The hub writes out what it holds of the player, then holds none of it.
  void Forget() {
    LogicWorld::In(*world.server, [&] { world.hub->SaveDueQueues(3600); });
    world.Tick(5);
    LogicWorld::In(*world.server, [&] {
      world.hub->accountInfos.erase(kAccount);
      world.hub->characterDatas.erase(kAccount);
      world.hub->walletDatas.erase(kAccount);
    });
  }
  bool Waiting() { return store->Waits("account") || store->Waits("wallet") || store->Waits("character"); }
  // The answers waiting now go out (from the server's context), and the next ones wait again.
  void Release() {
    store->hold = false;
    store->RunCompletions();
    store->hold = true;
  }
  bool Held() { return world.hub->GetCharacterData(kAccount) && world.hub->GetWalletData(kAccount); }
  void Leave(Client& c) {
    LogicWorld::In(*c.context, [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
    ASSERT_TRUE(world.Dropped(c));
    ASSERT_TRUE(world.TickUntil([&] { return world.ServerConnections() == 0; }));
  }
  bool Online() {
    return LogicWorld::In(*world.server, [&] { return world.hub->GetOnlinePlayer(kAccount) != nullptr; });
  }
  // The player logs in again and finds what it had.
  void LogsInWithEverything(Client& c) {
    world.Login(c, "ann", "secret");
    ASSERT_TRUE(world.JoinedAs(c, kAccount));
    ASSERT_TRUE(world.TickUntil([&] { return LogicWorld::In(*world.server, [&] { return Held(); }); }));
    LogicWorld::In(*world.server, [&] {
      EXPECT_EQ(world.hub->GetCharacterData(kAccount)->gold, kGold) << "its own character, not a new one";
      EXPECT_EQ(world.hub->GetWalletData(kAccount)->token, kTokens);
    });
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  std::shared_ptr<LateStore> store;
};

TEST_F(LoginOnALateStore, TheLoginWaitsForEachAnswerWhileTheServerRunsItsFramesThenGoesOn) {
  StoredPlayerTheHubDoesNotHold();
  Client& c = world.AddClient("device-a");
  LogicWorld::In(*world.server, [&] { store->hold = true; });
  world.Login(c, "ann", "secret");
  // Each look-up the login needs is asked in its turn: the account, then the vault and the
  // character once the player object asks for them. Held, the login stays where it is.
  std::set<std::string> answered;
  const auto loaded = [&] { return LogicWorld::In(*world.server, [&] { return Held(); }); };
  for (int round = 0; round < 10 && !loaded(); ++round) {
    ASSERT_TRUE(world.TickUntil([&] { return loaded() || LogicWorld::In(*world.server, [&] { return Waiting(); }); }));
    if (loaded()) break;
    world.Tick(30);
    LogicWorld::In(*world.server, [&] {
      EXPECT_FALSE(Held()) << "nothing taken before the store answered";
      for (const char* kind : {"account", "wallet", "character"})
        if (store->Waits(kind)) answered.insert(kind);
      Release();
    });
  }
  LogicWorld::In(*world.server, [&] { store->hold = false; });
  ASSERT_TRUE(world.JoinedAs(c, kAccount));
  EXPECT_EQ(answered, (std::set<std::string>{"account", "wallet", "character"}));
  ASSERT_TRUE(world.TickUntil(loaded));
  LogicWorld::In(*world.server, [&] {
    EXPECT_EQ(world.hub->GetCharacterData(kAccount)->gold, kGold);
    EXPECT_EQ(world.hub->GetWalletData(kAccount)->token, kTokens);
    EXPECT_EQ(std::count(store->atOnce.begin(), store->atOnce.end(), kAccount), 0)
        << "the frame never waited on the store for the player";
  });
}

// The client leaves while the store has not answered one of the look-ups yet.
TEST_F(LoginOnALateStore, AClientThatLeavesBeforeTheAnswerLosesNothingAndLeavesNothingBehind) {
  StoredPlayerTheHubDoesNotHold();
  for (const char* stage : {"account", "wallet", "character"}) {
    SCOPED_TRACE(stage);
    Client& c = world.AddClient("device-a");
    LogicWorld::In(*world.server, [&] { store->hold = true; });
    world.Login(c, "ann", "secret");
    // The earlier stages are answered; the login stops at this one.
    ASSERT_TRUE(world.TickUntil([&] {
      return LogicWorld::In(*world.server, [&] {
        if (store->Waits(stage)) return true;
        Release();
        return false;
      });
    }));
    Leave(c);
    LogicWorld::In(*world.server, [&] { store->hold = false; });
    world.Tick(10);
    EXPECT_FALSE(Online());
    LogicWorld::In(*world.server, [&] {
      EXPECT_TRUE(world.serverNetwork->onlinePlayers.empty()) << "no account left held for a connection";
      EXPECT_TRUE(platform::NetworkServer::Connections().empty());
      EXPECT_EQ(store->LocalDataStorage::GetCharacterData(kAccount)->gold, kGold) << "nothing lost";
    });
    LogsInWithEverything(c);
    Leave(c);
    Forget();
  }
}

TEST_F(LoginOnALateStore, ALookUpTheStoreCannotAnswerRefusesTheLoginAndMakesNothing) {
  StoredPlayerTheHubDoesNotHold();
  struct Case {
    const char* failing;
    bool toldWhy;  // the account's refusal is answered; a failed load of the player closes its connection
  };
  for (const Case& k : {Case{"account", true}, Case{"wallet", false}, Case{"character", false}}) {
    SCOPED_TRACE(k.failing);
    Client& c = world.AddClient("device-a");
    LogicWorld::In(*world.server, [&] { store->failing = k.failing; });
    world.Login(c, "ann", "secret");
    ASSERT_TRUE(world.Dropped(c)) << "refused, not left waiting";
    if (k.toldWhy) {
      ASSERT_FALSE(c.errors.empty());
      EXPECT_EQ(c.errors.back(), ErrorType::ServerMaintenance);
    }
    ASSERT_TRUE(world.TickUntil([&] { return world.ServerConnections() == 0; }));
    LogicWorld::In(*world.server, [&] {
      EXPECT_TRUE(world.serverNetwork->onlinePlayers.empty());
      EXPECT_EQ(world.hub->GetCharacterData(kAccount), nullptr) << "no new character in place of the stored one";
      store->failing.clear();
    });
    LogsInWithEverything(c);
    Leave(c);
    Forget();
  }
}

// A phone login asks for its account the same way.
TEST_F(LoginOnALateStore, APhoneLoginWaitsForItsAccountAndIsRefusedWhenTheStoreCannotAnswer) {
  const std::string user = AccountNames::BuildPhoneUsername(kPhone);
  Client& c = world.AddClient();
  LogicWorld::In(*c.context, [&] { c.session->myPhoneNumber = kPhone; });
  LogicWorld::In(*world.server, [&] { store->hold = true; });
  world.Login(c, user, "", LoginType::Login, AuthenticateMethod::Phone);
  ASSERT_TRUE(world.TickUntil([&] { return LogicWorld::In(*world.server, [&] { return store->Waits("account"); }); }));
  world.Tick(30);
  EXPECT_TRUE(world.admin->sent.empty()) << "no code before the store answered";
  LogicWorld::In(*world.server, [&] { store->hold = false; });
  ASSERT_TRUE(world.TickUntil([&] { return !world.admin->sent.empty(); }));
  LogicWorld::In(*c.context, [&] { c.auth->OnPhoneVerifyOtp(user, kPhone, world.admin->LastCode()); });
  ASSERT_TRUE(world.JoinedAs(c, user + "_s1"));
  Leave(c);

  Client& d = world.AddClient("device-b");
  LogicWorld::In(*d.context, [&] { d.session->myPhoneNumber = kPhone; });
  LogicWorld::In(*world.server, [&] {
    world.hub->accountInfos.erase(user + "_s1");
    store->failing = "account";
  });
  const std::size_t codes = world.admin->sent.size();
  world.Login(d, user, "", LoginType::Login, AuthenticateMethod::Phone);
  ASSERT_TRUE(world.Dropped(d));
  ASSERT_FALSE(d.errors.empty());
  EXPECT_EQ(d.errors.back(), ErrorType::ServerMaintenance);
  EXPECT_EQ(world.admin->sent.size(), codes) << "no code sent on a guess";
}

}  // namespace login_store_answers_later_test
