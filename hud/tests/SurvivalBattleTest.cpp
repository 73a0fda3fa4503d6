// The survival arena's match information per phase, its waiting notice and the registration price.
#include <gtest/gtest.h>

#include "HUDWindowTestSupport.h"
#include "events/EventDispatcher.h"
#include "hud/windows/SurvivalBattleHUDView.h"
#include "hud/windows/SurvivalBattleUI.h"
#include "hud/windows/SurvivalBattleView.h"

namespace survival_battle_test {

using hudtest::D;
namespace BM = KDR::DataModels::BaseModels;
using Phase = BM::ArenaPhase;
using State = BM::MemberInBattleState;

// Fixture that builds the match panel by hand with the four texts the tests read. The local player
// is named "hero", so a row in arenas.members with that name supplies the kill count; rows with
// other names affect just the alive count.
class SurvivalBattleTest : public hudtest::HUDWindowTest {
 protected:
  SurvivalBattleTest() {
    auto* go = platform::GameObject::Create("Match");
    info = go->AddComponent<SurvivalBattleUI>();
    info->stateMatch = text("State", go);
    info->aliveText = text("AliveLabel", go);
    info->alive = text("Alive", go);
    info->kill = text("Kill", go);
    me.name = "hero";
  }
  platform::Text* text(const char* name, platform::GameObject* parent) {
    return platform::GameObject::Create(name, parent)->AddComponent<platform::Text>();
  }
  // Names come from the current size of the list, so they stay unique over several calls:
  // AddMembers(3) then AddMembers(2) gives p0 to p4. None is called "hero", so these rows never
  // count as the local player.
  void AddMembers(int count, State state = State::Active, std::optional<BM::TeamState> team = BM::TeamState::InBattle) {
    for (int i = 0; i < count; ++i)
      arenas.members.push_back({"p" + std::to_string(arenas.members.size()), team, 1, state});
  }
  std::string Alive() const { return info->alive->text(); }
  std::string Kill() const { return info->kill->text(); }

