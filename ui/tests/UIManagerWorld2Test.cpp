/*
 * Exercises the manager's village build button, the clan building area, the wait for an
 * auto-merged item and a few window shortcuts. The fixture starts from a state in which building
 * is allowed: the player leads a clan, its village is known and the player stands inside. Tests
 * change the maps and flags of Services2, which the manager reads through the service table, and
 * then call the manager directly or let frames run. Results are read from the call log, the HUD's
 * stored labels and actions, and the manager's getters.
 */
#include <gtest/gtest.h>

#include <map>

#include "UIManagerServicesScene.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/MapRecords.h"
#include "ui/services/IUIManagerServices2.h"

namespace world2 {

using namespace svctest;
using namespace KDR::DataModels::BaseModels;
using uitesting::CallLog;

// The manager hands over the village id before the window is opened, and the logged line makes
// that visible.
class BuildingListView : public RecordingView, public IBuildingListWindow2 {
 public:
  void SetVillageId(const std::string& id) override { Write("buildings.village " + id); }
};

// Plays both the window and the pop-up inside it by returning itself, so whatever is appended
// lands in one list.
class RewardView : public RecordingView, public IRewardWindow2, public IRewardPopUp2 {
 public:
  std::vector<std::shared_ptr<Equipment>> appended;
  IRewardPopUp2* GetRewardPopUpUI() override { return this; }
  void AppendEquipment(std::shared_ptr<Equipment> e) override {
    // The id has to be read before the next line, because the move leaves e null.
    Write("reward.append " + std::string(e->id));
    appended.push_back(std::move(e));
  }
  BaseView* Process() override { return this; }
};

class IngredientView : public RecordingView, public IIngredientWindow2 {
 public:
  void SetOwner(ILocalPlayer* owner) override { Write("ingredients.owner " + (owner ? owner->userName() : "none")); }
};

// Has the same name as a plain view in svctest. The declaration in this namespace hides that one,
// so AddView in this file picks the version with the prize call.
class TeleportUndeadView : public RecordingView, public IUndeadTeleportWindow2 {
 public:
  void ViewUndeadLandPrize() override { Write("teleport.prize"); }
};

class HistoryRewardView : public RecordingView {};
class AnnouncementView : public RecordingView {};

// One object plays four services and enters itself in the table when it is constructed. As a
// fixture member it is therefore in place before SetUp runs.
struct Services2 : IClanClient2, IVillageWorld2, ISessionWorld2, ILocalPlayerWorld2 {
  std::shared_ptr<ClanData> clan;
  std::map<std::string, std::shared_ptr<VillageData>> villageTable;
  std::map<std::string, std::string> playerClans;  // player object user name -> clan id
  bool inside = true;
  std::map<std::string, std::shared_ptr<Equipment>> items;

  std::shared_ptr<const ClanData> clanData() const override { return clan; }
  std::shared_ptr<const VillageData> GetVillageData(const std::string& id) const override {
    auto it = villageTable.find(id);
    // Null means the village is not known; clearing the table is how a test gets there.
    return it == villageTable.end() ? nullptr : it->second;
  }
  // A predictable id: village "v7" gives "main-v7", which is also the key a test uses in
  // playerClans.
  std::string GetMainBuildingId(const VillageBuilding& b) const override { return "main-" + std::string(b.villageId); }
  std::optional<std::string> GetPlayerClanId(const std::string& name) const override {
    auto it = playerClans.find(name);
    // No value means there is no such object, which is not the same as an object whose clan id is
    // empty.
    if (it == playerClans.end()) return std::nullopt;
    return it->second;
  }
  void SetMyLandType(LandType) override {}
  void StopGoTo(const std::string&) override {}
  bool IsPositionInsideVillage(const VillageData&, platform::Vector2) const override { return inside; }
  std::shared_ptr<Equipment> GetEquipment(const std::string& id) const override {
    auto it = items.find(id);
    // Null stands for an item that has not arrived yet. A test adds the entry later to let it
    // arrive.
    return it == items.end() ? nullptr : it->second;
  }

