// Two servers on one PostgreSQL database, played by a child process that is killed (SIGKILL) after a
// different number of confirmed changes each time: purchases (coins from one wallet to another, in
// one commit) and transfers (a character with its wallet to the other server, a price taken). After
// every kill each character is whole on exactly one server, no coin was made or lost, and every
// purchase the child heard confirmed is stored.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/persistence/PostgresDataStorage.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/OrderData.h"
#include "data/records/WalletData.h"
#include "data/testing/PostgresTestCluster.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/records/Fields.h"

namespace store_kill_test {

using namespace KDR::DataModels::BaseModels;
using namespace KDR::Persistence;
using KDR::Persistence::testing::PostgresTestCluster;

// The accounts form a ring: in round r, account r % 4 pays account (r + 1) % 4. The sum the parent
// checks after each kill is kAccounts * kCoins, here 4 * 1000 = 4000.
constexpr int kAccounts = 4;
constexpr int32_t kCoins = 1000;
constexpr int32_t kPrice = 7;
constexpr int32_t kPurchase = 10;

std::string Name(int i) { return "p" + std::to_string(i); }

// Each storage object plays one server: both use the same database url and differ only in the
// server number.
std::unique_ptr<PostgresDataStorage> Open(const std::string& url, int server) {
  PostgresDataStorage::Options options;
  options.url = url;
  options.server = std::to_string(server);
  options.secretIterations = 1;
  return std::make_unique<PostgresDataStorage>(std::move(options));
}

// The outcome arrives through a callback that writes to a local variable, so WaitForWrites must
// come before the return. A callback that reports failure, or does not run, leaves the answer
// false.
bool Committed(IDataStorage& store) {
  bool stored = false;
  store.Commit([&](const CommitOutcome& outcome) { stored = outcome.stored; });
  store.WaitForWrites();
  return stored;
}

// The records of one account as a server holds them.
struct Held {
  // Index into the two-element stores arrays, so the other server is 1 - at.
  int at = 0;
  std::shared_ptr<CharacterData> character;
  std::shared_ptr<WalletData> wallet;
  std::shared_ptr<AccountInfo> account;
};

// Sets the index and the three records together. They must come from the same server, since later
// saves go to stores[held.at].
void PickUp(IDataStorage& store, int at, const std::string& name, Held& held) {
  held.at = at;
  held.character = store.GetCharacterData(name);
  held.wallet = store.GetWallet(name);
  held.account = store.GetAccount(name);
}

// The child: both servers, round after round, telling the parent each purchase confirmed (its
// round) until it is killed.
[[noreturn]] void Play(const std::string& url, int report) {
  // Runs in the forked process, so it must not return into the test framework's copy there. An
  // exception falls through to _exit(1), which the parent can tell apart from a death by signal.
  try {
    std::unique_ptr<PostgresDataStorage> stores[2] = {Open(url, 0), Open(url, 1)};
    // Where each character lives is read from the database, because transfers in an earlier
    // attempt may have moved it.
    std::vector<Held> held(kAccounts);
    for (int i = 0; i < kAccounts; ++i)
      for (int s = 0; s < 2; ++s)
        if (stores[s]->GetCharacterData(Name(i))) PickUp(*stores[s], s, Name(i), held[static_cast<std::size_t>(i)]);
    std::shared_ptr<AccountInfo> ledgers[2] = {stores[0]->GetAccount("ledger0"), stores[1]->GetAccount("ledger1")};
    // Play goes on after the highest round stored in either ledger: with "7" and "5" it starts at
    // 8. Rounds thus keep rising over restarts, which the parent's comparison with the last
    // reported round depends on.
    int32_t round = std::max(std::stoi(ledgers[0]->email.str()), std::stoi(ledgers[1]->email.str())) + 1;
    for (;; ++round) {
      Held& from = held[static_cast<std::size_t>(round % kAccounts)];
      Held& to = held[static_cast<std::size_t>((round + 1) % kAccounts)];
      // Every third round is a transfer. As 3 and 4 share no factor, the turn passes through all
      // accounts: rounds 3, 6, 9 and 12 move p3, p2, p1 and p0.
      if (round % 3 == 0) {
        // The transfer of `from` to the other server, the price taken on the way.
        const int target = 1 - from.at;
        CharacterTransfer transfer;
        transfer.targetServer = std::to_string(target);
        // The transfer works on copies, so the held records keep their old server and coins if the
        // move is refused.
        transfer.character = from.character->Clone();
        transfer.character->currentServer = transfer.targetServer;
        transfer.wallet = std::make_shared<WalletData>();
        platform::CopyObject(*transfer.wallet, *from.wallet);
        transfer.wallet->token -= kPrice;
        transfer.account = from.account->Clone();
        transfer.account->currentServer = transfer.targetServer;
        // The price is booked as a transaction, so the total still adds up: a wallet of 1000
        // becomes 993, and the transaction holds the other 7.
        auto paid = std::make_shared<WalletTransactionData>();
        paid->sender = from.account->username;
        paid->receiver = "server_transfer";
        paid->token = kPrice;
        transfer.transactions.push_back(paid);
        bool moved = false;
        stores[from.at]->TransferCharacter(std::move(transfer), [&](bool m, const std::string&) { moved = m; });
        stores[from.at]->WaitForWrites();
        // After a move the held records are replaced by those of the target server; otherwise
        // later rounds would save through the server that gave the character away.
        if (moved) PickUp(*stores[target], target, from.account->username.str(), from);
        continue;
      }
      // One commit goes through one store, so a purchase needs both wallets on the same server. A
      // skipped round is not reported.
      if (from.at != to.at) continue;
      from.wallet->token -= kPurchase;
      to.wallet->token += kPurchase;
      // The round number is saved in the same commit as the two wallets, so finding it in the
      // ledger later shows that this purchase was stored.
      ledgers[from.at]->email = std::to_string(round);
      stores[from.at]->SaveWallets({from.wallet, to.wallet});
      stores[from.at]->SaveAccounts({ledgers[from.at]});
      // The round goes to the parent only after the commit is confirmed. A kill between the two
      // leaves a stored round the parent never heard of, which is allowed; the reverse is not.
      if (!Committed(*stores[from.at])) ::_exit(2);
      (void)!::write(report, &round, sizeof round);
    }
  } catch (...) {}
  ::_exit(1);
}

class KilledServers : public ::testing::Test {
 protected:
  void SetUp() override {
    PostgresTestCluster& cluster = PostgresTestCluster::Shared();
    if (!cluster.Running()) GTEST_SKIP() << cluster.Error();
    url = cluster.NewDatabase();
    // Both stores are locals and are closed when SetUp returns, before the test forks, so the
    // child opens its own.
    auto zero = Open(url, 0), one = Open(url, 1);
    for (int i = 0; i < kAccounts; ++i) {
      auto account = std::make_shared<AccountInfo>();
      account->username = Name(i);
      account->currentServer = "0";
      auto character = std::make_shared<CharacterData>();
      character->id = Name(i);
      character->characterName = Name(i);
      auto wallet = std::make_shared<WalletData>();
      wallet->userName = Name(i);
      wallet->token = kCoins;
      zero->SaveAccounts({account});
      zero->SaveCharacters({character});
      zero->SaveWallets({wallet});
    }
    for (int s = 0; s < 2; ++s) {
      auto ledger = std::make_shared<AccountInfo>();
      ledger->username = "ledger" + std::to_string(s);
      // The ledger text must be a number from the start, as it is read with stoi; "0" makes the
      // first round 1.
      ledger->email = "0";
      (s == 0 ? zero : one)->SaveAccounts({ledger});
    }
    ASSERT_TRUE(Committed(*zero));
    ASSERT_TRUE(Committed(*one));
  }

