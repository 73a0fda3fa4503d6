#include <gtest/gtest.h>

#include "UIManagerScene.h"
#include "data/records/CharacterKinds.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/SeasonRecords.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "ui/testing/NullArenaProxy.h"
#include "ui/testing/NullBuildingWindow.h"
#include "ui/testing/NullCharacterInfoWindow.h"
#include "ui/testing/NullClanRecruitElement.h"
#include "ui/testing/NullClanRecruitSettingPanel.h"
#include "ui/testing/NullCraftWindow.h"
#include "ui/testing/NullGameConfigReader.h"
#include "ui/testing/NullHudWorld.h"
#include "ui/testing/NullInventoryRemoval.h"
#include "ui/testing/NullLoadingView.h"
#include "ui/testing/NullNewArenaManagerClient.h"
#include "ui/testing/NullSeasonEventWindow.h"
#include "ui/testing/NullTeamBattleUI.h"

namespace worldreplies {

using namespace KDR::DataModels::BaseModels;
using svctest::RecordingView;
using uitesting::CallLog;

// The scene's HUD window with the game configuration, land and navigation parts.
class HUDView : public svctest::HUDView, public NullHudWorld {
 public:
  // Handed out by reference, so the manager's subscription and a test's Raise meet on the same
  // signal.
  KDR::Signal<std::string> stop;
  void OnGetGameDataConfig(std::shared_ptr<const GameDataConfig> c) override {
    Write("hud.config " + std::to_string(c->maxLevel));
  }
  void OnLocalPlayerLandTypeChange(LandType t) override { Write("hud.land " + std::string(KDR::EnumName(t))); }
  KDR::Signal<std::string>& OnClickNavigationStop() override { return stop; }
};

// Unlike the windows below, this view is no RecordingView, so it writes through a log pointer of
// its own.
class LoadingView : public platform::Component, public NullLoadingView, public NullGameConfigReader {
 public:
  // Used without a null check, so SetUp assigns it before any configuration can arrive.
  CallLog* log = nullptr;
  void SetLoadingRootActive(bool) override {}
  void ShowBlockingStep(const std::string&) override {}
  void ShowProgress(const std::string&, const std::string&, float) override {}
  void OnGetGameDataConfig(std::shared_ptr<const GameDataConfig> c) override {
    log->push_back("loading.config " + std::to_string(c->maxLevel));
  }
};

// The item must not be null.
std::string IdOf(const std::shared_ptr<Equipment>& e) { return std::string(e->id); }

// This view and the three after it each log a removed item under their own prefix, so one log line
// tells both which window was reached and with which item.
class InventoryView : public RecordingView, public NullInventoryRemoval {
 public:
  void UITweenRemoveEquipment(const std::shared_ptr<Equipment>& e) override { Write("inventory.tween " + IdOf(e)); }
};
class CraftView : public RecordingView, public NullCraftWindow {
 public:
  void OnRemoveEquipment(const std::shared_ptr<Equipment>& e) override { Write("craft.remove " + IdOf(e)); }
};
class BuildingView : public RecordingView, public NullBuildingWindow {
 public:
  void OnPlayerEquipmentRemoved(const std::shared_ptr<Equipment>& e) override { Write("building.removed " + IdOf(e)); }
};
class MyCharacterInfoView : public RecordingView, public NullCharacterInfoWindow {
 public:
  void ReloadAll(const std::shared_ptr<Equipment>& e) override { Write("character.reload " + IdOf(e)); }
};
class EventView : public RecordingView, public NullSeasonEventWindow {
 public:
  void HandleServerResponse(const SeasonEventResponse& r) override {
    Write("event.response " + std::to_string(r.IntParam));
  }
};

// The client's arena proxies, with one proxy for arena 5.
struct ArenaProxies : NullNewArenaManagerClient, NullArenaProxy {
  // Refers to the fixture's log, which must outlive this object.
  CallLog& log;
  bool hasProxy = true;
  explicit ArenaProxies(CallLog& l) : log(l) {}
  // One object plays both the client and its proxy, so a match returns this. An arena other than 5
  // gives null, as does clearing hasProxy.
  const IArenaProxy* TryGetProxy(int32_t arenaId) const override { return hasProxy && arenaId == 5 ? this : nullptr; }
  int32_t phase() const override { return 3; }
  // The fraction lets the clock test see that only whole seconds are shown.
  float remainingPhaseTime() const override { return 65.4f; }
  int32_t memberCount(int) const override { return 0; }
  int32_t score(int) const override { return 0; }
  int32_t GetAliveMobCount(int) const override { return 0; }
  // Offers this object as the arena client for as long as it lives. Being the last member, it is
  // constructed after the fields above and destroyed before them.
  platform::ServiceBinding<INewArenaManagerClient> binding{this};
};

class TimePanel : public NullTeamBattleUI {
 public:
  // Keeps the last text set, so a test can put in a marker and see whether the panel was touched.
  std::string time;
  void ShowPhase(int32_t, float) override {}
  void SetTimeText(const std::string& t) override { time = t; }
  void SetScoreTextsVisible(bool) override {}
  void SetProgress(int, float) override {}
  void SetScoreText(int, const std::string&) override {}
  void SetMemberText(int, const std::string&) override {}
  void SetBuildingText(int, const std::string&) override {}
};

class WorldRepliesTest : public svctest::UIManagerSceneTest {
 protected:
  void SetUp() override {
    // Has to come first, as it provides the plain HUD that is destroyed next.
    UIManagerSceneTest::SetUp();
    // This scene's HUD takes the place of the plain one.
    platform::DestroyImmediate(&hud->gameObject());
    worldHud = AddView<HUDView>("HUD");
    // The inherited pointer would otherwise still refer to the destroyed HUD.
    hud = worldHud;
    AddView<InventoryView>("Inventory");
    AddView<CraftView>("Craft");
    building = AddView<BuildingView>("Building");
    AddView<MyCharacterInfoView>("CharacterInfo");
    AddView<EventView>("Event");
    // The loading view is not added through AddView; the manager receives its root object below
    // instead.
    loadingRoot = platform::GameObject::Create("Loading");
    loadingView = loadingRoot->AddComponent<LoadingView>();
    loadingView->log = &fakes.log;
    // Starts only once the replacement HUD and the other windows are in place.
    StartManager();
    manager->loading = loadingRoot;
    // A fatal failure here makes the framework skip the test body, so no test runs on a scene that
    // did not boot.
    ASSERT_TRUE(BootAndClear());
  }
  // Built before SetUp runs; fakes belongs to the base class and therefore already exists at that
  // point.
  ArenaProxies s2{fakes.log};
  HUDView* worldHud = nullptr;
  BuildingView* building = nullptr;
  platform::GameObject* loadingRoot = nullptr;
  LoadingView* loadingView = nullptr;
};

// Sends the item through the dispatcher rather than calling the manager, so the subscription is
// tested as well. Callers read the log straight afterwards, without a frame in between.
void RaiseItem(CharacterItemsEvents::EvenItemData::Operation op, const std::string& id) {
  CharacterItemsEvents::EvenItemData e;
  e.LocalEquipment = std::make_shared<Equipment>();
  e.LocalEquipment->id = id;
  e.Op = op;
  EventDispatcher::Raise(e);
}

TEST_F(WorldRepliesTest, OnlyARemovedItemReachesTheItemWindows) {
  using Op = CharacterItemsEvents::EvenItemData::Operation;
  // Goes through operations other than Remove; none of them may write a line.
  for (Op op : {Op::AddAutoSell, Op::Set, Op::AddNotAutoSell}) RaiseItem(op, "eq-1");
  EXPECT_TRUE(Calls().empty());

  RaiseItem(Op::Remove, "eq-2");
  EXPECT_EQ(Calls(), (CallLog{"inventory.tween eq-2", "craft.remove eq-2", "character.reload eq-2"}))
      << "the building window is closed";
  // Opens the building window. The log is cleared after it, so that lines written by the opening
  // do not mix with the removal.
  building->Load();
  fakes.log.clear();
  RaiseItem(Op::Remove, "eq-3");
  // Once open, the building window takes its turn between the craft and character windows.
  EXPECT_EQ(Calls(),
            (CallLog{"inventory.tween eq-3", "craft.remove eq-3", "building.removed eq-3", "character.reload eq-3"}));

  fakes.log.clear();
  // Calls the handler directly with the operation as a plain integer. Even for Remove, a null item
  // must reach no window.
  manager->OnEvenItemData(nullptr, static_cast<int32_t>(Op::Remove));
  EXPECT_TRUE(Calls().empty()) << "no item, nothing to drop";
}

TEST_F(WorldRepliesTest, TheNavigationStopButtonStopsTheWalkWithItsToken) {
  worldHud->stop.Raise("tok-1");
  EXPECT_EQ(Calls(), (CallLog{"session.StopGoTo tok-1"}));
  // With no session bound, a click must be ignored quietly: the count below stays at the one call
  // made for tok-1.
  fakes.Unbind<ISession>();
  worldHud->stop.Raise("tok-2");
  EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(WorldRepliesTest, TheGameConfigurationGoesToTheHudAndTheLoadingView) {
  // A null configuration must be dropped before the views see it, since both read maxLevel from it
  // unchecked.
  manager->OnGetGameDataConfig(nullptr);
  EXPECT_TRUE(Calls().empty());
  auto config = std::make_shared<GameDataConfig>();
  config->maxLevel = 12;
  manager->OnGetGameDataConfig(config);
  // The HUD is told first, then the loading view.
  EXPECT_EQ(Calls(), (CallLog{"hud.config 12", "loading.config 12"}));
}

TEST_F(WorldRepliesTest, TheLandTypeIsStoredAndShown) {
  manager->OnLocalPlayerLandTypeChange(LandType::UndeadLand);
  // The session stores the land type before the HUD shows it.
  EXPECT_EQ(Calls(), (CallLog{"session.land UndeadLand", "hud.land UndeadLand"}));
}

TEST_F(WorldRepliesTest, TheSeasonReplyGoesToTheEventWindow) {
  SeasonEventResponse r;
  r.IntParam = 4;
  manager->HandleResponse(r);
  EXPECT_EQ(Calls(), (CallLog{"event.response 4"}));
}

TEST_F(WorldRepliesTest, TheFactionWarClockShowsTheProxysRemainingTime) {
  TimePanel panel;
  manager->UpdateFactionWarTimeMatch(5, panel);
  // 65.4 s is one minute and five whole seconds.
  EXPECT_EQ(panel.time, "01:05");
  // A marker text: had the call for arena 6 written anything, even an empty time, it would be
  // gone.
  panel.time = "unchanged";
  manager->UpdateFactionWarTimeMatch(6, panel);
  EXPECT_EQ(panel.time, "unchanged") << "no proxy for that arena";
}

// ---- clan recruitment settings

class RecruitPanel : public platform::Component, public NullClanRecruitSettingPanel {
 public:
  // Set by the test; null stands for a panel without a list of elements.
  platform::Transform* content = nullptr;
  bool isCruiting() const override { return true; }
  ClanRecruitType recruitType() const override { return ClanRecruitType::Permission; }
  platform::Transform* contentRecruitElements() const override { return content; }
};

class RecruitElement : public platform::Component, public NullClanRecruitElement {
 public:
  std::shared_ptr<ClanRecruitCondition> condition;
  // Returns the stored pointer itself, which is what lets the test check for identity below.
  std::shared_ptr<ClanRecruitCondition> clanRecruitConditionData() const override { return condition; }
};

TEST_F(WorldRepliesTest, TheRecruitmentTakesTheActiveDefinedConditionsInOrder) {
  platform::GameObject* panelObject = platform::GameObject::Create("Recruit");
  auto* panel = panelObject->AddComponent<RecruitPanel>();
  platform::GameObject* content = platform::GameObject::Create("Content", panelObject);
  panel->content = &content->transform();
  auto condition = [](ClanRecruitElement type, int32_t value) {
    return std::make_shared<ClanRecruitCondition>(true, type, value);
  };
  // Four of the six rows each break one requirement: the object is inactive, has no element
  // component, has no data, or has a type outside the enum. Only "vip" and "trophy" meet them all.
  struct Child {
    const char* name;
    bool active, hasElement;
    std::shared_ptr<ClanRecruitCondition> data;
  } children[] = {
      {"vip", true, true, condition(ClanRecruitElement::VipLevel, 3)},
      {"inactive", false, true, condition(ClanRecruitElement::MobNumber, 1)},
      {"no element", true, false, nullptr},
      {"no data", true, true, nullptr},
      {"undefined", true, true, condition(static_cast<ClanRecruitElement>(99), 1)},
      {"trophy", true, true, condition(ClanRecruitElement::PlayerTrophy, 50)},
  };
  for (const Child& c : children) {
    platform::GameObject* go = platform::GameObject::Create(c.name, content);
    if (c.hasElement) go->AddComponent<RecruitElement>()->condition = c.data;
    // Set after the component is in place, so the inactive row does carry valid data and is left
    // out for its inactive state alone.
    go->SetActive(c.active);
  }

  std::shared_ptr<ClanRecruitment> r = manager->BuildClanRecruitment(panel);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->isCruiting);
  EXPECT_EQ(r->recruitType, ClanRecruitType::Permission);
  // Checked with ASSERT because the next lines index both entries. They must keep the order of the
  // children, with the skipped ones leaving no gap.
  ASSERT_EQ(r->recruitConditions.size(), 2u);
  EXPECT_EQ(r->recruitConditions[0], children[0].data) << "the same object, not a copy";
  EXPECT_EQ(r->recruitConditions[1], children[5].data);

  // No panel gives no recruitment at all, whereas a panel without content still gives one, with an
  // empty list of conditions.
  EXPECT_EQ(manager->BuildClanRecruitment(nullptr), nullptr);
  panel->content = nullptr;
  r = manager->BuildClanRecruitment(panel);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->recruitConditions.empty());
}

}  // namespace worldreplies
