// A real server (the data hub on a file store, the quest commands served) and a client over the
// loopback transport: the login's quest lists, a claim paid once, rerolls refused without the wallet
// PIN and charged by the server's own count with it, and refusals reaching the client quest
// manager's retry rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time/DataUtilsTime.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "events/ClientQuestManager.h"
#include "events/EventDispatcher.h"
#include "quests/protocol/QuestCommands.h"
#include "quests/protocol/QuestRequests.h"
#include "quests/tests/QuestTestSupport.h"
#include "quests/ui/QuestWindowActions.h"
#include "server/tests/LoginTestWorld.h"
#include "session/ClientManager.h"

namespace quest_loopback_test {

using namespace login_test;
using BM::QuestCategory;
using BM::QuestState;

constexpr const char* kSalt = "Zq8!vR2p";
constexpr const char* kPin = "2468";
constexpr int32_t kRerollBase = 4;
constexpr int32_t kKillsAsked = 3;
constexpr int32_t kGoldPerBox = 150;
constexpr int32_t kClanPointQuestId = 566;
constexpr const char* kClan = "Wolves_1";

// The categories the login asks for once the character stands outside the beginner land.
const std::vector<QuestCategory> kLoginCategories = {
    QuestCategory::DailyQuest,       QuestCategory::DailyQuestPoint,
    QuestCategory::ContinuousLogin,  QuestCategory::ContinuousLoginQuestPoint,
    QuestCategory::Achivement,       QuestCategory::AchievementQuestPoint,
    QuestCategory::CyclicQuestPoint, QuestCategory::Tutorial,
    QuestCategory::ClanDailyQuest,   QuestCategory::ClanDailyQuestPoint,
};

// The claim replies the client's bus carried.
struct ClaimSpy {
  BM::ClaimQuestResponse last;
  int count = 0;
  void On(const BM::ClaimQuestResponse& reply) {
    last = reply;
    ++count;
  }
};

// The quest lists the client's bus carried.
struct QuestEventSpy {
  BM::GetQuestEvent last;
  int count = 0;
  void On(const BM::GetQuestEvent& event) {
    last = event;
    ++count;
  }
  bool LastHas(QuestCategory category) const {
    for (const auto& entry : last.dataResponses)
      if (entry.CompleteQuestCategory == category) return true;
    return false;
  }
};

class QuestLoopback : public ::testing::Test {
 protected:
  QuestLoopback() {
    LogicWorld::In(*world.server, [&] {
      world.server->engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt);
      auto config = std::make_shared<BM::GameDataConfig>();
      config->RerollDailyQuestCostQM = kRerollBase;
      world.hub->SetGameDataConfig(config);
      // The quests a season offers count their days from its start.
      world.hub->serverConfig->startSeasonDate =
          KDR::DataModel::Utils::DataUtils::TimeToString(platform::DateTime::Now() - platform::TimeSpan::FromDays(10));
      // The server's quest table: daily quests asking for a few kills and paying a box of gold,
      // an achievement and a login gift.
      goldBoxId = quest_test::AddDailyQuestTable(kKillsAsked, kGoldPerBox);
    });
    world.StartServer();
  }

