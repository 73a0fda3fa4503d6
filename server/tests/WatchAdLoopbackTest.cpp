// A rewarded ad over a real server and client: the client asks, the server checks the zone and the
// hit cooldown itself and answers with a one-time view for the ad service; the ad service's
// confirmation grants once, and the reward notice reaches the client's toast and history.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/records/Json.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/PeerConnection.h"
#include "server/admin/TaskManagement.h"
#include "server/tests/EconomyTestSupport.h"
#include "server/tests/LoginTestWorld.h"
#include "session/ports/IAdManager.h"
#include "session/testing/NullAdManager.h"
#include "ui/BaseView.h"
#include "ui/ports/IGiftcodeWindow.h"
#include "ui/testing/NullGiftcodeWindow.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace watch_ad_loopback_test {

using namespace login_test;
using BM::LoginType;
using platform::Vector2Int;
using server::admin::TaskManagement;

// The client's ad service: records what it was asked to show.
class RecordingAds : public NullAdManager {
 public:
  std::vector<std::string> shown;
  void BeginInitialization() override {}
  void ShowAd(const std::string& customData) override { shown.push_back(customData); }

 private:
  // Registers this object as the ad service for as long as it lives, in the context it is built
  // in.
  platform::ServiceBinding<IAdManager> binding_{this};
};

// An open gift code window, and notices that find it.
class GiftcodeWindow : public BaseView, public NullGiftcodeWindow {
 public:
  void OnSuccess() override {}
  void OnFail() override {}
};
class NoticesWithGiftcodeWindow : public server_test::FakeNoticeUi {
 public:
  GiftcodeWindow* window = nullptr;

 protected:
  void* FindViewAs(std::type_index type, Cast cast, std::string_view name) override {
    // The result travels as void*, so it must point at the IGiftcodeWindow part: the window has
    // two bases, and its own address need not be that of the second.
    if (type == typeid(IGiftcodeWindow) && window) return static_cast<IGiftcodeWindow*>(window);
    return FakeNoticeUi::FindViewAs(type, cast, name);
  }
};

