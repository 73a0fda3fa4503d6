// The faction war's windows in a test scene with a booted UI manager: the battle HUD's countdown
// notices (one at a time), its phase changes and score icon, the window's fee check, and the
// register reply that opens the HUD, and the window's tab of team battle achievements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaCalls.h"
#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "arenas/ui/FactionWarHUDView.h"
#include "arenas/ui/FactionWarView.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/EnumNames.h"
#include "data/records/QuestWireRecords.h"
#include "events/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkTime.h"
#include "quests/ui/Achievement.h"
#include "ui/tests/UISceneTest.h"
#include "ui/tests/WidgetsTestSupport.h"

namespace faction_war_windows_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaPhase;
using platform::GameObject;

// Exercises the faction war's client windows without a server: a test writes the proxy's
// replicated fields by hand, raises events or calls the reply handlers, then advances frames and
// reads the widgets. The fixture builds the HUD, the registration window and arena 5 with its
// proxy before the UI boots; Open boots it and opens the HUD beside a second view, whose closing
// marks the end of a countdown. The local player is a fake with a settable diamond count that
// records each registration request as text, so a refused one shows as an empty list.
class WarPlayer : public uitesting::FakeLocalPlayer {
 public:
  using FakeLocalPlayer::FakeLocalPlayer;
  int32_t diamonds = 0;
  std::vector<std::string> requests;
  // Currencies other than diamonds read as 0.
  int32_t GetCurrency(BM::CurrencyID id) const override { return id == BM::CurrencyID::Diamond ? diamonds : 0; }
  void RequestRegisterNewArena(int32_t token, int32_t arenaId, int32_t, int32_t) override {
    requests.push_back("register " + std::to_string(token) + " " + std::to_string(arenaId));
  }
  void RequestUnregisterNewArena(int32_t token, int32_t arenaId) override {
    requests.push_back("unregister " + std::to_string(token) + " " + std::to_string(arenaId));
  }
};

class FactionWarWindowsTest : public uitest::UISceneTest {
 protected:
  // Views are added before Boot runs, and tests that need a further view or tab add it before
  // calling Open for the same reason.
  FactionWarWindowsTest() {
    fakes.session.player = &player;
    player.name = "Hero";
    hud = AddView<FactionWarHUDView>("FactionWarHUDView");
    GameObject& root = hud->gameObject();
    auto* notifyGo = GameObject::Create("Notify", &root);
    hud->notify = notifyGo->AddComponent<platform::CanvasGroup>();
    hud->contentNotify = GameObject::Create("Content", notifyGo)->AddComponent<platform::Text>();
    hud->memberScoreIcon = GameObject::Create("Icon", &root)->AddComponent<platform::Image>();
    // Two distinct sprites, so a test can tell by pointer which one the icon shows: index 0 for
    // Red, index 1 for the rest.
    hud->memberScoreIcons = {std::make_shared<platform::Sprite>(), std::make_shared<platform::Sprite>()};
    hud->playerScore = GameObject::Create("Score", &root)->AddComponent<platform::Text>();
    other = AddView<uitest::RecordingView>("Other");

    war = AddView<FactionWarView>("FactionWarView");
    auto* panelGo = GameObject::Create("Register", &war->gameObject());
    panel = panelGo->AddComponent<RegisterPanel>();
    panel->cost = GameObject::Create("Cost", panelGo)->AddComponent<platform::Text>();
    panel->numberOfRegister = GameObject::Create("Count", panelGo)->AddComponent<platform::Text>();
    war->registerPanel = panel;

    config->arenaId = 5;
    // The fee of 30 diamonds is the boundary that the registration test checks from both sides.
    config->entryCost.cost = {std::make_shared<BM::CurrencyData>(30, BM::CurrencyID::Diamond)};
    arena = NewArena::Template().create()->GetComponent<NewArena>();
    arena->SetConfig(config);
    NewArenaManager_Client::RegisterArena(arena);
    proxy = NewArenaProxy::Template().create()->GetComponent<NewArenaProxy>();
    // The same id as in the configuration, so the arena and its proxy describe one battle.
    proxy->arenaId.Set(5);
    NewArenaManager_Client::RegisterProxy(proxy);
  }
  // Arena and proxy were registered through static calls that outlast the test, so they are taken
  // out before the base class tears the scene down.
  void TearDown() override {
    NewArenaManager_Client::UnregisterProxy(proxy);
    NewArenaManager_Client::UnregisterArena(arena);
    UISceneTest::TearDown();
  }
  // A failed assertion here returns from Open only, and the calling test carries on.
  void Open() {
    ASSERT_TRUE(Boot());
    hud->Load();
    other->Load();
    Frame();
    ASSERT_TRUE(hud->IsOpen());
  }
  // The text outlives the notice: hiding the group does not clear it, so tests ask NotifyShown for
  // visibility and blank the text first when they need to see whether it was written.
  std::string Notice() const { return hud->contentNotify->text(); }

