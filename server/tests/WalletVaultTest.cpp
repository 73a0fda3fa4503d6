// Wallets: the pass-code digest from its setting, the slow hash the server keeps of it, the PIN
// check with its lockout and audit (one check of a user at a time, the others waiting their turn),
// the start-up repair of trading items, and the item and token moves of a vault.
#include <gtest/gtest.h>

#include <optional>

#include "core/utils/DataUtilsCommon.h"
#include "data/persistence/SecretHash.h"
#include "data/records/OrderData.h"
#include "platform/engine/WorkerPool.h"
#include "server/tests/EconomyTestSupport.h"

namespace wallet_vault_test {

using namespace economy_test;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

// Eight printable characters. The salt test below shows lengths of five and nine refused, and so
// is a tab inside eight.
constexpr const char* kSalt = "Zq8!vR2p";

class WalletVaultTest : public EconomyTest {
 protected:
  // It must be in place before a test asks for a digest, since without a well-formed salt the
  // digest is empty.
  WalletVaultTest() { context.engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt); }
  std::string Digest(const std::string& pin) { return hub->GenWalletPassCode(pin); }
  using Outcome = BattleManager::SecretOutcome;
  // The PIN work of the hub, answered by the next frame (its hash is worked out off the frame).
  template <class Start>
  Outcome Await(Start start) {
    // The callback writes to this local by reference, so the answer has to come before the method
    // returns.
    std::optional<Outcome> outcome;
    start([&outcome](Outcome o) { outcome = o; });
    // A request settled without hashing answers inside start, and then no frame is run. One that
    // is still silent after the frame fails the expectation and counts as Busy.
    if (!outcome) context.engine.Tick(1.0f / 60);
    EXPECT_TRUE(outcome) << "answered by the next frame";
    return outcome.value_or(Outcome::Busy);
  }
  // True for Done alone: Refused and Busy both come back as false, so a test that must tell them
  // apart reads the outcome itself.
  bool Set(const std::string& user, const std::string& digest) {
    return Await([&](auto done) { hub->SetWalletPassCodeLater(user, digest, done); }) == Outcome::Done;
  }
  bool Check(const std::string& user, const std::string& digest) {
    return Await([&](auto done) { hub->CheckWalletPassCodeLater(user, digest, done); }) == Outcome::Done;
  }
};

// ---- pass codes

TEST_F(WalletVaultTest, TheDigestIsTheMd5OfThePinAndTheSaltSetting) {
  EXPECT_EQ(Digest("1234"), DataUtils::Md5Sum(std::string("1234") + kSalt));
  EXPECT_EQ(Digest("1234").size(), 32u);
  EXPECT_NE(Digest("1234"), Digest("1235"));
}

// A plain TEST with its own context for each salt, because the fixture has already set a good one.
TEST(WalletPassCodeSalt, AMalformedSaltGivesNoDigest) {
  for (const char* salt : {"short", "nine-long", "tab\there"}) {
    ScratchContext context("salt");
    // Capturing starts before the setting and the hub are made, so the complaint is caught whether
    // it comes at start-up or at the digest call.
    platform::LogCapture log;
    context.engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, salt);
    UseFileStore(context.DataFolder());
    BattleManager* hub = MakeHub(nullptr);
    EXPECT_EQ(hub->GenWalletPassCode("1234"), "") << salt;
    EXPECT_TRUE(log.Contains("GAME_WALLET_PIN_SALT")) << salt;
  }
}

TEST_F(WalletVaultTest, TheServerKeepsASlowHashOfTheDigestAndNeverTheDigest) {
  auto wallet = AddWallet("bob");
  const std::string digest = Digest("4321");
  ASSERT_TRUE(Set("bob", digest));
  EXPECT_TRUE(KDR::Persistence::IsHashedSecret(wallet->passCode));
  EXPECT_EQ(wallet->passCode.str().find(digest), std::string::npos);
  EXPECT_TRUE(Check("bob", digest));

  hub->FlushSaveQueues();
  const std::string stored = StoredText(context.DataFolder(), "wallets.json");
  // Finding the user proves that the wallet was written; an empty text would pass the next check
  // for the wrong reason.
  EXPECT_NE(stored.find("bob"), std::string::npos);
  EXPECT_EQ(stored.find(digest), std::string::npos) << "the stored wallet holds no digest";

  EXPECT_FALSE(Set("bob", "not-a-digest")) << "only 32 hexadecimal digits";
  EXPECT_TRUE(Check("bob", digest)) << "a refused digest changes nothing";
  // An empty digest clears the PIN. After that even an empty digest is answered with Done, while a
  // wallet that has a PIN refuses it.
  ASSERT_TRUE(Set("bob", ""));
  EXPECT_TRUE(Check("bob", "")) << "no PIN: nothing to check";
}

