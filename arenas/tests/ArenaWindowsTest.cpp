// The colosseum window and the arena team panel in a test scene with a booted UI manager: the
// register error notices, the entrants and the register and cancel buttons, the state changes that
// drive watch mode and the HUD's countdowns, and the panel's legacy, faction war and survival lists.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/arena/ArenaCalls.h"
#include "arenas/arena/ArenaRegisterZone.h"
#include "arenas/events/EventManager.h"
#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "arenas/ui/ArenaUI.h"
#include "arenas/ui/ColosseumView.h"
#include "characters/PlayerBehavior.h"
#include "clans/ui/ClanLeaderboardUI.h"
#include "events/ClientWindows.h"
#include "events/EventDispatcher.h"
#include "events/testing/NullChatSpeaker.h"
#include "hud/windows/SurvivalBattleView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Physics2D.h"
#include "platform/replication/NetworkIdentity.h"
#include "session/ClientManager.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/ports/IArenaMatchHud.h"
#include "ui/ports/IAvatarWidget.h"
#include "ui/testing/NullArenaMatchHud.h"
#include "ui/testing/NullAvatarWidget.h"
#include "ui/tests/UISceneTest.h"

namespace arena_windows_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaPhase;
using BM::ArenaResponse;
using BM::ArenaResponseType;
using BM::ArenaState;
using BM::ErrorCode;
using platform::GameObject;

// A button of the register panel.
TabButtonUI* PanelButton(platform::GameObject* go) {
  auto* tab = go->AddComponent<TabButtonUI>();
  tab->uiButton = go->AddComponent<platform::Button>();
  return tab;
}

// The local player with its arena points and trophy.
class ArenaPlayer : public uitesting::FakeLocalPlayer {
 public:
  using FakeLocalPlayer::FakeLocalPlayer;
  int32_t points = 0, trophy = 0;
  // A currency other than these two gives no value, which is different from holding 0 of it. The
  // fields are read at the moment of asking, so a test may change them after the window has
  // opened.
  std::optional<int32_t> GetClientCurrencyValue(BM::CurrencyID id) const override {
    if (id == BM::CurrencyID::PlayerArena) return points;
    if (id == BM::CurrencyID::PlayerTrophy) return trophy;
    return std::nullopt;
  }
};

// A player object loaded on this client.
class LoadedPlayer : public NullChatSpeaker {
 public:
  bool HasBody() const override { return true; }
  platform::Vector3 worldPosition() const override { return {}; }
  platform::Vector3 chatAnchorOffset() const override { return {}; }
};

// The HUD's countdowns, as the log's lines.
class MatchHud : public uitest::RecordingView, public NullArenaMatchHud {
 public:
  // Both countdowns write to the log shared with the other fakes, so a test can check their order
  // among other effects. The seconds arrive whole; the fraction has been cut off before the call.
  void StartMatchCountdown(int32_t seconds) override { Write("hud.start " + std::to_string(seconds)); }
  void StartProgressCountdown(int32_t seconds) override { Write("hud.progress " + std::to_string(seconds)); }
};

// Team ids start at 1 where panel slots start at 0. The clan goes into stringId, which the clan
// war list shows as the clan's name.
std::shared_ptr<BM::ArenaTeamData> Team(int32_t id, std::vector<std::string> members, std::string clan = "") {
  auto team = std::make_shared<BM::ArenaTeamData>();
  team->id = id;
  team->members = platform::List<platform::Str>{};
  for (auto& m : members) team->members.push_back(platform::Str(m));
  team->stringId = clan;
  return team;
}

std::shared_ptr<BM::CharacterBrief> Brief(const std::string& id) {
  auto brief = std::make_shared<BM::CharacterBrief>();
  brief->id = id;
  brief->characterName = id;
  return brief;
}

ArenaUI::MemberBrief Member(const std::string& name, int32_t score) {
  ArenaUI::MemberBrief m;
  m.username = name;
  m.characterBrief = Brief(name);
  m.score = score;
  return m;
}