  // The base class's fakes are built before this member, so their log can be handed over here.
  WarPlayer player{fakes.log};
  FactionWarHUDView* hud = nullptr;
  uitest::RecordingView* other = nullptr;
  FactionWarView* war = nullptr;
  RegisterPanel* panel = nullptr;
  std::shared_ptr<BM::NewArenaConfig> config = std::make_shared<BM::NewArenaConfig>();
  NewArena* arena = nullptr;
  NewArenaProxy* proxy = nullptr;
};

TEST_F(FactionWarWindowsTest, CountdownShowsWholeSecondsThenClosesTheNoticeAndTheOtherViews) {
  Open();
  const std::string title = manager->GetDialog(1009), unit = manager->GetDialog(98);
  // The fraction is dropped: 4.9 seconds gives 4, 3, 2 and 1, and a zero is not shown.
  hud->OnNotify(1, 4.9f);
  std::vector<std::string> seen{Notice()};
  for (int i = 0; i < 8; ++i) {
    Frame(0.5f);
    // Half-second frames see each text more than once, so only changes are kept. The list then
    // proves the order and that no second is skipped.
    if (Notice() != seen.back()) seen.push_back(Notice());
  }
  const std::vector<std::string> expected{title + " 4" + unit, title + " 3" + unit, title + " 2" + unit,
                                          title + " 1" + unit};
  EXPECT_EQ(seen, expected);
  Frame(0.5f);
  Frame();
  EXPECT_FALSE(hud->NotifyShown());
  EXPECT_FALSE(other->IsOpen());
  EXPECT_TRUE(hud->IsOpen()) << "the battle HUD stays";
}

// Half a second holds no whole second, so no text is written, yet the notice still appears, and
// its end closes the other view as a full countdown would.
TEST_F(FactionWarWindowsTest, AShortCountdownShowsNothingAndClosesAfterOneFrame) {
  Open();
  // Blanked first, so that the empty text below proves nothing was written.
  hud->contentNotify->SetText("");
  hud->OnNotify(0, 0.5f);
  EXPECT_TRUE(hud->NotifyShown());
  EXPECT_EQ(Notice(), "");
  Frame();
  Frame();
  EXPECT_FALSE(hud->NotifyShown());
  EXPECT_FALSE(other->IsOpen());
  // Type 0 names no notice.
  other->Load();
  hud->OnNotify(0, 2.0f);
  EXPECT_EQ(Notice(), "Not implement 2" + manager->GetDialog(98));
}

TEST_F(FactionWarWindowsTest, ASecondNoticeReplacesTheRunningCountdown) {
  Open();
  hud->OnNotify(1, 2.5f);
  Frame(0.5f);
  // The type picks the title: type 1 uses dialog 1009 and type 2 uses dialog 830.
  hud->OnNotify(2, 3.0f);
  const std::string dead = manager->GetDialog(830), unit = manager->GetDialog(98);
  EXPECT_EQ(Notice(), dead + " 3" + unit);
  // The first one would have ended here, closing the views; only the second runs.
  for (int i = 0; i < 4; ++i) Frame(0.5f);
  EXPECT_TRUE(other->IsOpen());
  // Two seconds into a countdown of three leaves 1.
  EXPECT_EQ(Notice(), dead + " 1" + unit) << "one countdown writes the text";
  for (int i = 0; i < 4; ++i) Frame(0.5f);
  EXPECT_FALSE(other->IsOpen());
}