TEST_F(WalletVaultTest, WrongPinsLockTheUserAndTheLockIsAudited) {
  auto* audits = RecordAudits();
  auto wallet = AddWallet("bob");
  const std::string right = Digest("1111");
  Set("bob", right);
  const std::string wrong = Digest("2222");

  // The empty digest adds no counted failure, the malformed one makes one, and three wrong PINs
  // bring it to four. The next wrong PIN is the fifth and sets the lock.
  EXPECT_FALSE(Check("bob", "")) << "an empty digest is refused";
  EXPECT_FALSE(Check("bob", "zz")) << "so is one that is no digest";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Check("bob", wrong));
  EXPECT_EQ(audits->Count(BM::LogAction::SuspiciousActivity), 0u);
  EXPECT_FALSE(Check("bob", wrong)) << "the fifth failure, counting the malformed one";
  EXPECT_EQ(audits->Count(BM::LogAction::SuspiciousActivity, "Reason:WalletPinLocked|Time:"), 1u);
  EXPECT_TRUE(hub->walletPinLockout.IsLocked("bob", clock.ToUniversalTime()));

  EXPECT_FALSE(Check("bob", right)) << "locked: even the right PIN is refused";
  // The clock is moved by exactly the length of the lock, so the moment at which it ends already
  // counts as free.
  clock = clock.AddSeconds(WalletPinLockout::LockSeconds);
  EXPECT_TRUE(Check("bob", right));
  // Had the five failures before the lock still counted, the first of these would lock the user
  // again. Four stay under the limit.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Check("bob", wrong));
  EXPECT_TRUE(Check("bob", right)) << "the right PIN forgot the earlier failures";
}

TEST_F(WalletVaultTest, ADigestStoredInTheClearStillCountsAndIsHashedOnItsFirstUse) {
  auto wallet = AddWallet("bob");
  const std::string digest = Digest("9999");
  // Written straight to the record, past the hub, which would have hashed it.
  wallet->passCode = digest;
  EXPECT_FALSE(Check("bob", Digest("9998")));
  EXPECT_TRUE(Check("bob", digest));
  context.engine.Tick(1.0f / 60);  // the hash of the right digest is made off the frame
  EXPECT_TRUE(KDR::Persistence::IsHashedSecret(wallet->passCode));
  EXPECT_TRUE(Check("bob", digest));
}

// ---- start-up repair

TEST_F(WalletVaultTest, AtStartTradingItemsWithoutALiveOrderGoBackToTheVault) {
  auto bob = AddWallet("bob");
  auto sold = AddItem(*bob, kHerb);       // its only order completed
  auto listed = AddItem(*bob, kHerb);     // a ready order
  auto orphan = AddItem(*bob, kSword);    // no order at all
  auto borrowed = AddItem(*bob, kSword);  // only another seller's order names it
  // All four start as Trading, so a different state after loading is the work of the repair.
  for (const auto& item : {sold, listed, orphan, borrowed}) item->state = BM::EquipmentState::Trading;
  const auto order = [&](const std::string& id, const std::string& seller, const std::shared_ptr<BM::Equipment>& item,
                         BM::OrderState state) {
    auto record = std::make_shared<BM::OrderData>();
    record->id = id;
    record->seller = seller;
    // The order holds its own copy of the item, so the two are tied by id and not by a shared
    // object.
    record->equipment = std::make_shared<BM::Equipment>(*item);
    record->orderState = state;
    record->activeTIme = Stamp(clock);
    return record;
  };
  auto& store = KDR::Persistence::AdapterStorage::singleton();
  store.SaveWallets({bob});
  store.SaveOrders({order("o1", "bob", sold, BM::OrderState::Completed),
                    order("o2", "bob", listed, BM::OrderState::Ready),
                    order("o3", "carol", borrowed, BM::OrderState::Active)});
  hub->walletDatas.clear();

  hub->LoadStoredData();
  auto loaded = hub->GetWalletData("bob");
  ASSERT_TRUE(loaded);
  // A completed order is not a live one. The item is a herb and so returns as Ingredient, while
  // the swords below return as Inventory.
  EXPECT_EQ(loaded->GetEquipment(sold->id.str())->state, BM::EquipmentState::Ingredient);
  EXPECT_EQ(loaded->GetEquipment(listed->id.str())->state, BM::EquipmentState::Trading);
  EXPECT_EQ(loaded->GetEquipment(orphan->id.str())->state, BM::EquipmentState::Inventory);
  // Carol's order is active and names this very item, but an order protects an item in its own
  // seller's wallet and no other.
  EXPECT_EQ(loaded->GetEquipment(borrowed->id.str())->state, BM::EquipmentState::Inventory);
  // The repaired wallet is queued for saving; otherwise the store would keep the Trading states.
  EXPECT_TRUE(hub->saveWalletDatas.Contains(loaded.get()));
  EXPECT_TRUE(log.Contains("Change state ingredient that not in any order " + sold->id.str() + " itemId 2"));
  EXPECT_TRUE(log.Contains("Change state equipment that not in any order " + orphan->id.str()));
  ASSERT_EQ(hub->readyOrders.size(), 1u);
  EXPECT_EQ(hub->activeOrders.size(), 1u) << "the stored orders are in their lists again";
}