  Client& LogIn() {
    Client& c = world.AddClient();
    world.Login(c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, "ann_s1"));
    EXPECT_TRUE(world.TickUntil([&] { return LogicWorld::In(*c.context, [&] { return Done(c); }); }, 90 * 60));
    return c;
  }
  static bool Done(Client& c) { return c.session->IsLoginInitCompleted() || c.session->IsLoginInitFailed(); }
  template <class F>
  auto OnClient(Client& c, F f) {
    return LogicWorld::In(*c.context, f);
  }
  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  std::shared_ptr<BM::CharacterData> Record() {
    return OnServer([&] { return world.hub->GetCharacterData("ann_s1"); });
  }
  // The account's vault; a character made at this login has none yet, so one is made.
  std::shared_ptr<BM::WalletData> Wallet() {
    return OnServer([&] {
      if (auto held = world.hub->GetWalletData("ann_s1")) return held;
      auto wallet = std::make_shared<BM::WalletData>();
      wallet->userName = "ann_s1";
      world.hub->walletDatas["ann_s1"] = wallet;
      return wallet;
    });
  }
  // The account's wallet PIN, as the PIN panel would have made it.
  void SetPin() {
    bool pinSet = false;
    OnServer([&] {
      world.hub->SetWalletPassCodeLater(
          "ann_s1", world.hub->GenWalletPassCode(kPin),
          [&](BM::IDataHub::SecretOutcome o) { pinSet = o == BM::IDataHub::SecretOutcome::Done; });
    });
    ASSERT_TRUE(world.TickUntil([&] { return pinSet; }));
  }
  PlayerBehavior* ServerPlayer() {
    return OnServer([&]() -> PlayerBehavior* {
      for (PlayerBehavior* player : platform::FindObjectsOfType<PlayerBehavior>())
        if (player->GetUserName() == "ann_s1") return player;
      return nullptr;
    });
  }
  static ClientQuestManager* Quests(Client& c) {
    return LogicWorld::In(*c.context, [] { return ClientQuestManager::Instance(); });
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  int32_t goldBoxId = 0;
};