  Services2() {
    UIManagerServices2& s = UIManagerServices2::Current();
    s.clans = this;
    s.villages = this;
    s.session = this;
    s.localPlayer = this;
  }
  // Resets the whole table, so no pointer to this object stays behind for the next test.
  ~Services2() { UIManagerServices2::Current() = UIManagerServices2{}; }
};

class Placement : public IPlacementState {
 public:
  bool placing = false;
  bool IsPlacing() const override { return placing; }
};

class UIManagerWorld2Test : public ServicesSceneTest {
 protected:
  void SetUp() override {
    ServicesSceneTest::SetUp();
    AddView<BuildingListView>("BuildingList");
    reward = AddView<RewardView>("Reward");
    AddView<IngredientView>("Ingredient");
    AddView<TeleportUndeadView>("TeleportUndead");
    AddView<HistoryRewardView>("HistoryReward");
    AddView<AnnouncementView>("Announcement");
    // Another entry than the placement service that the base SetUp sets to null; this one just
    // answers whether something is being placed.
    UIManagerServices::Current().placementState = &placement;
    // The player leads a clan whose village "v1" is known, and stands inside it.
    s2.clan = std::make_shared<ClanData>();
    s2.clan->leader = "Hero";
    s2.clan->villageId = "v1";
    s2.villageTable["v1"] = std::make_shared<VillageData>();
    ASSERT_TRUE(BootAndClear());
  }
  // The call log without window lifecycle lines.
  CallLog Told() const {
    // Searching with rfind from position 0 matches at the start of a line only, so a line that
    // merely contains "open " further on is kept.
    CallLog out;
    for (const auto& l : Calls())
      if (l.rfind("open ", 0) != 0 && l.rfind("close ", 0) != 0) out.push_back(l);
    return out;
  }