TEST_F(WalletVaultTest, AWalletWithNothingToRepairIsNotQueued) {
  auto bob = AddWallet("bob");
  AddItem(*bob, kSword);
  hub->CheckWalletData(*bob);
  EXPECT_TRUE(hub->saveWalletDatas.empty());
}

// ---- items and tokens

TEST_F(WalletVaultTest, ItemsMoveInAndOutOnceAndEachMoveIsWrittenDown) {
  auto bob = AddWallet("bob");
  auto herb = std::make_shared<BM::Equipment>();
  herb->itemId = kHerb;
  herb->equipmentType = BM::EquipmentType::Ingredient;
  herb->state = BM::EquipmentState::Trading;
  EXPECT_TRUE(hub->AddWalletItem(*bob, herb, "System", "a1"));
  EXPECT_EQ(herb->state, BM::EquipmentState::Ingredient);
  EXPECT_EQ(bob->ingredients.size(), 1u);
  EXPECT_FALSE(hub->AddWalletItem(*bob, herb, "System", "a1")) << "the vault holds it already";
  EXPECT_EQ(bob->ingredients.size(), 1u);

  EXPECT_TRUE(hub->RemoveWalletItem(*bob, herb, "System", "a2"));
  EXPECT_FALSE(hub->RemoveWalletItem(*bob, herb, "System", "a2")) << "gone already";
  EXPECT_TRUE(bob->ingredients.empty());
  // Four calls but two records: the refused move in and the refused move out leave no trace.
  ASSERT_EQ(hub->walletTransactionDatas.size(), 2u);
  EXPECT_EQ(hub->walletTransactionDatas[0]->receiver.str(), "bob");
  EXPECT_EQ(hub->walletTransactionDatas[1]->sender.str(), "bob");
  EXPECT_EQ(hub->walletTransactionDatas[1]->orderId.str(), "a2");
}

