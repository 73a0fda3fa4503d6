// What the client session answers (ISession) over a real server and clients on the loopback
// transport: the VIP standing, the daily rewards, the box offers and the character record of its
// own account as the server sent them at the log-in, nothing of the account after a return to the
// login; and the clan and kind of the other players spawned on the client.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterInventory.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "events/ports/ISession.h"
#include "market/tests/MarketLoopbackWorld.h"
#include "session/ClientConnectionService.h"

namespace session_answers_loopback_test {

using namespace market_loopback;

std::shared_ptr<BM::PlayerDailyReward> Reward(int32_t itemId, BM::RewardState state) {
  auto reward = std::make_shared<BM::PlayerDailyReward>();
  reward->itemId = itemId;
  reward->remaining = 1;  // a one-time reward: the day's reset leaves it as it is
  reward->rewardState = state;
  return reward;
}

std::shared_ptr<BM::BoxSuggestion> Offer(const std::string& guId) {
  auto offer = std::make_shared<BM::BoxSuggestion>();
  offer->guId = guId;
  offer->countdownType = BM::CountdownType::OnlineOnly;
  offer->remainingOnlineTime = 3600;
  return offer;
}

class SessionAnswersLoopback : public MarketLoopback {
 protected:
  template <class F>
  static auto InSession(Client& c, F f) {
    return LogicWorld::In(*c.context, [&] { return f(*platform::Service<ISession>::Get()); });
  }
  // Leaves and logs in again with the remembered credential: the log-in sends the account anew.
  bool Relog(Client& c, const std::string& user) {
    LogicWorld::In(*c.context, [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
    if (!world.Dropped(c) || !Until([&] { return world.serverNetwork->onlinePlayers.empty(); })) return false;
    world.Login(c, user, "", BM::LoginType::Login);
    if (!world.JoinedAs(c, user + "_s1") || !Until([&] { return Api(c) != 0; })) return false;
    OnServer([&] {
      // As the server's player services register the new player object under its account.
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
        auto* player = connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr;
        if (player && player->authenticatedAccount() == user + "_s1")
          world.hub->RegisterPlayerBehavior(user + "_s1", player);
      }
    });
    return true;
  }
};

TEST_F(SessionAnswersLoopback, TheSessionAnswersTheAccountsStateAsTheServerSentItAtTheLogIn) {
  Client& ann = Join("ann", 0, "device-1");
  EXPECT_EQ(InSession(ann, [](ISession& s) { return s.myVipLevel(); }), 0);
  const std::string helmet = GiveToBag("ann_s1", kSword);
  OnServer([&] {
    auto record = world.hub->GetCharacterData("ann_s1");
    record->vipPoint = 1250;  // VIP 5: 25 times 50 points
    record->playerDailyRewards = {Reward(7, BM::RewardState::Ready), Reward(8, BM::RewardState::Rewarded)};
    record->boxSuggestions = {Offer("offer-1")};
    world.hub->SaveCharacterData(*record);
  });
  ASSERT_TRUE(Relog(ann, "ann"));
  ASSERT_TRUE(Until([&] {
    return InSession(ann, [](ISession& s) {
      return s.myVipLevel() == 5 && s.dailyRewards().size() == 2 && s.GetBoxSuggestion("offer-1") != nullptr;
    });
  }));

  const auto [into, span] = PlayerBehavior::GetVipExpData(1250);
  EXPECT_FLOAT_EQ(InSession(ann, [](ISession& s) { return s.myVipExp(); }), into);
  EXPECT_FLOAT_EQ(InSession(ann, [](ISession& s) { return s.myVipNextExp(); }), span);
  EXPECT_EQ(InSession(ann, [](ISession& s) { return s.GetBoxSuggestion("offer-2"); }), nullptr) << "an offer not made";
  const auto rewards = InSession(ann, [](ISession& s) { return s.dailyRewards(); });
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0]->itemId, 7);
  EXPECT_EQ(rewards[0]->rewardState, BM::RewardState::Ready);
  EXPECT_EQ(rewards[1]->itemId, 8);

  // The record the windows read of the own character: the live object's identity, items and
  // counters as the server synchronised them.
  OnServer([&] {
    ServerPlayer("ann_s1")->GetComponent<ICharacterInventory>()->SetCurrency(BM::CurrencyID::BonusV3TransferTicket, 2);
  });
  ASSERT_TRUE(Until([&] {
    return InSession(ann, [&](ISession& s) {
      const auto record = s.myCharacterData();
      return record && record->bonusV3TransferTicket == 2 &&
             std::any_of(record->inventory.begin(), record->inventory.end(),
                         [&](const auto& item) { return item && item->id.str() == helmet; });
    });
  })) << "the bag's item and the transfer tickets are in the record";
  EXPECT_EQ(InSession(ann, [](ISession& s) { return s.myCharacterData()->id.str(); }), "ann_s1");

  // Back at the login nothing of the account is answered.
  InSession(ann, [](ISession& s) {
    s.OnReload();
    return 0;
  });
  EXPECT_EQ(InSession(ann, [](ISession& s) { return s.myCharacterData(); }), nullptr);
  EXPECT_TRUE(InSession(ann, [](ISession& s) { return s.dailyRewards().empty(); }));
  EXPECT_EQ(InSession(ann, [](ISession& s) { return s.GetBoxSuggestion("offer-1"); }), nullptr);
  EXPECT_EQ(InSession(ann, [](ISession& s) { return s.myVipLevel(); }), 0);
}

TEST_F(SessionAnswersLoopback, TheSessionAnswersTheClanAndKindOfThePlayersSpawnedOnTheClient) {
  Client& ann = Join("ann", 0, "device-1");
  Join("bob", 0, "device-2");
  Join("cat", 0, "device-3");
  OnServer([&] { ServerPlayer("bob_s1")->NetworkclanId(platform::Str("Wolves")); });
  ASSERT_TRUE(Until([&] {
    return InSession(ann,
                     [](ISession& s) { return s.GetPlayerClanId("bob_s1") == std::optional<std::string>("Wolves"); });
  }));
  struct Case {
    const char* name;
    std::optional<std::string> clan;
    std::optional<BM::CharacterType> kind;
  };
  for (const Case& c :
       {Case{"bob_s1", "Wolves", BM::CharacterType::Player}, Case{"cat_s1", std::nullopt, BM::CharacterType::Player},
        Case{"nobody_s1", std::nullopt, std::nullopt}}) {
    EXPECT_EQ(InSession(ann, [&](ISession& s) { return s.GetPlayerClanId(c.name); }), c.clan) << c.name;
    EXPECT_EQ(InSession(ann, [&](ISession& s) { return s.GetCharacterType(c.name); }), c.kind) << c.name;
  }
}

}  // namespace session_answers_loopback_test