class WatchAdLoopback : public ::testing::Test {
 protected:
  WatchAdLoopback() {
    world.StartServer();
    c = &world.AddClient();
    world.Login(*c, "ann", "secret", LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*c, "ann_s1"));
    // Requests carry the API token, so the set-up waits until the client has one.
    EXPECT_TRUE(
        world.TickUntil([&] { return LogicWorld::In(*c->context, [&] { return c->session->GetApiToken() != 0; }); }));
    // Built inside the client's context, so that the service binding lands there and not in the
    // server's world.
    LogicWorld::In(*c->context, [&] { ads.emplace(); });
    LogicWorld::In(*world.server, [&] {
      for (auto [name, centre] : {std::pair{"CenterLand", Vector2Int{0, 0}}, std::pair{"WarLand", Vector2Int{400, 0}}})
        WorldManager::Instance()->GenerateNewLand(world_test::Land(name, centre, 4, 8, 8, 8, 4), centre, false, 1);
      std::vector<std::shared_ptr<BM::Currency>> currencies;
      for (int32_t id = 0; id < 10; ++id) {
        currencies.push_back(std::make_shared<BM::Currency>());
        currencies.back()->id = id;
      }
      economy_test::InstallTable<BM::Currency>("Currency", currencies);
      // Both boxes hold the same pack, so the 7 gold the tests expect do not hang on which of them
      // is opened.
      economy_test::InstallTable<BM::Box>(
          "Box", {economy_test::MakeBox(733, BM::RandomType::CheckBox,
                                        {economy_test::Pack(BM::ItemClass::Currency, 1, 100, 7, 7)}),
                  economy_test::MakeBox(735, BM::RandomType::CheckBox,
                                        {economy_test::Pack(BM::ItemClass::Currency, 1, 100, 7, 7)})});
      tasks = platform::GameObject::Create("Tasks")->AddComponent<TaskManagement>();
    });
    // Needs the lands made above: the cell is looked for around the given point.
    StandOn({0, 0}, BM::RuntimeZoneType::Grass);
    // Online as the loaded character is, for the hub's grants to find it.
    LogicWorld::In(*world.server, [&] { world.hub->RegisterPlayerBehavior("ann_s1", ServerPlayer()); });
  }
  ~WatchAdLoopback() override {
    // The binding is undone in the context it was made in. Left to the member's own destruction,
    // it would go outside that context.
    LogicWorld::In(*c->context, [&] { ads.reset(); });
  }

  // The server's object of the one connection.
  static PlayerBehavior* ServerPlayer() {
    // A connection may still lack an identity, and an identity a player; both are passed over, and
    // null means no player was found.
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
      platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
      if (auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr) return player;
    }
    return nullptr;
  }
  void StandOn(Vector2Int from, BM::RuntimeZoneType zone) {
    LogicWorld::In(*world.server, [&] {
      const std::optional<Vector2Int> cell = world_test::CellOfZone(from, zone);
      PlayerBehavior* p = ServerPlayer();
      // A fatal assertion leaves this lambda alone; the test that called goes on, with the failure
      // recorded.
      ASSERT_TRUE(cell) << "no such cell";
      ASSERT_TRUE(p) << "no player on the server";
      p->transform().SetPosition({static_cast<float>(cell->x), static_cast<float>(cell->y), 0});
      // The old land is forgotten before the update, so that nothing of the place left behind is
      // carried along.
      p->landId = platform::Str::Null();
      p->UpdateLandData(true);
    });
  }
  // The client asks; what its ad service was handed since.
  std::vector<std::string> Ask() {
    // Remembers how many views were shown before, so that the result holds the new ones alone and
    // is empty after a refusal.
    const std::size_t before = ads->shown.size();
    PlayerBehavior* local = LoginWorld::LocalPlayer(*c);
    EXPECT_TRUE(local);
    if (!local) return {};
    LogicWorld::In(*c->context, [&] { local->RequestStartWatchAd(c->session->GetApiToken()); });
    world.Tick(30);
    return {ads->shown.begin() + static_cast<std::ptrdiff_t>(before), ads->shown.end()};
  }
  // The ad service's confirmation of that view, as the back end files it.
  void Confirm(const std::string& txId, const std::string& adTransactionId, int32_t taskId) {
    LogicWorld::In(*world.server, [&] {
      // The ids are pasted into the JSON as they are, so they must need no escaping. With T and
      // ad-1 the text has txId T and adTransactionId ad-1.
      tasks->ExecuteAdRewardTask({taskId, "ann_s1", "AD_REWARD",
                                  R"({"txId":")" + txId + R"(","adTransactionId":")" + adTransactionId + "\"}"});
    });
    world.Tick(30);
  }
  int32_t StoredGold() {
    return LogicWorld::In(*world.server, [&] {
      auto record = world.hub->GetCharacterData("ann_s1");
      // Without a record both readings of a test are -1, and its expected gain of 7 fails.
      return record ? record->gold : -1;
    });
  }
  std::size_t History() {
    return LogicWorld::In(*c->context, [&] { return c->session->localSettings.GetHistoryRewards().size(); });
  }

  // Declared before the world, so it captures from the server's start and outlives it.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Client* c = nullptr;
  std::optional<RecordingAds> ads;
  TaskManagement* tasks = nullptr;
};