// The HUD reacts by arena id and phase: arena 6 ending changes nothing, arena 5 entering battle
// closes only the registration window, and arena 5 ending closes the HUD. The effects are checked
// without a frame in between, so they have to happen while the event is being raised.
TEST_F(FactionWarWindowsTest, OnlyTheFactionWarsPhaseChangesCloseTheHud) {
  Open();
  NewArenaData_ChangePhase change;
  change.ArenaID = 6;
  change.NewPhase = ArenaPhase::End;
  EventDispatcher::Raise(change);
  EXPECT_TRUE(hud->IsOpen());
  change.ArenaID = 5;
  change.NewPhase = ArenaPhase::Battle;
  war->Load();
  ASSERT_TRUE(war->IsOpen());
  EventDispatcher::Raise(change);
  EXPECT_FALSE(war->IsOpen()) << "the battle closes the registration window";
  EXPECT_TRUE(hud->IsOpen());
  change.NewPhase = ArenaPhase::End;
  EventDispatcher::Raise(change);
  EXPECT_FALSE(hud->IsOpen());
  // Closed, it no longer follows the arena.
  hud->Load();
  // Closed by hand this time, so that the subscription ends through Close itself and not through a
  // phase event.
  hud->Close();
  change.NewPhase = ArenaPhase::Battle;
  EXPECT_NO_FATAL_FAILURE(EventDispatcher::Raise(change));
}

TEST_F(FactionWarWindowsTest, TheWindowTakesTheHudsWindowLayoutWhileOpen) {
  AddView<uitest::HUDView>("HUD");
  Open();
  // Marks the log's end, so that layout entries from booting and from opening the HUD are not
  // counted.
  const std::size_t before = fakes.log.size();
  war->Load();
  Frame();
  ASSERT_TRUE(war->IsOpen());
  war->Close();
  Frame();
  std::vector<std::string> layouts;
  for (std::size_t i = before; i < fakes.log.size(); ++i)
    if (fakes.log[i].rfind("hud.layout", 0) == 0) layouts.push_back(fakes.log[i]);
  // Comparing the whole list proves one change on opening and one on closing, in that order, with
  // no repeats.
  EXPECT_EQ(layouts, (std::vector<std::string>{"hud.layout 1", "hud.layout 0"}));
}

TEST_F(FactionWarWindowsTest, TheAchievementTabAsksForTheTeamBattleAchievementsOnceAndShowsAClaim) {
  widgetstest::TabBar bar = widgetstest::MakeTabBar(&war->gameObject(), 2);
  war->tabsUI = bar.tabs;
  // The component sits on the second panel, the one that the achievement tab shows.
  auto* achievements = bar.panels->transform().GetChild(1)->gameObject().AddComponent<Achievement>();
  int requests = 0;
  // Stands in for the request, so the test can count how often the tab asks.
  achievements->requestTeamBattleQuests = [&] { ++requests; };
  war->tabAchievement = achievements;
  Open();
  war->Load();
  Frame();
  ASSERT_TRUE(war->IsOpen());
  EXPECT_TRUE(achievements->isInitTeamBattle);
  EXPECT_EQ(requests, 0) << "the battle tab asks nothing";

  bar.tabs->SetTab(FactionWarView::TAB_ACHIEVEMENT);
  EXPECT_EQ(war->CurrentTab(), FactionWarView::TAB_ACHIEVEMENT);
  EXPECT_TRUE(achievements->gameObject().activeSelf());
  EXPECT_EQ(requests, 1);
  // Leaves the tab and comes back, to show that selecting it again does not repeat the request.
  bar.tabs->SetTab(FactionWarView::TAB_BATTLE);
  bar.tabs->SetTab(FactionWarView::TAB_ACHIEVEMENT);
  EXPECT_EQ(requests, 1) << "asked once until the UI reloads";

  // A reload forgets the request and closes the window; a claim that gave something loads the
  // tab again, which asks anew, and one that gave nothing changes nothing.
  war->OnManagerReload();
  Frame();
  EXPECT_FALSE(war->IsOpen());
  // A response with no reward lists filled in counts as a claim that gave nothing.
  BM::ClaimQuestResponse nothing;
  war->OnClaimTeamBattleAchievementCallBack(nothing);
  EXPECT_EQ(requests, 1);
  BM::ClaimQuestResponse gold;
  gold.CurrenciesReward = {std::make_shared<BM::CurrencyData>(50, BM::CurrencyID::Gold)};
  // The window is still closed after the reload, and the request goes out all the same.
  war->OnClaimTeamBattleAchievementCallBack(gold);
  EXPECT_EQ(requests, 2);
}