TEST_F(WalletVaultTest, TheTokenBalanceNeverLeavesItsRange) {
  auto bob = AddWallet("bob", 10);
  // The cases run on one wallet in this order, each starting from the balance the one before left.
  // From 10, -10 gives 0 and -1 is refused; INT32_MAX fits on top of 0, one more would overflow
  // and is refused, and -5 leaves INT32_MAX - 5.
  const struct {
    int32_t amount;
    bool accepted;
    int32_t balance;
  } cases[] = {
      {-10, true, 0}, {-1, false, 0}, {INT32_MAX, true, INT32_MAX}, {1, false, INT32_MAX}, {-5, true, INT32_MAX - 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(hub->AddToken(*bob, c.amount, "System", ""), c.accepted) << c.amount;
    EXPECT_EQ(bob->token, c.balance) << c.amount;
  }
}

TEST_F(WalletVaultTest, AnAddressIsTheWalletsOwnOrANewOne) {
  auto bob = AddWallet("bob");
  bob->address = "0xabc";
  EXPECT_EQ(hub->GetWalletAddress("bob"), "0xabc");
  const std::string made = hub->GetWalletAddress("carol");
  EXPECT_EQ(made.size(), 42u);
  // An address made for a user without a wallet is not kept: the next call makes another.
  EXPECT_NE(made, hub->GetWalletAddress("carol"));
}

TEST_F(WalletVaultTest, OnePinCheckOfAUserAtATimeSoNoGuessOutrunsTheLockout) {
  auto wallet = AddWallet("bob");
  ASSERT_TRUE(Set("bob", Digest("1111")));
  // Holding the work keeps the first hash from finishing, so the second check arrives while the
  // first is still open. The PIN has to be set before this, because Set waits for its own hash.
  hub->SecretWork().Hold(true);
  std::optional<Outcome> first, second, other;
  hub->CheckWalletPassCodeLater("bob", Digest("2222"), [&](Outcome o) { first = o; });
  hub->CheckWalletPassCodeLater("bob", Digest("3333"), [&](Outcome o) { second = o; });
  EXPECT_FALSE(second) << "it waits for the first";
  EXPECT_EQ(hub->SecretWork().Queued(), 1u) << "the second is not hashed beside the first";
  AddWallet("cy");
  ASSERT_TRUE(hub->GetWalletData("cy"));
  hub->CheckWalletPassCodeLater("cy", Digest("1111"), [&](Outcome o) { other = o; });
  EXPECT_EQ(other, Outcome::Done) << "a wallet without a PIN needs no check";
  hub->SecretWork().Hold(false);
  // The first frame answers the first check and only then lets the second be hashed, which takes
  // the next frame.
  context.engine.Tick(1.0f / 60);
  EXPECT_EQ(first, Outcome::Refused);
  EXPECT_FALSE(second) << "hashed once the first was counted";
  context.engine.Tick(1.0f / 60);
  EXPECT_EQ(second, Outcome::Refused);
  // The two held checks made two failures; these bring the count to four, and the single check
  // after them makes five.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(Check("bob", Digest("2222")));
  EXPECT_FALSE(hub->walletPinLockout.IsLocked("bob", clock.ToUniversalTime())) << "four failures, not five";
  EXPECT_FALSE(Check("bob", Digest("2222")));
  EXPECT_TRUE(hub->walletPinLockout.IsLocked("bob", clock.ToUniversalTime())) << "both of the pair were counted";
}

// A player who taps twice sends two checks at once: each is checked in its turn, none is answered
// unchecked.
TEST_F(WalletVaultTest, TwoChecksSentTogetherAreBothChecked) {
  struct Case {
    const char* firstPin;
    const char* secondPin;
    Outcome first, second;
  } cases[] = {{"1111", "1111", Outcome::Done, Outcome::Done},
               {"2222", "1111", Outcome::Refused, Outcome::Done},
               {"1111", "2222", Outcome::Done, Outcome::Refused}};
  for (const Case& c : cases) {
    const std::string user = std::string("bob") + c.firstPin + c.secondPin;
    AddWallet(user);
    ASSERT_TRUE(Set(user, Digest("1111")));
    // The number beside the outcome records who was answered, so the comparison below also checks
    // the order of the answers.
    std::vector<std::pair<int, Outcome>> answers;
    hub->CheckWalletPassCodeLater(user, Digest(c.firstPin), [&](Outcome o) { answers.emplace_back(1, o); });
    hub->CheckWalletPassCodeLater(user, Digest(c.secondPin), [&](Outcome o) { answers.emplace_back(2, o); });
    for (int frame = 0; frame < 4 && answers.size() < 2; ++frame) context.engine.Tick(1.0f / 60);
    const std::vector<std::pair<int, Outcome>> expected = {{1, c.first}, {2, c.second}};
    EXPECT_EQ(answers, expected) << c.firstPin << " then " << c.secondPin;
  }
}

TEST_F(WalletVaultTest, PastTheWaitingLimitACheckIsBusyAndTheLockStopsTheRest) {
  AddWallet("bob");
  ASSERT_TRUE(Set("bob", Digest("1111")));
  hub->SecretWork().Hold(true);
  // One place for the check under way, kMaxWaitingPinWork for those that wait and one for the
  // check too many. The callbacks hold references to the elements, so the vector must keep its
  // size.
  std::vector<std::optional<Outcome>> answers(BattleManager::kMaxWaitingPinWork + 2);
  for (auto& answer : answers)
    hub->CheckWalletPassCodeLater("bob", Digest("2222"), [&answer](Outcome o) { answer = o; });
  EXPECT_EQ(answers.back(), Outcome::Busy) << "one under way and the most that may wait: refused at once";
  for (std::size_t i = 0; i + 1 < answers.size(); ++i) EXPECT_FALSE(answers[i]) << i;
  hub->SecretWork().Hold(false);
  for (int frame = 0; frame < 10; ++frame) context.engine.Tick(1.0f / 60);
  for (std::size_t i = 0; i + 1 < answers.size(); ++i) EXPECT_EQ(answers[i], Outcome::Refused) << i;
  // Five wrong guesses locked the user; the sixth, waiting meanwhile, met the lock and was not
  // hashed: the right PIN is refused until the lock ends.
  EXPECT_TRUE(hub->walletPinLockout.IsLocked("bob", clock.ToUniversalTime()));
  EXPECT_FALSE(Check("bob", Digest("1111")));
}

}  // namespace wallet_vault_test