  SurvivalBattleUI* info = nullptr;
};

// The list holds three active rows, two kicked ones and the active hero: six rows, four of them
// active. Init and Matchmaking show all six, Battle and End just the four. The kill text takes the
// hero row's score of 7, except before the battle, where it is "--".
TEST_F(SurvivalBattleTest, AliveAndKillsFollowThePhase) {
  AddMembers(3);
  AddMembers(2, State::Kicked);
  arenas.members.push_back({"hero", BM::TeamState::InBattle, 7, State::Active});
  struct Case {
    Phase phase;
    std::string label, alive, kill;
  };
  // The empty alive value in the Closing row means that nothing was written: the loop clears the
  // text first and the refresh leaves it alone in that phase.
  const Case cases[] = {
      {Phase::Closing, D(1234), "", "7"}, {Phase::Init, D(1234), "6", "--"}, {Phase::Matchmaking, D(1234), "6", "--"},
      {Phase::Battle, D(1203), "4", "7"}, {Phase::End, D(1203), "4", "7"},
  };
  for (const Case& c : cases) {
    // Without this clearing, a number left by the phase before could satisfy the check of the next
    // one, and the Closing row could not tell "not written" from "written earlier".
    info->alive->SetText("");
    info->RefreshUIByPhase(6, c.phase);
    EXPECT_EQ(info->aliveText->text(), c.label) << KDR::EnumName(c.phase);
    EXPECT_EQ(Alive(), c.alive) << KDR::EnumName(c.phase);
    EXPECT_EQ(Kill(), c.kill) << KDR::EnumName(c.phase);
  }
  // A player whose team waits has no kills to show; one without a score shows 0.
  arenas.members.back().team = BM::TeamState::InQueue;
  // The hero still has its score of 7 in the row, but the team state is looked at first, so the
  // number is held back.
  info->RefreshUIByPhase(6, Phase::Battle);
  EXPECT_EQ(Kill(), "--");
  // The whole row is replaced, which puts the team back in battle and removes the score. The
  // missing value then reads as 0, unlike the "--" of a waiting team.
  arenas.members.back() = {"hero", BM::TeamState::InBattle, std::nullopt, State::Active};
  info->RefreshUIByPhase(6, Phase::Battle);
  EXPECT_EQ(Kill(), "0");
}

// All 45 rows belong to queued teams and still count, so the number before the battle does not
// depend on the team state. No row is named "hero", and the kill text shows its placeholder.
TEST_F(SurvivalBattleTest, FortyFiveRegisteredInMatchmaking) {
  AddMembers(45, State::Active, BM::TeamState::InQueue);
  arenas.currentPhase = Phase::Matchmaking;
  info->RefreshUIByPhase(6, Phase::Matchmaking);
  EXPECT_EQ(info->aliveText->text(), D(1234));
  EXPECT_EQ(Alive(), "45");
  EXPECT_EQ(Kill(), "--");
}

// Five rows, two of them kicked, give 3. The local player has no row here, so the count does not
// rely on finding one.
TEST_F(SurvivalBattleTest, EndCountsOnlyActiveMembers) {
  AddMembers(3);
  AddMembers(2, State::Kicked);
  info->RefreshUIByPhase(6, Phase::End);
  EXPECT_EQ(info->aliveText->text(), D(1203));
  EXPECT_EQ(Alive(), "3");
}

TEST_F(SurvivalBattleTest, PhaseNamesAndPlaceholders) {
  const std::pair<Phase, std::string> names[] = {{Phase::Closing, D(1013)},     {Phase::Init, D(1019)},
                                                 {Phase::Matchmaking, D(1014)}, {Phase::Battle, D(1015)},
                                                 {Phase::End, D(1016)},         {static_cast<Phase>(9), "??"}};
  for (const auto& [phase, name] : names) {
    info->UpdateStateMatch(phase);
    EXPECT_EQ(info->stateMatch->text(), name);
  }
  // Negative numbers stand for "unknown" and become "--", while a real zero is shown as "0" in the
  // phase test above.
  info->UpdateAlive(-1);
  info->UpdateKill(-3);
  EXPECT_EQ(Alive(), "--");
  EXPECT_EQ(Kill(), "--");
  // With the registry entry gone, the time refresh falls back to the Closing text. The alive text
  // was "--" already, so its check shows that no number was written over it.
  arenas.hasProxy = false;
  info->UpdateSurvivalBattleTimeMatch(6);
  EXPECT_EQ(info->stateMatch->text(), D(1013));
  EXPECT_EQ(Alive(), "--");
}

// Walks one panel through the filters on its events in turn: arena id, current phase, player name
// and whether the panel is active. Each step keeps the text of the one before, so a dropped event
// shows up as an unchanged text.
TEST_F(SurvivalBattleTest, EventsOnlyForTheSurvivalArenaAndItsPhase) {
  Frame();  // enables the widget, which subscribes
  arenas.currentPhase = Phase::Matchmaking;
  // A known starting text of "1" lets the next check tell a dropped event from a handled one.
  info->UpdateAlive(1);
  EventDispatcher::Raise(NewArenaData_ArenaMember{5, 12});
  EXPECT_EQ(Alive(), "1");
  // The same count of 12 is taken once the arena id is 6. The number comes from the event itself,
  // as the member list is still empty here.
  EventDispatcher::Raise(NewArenaData_ArenaMember{6, 12});
  EXPECT_EQ(Alive(), "12");
  NewArenaData_ChangeBattleState state;
  state.ArenaID = 6;
  state.MemberAliveCount = 7;
  EventDispatcher::Raise(state);  // ignored outside the battle
  EXPECT_EQ(Alive(), "12");
  // Just the arena's current phase changes; the event object raised next is the one that was
  // ignored a moment ago. The filter therefore reads the phase when the event arrives.
  arenas.currentPhase = Phase::Battle;
  EventDispatcher::Raise(state);
  EXPECT_EQ(Alive(), "7");
  // Kills of the local player only, while its team fights.
  arenas.members.push_back({"hero", BM::TeamState::InBattle, 0, State::Active});
  NewArenaData_MemberKDAChange kda;
  kda.ArenaID = 6;
  kda.Player.username = "other";
  // The hero's row says 0 and the event says 9, so the later "9" proves that the score is read
  // from the event.
  kda.Player.score = 9;
  EventDispatcher::Raise(kda);
  EXPECT_NE(Kill(), "9");
  kda.Player.username = "hero";
  EventDispatcher::Raise(kda);
  EXPECT_EQ(Kill(), "9");
  // Hiding the panel must also stop its event handling: the score of 10 raised below leaves the
  // text at "9".
  info->gameObject().SetActive(false);
  kda.Player.score = 10;
  EventDispatcher::Raise(kda);
  EXPECT_EQ(Kill(), "9");
}

// Adds the waiting notice to the match panel of the base fixture. The hero starts with a queued
// team, the state in which a player waits.
class SurvivalHudTest : public SurvivalBattleTest {
 protected:
  SurvivalHudTest() {
    auto* go = platform::GameObject::Create("SurvivalHUD");
    view = go->AddComponent<SurvivalBattleHUDView>();
    view->survivalBattleUI = info;
    // The match group is the panel's own object, so the active state of info tells the tests
    // whether the group is shown.
    view->hud = &info->gameObject();
    notify = platform::GameObject::Create("Notify", go);
    view->notify = notify;
    view->contentNotify = text("Content", notify);
    // This row is the last one, and the tests change the hero's team through
    // arenas.members.back(). Rows added after it would break that.
    arenas.members.push_back({"hero", BM::TeamState::InQueue, 0, State::Active});
  }
  std::string Content() const { return view->contentNotify->text(); }