TEST_F(FactionWarWindowsTest, TheScoreIconFollowsTheTeam) {
  EXPECT_EQ(FactionWarHUDView::ScoreIconIndex("Red"), 0);
  EXPECT_EQ(FactionWarHUDView::ScoreIconIndex("Blue"), 1);
  // An empty team gets the second icon: in these cases only "Red" gives index 0.
  EXPECT_EQ(FactionWarHUDView::ScoreIconIndex(""), 1);
  // Team and score are set before Open, because the HUD takes its first figures from the proxy.
  proxy->memberTeamId.Set("Hero", "Red");
  proxy->memberScore.Set("Hero", 12);
  Open();
  Frame();
  EXPECT_EQ(hud->playerScore->text(), "12");
  EXPECT_EQ(hud->memberScoreIcon->sprite(), hud->memberScoreIcons[0]);
  // The two figures take different routes: the team is read from the proxy, while the new score
  // comes with the event. The proxy's own score is left at 12, so the 20 shown can only be the
  // event's.
  proxy->memberTeamId.Set("Hero", "Blue");
  NewArenaData_MemberKDAChange kda;
  kda.ArenaID = 5;
  kda.Player.username = "Hero";
  kda.Player.score = 20;
  EventDispatcher::Raise(kda);
  Frame();
  EXPECT_EQ(hud->playerScore->text(), "20");
  EXPECT_EQ(hud->memberScoreIcon->sprite(), hud->memberScoreIcons[1]);
  // The event names another player, so the local player's score must stay at 20.
  kda.Player.username = "Other";
  kda.Player.score = 99;
  EventDispatcher::Raise(kda);
  EXPECT_EQ(hud->playerScore->text(), "20");
}

// A balance equal to the fee is enough: 29 diamonds against 30 are refused with an error notice
// and no request, and 30 go through. Unregistering makes no such check here. The texts "register
// 41 5" and "unregister 41 5" hold the session's token and the arena id.
TEST_F(FactionWarWindowsTest, RegisteringChecksTheFeeAgainstTheDiamonds) {
  ASSERT_TRUE(Boot());
  fakes.session.apiToken = 41;
  player.diamonds = 29;
  war->Register();
  EXPECT_TRUE(player.requests.empty());
  EXPECT_TRUE(Logged("notice.error " + std::to_string(static_cast<int>(BM::ErrorCode::InsufficientMoney))));
  player.diamonds = 30;
  war->Register();
  EXPECT_EQ(player.requests, (std::vector<std::string>{"register 41 5"}));
  war->UnRegister();
  EXPECT_EQ(player.requests.back(), "unregister 41 5");

  // One member in the proxy gives the 1 that follows the label in the count.
  proxy->members.Set("Hero", std::make_shared<BM::CharacterBrief>());
  war->Load();
  Frame();
  EXPECT_EQ(panel->cost->text(), "30");
  EXPECT_EQ(panel->numberOfRegister->text(), manager->GetDialog(379) + "1");
}

