// Rewarded ads: a one-time transaction per ad view, consumed once and only by the confirmation
// that matches it, expired after fifteen minutes, and the reward box it grants.
#include <gtest/gtest.h>

#include <regex>

#include "server/tests/EconomyTestSupport.h"

namespace ad_reward_test {

using namespace economy_test;

// Plays server "3" with one player, bob. The tests move the fixture's clock by hand to age
// transactions, so no real waiting is involved.
class AdRewardTest : public EconomyTest {
 protected:
  AdRewardTest() {
    hub->serverConfig->serverIndex = "3";
    AddWallet("bob", 0);
  }
  std::string Issue(const std::string& user = "bob") { return hub->CreateAdRewardCustomData(user).txId; }
  // A refusal leaves its text in `error`, which has to be read before the next call replaces it.
  bool Consume(const std::string& user, const std::string& txId, const std::string& adTxId) {
    return hub->TryConsumeAdReward(user, txId, adTxId, error);
  }
  std::string error;
};

TEST_F(AdRewardTest, IssuingGivesTheClientItsCustomData) {
  hub->serverConfig->gamePrefix = "";
  const auto data = hub->CreateAdRewardCustomData("bob");
  EXPECT_EQ(data.username, "bob");
  EXPECT_EQ(data.currentServer, "3");
  EXPECT_EQ(data.gamePrefix, "mmo") << "an empty prefix";
  // Integer division drops the part below a second. The id must be these Unix seconds, an
  // underscore and eight lowercase hex digits.
  const int64_t seconds =
      (clock.ToUniversalTime().ticks - platform::DateTime::kUnixEpochTicks) / platform::TimeSpan::kTicksPerSecond;
  EXPECT_TRUE(std::regex_match(data.txId, std::regex(std::to_string(seconds) + "_[0-9a-f]{8}"))) << data.txId;
  EXPECT_TRUE(
      log.Contains("[AdReward][Server] Created SSV metadata. Username:bob|Server:3|GamePrefix:mmo|TxId:" + data.txId));
  // Both ids are issued without moving the clock, so the hex part has to tell them apart.
  EXPECT_NE(Issue(), Issue());
}

TEST_F(AdRewardTest, AConfirmationIsConsumedOnceWithinFifteenMinutes) {
  // All three are issued at the same moment and confirmed at 14, 15 and 16 minutes, one on each
  // side of the limit and one on it.
  const std::string early = Issue();
  const std::string onTheMinute = Issue();
  const std::string late = Issue();
  clock = clock.AddMinutes(14);
  EXPECT_TRUE(Consume("bob", early, "ad-1")) << error;
  EXPECT_EQ(error, "");
  EXPECT_FALSE(Consume("bob", early, "ad-2"));
  EXPECT_EQ(error, "txId already processed: " + early + ", state: Rewarded");
  clock = clock.AddMinutes(1);
  EXPECT_TRUE(Consume("bob", onTheMinute, "ad-3")) << "fifteen minutes exactly is still in time";
  clock = clock.AddMinutes(1);
  EXPECT_FALSE(Consume("bob", late, "ad-4"));
  // An expired transaction is reported as not found, with no separate text for expiry.
  EXPECT_EQ(error, "txId not found: " + late);
  EXPECT_FALSE(Consume("bob", early, "ad-5"));
  EXPECT_EQ(error, "txId already processed: " + early + ", state: Rewarded") << "a rewarded transaction is kept";
}

TEST_F(AdRewardTest, AConfirmationThatDoesNotMatchIsRefusedAndLeavesTheTransactionPending) {
  // Spends "ad-1" first, so that the last case below can meet an ad transaction id that was
  // already used.
  const std::string used = Issue();
  ASSERT_TRUE(Consume("bob", used, "ad-1"));
  const std::string txId = Issue();
  // Each row has one thing wrong and is otherwise acceptable, so the expected text shows which
  // check refused it.
  const struct {
    const char* user;
    std::string txId;
    const char* adTxId;
    std::string error;
  } cases[] = {{"bob", "", "ad-9", "txId is empty"},
               {"bob", txId, "", "adTransactionId is empty"},
               {"bob", "1_deadbeef", "ad-9", "txId not found: 1_deadbeef"},
               {"carol", txId, "ad-9", "username mismatch. Expected: bob, Got: carol"},
               {"bob", txId, "ad-1", "duplicate adTransactionId: ad-1"}};
  for (const auto& c : cases) {
    EXPECT_FALSE(Consume(c.user, c.txId, c.adTxId)) << c.error;
    EXPECT_EQ(error, c.error);
  }
  // The transaction remembers the server that issued it. Changing the index makes this hub look
  // like another server until it is set back.
  hub->serverConfig->serverIndex = "4";
  EXPECT_FALSE(Consume("bob", txId, "ad-9"));
  EXPECT_EQ(error, "server mismatch. Expected: 3, Got: 4");
  hub->serverConfig->serverIndex = "3";
  EXPECT_TRUE(Consume("bob", txId, "ad-9")) << "still pending after the refusals";
}

TEST_F(AdRewardTest, TheRewardBoxDependsOnTheClanAppearanceDay) {
  // Two days into the season gives box 735 and thirty days gives 733. The day on which the choice
  // changes is not pinned here.
  hub->serverConfig->startSeasonDate = Stamp(clock.AddDays(-2));
  EXPECT_EQ(hub->GetAdRewardBoxId(), 735);
  hub->serverConfig->startSeasonDate = Stamp(clock.AddDays(-30));
  EXPECT_EQ(hub->GetAdRewardBoxId(), 733);
}

TEST_F(AdRewardTest, TheBoxIsGrantedToTheRecordAndTheGrantIsLogged) {
  auto box = MakeBox(733, BM::RandomType::CheckBox, {Pack(ItemClass::Currency, 1, 100, 40, 40)});
  InstallTable<BM::Box>("Box", {box});
  // The first refusal has a real player and no such box, the second a real box and no such player.
  EXPECT_FALSE(hub->GrantAdRewardBox("bob", 9999, "tx|ad", error));
  EXPECT_EQ(error, "Box ID not found: 9999");
  EXPECT_FALSE(hub->GrantAdRewardBox("nobody", 733, "tx|ad", error));
  EXPECT_EQ(error, "Character not found");

  ASSERT_TRUE(hub->GrantAdRewardBox("bob", 733, "tx|ad", error)) << error;
  EXPECT_EQ(hub->GetCharacterData("bob")->gold, 40);
  EXPECT_TRUE(log.Contains("[AdReward][Server] Reward granted. BoxID:733|Reason:tx|ad|Online:false"));
  // Going online changes the flag in the log line. The gold still goes to the same record: 40 + 40
  // = 80.
  Connect("bob");
  ASSERT_TRUE(hub->GrantAdRewardBox("bob", 733, "tx2|ad2", error));
  EXPECT_TRUE(log.Contains("[AdReward][Server] Reward granted. BoxID:733|Reason:tx2|ad2|Online:true"));
  EXPECT_EQ(hub->GetCharacterData("bob")->gold, 80);
}

}  // namespace ad_reward_test