TEST_F(WatchAdLoopback, OneConfirmedViewGrantsOnceAndTheClientHearsOfIt) {
  const std::vector<std::string> shown = Ask();
  ASSERT_EQ(shown.size(), 1u) << "the server answered with a view";
  const platform::Json view = platform::ParseJson(shown.front());
  EXPECT_EQ(view.value("username", ""), "ann_s1");
  const std::string txId = view.value("txId", "");
  ASSERT_FALSE(txId.empty());

  const int32_t gold = StoredGold();
  const std::size_t history = History();
  Confirm(txId, "ad-1", 1);
  EXPECT_EQ(StoredGold(), gold + 7);
  EXPECT_EQ(History(), history + 1) << "the reward notice is in the client's history";
  const std::size_t toasts = LogicWorld::In(*c->context, [&] { return c->notices->richToasts.size(); });
  EXPECT_EQ(toasts, 1u);

  // The first repeat has a new task id alone, the second a new ad transaction id as well. Both are
  // refused, so it is the view's txId that can be spent once.
  Confirm(txId, "ad-1", 2);
  Confirm(txId, "ad-2", 3);
  EXPECT_EQ(StoredGold(), gold + 7) << "a replayed confirmation grants nothing";
  EXPECT_EQ(History(), history + 1);
}

TEST_F(WatchAdLoopback, TheServerRefusesInsideTheHitCooldownAndInARestrictedZone) {
  // Backdates the last hit by 5 seconds of network time, which is still inside the cooldown.
  LogicWorld::In(*world.server, [&] { ServerPlayer()->NetworklastHitTimeForAd(platform::NetworkTime::time() - 5); });
  EXPECT_TRUE(Ask().empty()) << "hit 5 s ago";
  EXPECT_TRUE(log.Contains("CmdStartWatchAd refused for ann_s1: Character was hit recently. Remaining:"));

  // Puts the last hit far in the past, so that the zone is the one reason left to refuse.
  LogicWorld::In(*world.server, [&] { ServerPlayer()->NetworklastHitTimeForAd(-999); });
  // The ground is Grass here as well; the land makes the difference, not the kind of cell.
  StandOn({400, 0}, BM::RuntimeZoneType::Grass);
  EXPECT_TRUE(Ask().empty()) << "outside the central land";
  EXPECT_TRUE(log.Contains("CmdStartWatchAd refused for ann_s1: Character is in ad restricted zone"));

  StandOn({0, 0}, BM::RuntimeZoneType::Grass);
  EXPECT_EQ(Ask().size(), 1u);
}

TEST_F(WatchAdLoopback, AnAccountGetsADaysLimitOfViews) {
  int served = 0;
  // Asks twice more than the limit allows and adds up the views that came. None of them is
  // confirmed, so the limit applies to views handed out and not to rewards.
  for (int i = 0; i < AdRewardVerifier::kDailyViewLimit + 2; ++i) served += static_cast<int>(Ask().size());
  EXPECT_EQ(served, AdRewardVerifier::kDailyViewLimit);
  EXPECT_TRUE(log.Contains("CmdStartWatchAd refused for ann_s1: Daily ad limit reached"));
}

TEST_F(WatchAdLoopback, TheRewardNoticeClosesAnOpenGiftCodeWindow) {
  GiftcodeWindow* window = nullptr;
  LogicWorld::In(*c->context, [&] {
    // The old notices go before the new ones are made, so the two do not exist side by side.
    c->notices.reset();
    auto notices = std::make_unique<NoticesWithGiftcodeWindow>();
    window = platform::GameObject::Create("GiftcodeView")->AddComponent<GiftcodeWindow>();
    window->viewState = ViewState::Open;
    notices->window = window;
    c->notices = std::move(notices);
  });
  const std::vector<std::string> shown = Ask();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(LogicWorld::In(*c->context, [&] { return window->IsOpen(); })) << "asking keeps it open";
  Confirm(platform::ParseJson(shown.front()).value("txId", ""), "ad-1", 1);
  EXPECT_FALSE(LogicWorld::In(*c->context, [&] { return window->IsOpen(); }));
  // Closing the window does not replace the toast: the player still gets it.
  EXPECT_EQ(LogicWorld::In(*c->context, [&] { return c->notices->richToasts.size(); }), 1u);
}

}  // namespace watch_ad_loopback_test