TEST_F(QuestLoopback, QuestListsClaimsAndRerollsAgainstARealServer) {
  Client& c = LogIn();
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  ClientQuestManager* quests = Quests(c);
  ASSERT_TRUE(quests);

  // ---- the login's lists arrive filled
  OnClient(c, [&] { local->RequestGetQuest(local->GetApiToken(), kLoginCategories, true); });
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(c, [&] { return quests->GetDailyQuestData() != nullptr; }); }));
  const auto daily = OnClient(c, [&] { return quests->GetDailyQuestData(); });
  ASSERT_FALSE(daily->empty());
  const auto record = Record();
  ASSERT_TRUE(record);
  EXPECT_EQ(daily->size(), record->dailyQuestDatas.size()) << "the client holds the server's list";
  EXPECT_TRUE(OnClient(c, [&] { return quests->GetAchievements() && !quests->GetAchievements()->empty(); }))
      << "the season achievements of the table";
  EXPECT_TRUE(OnClient(c, [&] { return quests->GetContinuousLoginQuestDatas() != nullptr; }));

  // ---- a finished daily quest is claimed: paid to the record once
  const int32_t claimed = (*daily)[0]->questId;
  PlayerBehavior* serverPlayer = ServerPlayer();
  ASSERT_TRUE(serverPlayer);
  const int32_t goldBefore = record->gold;
  const std::size_t itemsBefore = record->inventory.size() + record->ingredients.size();
  // Not done yet: the claim is refused and nothing is paid.
  OnClient(c, [&] { QuestRequests::RequestClaim(claimed, QuestCategory::DailyQuest); });
  world.Tick(10);
  EXPECT_EQ(record->gold, goldBefore);
  EXPECT_EQ(record->dailyQuestDatas[0]->questState, QuestState::Inprogress);

  OnServer([&] { serverPlayer->SetKillMobNumber(serverPlayer->GetKillMobNumber() + kKillsAsked); });
  ClaimSpy spy;
  const BM::ClaimQuestResponse& reply = spy.last;
  OnClient(c, [&] { EventDispatcher::Register(GAME_EVENT_HANDLER(&spy, &ClaimSpy::On)); });
  OnClient(c, [&] { QuestRequests::RequestClaim(claimed, QuestCategory::DailyQuest); });
  ASSERT_TRUE(world.TickUntil([&] { return spy.count == 1; }));
  EXPECT_EQ(record->dailyQuestDatas[0]->questState, QuestState::Rewarded);
  int32_t goldPaid = 0;
  for (const auto& amount : reply.CurrenciesReward)
    if (amount && amount->GetCurrencyType() == BM::CurrencyID::Gold) goldPaid += amount->value;
  EXPECT_EQ(goldPaid, kGoldPerBox) << "the reply names the box's gold";
  EXPECT_EQ(record->gold - goldBefore, kGoldPerBox) << "which the record received once";
  EXPECT_EQ(record->inventory.size() + record->ingredients.size(), itemsBefore);
  EXPECT_EQ(OnClient(c, [&] { return (*quests->GetDailyQuestData())[0]->questState; }), QuestState::Rewarded);

  // A second claim of it is refused: answered with the list as it is, nothing more paid.
  const int32_t goldAfter = record->gold;
  OnClient(c, [&] { QuestRequests::RequestClaim(claimed, QuestCategory::DailyQuest); });
  ASSERT_TRUE(world.TickUntil([&] { return spy.count == 2; }));
  EXPECT_TRUE(reply.CurrenciesReward.empty());
  EXPECT_TRUE(reply.EquipmentsReward.empty());
  EXPECT_EQ(record->gold, goldAfter);
  OnClient(c, [&] { EventDispatcher::Unregister(GAME_EVENT_HANDLER(&spy, &ClaimSpy::On)); });

  // ---- rerolls: the wallet PIN first, then the server's own price from its own count
  ASSERT_GE(record->dailyQuestDatas.size(), 2u);
  const int32_t target = record->dailyQuestDatas[1]->questId;
  const auto wallet = Wallet();
  ASSERT_TRUE(wallet);
  bool pinSet = false;
  OnServer([&] {
    world.hub->SetWalletPassCodeLater("ann_s1", world.hub->GenWalletPassCode(kPin), [&](BM::IDataHub::SecretOutcome o) {
      pinSet = o == BM::IDataHub::SecretOutcome::Done;
    });
    wallet->token = 100;
    record->dailyQuestRerollNumber = 2;
  });
  ASSERT_TRUE(world.TickUntil([&] { return pinSet; }));
  OnClient(c, [&] {
    quests->ResetQuestErrorRetryCount();
    QuestRequests::RequestRerollQuest(*local, target, QuestCategory::DailyQuest, local->GetApiToken(), "1357");
  });
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(c, [&] { return quests->questErrorRetryCount() == 1; }); }));
  EXPECT_TRUE(log.Contains("Reroll failed: Wrong wallet PIN"));
  EXPECT_TRUE(log.Contains("Auto-refreshing quest data (retry 1/3)")) << "the retry rule asked again";
  EXPECT_EQ(wallet->token, 100) << "a refused reroll charges nothing";
  EXPECT_EQ(record->dailyQuestDatas[1]->questId, target);
  EXPECT_EQ(record->dailyQuestRerollNumber, 2);

  OnClient(c, [&] {
    QuestRequests::RequestRerollQuest(*local, target, QuestCategory::DailyQuest, local->GetApiToken(), kPin);
  });
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(c, [&] { return quests->GetDailyQuestRerollNumber() == 3; }); }));
  EXPECT_EQ(wallet->token, 100 - kRerollBase * 3) << "base x (count + 1), the count being the server's";
  EXPECT_NE(record->dailyQuestDatas[1]->questId, target);
  EXPECT_EQ(OnClient(c, [&] { return (*quests->GetDailyQuestData())[1]->questId; }),
            record->dailyQuestDatas[1]->questId);

  // ---- an abandon refusal reaches the retry rule too, which asks for the cyclic records again
  QuestEventSpy lists;
  OnClient(c, [&] { EventDispatcher::Register(GAME_EVENT_HANDLER(&lists, &QuestEventSpy::On)); });
  OnClient(c, [&] { QuestRequests::RequesAbandonQuest(*local, local->GetApiToken()); });
  ASSERT_TRUE(world.TickUntil([&] { return lists.count == 1; }));
  EXPECT_TRUE(log.Contains("Abandon failed: No cyclic quest to abandon"));
  EXPECT_EQ(OnClient(c, [&] { return quests->questErrorRetryCount(); }), 2);
  EXPECT_TRUE(lists.LastHas(QuestCategory::CyclicQuestPoint)) << "the refreshed quest points";
  OnClient(c, [&] { EventDispatcher::Unregister(GAME_EVENT_HANDLER(&lists, &QuestEventSpy::On)); });
  EXPECT_FALSE(log.Contains("is not served in this build")) << "every quest call of the test has a body";
}