// A successful reply opens the HUD in either phase, but only matchmaking adds the countdown. A
// failed reply opens nothing, even during matchmaking.
TEST_F(FactionWarWindowsTest, ARegisterReplyOpensTheHudWithTheMatchmakingCountdownOnly) {
  Open();
  hud->Close();
  auto* go = GameObject::Create("HeroObject");
  PlayerBehavior& self = *go->AddComponent<PlayerBehavior>();
  const std::string title = manager->GetDialog(1009), unit = manager->GetDialog(98);
  const struct {
    ArenaPhase phase;
    BM::ErrorCode result;
    bool open;
    bool notice;
  } cases[] = {{ArenaPhase::Init, BM::ErrorCode::Success, true, false},
               {ArenaPhase::Matchmaking, BM::ErrorCode::Success, true, true},
               {ArenaPhase::Matchmaking, BM::ErrorCode::InsufficientMoney, false, false}};
  for (const auto& c : cases) {
    // Each case starts from a closed HUD and a blank text. The third follows one that showed a
    // notice, so it also shows that the notice does not survive the close.
    hud->Close();
    hud->contentNotify->SetText("");
    proxy->currentPhase.Set(c.phase);
    // The phase starts now and lasts 7.5 seconds, so the remaining time shown is 7, with the
    // fraction dropped.
    proxy->startPhaseTime.Set(platform::NetworkTime::time());
    proxy->phaseDuration.Set(7.5);
    NewArenaCalls::OnRegisterNewArena(self, nullptr, 5, c.result);
    EXPECT_EQ(hud->IsOpen(), c.open) << KDR::EnumName(c.phase);
    EXPECT_EQ(hud->NotifyShown(), c.notice) << KDR::EnumName(c.phase);
    if (c.notice) {
      EXPECT_EQ(Notice(), title + " 7" + unit) << "the phase's remaining seconds";
    }
  }
  // Another arena's reply leaves the faction war HUD shut.
  NewArenaCalls::OnRegisterNewArena(self, nullptr, 7, BM::ErrorCode::Success);
  EXPECT_FALSE(hud->IsOpen());
}

// Both proxies get the same member, team and phase, which leaves the arena id as the only
// difference. Arena 6 goes first, because a HUD already opened by arena 5 would hide a wrong
// opening.
TEST_F(FactionWarWindowsTest, AReconnectReopensTheBattleHudForTheFactionWarOnly) {
  Open();
  hud->Close();
  auto* survival = NewArenaProxy::Template().create()->GetComponent<NewArenaProxy>();
  survival->arenaId.Set(6);
  NewArenaManager_Client::RegisterProxy(survival);
  for (NewArenaProxy* held : {proxy, survival}) {
    held->members.Set("Hero", std::make_shared<BM::CharacterBrief>());
    held->memberTeamId.Set("Hero", "Red");
    held->currentPhase.Set(ArenaPhase::Battle);
  }
  auto* go = GameObject::Create("HeroObject");
  PlayerBehavior& self = *go->AddComponent<PlayerBehavior>();
  // Name and team match what the proxies hold for this member.
  self.userName = platform::Str("Hero");
  self.SetTeamId(platform::Str("Red"));
  NewArenaCalls::OnNewArenaReconnect(self, nullptr, 6);
  // The HUD comes back only after some frames, so the check that it stays shut waits as long as
  // the check that it opens.
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_FALSE(hud->IsOpen()) << "the survival battle's reconnect starts nothing";
  NewArenaCalls::OnNewArenaReconnect(self, nullptr, 5);
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_TRUE(hud->IsOpen()) << "the faction war's HUD is back";
  // TearDown takes out only the fixture's own proxy, so this one has to be removed here.
  NewArenaManager_Client::UnregisterProxy(survival);
}

}  // namespace faction_war_windows_test