// A look that counts what it is given: each row copied from a template gets its own.
class CountingAvatar : public platform::Component, public NullAvatarWidget {
 public:
  std::vector<std::size_t> loads;  // the number of looks of each load
  void LoadData(const BM::CharacterHistoryContext::Visuals& equipments) override {
    loads.push_back(equipments.IsNull() ? 0 : equipments.size());
  }
  void HideAvatar() override {}
  // The copy is a new component with an empty record; the source's loads are not carried over. A
  // row's loads therefore come from that row alone, which the faction war test relies on.
  static platform::Component* Copy(const platform::Component&, GameObject& target, platform::CloneMap&) {
    return target.AddComponent<CountingAvatar>();
  }
};
// The initializer registers the copy function while the program starts, before a test runs; the
// constant is there to make that happen.
const bool kCountingAvatarCopies = platform::ComponentCopies::Register(typeid(CountingAvatar), &CountingAvatar::Copy);

// A team panel with `slots` team slots, each a container holding its leaderboard row template
// (name, clan, score and look), and one placeholder.
ArenaUI* MakePanel(GameObject* parent, int slots) {
  // Slot i uses contentTeamDatas[i] and playerMemberTemplates[i], so both are appended in the same
  // pass to keep their indexes equal. The template lies inside the container that its copies are
  // for.
  auto* go = GameObject::Create("Teams", parent);
  auto* panel = go->AddComponent<ArenaUI>();
  for (int i = 0; i < slots; ++i) {
    auto* container = GameObject::Create("Team " + std::to_string(i), go);
    panel->contentTeamDatas.emplace_back(container);
    auto* rowTemplate = GameObject::Create("Template", container);
    auto* row = rowTemplate->AddComponent<ClanLeaderboardUI>();
    row->playerName = GameObject::Create("Name", rowTemplate)->AddComponent<platform::Text>();
    row->clanName = GameObject::Create("Clan", rowTemplate)->AddComponent<platform::Text>();
    row->score = GameObject::Create("Score", rowTemplate)->AddComponent<platform::Text>();
    row->avatar = GameObject::Create("Avatar", rowTemplate)->AddComponent<CountingAvatar>();
    panel->playerMemberTemplates.emplace_back(rowTemplate);
  }
  panel->playerMembersFake.emplace_back(GameObject::Create("Placeholder", go));
  panel->watchMatch = GameObject::Create("Watch", go)->AddComponent<platform::Button>();
  return panel;
}

// Reads a slot as name:score in shown order, so one comparison covers which rows show, how they
// are sorted and what they score. Hidden rows are left out.
std::vector<std::string> Rows(const ArenaUI& panel, int32_t slot) {
  std::vector<std::string> out;
  for (ClanLeaderboardUI* row : panel.ShownRows(slot))
    out.push_back(row->playerName->text() + ":" + row->score->text());
  return out;
}