// The clan quest-point claim goes out naming the caller's clan and the held record's creation time,
// which the server accepts; without that record held the claim never leaves the client.
TEST_F(QuestLoopback, TheClanPointClaimCarriesTheClanAndTheHeldRecordsTime) {
  Client& c = LogIn();
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  ClientQuestManager* quests = Quests(c);
  ASSERT_TRUE(quests);
  PlayerBehavior* serverPlayer = ServerPlayer();
  ASSERT_TRUE(serverPlayer);
  const auto record = Record();
  ASSERT_TRUE(record);
  OnServer([&] {
    auto& data = BM::DataHolder::Instance();
    while (data.GetDataCount<BM::Quest>() < kClanPointQuestId) data.AddData<BM::Quest>()->isAvailable = false;
    auto point = data.AddData<BM::Quest>();
    ASSERT_EQ(point->id, kClanPointQuestId);
    point->questCategory = QuestCategory::ClanDailyQuestPoint;
    point->questType = BM::QuestType::Login;
    point->boxId = goldBoxId;
    auto clan = std::make_shared<BM::ClanData>();
    clan->clanName = kClan;
    clan->clanMembers = {std::make_shared<BM::ClanMember>("ann_s1", BM::MemberRole::Leader)};
    world.hub->clanDatas[kClan] = clan;
    record->clanId = kClan;
    serverPlayer->NetworkclanId(platform::Str(kClan));
  });
  ClaimSpy spy;
  OnClient(c, [&] { EventDispatcher::Register(GAME_EVENT_HANDLER(&spy, &ClaimSpy::On)); });
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(c, [&] { return local->clanId.Value().str() == kClan; }); }));

  // No record of it held yet: nothing is sent, so the server, which answers every claim, says nothing.
  OnClient(c, [&] { QuestRequests::RequestClaim(kClanPointQuestId, QuestCategory::ClanDailyQuestPoint); });
  world.Tick(30);
  EXPECT_EQ(spy.count, 0);

  const auto holdsPointRecord = [&] {
    return OnClient(c, [&] {
      const auto& held = quests->GetClanQuestPointData();
      return held && held->size() == 1 && (*held)[0] && (*held)[0]->questId == kClanPointQuestId;
    });
  };
  OnClient(c, [&] {
    local->RequestGetQuest(local->GetApiToken(), {QuestCategory::ClanDailyQuest, QuestCategory::ClanDailyQuestPoint},
                           false);
  });
  ASSERT_TRUE(world.TickUntil(holdsPointRecord));
  const int32_t goldBefore = record->gold;
  OnClient(c, [&] { QuestRequests::RequestClaim(kClanPointQuestId, QuestCategory::ClanDailyQuestPoint); });
  ASSERT_TRUE(world.TickUntil([&] { return spy.count == 1; }));
  EXPECT_EQ(record->gold - goldBefore, kGoldPerBox) << "the server found the answer its own";
  ASSERT_EQ(record->clanDailyQuestDataQuestPoint.size(), 1u);
  EXPECT_EQ(record->clanDailyQuestDataQuestPoint[0]->questState, QuestState::Rewarded);
  OnClient(c, [&] { EventDispatcher::Unregister(GAME_EVENT_HANDLER(&spy, &ClaimSpy::On)); });
}

