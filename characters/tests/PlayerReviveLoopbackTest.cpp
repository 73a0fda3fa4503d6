// Death and the way back over a real server and client: the HUD's revive buttons (in place, in the
// clan village for a free clan revive), the paid revive once the free ones are spent, the clan
// revive timer and the end of protection, each reaching the server's body through the local
// player's port; what the player sees and what the server keeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/ports/ICharacterHealth.h"
#include "core/time/DataUtilsTime.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MapRecords.h"
#include "data/records/WalletData.h"
#include "hud/main/HUDView.h"
#include "market/CharacterWallet.h"
#include "platform/replication/NetworkServer.h"
#include "platform/widgets/UIBuilder.h"
#include "server/tests/LoginTestWorld.h"
#include "session/testing/NullAnalyticsManager.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/widgets/UINoticeBridge.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace player_revive_loopback_test {

using namespace login_test;
using platform::Vector2;

constexpr const char* kAccount = "ann_s1";
constexpr const char* kClan = "Wolves";
constexpr const char* kVillage = "5_5";
constexpr int32_t kPrice = 25;
// Where the player falls, and where a clan-village revive puts it: below the main building at the
// village's centre.
constexpr Vector2 kFell{2, 0};
constexpr Vector2 kVillagePlace{5, 3};

// What the client's interface hears: the clan revive timer.
class ReviveUi : public FakeNoticeUi {
 public:
  std::vector<std::pair<float, std::string>> timers;
  void DisplayTimeRegenReviveClan(float seconds, const std::string& lastTimeAddRevive) override {
    timers.emplace_back(seconds, lastTimeAddRevive);
  }
};

// The premium currency spent, as the client reports it.
class Spending : public NullAnalyticsManager {
 public:
  std::vector<std::string> reports;
  void ReportPremiumSpending(int32_t amount, std::string_view destination) override {
    reports.push_back(std::string(destination) + " " + std::to_string(amount));
  }

 private:
  platform::ServiceBinding<IAnalyticsManager> binding_{this};
};