  Services2 s2;
  Placement placement;
  RewardView* reward = nullptr;
};

TEST_F(UIManagerWorld2Test, TheBuildButtonNeedsABuilderInsideTheClansKnownVillage) {
  struct Case {
    const char* why;
    // Breaks exactly one condition while the others still hold, so a failure points at the check
    // named in why. The dead case uses 0.5 hp: a small positive value can still count as dead.
    std::function<void()> spoil;
  } cases[] = {
      {"no clan manager", [] { UIManagerServices2::Current().clans = nullptr; }},
      {"no session", [] { UIServices::Current().clientManager = nullptr; }},
      {"no world", [] { UIManagerServices2::Current().villages = nullptr; }},
      {"no character", [this] { more.NoLocalPlayer(); }},
      {"dead", [this] { more.localPlayer.hp = 0.5f; }},
      {"no clan data", [this] { s2.clan = nullptr; }},
      {"no village", [this] { s2.clan->villageId = ""; }},
      {"not a builder", [this] { s2.clan->leader = "Someone"; }},
      {"unknown village", [this] { s2.villageTable.clear(); }},
      {"outside", [this] { s2.inside = false; }},
      {"placing", [this] { placement.placing = true; }},
  };
  for (const Case& c : cases) {
    // Each round first forces the button on. Otherwise the spoiled refresh would have nothing to
    // switch off and would log nothing.
    manager->RefreshVillageBuildButton(true);
    ASSERT_TRUE(manager->IsVillageBuildButtonActive());
    fakes.log.clear();
    UIServices::Current().clientManager = &fakes.session;
    // A copy by value, taken before spoil sets entries of the table to null, so one assignment
    // below brings all of them back.
    UIManagerServices2 saved = UIManagerServices2::Current();
    c.spoil();
    manager->RefreshVillageBuildButton(false);
    EXPECT_EQ(Told(), (CallLog{"hud.build off"})) << c.why;
    EXPECT_FALSE(manager->IsVillageBuildButtonActive()) << c.why;
    EXPECT_EQ(manager->ActiveVillageBuildButtonVillageId(), "") << c.why;
    // Back to the buildable state.
    UIServices::Current().clientManager = &fakes.session;
    UIManagerServices2::Current() = saved;
    UIManagerServices::Current().localPlayer = &more.localPlayer;
    more.localPlayer.hp = 100;
    // Built anew rather than edited, because the "no clan data" case leaves the pointer null.
    s2.clan = std::make_shared<ClanData>();
    s2.clan->leader = "Hero";
    s2.clan->villageId = "v1";
    s2.villageTable["v1"] = std::make_shared<VillageData>();
    s2.inside = true;
    placement.placing = false;
  }
}

TEST_F(UIManagerWorld2Test, TheBuildButtonIsShownOncePerVillageUnlessForced) {
  manager->RefreshVillageBuildButton(false);
  EXPECT_EQ(Told(), (CallLog{"buildings.village v1", "hud.build on"}));
  EXPECT_EQ(manager->ActiveVillageBuildButtonVillageId(), "v1");
  fakes.log.clear();
  // Same village and still allowed, so an unforced refresh stays silent; the forced one below
  // repeats both lines.
  manager->RefreshVillageBuildButton(false);
  EXPECT_TRUE(Told().empty());
  manager->RefreshVillageBuildButton(true);
  EXPECT_EQ(Told(), (CallLog{"buildings.village v1", "hud.build on"}));

  // Hidden while not shown: nothing to hide.
  manager->DisableVillageBuildButton();
  // Cleared after the disable, so the check sees only what the next refresh writes.
  fakes.log.clear();
  s2.inside = false;
  manager->RefreshVillageBuildButton(false);
  EXPECT_TRUE(Told().empty());
}

TEST_F(UIManagerWorld2Test, TheFrameUpdateRefreshesTheBuildButtonEveryQuarterSecond) {
  Frame();
  EXPECT_FALSE(manager->IsVillageBuildButtonActive());
  // 0.3 seconds is about three frames more than the quarter second, enough for one refresh to fall
  // inside. The single frame before it was not.
  Run(0.3f);
  EXPECT_TRUE(manager->IsVillageBuildButtonActive());
  s2.inside = false;
  Run(0.3f);
  EXPECT_FALSE(manager->IsVillageBuildButtonActive());
}

TEST_F(UIManagerWorld2Test, AClanBuildingAreaOffersTheBuildingListOnlyToItsOwnClan) {
  VillageBuilding building;
  building.villageId = "v7";
  struct Case {
    const char* why;
    std::string myClan;
    // Without a value the main building is left out of playerClans. In the last case both clan ids
    // are empty, and two equal empty strings must not count as the same clan.
    std::optional<std::string> mainBuildingClan;
    bool offered;
  } cases[] = {
      {"own clan", "Wolves", "Wolves", true},
      {"other clan", "Wolves", "Bears", false},
      {"no main building object", "Wolves", std::nullopt, false},
      {"no clan", "", "", false},
  };
  for (const Case& c : cases) {
    // All cases share one HUD, so the label, the button and the log of the case before are wiped
    // first.
    hud->labels[0].clear();
    hud->buttons[0]->SetActive(false);
    fakes.log.clear();
    more.localPlayer.clan = c.myClan;
    s2.playerClans.clear();
    // Tests whether the optional holds a value, not whether the text is empty, so the "no clan"
    // case does get an entry with an empty id.
    if (c.mainBuildingClan) s2.playerClans["main-v7"] = *c.mainBuildingClan;
    manager->OnEnterVillageBuilding(building);
    EXPECT_EQ(hud->buttons[0]->activeSelf(), c.offered) << c.why;
    if (!c.offered) {
      EXPECT_TRUE(Told().empty()) << c.why;
      continue;
    }
    EXPECT_EQ(hud->labels[0], "d83");
    EXPECT_EQ(Told(), (CallLog{"buildings.village v7"}));
    fakes.log.clear();
    // Runs the stored action as a tap would. Entering the area has only passed on the village id;
    // the window opens here.
    hud->actions[0]();
    EXPECT_TRUE(Logged("open BuildingList"));
  }
}

TEST_F(UIManagerWorld2Test, TheAutoMergeRewardWaitsForTheItemToArrive) {
  auto merged = std::make_shared<Equipment>();
  merged->id = "eq-5";
  manager->CallbackAutoMergeIngredientCO("eq-5");
  Run(1);
  EXPECT_TRUE(reward->appended.empty());
  // The item turns up after a second without it, so the routine has to ask again while it waits
  // and not just once at the start.
  s2.items["eq-5"] = merged;
  Frame();
  EXPECT_TRUE(reward->appended.empty()) << "shown on the frame after it was found";
  Frame();
  ASSERT_EQ(reward->appended.size(), 1u);
  EXPECT_EQ(reward->appended[0], merged);
  EXPECT_TRUE(Logged("open Reward"));
}

TEST_F(UIManagerWorld2Test, TheAutoMergeRewardGivesUpAfterTenSeconds) {
  // The handle shows whether the wait still runs: it must at 9.5 seconds and must not at 10.5.
  platform::RoutineHandle wait = manager->CallbackAutoMergeIngredientCO("eq-5");
  Run(9.5f);
  EXPECT_TRUE(wait.IsRunning());
  Run(1);
  EXPECT_FALSE(wait.IsRunning());
  // Arrives after the wait has ended, so the frames below would reveal a routine that was still
  // asking.
  s2.items["eq-5"] = std::make_shared<Equipment>();
  Run(0.5f);
  EXPECT_TRUE(reward->appended.empty());
}

TEST_F(UIManagerWorld2Test, WindowShortcuts) {
  manager->OnIngredientView();
  // The order counts: the window gets its owner before it opens.
  EXPECT_EQ(Calls(), (CallLog{"ingredients.owner Hero", "open Ingredient"}));
  fakes.log.clear();
  manager->OpenHistoryRewardView();
  manager->OpenAnnouncementView();
  manager->OnOpenBuildingListView();
  EXPECT_EQ(Calls(), (CallLog{"open HistoryReward", "open Announcement", "open BuildingList"}));

  fakes.log.clear();
  // The view passed as sender gives the manager something to go back to, which HaveBackView
  // confirms below.
  BaseView* sender = manager->FindViewByTypeName("HistoryRewardView");
  manager->NavigationToUndeadView(sender);
  EXPECT_EQ(Calls(), (CallLog{"teleport.prize"}));
  EXPECT_TRUE(manager->HaveBackView());
}

}  // namespace world2