// The login calendar's two paid unlocks, sent as the login panel sends them: each needs the wallet
// PIN and the price, is paid once, and a refusal charges nothing.
TEST_F(QuestLoopback, TheLoginCalendarsUnlocksArePaidWithThePinAndOnlyOnce) {
  Client& c = LogIn();
  const auto record = Record();
  const auto wallet = Wallet();
  ASSERT_TRUE(record && wallet);
  SetPin();
  const auto config = OnServer([] { return BM::GameDataConfigOrDefault(); });
  const int32_t vipCost = config->UnlockVipCost, dayCost = config->AddNumberLoginCostQM;
  ASSERT_GT(dayCost, 0);
  const auto session = [&] { return OnClient(c, [] { return ClientManager::Instance(); }); };
  const auto unlockVip = [&](const char* pin) { OnClient(c, [&] { QuestWindowActions::Live().unlockVip(pin); }); };

  // A wrong PIN: the answer says the line is still locked, and nothing is paid.
  OnServer([&] { wallet->token = vipCost + 10; });
  OnClient(c, [&] { session()->SetMyLoginBattlePass(true); });
  unlockVip("1357");
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(c, [&] { return !session()->GetMyLoginBattlePass(); }); }));
  EXPECT_FALSE(record->isVip);
  EXPECT_EQ(wallet->token, vipCost + 10);

  unlockVip(kPin);
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(c, [&] { return session()->GetMyLoginBattlePass(); }); }));
  EXPECT_TRUE(record->isVip);
  EXPECT_EQ(wallet->token, 10);
  // Held already: answered as held, never charged again.
  OnClient(c, [&] { session()->SetMyLoginBattlePass(false); });
  unlockVip(kPin);
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(c, [&] { return session()->GetMyLoginBattlePass(); }); }));
  EXPECT_EQ(wallet->token, 10);

  // One more login day: every refusal answers with the calendar unchanged.
  QuestEventSpy lists;
  OnClient(c, [&] { EventDispatcher::Register(GAME_EVENT_HANDLER(&lists, &QuestEventSpy::On)); });
  struct Case {
    const char* what;
    const char* pin;
    int32_t token, days;
    bool opens;
  };
  const Case cases[] = {
      {"a wrong PIN", "1357", dayCost, 4, false},
      {"too few coins", kPin, dayCost - 1, 4, false},
      {"the calendar's last day is open", kPin, dayCost, QuestCommands::kLoginCalendarDays, false},
      {"the PIN and the price", kPin, dayCost + 3, 4, true},
  };
  for (const Case& k : cases) {
    OnServer([&] {
      wallet->token = k.token;
      record->numberLoginOnSeason = k.days;
    });
    const int before = lists.count;
    OnClient(c, [&] { QuestWindowActions::Live().addNumberLogin(QuestCategory::ContinuousLogin, k.pin); });
    ASSERT_TRUE(world.TickUntil([&] { return lists.count == before + 1; })) << k.what;
    EXPECT_TRUE(lists.LastHas(QuestCategory::ContinuousLogin)) << k.what;
    EXPECT_EQ(record->numberLoginOnSeason, k.days + (k.opens ? 1 : 0)) << k.what;
    EXPECT_EQ(wallet->token, k.token - (k.opens ? dayCost : 0)) << k.what;
    EXPECT_EQ(OnClient(c, [&] { return Quests(c)->GetNumberLoginOnSeason_Statistic(); }), record->numberLoginOnSeason)
        << k.what;
  }
  // Only the login calendar has extra days: another category is refused without charging.
  const int32_t days = record->numberLoginOnSeason, token = wallet->token;
  OnClient(c, [&] { QuestWindowActions::Live().addNumberLogin(QuestCategory::DailyQuest, kPin); });
  world.Tick(30);
  EXPECT_EQ(record->numberLoginOnSeason, days);
  EXPECT_EQ(wallet->token, token);
  OnClient(c, [&] { EventDispatcher::Unregister(GAME_EVENT_HANDLER(&lists, &QuestEventSpy::On)); });
}

}  // namespace quest_loopback_test