class ArenaWindowsTest : public uitest::UISceneTest {
 protected:
  // The scene is put together before Boot, which the tests call themselves, so a test body can
  // still add a window of its own first. The arena is registered with the event manager under id
  // 0, the id that BootAndOpen selects.
  ArenaWindowsTest() {
    fakes.session.player = &player;
    player.name = "Hero";
    fakes.battle.config = std::make_shared<BM::GameDataConfig>();
    fakes.battle.config->arenaCost = 25;
    view = AddView<ColosseumView>("ColosseumView");
    GameObject& root = view->gameObject();
    auto* panelGo = GameObject::Create("Register", &root);
    panel = panelGo->AddComponent<RegisterPanel>();
    panel->cost = GameObject::Create("Cost", panelGo)->AddComponent<platform::Text>();
    panel->numberOfRegister = GameObject::Create("Count", panelGo)->AddComponent<platform::Text>();
    panel->buttonRegister = PanelButton(GameObject::Create("Join", panelGo));
    panel->buttonCancel = PanelButton(GameObject::Create("Leave", panelGo));
    view->registerPanel = panel;
    view->arenaUI = teams = MakePanel(&root, 2);
    view->modeText = GameObject::Create("Mode", &root)->AddComponent<platform::Text>();
    view->sendRequest = [this](int32_t id, int32_t token, bool cancel) {
      sent.push_back((cancel ? "cancel " : "register ") + std::to_string(id) + " " + std::to_string(token));
    };
    hud = AddView<MatchHud>("MatchHud");

    auto* arenaGo = GameObject::Create("Arena");
    arena = arenaGo->AddComponent<ArenaBehavior>();
    arena->arenaConfig = std::make_shared<BM::Arena>();
    arena->arenaConfig->arenaType = BM::ArenaType::PvP;
    arena->arenaId = 0;
    // The fractions matter to the state change test: 9.9, 120.5 and 5.7 must reach the HUD as 9,
    // 120 and 5. Rounding to the nearest second would give 10 and 6 for the first and the last.
    arena->endMatchDuration = 9.9f;
    arena->matchDuration = 120.5f;
    arena->preparationTime = 5.7f;
    events = GameObject::Create("EventManager")->AddComponent<EventManager>();
    events->AddArenaBehaviorLocal(arena);
  }

  // An ASSERT leaves only the function it stands in, so after a failure here the calling test
  // still goes on. The arena is selected before Load so that the window opens on it, and the
  // frames give the opening time to finish.
  void BootAndOpen() {
    ASSERT_TRUE(Boot());
    manager->SetArenaId(0);
    view->Load();
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(view->IsOpen());
  }
  ArenaResponse StateChange(ArenaState state) const {
    ArenaResponse r;
    r.ArenaID = 0;
    r.ResponseType = ArenaResponseType::ChangeState;
    r.ArenaState = state;
    return r;
  }
  std::vector<std::string> LogSince(std::size_t from) const {
    return std::vector<std::string>(fakes.log.begin() + static_cast<std::ptrdiff_t>(from), fakes.log.end());
  }

  ArenaPlayer player{fakes.log};
  EventManager* events = nullptr;
  ColosseumView* view = nullptr;
  RegisterPanel* panel = nullptr;
  ArenaUI* teams = nullptr;
  MatchHud* hud = nullptr;
  ArenaBehavior* arena = nullptr;
  LoadedPlayer loaded;
  std::vector<std::string> sent;
};