  SurvivalBattleHUDView* view = nullptr;
  platform::GameObject* notify = nullptr;
};

TEST_F(SurvivalHudTest, WaitingTextCountsDownWholeSeconds) {
  arenas.currentPhase = Phase::Matchmaking;
  // The fraction is dropped, not rounded: 42.7 seconds must read 42, where rounding would give 43.
  arenas.remain = 42.7f;
  view->ShowPendingNotify();
  Frame();
  const std::string expected = D(1009) + " 42" + D(98) + "\n" + D(1583) + "4" + D(1584);
  EXPECT_EQ(Content(), expected);
  EXPECT_TRUE(notify->activeSelf());
  EXPECT_TRUE(view->IsWaiting());
  // The phase ends: the routine hides the notice by itself.
  arenas.currentPhase = Phase::Closing;
  // No event is raised for the phase change. The time run here lets the waiting routine wake
  // again, see the new phase and end.
  Run(1.2f);
  EXPECT_FALSE(view->IsWaiting());
  EXPECT_FALSE(notify->activeSelf());
}

TEST_F(SurvivalHudTest, BattleShowsInMatchTextOrTheMatchGroup) {
  arenas.currentPhase = Phase::Matchmaking;
  view->ShowPendingNotify();
  Frame();
  ASSERT_TRUE(view->IsWaiting());
  arenas.currentPhase = Phase::Battle;
  NewArenaData_ChangePhase change;
  change.ArenaID = 6;
  change.NewPhase = Phase::Battle;
  // The routine is stopped within this call, with no frame in between. The notice stays up with
  // another text, because the hero's team is not in battle yet.
  view->OnNewArenaPhaseChange(change);  // the team still queues
  EXPECT_FALSE(view->IsWaiting());
  EXPECT_EQ(Content(), D(1582));
  EXPECT_TRUE(notify->activeSelf());

  arenas.members.back().team = BM::TeamState::InBattle;
  // The group is hidden first so that the check below proves the handler switched it on.
  info->gameObject().SetActive(false);
  view->OnNewArenaPhaseChange(change);
  EXPECT_FALSE(notify->activeSelf());
  EXPECT_TRUE(info->gameObject().activeSelf());
  // arenas.currentPhase still says Battle, so it is the phase carried by the event that hides the
  // group.
  change.NewPhase = Phase::End;
  view->OnNewArenaPhaseChange(change);
  EXPECT_FALSE(info->gameObject().activeSelf());
}

TEST_F(SurvivalHudTest, PendingNoticeNeedsProxyAndDefinition) {
  // Hidden beforehand, so the check can tell a call that shows the notice from one that returns
  // without touching it.
  notify->SetActive(false);
  arenas.hasArena = false;
  view->ShowPendingNotify();
  EXPECT_FALSE(notify->activeSelf());
  EXPECT_FALSE(view->IsWaiting());
}

// The using declaration makes the loading step public, so a test can run it directly, and run it
// twice on one view.
struct OpenableSurvivalView : SurvivalBattleView {
  using SurvivalBattleView::OnLoadDataUI;
};

// Adds a view with a registration panel that has just the count and price texts. The token 77 set
// here turns up again in the expected request strings.
class SurvivalRegisterTest : public SurvivalBattleTest {
 protected:
  SurvivalRegisterTest() {
    auto* go = platform::GameObject::Create("SurvivalBattle");
    view = go->AddComponent<OpenableSurvivalView>();
    auto* panel = platform::GameObject::Create("RegisterPanel", go)->AddComponent<RegisterPanel>();
    panel->cost = text("Price", go);
    panel->numberOfRegister = text("Registered", go);
    view->registerPanel = panel;
    session.token = 77;
  }
  OpenableSurvivalView* view = nullptr;
};

TEST_F(SurvivalRegisterTest, OpeningShowsCountAndPrice) {
  AddMembers(2, State::Active, BM::TeamState::InQueue);
  view->OnLoadDataUI(nullptr);
  EXPECT_EQ(view->registerPanel->numberOfRegister->text(), D(379) + "2");
  EXPECT_EQ(view->registerPanel->cost->text(), "30");
  arenas.hasArena = false;
  arenas.hasProxy = false;
  view->OnLoadDataUI(nullptr);
  EXPECT_EQ(view->registerPanel->numberOfRegister->text(), "");
  EXPECT_EQ(view->registerPanel->cost->text(), "??");
  EXPECT_EQ(Logged("[SurvivalBattleView] - OnLoadDataUI - Can't find arena!"), 1u);
}

// The price is 30 diamonds. With 25 the view refuses by itself: one notice and no request. Exactly
// 30 is enough.
TEST_F(SurvivalRegisterTest, RegisteringChecksTheDiamondsFirst) {
  me.currencies[BM::CurrencyID::Diamond] = 25;
  view->Register();
  EXPECT_TRUE(me.requests.empty());
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(notices.shown[0], "error 19");
  me.currencies[BM::CurrencyID::Diamond] = 30;
  view->Register();
  ASSERT_EQ(me.requests.size(), 1u);
  // The request begins with the session token 77, followed by the arena id 6.
  EXPECT_EQ(me.requests[0], "register 77 6 -1 -1");
  view->UnRegister();
  EXPECT_EQ(me.requests.back(), "unregister 77 6");
  EXPECT_EQ(Logged("TryUnRegister!"), 1u);
}

TEST_F(SurvivalRegisterTest, MissingDefinitionOnlyLogs) {
  arenas.hasArena = false;
  // More than the price of 30, so a lack of diamonds cannot be the reason why no request is sent.
  // Without a definition the view stops with a log entry and shows the player no notice.
  me.currencies[BM::CurrencyID::Diamond] = 100;
  view->Register();
  EXPECT_TRUE(me.requests.empty());
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_EQ(Logged("[SurvivalBattleView] - NewArena not found!"), 1u);
}

}  // namespace survival_battle_test