  platform::Engine engine{platform::EngineOptions{"store-kill-test", true, -1}};
  // Declared after the engine, so it is built after it and ends before it.
  platform::EngineScope scope{engine};
  std::string url;
};

TEST_F(KilledServers, KeepEveryCharacterWholeOnOneServerEveryCoinAndEveryConfirmedPurchase) {
  // All attempts share one database, so each starts from whatever the previous kill left behind.
  for (int attempt = 0; attempt < 6; ++attempt) {
    int reported[2];
    ASSERT_EQ(::pipe(reported), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::close(reported[0]);
      Play(url, reported[1]);
    }
    ::close(reported[1]);
    int32_t last = 0;
    // Waits for 3, 7, 11, 15, 19 and then 23 purchases. The parent has closed its own write end,
    // so a child that ends early gives end of file and a failed assertion instead of an endless
    // wait.
    for (int i = 0; i < 3 + attempt * 4; ++i) ASSERT_EQ(::read(reported[0], &last, sizeof last), 4) << attempt;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, attempt " << attempt;
    // The child may have reported more rounds before the signal took effect. These are drained
    // from the pipe so that last is the final confirmed round.
    int32_t more = 0;
    while (::read(reported[0], &more, sizeof more) == 4) last = more;
    ::close(reported[0]);

    std::unique_ptr<PostgresDataStorage> stores[2] = {Open(url, 0), Open(url, 1)};
    int64_t coins = 0;
    // Coins are summed over both servers, wallets plus transactions. After two transfers that is
    // 3986 in wallets and 14 in paid prices, again 4000.
    for (int s = 0; s < 2; ++s) {
      RecordList<WalletData> wallets;
      stores[s]->LoadAllActiveWallets([&](auto list) { wallets = std::move(list); });
      for (const auto& w : wallets) coins += w->token;
      for (int i = 0; i < kAccounts; ++i)
        for (const auto& t : stores[s]->GetWalletTransaction(Name(i))) coins += t->token;
    }
    EXPECT_EQ(coins, int64_t{kAccounts} * kCoins) << "no coin made or lost, attempt " << attempt;
    for (int i = 0; i < kAccounts; ++i) {
      const bool onZero = stores[0]->GetCharacterData(Name(i)) != nullptr;
      const bool onOne = stores[1]->GetCharacterData(Name(i)) != nullptr;
      // Comparing the two flags for inequality catches both a character found twice and one found
      // nowhere.
      EXPECT_NE(onZero, onOne) << Name(i) << " on exactly one server, attempt " << attempt;
      RecordList<WalletData> wallets;
      stores[onZero ? 0 : 1]->LoadAllActiveWallets([&](auto list) { wallets = std::move(list); });
      bool withWallet = false;
      for (const auto& w : wallets) withWallet = withWallet || w->userName == Name(i);
      EXPECT_TRUE(withWallet) << Name(i) << "'s wallet went with it, attempt " << attempt;
      // The account is read through server 0 wherever the character lives, and must name the
      // server that holds it.
      EXPECT_EQ(stores[0]->GetAccount(Name(i))->currentServer, onZero ? "0" : "1") << attempt;
    }
    const int32_t stored = std::max(std::stoi(stores[0]->GetAccount("ledger0")->email.str()),
                                    std::stoi(stores[1]->GetAccount("ledger1")->email.str()));
    EXPECT_GE(stored, last) << "every confirmed purchase is stored, attempt " << attempt;
  }
}

}  // namespace store_kill_test