class PlayerReviveLoopback : public ::testing::Test {
 protected:
  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  template <class F>
  auto In(F f) {
    return LogicWorld::In(*c->context, f);
  }
  PlayerReviveLoopback() : world("loopback") {
    OnServer([&] {
      // The player object with its vault, whose premium balance the HUD's paid button weighs.
      world.serverNetwork->playerPrefab = CharacterWallet::PlayerTemplate();
      auto centre = WorldManager::Instance()->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 2, 6, 2, 2, 2),
                                                              {0, 0}, false, 1);
      auto village = std::make_shared<BM::VillageData>();
      village->id = kVillage;
      village->centerPosX = 5;
      village->centerPosY = 5;
      centre->AddOrcVillage({5, 5}, village);
      auto config = std::make_shared<BM::GameDataConfig>();
      config->CostQMBuyReviveClan = kPrice;
      world.hub->SetGameDataConfig(config);
    });
    world.StartServer();
    c = &world.AddClient();
    // The client's own hub, as the programs make it: it keeps the tuning values the server sends.
    In([&] {
      platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
      c->network->playerPrefab = CharacterWallet::PlayerTemplate();
    });
    world.Login(*c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*c, kAccount));
    EXPECT_TRUE(world.TickUntil([&] { return In([&] { return c->session->GetApiToken() != 0; }); }));
    server = OnServer([]() -> PlayerBehavior* {
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
        if (connection->identity()) return connection->identity()->GetComponent<PlayerBehavior>();
      return nullptr;
    });
    OnServer([&] {
      auto clan = std::make_shared<BM::ClanData>();
      clan->clanName = kClan;
      clan->leader = kAccount;
      clan->AddClanMember(std::make_shared<BM::ClanMember>(kAccount, BM::MemberRole::Leader));
      clan->villageId = kVillage;
      world.hub->clanDatas[kClan] = clan;
      Record().clanId = kClan;
    });
    In([&] {
      ui = std::make_unique<ReviveUi>();
      spending = std::make_unique<Spending>();
      // The windows' notices reach the notice manager through the bridge, as in the programs.
      platform::GameObject::Create("NoticeBridge")->AddComponent<UINoticeBridge>();
      BuildHud();
    });
  }
  ~PlayerReviveLoopback() override {
    In([&] {
      ui.reset();
      spending.reset();
    });
  }

  BM::CharacterData& Record() { return *world.hub->GetCharacterData(kAccount); }
  BM::WalletData& Wallet() { return *world.hub->GetOrCreateWalletData(kAccount); }
  ILocalPlayer& Port() { return *c->session->myCharacter(); }
  int32_t Token() {
    return In([&] { return c->session->GetApiToken(); });
  }
  std::string Ago(double seconds) {
    return KDR::DataModel::Utils::DataUtils::TimeToString(world.clock().AddSeconds(-seconds));
  }

  // The main HUD's revive panel and end-protection button, as the HUD's widget lookup finds them.
  void BuildHud() {
    auto* canvas = platform::UIBuilder::CreateCanvas("Main");
    platform::GameObject& go =
        platform::UIBuilder::CreateRect("HUDView", &canvas->gameObject(), platform::RectPlacement::Stretch())
            ->gameObject();
    hud = go.AddComponent<HUDView>();
    hud->uiElementHost = go.AddComponent<UIElementHost>();
    hud->revive.buttonRevive = MakeButton("Revive");
    hud->revive.buttonReviveFar = MakeButton("ReviveFar");
    hud->revive.buttonReviveFarQM = MakeButton("ReviveFarQM");
    hud->revive.buttonUnlockLimitReviveFar = MakeButton("UnlockReviveFar");
    hud->skills.endProtectionButton = MakeButton("EndProtection");
    hud->BindSkillAndReviveButtons();
  }
  TabButtonUI* MakeButton(const std::string& name) {
    auto* rect = platform::UIBuilder::CreateRect(name, &hud->gameObject());
    auto* button = rect->gameObject().AddComponent<TabButtonUI>();
    button->uiButton = rect->gameObject().AddComponent<platform::Button>();
    button->text = platform::UIBuilder::CreateText("Label", &rect->gameObject(), "");
    button->blockInteractable = rect->gameObject().AddComponent<BlockInteractable>();
    button->blockInteractable->selectable = button->uiButton.get();
    return button;
  }
  // The player taps a button of the HUD, shown as the revive panel shows it.
  void Tap(const platform::Ref<TabButtonUI>& button) {
    In([&] {
      button->gameObject().SetActive(true);
      EXPECT_TRUE(button->uiButton->Click()) << button->gameObject().name();
    });
  }

  // The player falls at kFell with this many free clan revives and premium coins, the bag and the
  // vault showing them as the hub's credits leave them.
  void DieAt(int32_t freeRevives, int32_t coins) {
    OnServer([&] {
      Record().reviveClan = freeRevives;
      server->GetComponent<ICharacterInventory>()->SetCurrency(BM::CurrencyID::ReviveClan, freeRevives);
      Wallet().token = coins;
      server->OnWalletChanged(Wallet());
      if (server->IsAlive()) {
        server->GetComponent<AuthorativePlayerMovement>()->SetPosition({kFell.x, kFell.y, 0}, 0);
        server->GetComponent<ICharacterHealth>()->SetValue(0);
        server->Dead();
      }
    });
    world.Tick(5);
    // The client's death notice, as its UI manager hands it to the HUD.
    In([&] {
      Port().SetIsDead(true);
      hud->revive.OnDead();
    });
  }
  // The player confirms the notice the HUD asked for.
  void Confirm() {
    world.TickUntil([&] { return In([&] { return static_cast<bool>(ui->lastOk); }); }, 30);
    In([&] {
      ASSERT_TRUE(ui->lastOk) << "the confirmation";
      auto ok = std::move(ui->lastOk);
      ui->lastOk = nullptr;
      ok();
    });
  }
  bool ServerAlive() {
    return OnServer([&] { return server->IsAlive(); });
  }
  Vector2 ServerPosition() {
    return OnServer([&] { return server->Position2D(); });
  }

  LoginWorld world;
  Client* c = nullptr;
  PlayerBehavior* server = nullptr;
  HUDView* hud = nullptr;
  std::unique_ptr<ReviveUi> ui;
  std::unique_ptr<Spending> spending;
};

