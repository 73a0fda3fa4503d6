// Buying off a jail sentence against a real server with its data hub over the loopback transport:
// the server recomputes the price, checks the wallet PIN with its lockout, and charges all or
// nothing for the sender's own sentence.
#include <gtest/gtest.h>

#include <algorithm>

#include "OwnPlayerWorld.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "session/WalletPinLockout.h"

namespace jail_release_test {

using namespace own_player;
using Rules = BM::JailUnlockRules;

// Puts one jailed player and one wallet on the server, at 5 premium coins an hour and a balance of
// 100. The test keeps a pointer to the same wallet record the hub holds, so it reads and sets the
// balance directly, inside the server's context.
class JailWorld : public OwnPlayerWorld {
 protected:
  JailWorld() {
    LogicWorld::In(*world.server, [&] {
      auto config = std::make_shared<BM::GameDataConfig>();
      config->JailUnlockCostPerHourQM = 5;
      world.hub->SetGameDataConfig(config);
      wallet = std::make_shared<BM::WalletData>();
      wallet->userName = kAccount;
      wallet->token = 100;
      world.hub->walletDatas[kAccount] = wallet;
    });
  }
  // Sets both the jail id and the time left, because a sentence needs both: time left with an id
  // of -1 buys nothing.
  void Jail(float seconds) {
    LogicWorld::In(*world.server, [&] {
      server->NetworkjailId(3);
      server->jailTime = seconds;
    });
  }
  // Stores the value GenWalletPassCode makes from the PIN, the same form Digest returns, so the
  // tests send the digest and not the typed PIN.
  void SetPin(const std::string& pin) {
    LogicWorld::In(*world.server, [&] {
      world.hub->SetWalletPassCodeLater(wallet->userName.str(), world.hub->GenWalletPassCode(pin), {});
    });
    world.Tick();  // the PIN's hash is made off the frame
  }
  std::string Digest(const std::string& pin) {
    return LogicWorld::In(*world.server, [&] { return world.hub->GenWalletPassCode(pin); });
  }
  // Sends the unlock from the client and lets the server answer.
  void Unlock(const std::string& passcode, int32_t hours, int32_t expectedCost) {
    LogicWorld::In(*client->context, [&] {
      PlayerBehavior* p = Local();
      p->RequestUnLockJail(p->GetApiToken(), passcode, hours, expectedCost);
    });
    // A fixed number of ticks rather than a wait for a reply, so refused requests are handled the
    // same way as accepted ones.
    world.Tick(20);
  }
  int32_t Balance() {
    return LogicWorld::In(*world.server, [&] { return wallet->token; });
  }
  int32_t JailId() {
    return LogicWorld::In(*world.server, [&] { return server->jailId.Value(); });
  }
  float JailTime() {
    return LogicWorld::In(*world.server, [&] { return server->jailTime; });
  }

  std::shared_ptr<BM::WalletData> wallet;
};

TEST_F(JailWorld, OneHourAndTheWholeSentenceAreChargedAtTheServersPrice) {
  ASSERT_TRUE(server);
  Jail(3 * 3600 + 1);
  Unlock("", 1, 5);
  EXPECT_EQ(Balance(), 95);
  EXPECT_FLOAT_EQ(JailTime(), 2 * 3600 + 1);
  EXPECT_EQ(JailId(), 3);
  // 7201 seconds remain. Started hours count in full, so that is 3 hours at 5 each, 15 in all.
  Unlock("", Rules::UnlockAllHours, 15);
  EXPECT_EQ(Balance(), 80) << "three started hours";
  EXPECT_EQ(JailId(), -1) << "released";
  EXPECT_FLOAT_EQ(JailTime(), 0);
}

TEST_F(JailWorld, RefusedRequestsChargeNothing) {
  ASSERT_TRUE(server);
  struct Case {
    const char* name;
    float seconds;
    int32_t hours, expected, balance;
  };
  // The first row has 3 hours and 1 second left, which is 4 started hours and costs 20, more than
  // the 15 confirmed. In the fourth, 2 hours cost 10 against a balance of 9.
  const Case cases[] = {
      {"the price rose above what was confirmed", 3 * 3600 + 1, Rules::UnlockAllHours, 15, 100},
      {"no price confirmed", 7200, 1, 0, 100},
      {"hours that are neither one nor all", 7200, 2, 10, 100},
      {"not enough premium currency", 7200, Rules::UnlockAllHours, 10, 9},
      {"no sentence left", 0, 1, 5, 100},
  };
  for (const Case& c : cases) {
    // Sentence and balance are set afresh for each row, so a wrongly accepted request cannot spoil
    // the rows after it.
    Jail(c.seconds);
    LogicWorld::In(*world.server, [&] { wallet->token = c.balance; });
    Unlock("", c.hours, c.expected);
    EXPECT_EQ(Balance(), c.balance) << c.name;
    EXPECT_FLOAT_EQ(JailTime(), c.seconds) << c.name;
  }
  // Not jailed at all: nothing to buy.
  LogicWorld::In(*world.server, [&] {
    server->NetworkjailId(-1);
    server->jailTime = 7200;
  });
  Unlock("", 1, 5);
  EXPECT_EQ(Balance(), 100);
}

TEST_F(JailWorld, TheWalletPinIsCheckedWithItsLockout) {
  ASSERT_TRUE(server);
  SetPin("1234");
  Jail(7200);
  Unlock("", 1, 5);
  EXPECT_EQ(Balance(), 100) << "no PIN given";
  Unlock(Digest("9999"), 1, 5);
  EXPECT_EQ(Balance(), 100) << "a wrong PIN";
  // One notice for the missing PIN and one for the wrong one: the client is told of both refusals.
  EXPECT_GE(std::count(client->notices->notices.begin(), client->notices->notices.end(), "d472"), 2);
  Unlock(Digest("1234"), 1, 5);
  EXPECT_EQ(Balance(), 95) << "the right PIN";
  EXPECT_FLOAT_EQ(JailTime(), 3600);

  // Runs the full number of failures, so the lock is reached whether or not the earlier wrong
  // tries still count.
  for (int i = 0; i < WalletPinLockout::MaxFailedAttempts; ++i) Unlock(Digest("0000"), 1, 5);
  Unlock(Digest("1234"), 1, 5);
  EXPECT_EQ(Balance(), 95) << "locked: even the right PIN is refused";
  EXPECT_FLOAT_EQ(JailTime(), 3600);
}

TEST_F(JailWorld, AStaleRequestTokenIsRefused) {
  ASSERT_TRUE(server);
  Jail(7200);
  // Hours and price are the ones that succeed in the first test, so only the altered token can
  // cause the refusal.
  LogicWorld::In(*client->context, [&] { Local()->RequestUnLockJail(Local()->GetApiToken() + 1, "", 1, 5); });
  world.Tick(20);
  EXPECT_EQ(Balance(), 100);
}

}  // namespace jail_release_test