TEST(ArenaRegisterErrorText, LabelsAndFormatsByArenaAndCode) {
  // The call passes 40 as the required number, 12 as the own trophies, 7 as the own points and
  // 149.6 as the own power; the code decides which own number is shown, and power is rounded to
  // 150. Arenas 0, 1 and 2 have labels, while 7 has none, so its text starts with the number.
  // EndArena has no sentence here and shows its name after a space.
  const struct {
    int32_t arenaId;
    ErrorCode code;
    std::string expected;
  } cases[] = {
      {0, ErrorCode::TrophyInvalid, "[Arena 1][12] <D> 40 Trophy"},
      {1, ErrorCode::InsufficientClanTrophy, "[Clan War][12] <D> 40 Trophy"},
      {2, ErrorCode::TrophyOutOfRange, "[Arena 2][12] <D> 40 Trophy"},
      {2, ErrorCode::PlayerArenaInvalid, "[Arena 2][7] need 40 Player Arena Point"},
      {7, ErrorCode::PlayerArenaInvalid, "[7] need 40 Player Arena Point"},
      {0, ErrorCode::PowerInvalid, "[Arena 1][150] need 40 Power"},
      {-1, ErrorCode::EndArena, " EndArena"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColosseumView::RegisterErrorText(c.arenaId, c.code, 40, 12, 7, 149.6f, "<D>"), c.expected)
        << c.arenaId << " " << KDR::EnumName(c.code);
}

TEST_F(ArenaWindowsTest, ARefusedRegistrationShowsTheOwnAndTheRequiredPoints) {
  BootAndOpen();
  // The own points are set after the window opened, so the notice has to read them when it
  // arrives. The required 80 comes with the response.
  player.points = 7;
  ArenaResponse r;
  r.ArenaID = 2;
  r.ResponseType = ArenaResponseType::Register;
  r.ErrorCode = ErrorCode::PlayerArenaInvalid;
  r.IntParam = 80;
  view->HandleServerResponse(r);
  EXPECT_TRUE(Logged("toast [Arena 2][7] need 80 Player Arena Point"));
  // Neither 7 nor the 2 before it is the selected arena, which is 0, yet both refusals are shown.
  r.ArenaID = 7;
  view->HandleServerResponse(r);
  EXPECT_TRUE(Logged("toast [7] need 80 Player Arena Point"));
  const std::size_t before = fakes.log.size();
  r.ErrorCode = ErrorCode::Success;
  view->HandleServerResponse(r);
  EXPECT_EQ(fakes.log.size(), before) << "an accepted registration shows nothing";
}

TEST_F(ArenaWindowsTest, OpeningShowsModeCostEntrantsAndTeams) {
  arena->registerPlayers.Add(Brief("Ann"));
  arena->arenaTeamDatas.Set(1, Team(1, {"Hero", "Gone"}));
  // Only Hero counts as loaded on this client. Gone is in the team but has no object here, so its
  // row is left out.
  fakes.session.loadedPlayer = [this](const std::string& name) -> IChatSpeaker* {
    return name == "Hero" ? &loaded : nullptr;
  };
  BootAndOpen();
  EXPECT_EQ(view->modeText->text(), "PvP");
  EXPECT_EQ(panel->cost->text(), "25");
  EXPECT_EQ(panel->numberOfRegister->text(), manager->GetDialog(379) + "1");
  // Ann is entered but Hero is not, so joining is open and leaving is shut; the two swap once
  // Hero's name is in the list.
  EXPECT_TRUE(panel->CanRegister());
  EXPECT_FALSE(panel->CanCancel());
  EXPECT_EQ(Rows(*teams, 0), (std::vector<std::string>{"Hero:--"})) << "a member not on this client stays hidden";
  EXPECT_FALSE(teams->PlaceholdersShown());

  // The own name among the entrants opens cancel; the list the notice carried is not kept.
  ArenaResponse r;
  r.ArenaID = 0;
  r.ResponseType = ArenaResponseType::AddRegisterPlayer;
  r.PlayerBehaviors = platform::List<std::shared_ptr<BM::CharacterBrief>>{};
  r.PlayerBehaviors.push_back(Brief("Ann"));
  r.PlayerBehaviors.push_back(Brief("Hero"));
  view->HandleServerResponse(r);
  EXPECT_EQ(panel->numberOfRegister->text(), manager->GetDialog(379) + "2");
  EXPECT_FALSE(panel->CanRegister());
  EXPECT_TRUE(panel->CanCancel());

  r.ResponseType = ArenaResponseType::UpdateArenaTeamDatas;
  r.ArenaTeamDatas = platform::List<std::shared_ptr<BM::ArenaTeamData>>{};
  view->HandleServerResponse(r);
  EXPECT_TRUE(Rows(*teams, 0).empty()) << "no teams: the placeholders";
  EXPECT_TRUE(teams->PlaceholdersShown());

  // Closed, the window ignores what arrives.
  view->Close();
  r.ResponseType = ArenaResponseType::UpdateRegisterPlayer;
  // If the closed window took this empty list the count would fall to 0, so a count still at 2
  // shows that it was ignored.
  r.PlayerBehaviors = platform::List<std::shared_ptr<BM::CharacterBrief>>{};
  view->HandleServerResponse(r);
  EXPECT_EQ(panel->numberOfRegister->text(), manager->GetDialog(379) + "2");
}

TEST_F(ArenaWindowsTest, RegisterSendsAndCancelChecksTheArenaFirst) {
  BootAndOpen();
  fakes.session.apiToken = 91;
  view->Register();
  EXPECT_EQ(sent, (std::vector<std::string>{"register 0 91"}));
  // Cancel asks the arena first. While it is closed the refusal is raised on the client as
  // EndArena, and the requests sent stay at one.
  arena->isActive = false;
  view->Cancel();
  EXPECT_EQ(sent.size(), 1u) << "a closed arena refuses on the client, nothing is sent";
  EXPECT_TRUE(Logged("notice.error " + std::to_string(static_cast<int>(ErrorCode::EndArena))));
  arena->isActive = true;
  view->Cancel();
  EXPECT_EQ(sent.back(), "cancel 0 91");
  // Without the current arena nothing goes out.
  manager->SetArenaId(4);
  // No arena with id 4 was added to the event manager, so neither call finds one to act on.
  view->Register();
  view->Cancel();
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(ArenaWindowsTest, StateChangesFollowTakingPartAndWatching) {
  BootAndOpen();
  // Neither in the teams nor watching: nothing at all.
  std::size_t before = fakes.log.size();
  view->HandleServerResponse(StateChange(ArenaState::Playing));
  EXPECT_EQ(LogSince(before), std::vector<std::string>{});
  EXPECT_TRUE(view->IsOpen());

  // A watcher in the teams stays in watch mode through Playing and leaves it at the end.
  arena->arenaTeamDatas.Set(1, Team(1, {"Hero"}));
  // With Hero in team 1 the state changes concern this client. Playing keeps watch mode on and
  // starts the progress countdown with the match duration; PreparationEndMatch turns it off and
  // starts the same countdown with the end duration.
  manager->SetIsWatchMode(true);
  before = fakes.log.size();
  view->HandleServerResponse(StateChange(ArenaState::Playing));
  EXPECT_TRUE(manager->IsWatchMode());
  EXPECT_FALSE(view->IsOpen()) << "every view closes at the match's start";
  EXPECT_TRUE(Logged("hud.progress 120"));
  view->HandleServerResponse(StateChange(ArenaState::PreparationEndMatch));
  EXPECT_FALSE(manager->IsWatchMode());
  EXPECT_EQ(fakes.log.back(), "hud.progress 9") << "whole seconds, truncated";

  manager->SetIsWatchMode(false);
  view->HandleServerResponse(StateChange(ArenaState::PreparationStartMatch));
  EXPECT_TRUE(Logged("hud.start 5"));
  // Another state changes nothing more.
  before = fakes.log.size();
  view->HandleServerResponse(StateChange(ArenaState::Rewarding));
  EXPECT_EQ(LogSince(before), std::vector<std::string>{});
}

TEST_F(ArenaWindowsTest, ClanWarListsShowTheClanAndSkipSlotsOutsideThePanel) {
  // A team goes to the slot one below its id: 1 to slot 0, 2 to slot 1. Team 5 would need slot 4,
  // which a panel of two does not have, so it is skipped and the team after it is still placed.
  teams->ClanWarTeamUI({Team(1, {}, "Wolves"), Team(5, {}, "Nowhere"), Team(2, {}, "Bears")});
  ASSERT_EQ(teams->ShownRows(0).size(), 1u);
  EXPECT_EQ(teams->ShownRows(0)[0]->clanName->text(), "Wolves");
  EXPECT_EQ(teams->ShownRows(1)[0]->clanName->text(), "Bears");
  EXPECT_EQ(teams->memberTeamUIs.count(4), 0u);
}

TEST_F(ArenaWindowsTest, FactionWarListShowsTheBestThreeInBattleOnly) {
  Frame();  // enables the panel, which subscribes
  // The event carries a shared pointer to this map, so members added later are seen by the next
  // Raise of the same event.
  auto members = std::make_shared<std::map<int32_t, platform::List<ArenaUI::MemberBrief>>>();
  (*members)[0] = platform::List<ArenaUI::MemberBrief>{};
  // Four equal scores compete for three places: the first three in list order stay and d is cut.
  // Each member gets one look, so a correctly dressed row records a load of 1.
  for (auto* m : {"a", "b", "c", "d"}) {
    ArenaUI::MemberBrief member = Member(m, 10);
    member.characterBrief->equipments = {std::make_shared<BM::EquipmentVisual>()};
    (*members)[0].push_back(member);
  }
  (*members)[1] = platform::List<ArenaUI::MemberBrief>{};
  (*members)[1].push_back(Member("x", 4));
  NewArenaData_MemberScoreChange change;
  change.ArenaID = 5;
  change.ArenaPhase = ArenaPhase::Battle;
  change.Members = members;
  EventDispatcher::Raise(change);
  EXPECT_EQ(Rows(*teams, 0), (std::vector<std::string>{"a:10", "b:10", "c:10"}));
  EXPECT_EQ(Rows(*teams, 1), (std::vector<std::string>{"x:4"}));
  // Each row is a copy of its slot's template and wears its own member's looks.
  for (ClanLeaderboardUI* row : teams->ShownRows(0)) {
    ASSERT_NE(row, teams->playerMemberTemplates[0]->GetComponent<ClanLeaderboardUI>());
    auto* avatar = dynamic_cast<CountingAvatar*>(row->avatar.get());
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->loads, (std::vector<std::size_t>{1})) << row->playerName->text();
  }

  // Another arena's event, and an update at the end, leave the rows.
  (*members)[1].push_back(Member("y", 3));
  change.ArenaID = 6;
  EventDispatcher::Raise(change);
  change.ArenaID = 5;
  change.ArenaPhase = ArenaPhase::End;
  EventDispatcher::Raise(change);
  EXPECT_EQ(Rows(*teams, 1), (std::vector<std::string>{"x:4"}));
  // Matchmaking does take effect: it clears the rows although the members are still in the map.
  change.ArenaPhase = ArenaPhase::Matchmaking;
  EventDispatcher::Raise(change);
  EXPECT_TRUE(Rows(*teams, 0).empty());
  EXPECT_TRUE(teams->PlaceholdersShown());
}

class SurvivalPanelTest : public ArenaWindowsTest {
 protected:
  SurvivalPanelTest() {
    // The proxy is given its arena id before it is registered, so it is already known as arena 6
    // when the client manager receives it.
    proxy = NewArenaProxy::Template().create()->GetComponent<NewArenaProxy>();
    proxy->arenaId.Set(6);
    NewArenaManager_Client::RegisterProxy(proxy);
  }
  // The registration is made through static calls and is not tied to this fixture, so the proxy is
  // taken out before the scene goes; otherwise a later test could reach a destroyed object.
  void TearDown() override {
    NewArenaManager_Client::UnregisterProxy(proxy);
    ArenaWindowsTest::TearDown();
  }
  // A team is spread over maps with two kinds of key: index, score and state under the team's id,
  // brief and team under the member's name. The link from member to team is what puts a name
  // beside a team's score.
  void AddTeam(const std::string& id, int32_t index, int32_t score, const std::string& member) {
    proxy->teamIndexes.Set(id, index);
    proxy->teamScore.Set(id, score);
    proxy->teamStates.Set(id, BM::TeamState::InBattle);
    proxy->members.Set(member, Brief(member));
    proxy->memberTeamId.Set(member, id);
  }
  NewArenaProxy* proxy = nullptr;
};

TEST_F(SurvivalPanelTest, BattleShowsTheThreeBestTeamsTiesInMapOrder) {
  // The panel subscribes once a frame has enabled it; an event raised before that would be lost.
  Frame();
  // The scores sort to 70, 70 and 50. t2 and t3 tie and keep the order of their ids, and t4 with
  // 10 comes fourth for three places.
  AddTeam("t1", 0, 50, "ann");
  AddTeam("t2", 1, 70, "bob");
  AddTeam("t3", 2, 70, "cat");
  AddTeam("t4", 3, 10, "dan");
  NewArenaData_ChangePhase phase;
  phase.ArenaID = 6;
  phase.NewPhase = ArenaPhase::Battle;
  EventDispatcher::Raise(phase);
  const std::vector<std::string> best{"bob:70", "cat:70", "ann:50"};
  EXPECT_EQ(Rows(*teams, 0), best);
  EXPECT_FALSE(teams->PlaceholdersShown());

  // A score change of a team outside the top three changes nothing.
  proxy->teamScore.Set("t4", 20);
  NewArenaData_TeamScore score;
  score.ArenaID = 6;
  score.TeamIndex = 3;
  score.NewScore = 20;
  EventDispatcher::Raise(score);
  EXPECT_EQ(Rows(*teams, 0), best);
  // One inside it re-orders the list.
  proxy->teamScore.Set("t1", 90);
  proxy->currentPhase.Set(ArenaPhase::Battle);
  // NewScore still holds 20 from the event before, yet ann shows 90: the number comes from the
  // proxy, so the proxy must be changed before the event is raised.
  score.TeamIndex = 0;
  EventDispatcher::Raise(score);
  EXPECT_EQ(Rows(*teams, 0), (std::vector<std::string>{"ann:90", "bob:70", "cat:70"}));
}

TEST_F(SurvivalPanelTest, MatchmakingShowsRegisteredMembersByNameWithScoreZero) {
  // Added as zed, amy and shown as amy, zed: the order comes from the name. Neither has a team or
  // a score in the proxy, and the row shows 0.
  proxy->members.Set("zed", Brief("zed"));
  proxy->members.Set("amy", Brief("amy"));
  teams->SurvivalBattleTeamUI(ArenaPhase::Matchmaking, std::nullopt);
  EXPECT_EQ(Rows(*teams, 0), (std::vector<std::string>{"amy:0", "zed:0"}));
  EXPECT_TRUE(teams->PlaceholdersShown()) << "fewer members than rows";
  teams->SurvivalBattleTeamUI(ArenaPhase::Closing, std::nullopt);
  EXPECT_TRUE(Rows(*teams, 0).empty());
}

TEST_F(SurvivalPanelTest, TheSurvivalWindowsTableFollowsOnlyTheSurvivalArena) {
  auto* survival = AddView<SurvivalBattleView>("SurvivalBattleView");
  // Nothing in the test sets this table's arenaId; after the boot and a frame it must have become
  // the survival arena.
  ArenaUI* table = MakePanel(&survival->gameObject(), 1);
  survival->arenaUI = table;
  ASSERT_TRUE(Boot());
  Frame();
  EXPECT_EQ(table->arenaId, ArenaUI::kSurvivalArena);
  // The team is in the proxy before the first event, so an empty table after the faction war's
  // phase shows that the event was passed over, not that there was nothing to show.
  AddTeam("t1", 0, 50, "ann");
  NewArenaData_ChangePhase phase;
  phase.ArenaID = ArenaUI::kFactionWarArena;
  phase.NewPhase = ArenaPhase::Battle;
  EventDispatcher::Raise(phase);
  EXPECT_TRUE(Rows(*table, 0).empty()) << "another arena's phase";
  phase.ArenaID = ArenaUI::kSurvivalArena;
  EventDispatcher::Raise(phase);
  EXPECT_EQ(Rows(*table, 0), std::vector<std::string>{"ann:50"});
}

// The quest window as the count notice reaches it.
class QuestTabs : public uitest::RecordingView, public IDailyQuestsWindow {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
  // Answers the port with the view's real state, so the test steers what the notice does by
  // opening the window.
  bool IsOpen() const override { return BaseView::IsOpen(); }
  void OnGetQuestData(BM::QuestCategory) override {}
  void MarkQuestDataDirty(BM::QuestCategory) override {}
  // The rebuild and the reload each leave a line in the log, which tells apart what a closed and
  // an open window are asked to do.
  void MarkAllQuestDataDirty() override { Write("quests.dirty"); }
  void ReloadCurrentTab() override { Write("quests.reload"); }
  void HandleResponse(const BM::RerollQuestResponse&) override {}
  void OnRerollQuestError(const BM::RerollQuestErrorResponse&) override {}
  void ReloadMainQuestPanel() override {}
  void ReloadLoginGiftPanel() override {}
};

TEST_F(ArenaWindowsTest, TheCountNoticeStoresTheCountsAndRebuildsTheArenaQuests) {
  auto* quests = AddView<QuestTabs>("DailyQuestsView");
  ASSERT_TRUE(Boot());
  auto* client = GameObject::Create("Client")->AddComponent<ClientManager>();
  auto* go = GameObject::Create("Me");
  go->AddComponent<platform::NetworkIdentity>()->SetClientSpawned(1, true, true);
  PlayerBehavior& me = *go->AddComponent<PlayerBehavior>();
  ArenaCalls::OnArenaCountChange(me, nullptr, 4, 2);
  EXPECT_EQ(client->GetMyPvPCount(), 4);
  EXPECT_EQ(client->myClanWarCount, 2);
  EXPECT_TRUE(Logged("quests.dirty")) << "a closed window rebuilds its tabs when it opens";
  EXPECT_FALSE(Logged("quests.reload"));
  quests->Load();
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(quests->IsOpen());
  // The line for the dirty tabs is still in the log from the first notice, so here the reload is
  // what tells the second one apart.
  ArenaCalls::OnArenaCountChange(me, nullptr, 5, 2);
  EXPECT_EQ(client->GetMyPvPCount(), 5);
  EXPECT_TRUE(Logged("quests.reload")) << "the open window shows the new counts at once";
}

// The arena's register zone selects its arena for the local player walking in; another player
// walking in, or the local player leaving, changes nothing.
TEST_F(ArenaWindowsTest, TheRegisterZoneSelectsItsArenaForTheLocalPlayer) {
  ASSERT_TRUE(Boot());
  UIManager* ui = UIManager::instance();
  ASSERT_TRUE(ui);
  ui->SetArenaId(0);
  GameObject* arenaObject = ArenaBehavior::Template().create();
  arenaObject->GetComponent<ArenaBehavior>()->arenaId = 2;
  auto* zone = arenaObject->GetComponentInChildren<ArenaRegisterZone>();
  ASSERT_TRUE(zone);
  ASSERT_EQ(zone->arenaBehavior.get(), arenaObject->GetComponent<ArenaBehavior>()) << "found among its parents";
  // Builds a player as the zone meets it, with identity, behavior and collider on one object. The
  // collider is returned because the trigger methods take that and must find the player from it.
  const auto player = [](const char* name, uint32_t netId, bool local) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<platform::NetworkIdentity>()->SetClientSpawned(netId, local, local);
    go->AddComponent<PlayerBehavior>();
    return go->AddComponent<platform::CircleCollider2D>();
  };
  // The other player goes first, while 0 is still selected. After the local one has set 2, an
  // ignored walk could not be told from a repeated selection.
  zone->OnTriggerEnter2D(*player("Other", 7, false));
  EXPECT_EQ(ui->GetArenaId(), 0) << "another player's walk selects nothing";
  platform::CircleCollider2D* me = player("Me", 8, true);
  zone->OnTriggerEnter2D(*me);
  EXPECT_EQ(ui->GetArenaId(), 2);
  zone->OnTriggerExit2D(*me);
  EXPECT_EQ(ui->GetArenaId(), 2) << "the last arena entered stays selected";
}

}  // namespace arena_windows_test