// One life after another: the free revives first, the paid one once they are spent, and the
// refusals that change nothing.
TEST_F(PlayerReviveLoopback, TheHudsRevivesReachTheServerFreeFirstThenPaid) {
  struct Case {
    const char* name;
    int32_t freeBefore, coinsBefore;
    std::function<void()> act;
    bool revived;
    Vector2 at;
    int32_t freeAfter, coinsAfter;
    std::vector<std::string> reported;
  };
  // The HUD's paid button, confirmed; and the request as a client that skips the HUD's own checks
  // sends it.
  const auto paid = [&] {
    Tap(hud->revive.buttonReviveFarQM);
    Confirm();
  };
  const auto sent = [&] { In([&] { Port().RequestReviveFarWithQM(c->session->GetApiToken(), ""); }); };
  const Case cases[] = {
      {"the revive button: where it fell", 1, 30, [&] { Tap(hud->revive.buttonRevive); }, true, kFell, 1, 30, {}},
      {"the far revive button: a free clan revive, in the village",
       1,
       30,
       [&] { Tap(hud->revive.buttonReviveFar); },
       true,
       kVillagePlace,
       0,
       30,
       {}},
      {"the far revive button with no free revive left: refused",
       0,
       30,
       [&] { Tap(hud->revive.buttonReviveFar); },
       false,
       kFell,
       0,
       30,
       {}},
      {"the paid revive while a free one is left: refused", 1, 30, sent, false, kFell, 1, 30, {}},
      {"the paid revive once the free ones are spent: in the village",
       0,
       30,
       paid,
       true,
       kVillagePlace,
       0,
       30 - kPrice,
       {"revive_clan_village 25"}},
      {"the paid revive without the price: refused", 0, kPrice - 1, sent, false, kFell, 0, kPrice - 1, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DieAt(k.freeBefore, k.coinsBefore);
    ASSERT_FALSE(ServerAlive());
    In([&] { spending->reports.clear(); });
    k.act();
    world.TickUntil([&] { return ServerAlive(); }, 60);
    world.Tick(5);
    EXPECT_EQ(ServerAlive(), k.revived);
    const Vector2 at = ServerPosition();
    EXPECT_NEAR(at.x, k.at.x, 0.01f);
    EXPECT_NEAR(at.y, k.at.y, 0.01f);
    OnServer([&] {
      EXPECT_EQ(Record().reviveClan, k.freeAfter);
      EXPECT_EQ(Wallet().token, k.coinsAfter);
    });
    In([&] {
      PlayerBehavior* local = LoginWorld::LocalPlayer(*c);
      EXPECT_EQ(local->isDead, !k.revived);
      if (k.revived) {
        EXPECT_GE(local->GetHealth(), 1);
      }
      EXPECT_EQ(Port().reviveClan(), k.freeAfter) << "the bag's counter follows the record";
      EXPECT_EQ(spending->reports, k.reported);
    });
  }
}

// A clan revive needs the clan's village: without one the far and the paid revive are refused.
TEST_F(PlayerReviveLoopback, WithoutAClanVillageTheClanRevivesAreRefused) {
  OnServer([&] { Record().clanId = ""; });
  for (const bool pay : {false, true}) {
    SCOPED_TRACE(pay ? "paid" : "free");
    DieAt(1, 30);
    if (pay)
      In([&] { Port().RequestReviveFarWithQM(c->session->GetApiToken(), ""); });
    else
      Tap(hud->revive.buttonReviveFar);
    world.Tick(30);
    EXPECT_FALSE(ServerAlive());
    OnServer([&] {
      EXPECT_EQ(Record().reviveClan, 1);
      EXPECT_EQ(Wallet().token, 30);
    });
  }
}

// The timer the HUD asks for: the seconds to the next free clan revive and the time of the last
// one, the revives due granted first.
TEST_F(PlayerReviveLoopback, TheClanReviveTimerAnswersWithTheRevivesDueGranted) {
  struct Case {
    const char* name;
    int32_t freeBefore;
    double lastAgo;
    float secondsLeft;
    double lastAgoAfter;
    int32_t freeAfter;
  };
  const Case cases[] = {
      {"none left, the last 30 s ago", 0, 30, 150, 30, 0},
      {"none left, the last 200 s ago: one granted", 0, 200, 160, 20, 1},
      {"two periods and more: two granted", 0, 400, 140, 40, 2},
      {"at the limit the clock waits", 5, 1000, 0, 0, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OnServer([&] {
      Record().reviveClan = k.freeBefore;
      Record().lastTimeAddReviveClanVillage = Ago(k.lastAgo);
    });
    In([&] {
      ui->timers.clear();
      Port().RequestGetTimeReviveClan(c->session->GetApiToken());
    });
    ASSERT_TRUE(world.TickUntil([&] { return In([&] { return !ui->timers.empty(); }); }, 60));
    In([&] {
      EXPECT_NEAR(ui->timers.front().first, k.secondsLeft, 0.01f);
      EXPECT_EQ(ui->timers.front().second, Ago(k.lastAgoAfter));
    });
    OnServer([&] { EXPECT_EQ(Record().reviveClan, k.freeAfter); });
  }
}

// The HUD's end-protection button asks for a confirmation, then the server ends the protection it
// holds, on the player and in the record; a player without one changes nothing.
TEST_F(PlayerReviveLoopback, TheEndProtectionButtonEndsTheProtectionTheServerHolds) {
  for (const float protection : {60.0f, 0.0f}) {
    SCOPED_TRACE(protection);
    OnServer([&] {
      server->NetworkprotectionTime(protection);
      Record().protectionTime = static_cast<int32_t>(protection);
    });
    world.Tick(5);
    Tap(hud->skills.endProtectionButton);
    Confirm();
    world.Tick(10);
    OnServer([&] {
      EXPECT_EQ(server->protectionTime.Value(), 0);
      EXPECT_EQ(Record().protectionTime, 0);
    });
    In([&] { EXPECT_EQ(Port().protectionTime(), 0) << "replicated"; });
  }
}

}  // namespace player_revive_loopback_test
