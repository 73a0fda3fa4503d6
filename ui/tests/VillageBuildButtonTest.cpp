/*
 * Drives the manager's village build button and a few window shortcuts, and reads the result from
 * a log of calls. The fixture sets up a state in which the button may show: a clan leader, alive,
 * inside the clan's known village. A test then changes the fakes' plain tables or flags, calls the
 * manager and compares the lines written since. Windows and HUD share the log and many comparisons
 * are exact, so lines left from an earlier step have to be cleared first.
 */
#include <gtest/gtest.h>

#include <map>

#include "UIManagerScene.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IWorld.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/MapRecords.h"
#include "data/testing/NullClientClanManager.h"
#include "data/testing/NullWorld.h"
#include "ui/testing/NullAnnouncementWindow.h"
#include "ui/testing/NullBuildingListWindow.h"
#include "ui/testing/NullHistoryRewardWindow.h"
#include "ui/testing/NullIngredientWindow.h"
#include "ui/testing/NullRewardPopUp.h"
#include "ui/testing/NullRewardPopUpWindow.h"
#include "ui/testing/NullUndeadTeleportWindow.h"
#include "ui/testing/NullWorldPlacementController.h"

namespace villagebuild {

using namespace svctest;
using namespace KDR::DataModels::BaseModels;
using uitesting::CallLog;

class BuildingListView : public RecordingView, public NullBuildingListWindow {
 public:
  void SetVillageId(const std::string& id) override { Write("buildings.village " + id); }
};

// One object plays both the window and the pop-up inside it, so whichever interface the manager
// asks for, the items land in the same list. The pointers are kept so that a test can compare the
// item itself and not just its id.
class RewardView : public RecordingView, public NullRewardPopUpWindow, public NullRewardPopUp {
 public:
  std::vector<std::shared_ptr<Equipment>> appended;
  IRewardPopUp* GetRewardPopUpUI() override { return this; }
  void AppendEquipment(std::shared_ptr<Equipment> e) override {
    // The id has to be read before the next statement moves the pointer away; afterwards e is
    // null.
    Write("reward.append " + std::string(e->id));
    appended.push_back(std::move(e));
  }
  BaseView* Process() override { return this; }
};

class IngredientView : public RecordingView, public NullIngredientWindow {
 public:
  void SetOwner(ILocalPlayer* owner) override { Write("ingredients.owner " + (owner ? owner->userName() : "none")); }
};

class TeleportUndeadView : public RecordingView, public NullUndeadTeleportWindow {
 public:
  void ViewUndeadLandPrize() override { Write("teleport.prize"); }
};

class HistoryRewardView : public RecordingView, public NullHistoryRewardWindow {
 public:
  void Reload() override {}
};
class AnnouncementView : public RecordingView, public NullAnnouncementWindow {};

// The clan manager, the world, the hub's villages, the session's player objects and the local
// player's village and items, from plain tables.
struct WorldFakes : NullClientClanManager, KDR::DataModels::BaseModels::NullWorld {
  std::shared_ptr<ClanData> clan;
  std::map<std::string, std::shared_ptr<VillageData>> villageTable;
  std::map<std::string, std::string> playerClans;  // player object user name -> clan id
  bool inside = true;
  std::map<std::string, std::shared_ptr<Equipment>> items;

  std::shared_ptr<const ClanData> clanData() const override { return clan; }
  LandType GetLandType(platform::Vector2Int) const override { return LandType::CenterLand; }
  bool TryGetWorldBounds(platform::Rect&) const override { return false; }
  // The client's own lands hold the same villages as the server's hub.
  std::shared_ptr<const VillageData> GetOrcVillage(std::string_view id) const override {
    auto it = villageTable.find(std::string(id));
    return it == villageTable.end() ? nullptr : it->second;
  }

  // The functions capture this object and read its tables when they are called, so a table changed
  // after boot counts from the next call on. The object must therefore stay at its address and
  // outlive calls through the fakes.
  explicit WorldFakes(uitesting::UIFakes& fakes) {
    fakes.battle.villages = [this](const std::string& id) -> std::shared_ptr<const VillageData> {
      auto it = villageTable.find(id);
      return it == villageTable.end() ? nullptr : it->second;
    };
    // A building of village "v7" gives "main-v7", which is the key playerClans must hold for its
    // clan to be found.
    fakes.battle.mainBuildingId = [](const VillageBuilding& b) { return "main-" + std::string(b.villageId); };
    fakes.session.playerClanId = [this](const std::string& name) -> std::optional<std::string> {
      auto it = playerClans.find(name);
      if (it == playerClans.end()) return std::nullopt;
      return it->second;
    };
    fakes.player.insideVillage = [this] { return inside; };
    fakes.player.items = [this](const std::string& id) -> std::shared_ptr<Equipment> {
      auto it = items.find(id);
      return it == items.end() ? nullptr : it->second;
    };
    Bind();
  }
  void Bind() {
    clans.emplace(this);
    world.emplace(this);
  }
  std::optional<platform::ServiceBinding<IClientClanManager>> clans;
  std::optional<platform::ServiceBinding<KDR::DataModels::BaseModels::IWorld>> world;
};

// Whether a building is being placed; nothing to cancel or clean up.
class Placement : public NullWorldPlacementController {
 public:
  bool placing = false;
  void CancelForOpenedView(BaseView&) override {}
  void CleanupActivePlacement() override {}
  bool IsPlacing() const override { return placing; }

 private:
  platform::ServiceBinding<IWorldPlacementController> binding_{this};
};

class VillageBuildButtonTest : public UIManagerSceneTest {
 protected:
  // Windows and clan are in place before the scene boots. The tests compare the log from their
  // first call, so they count on boot leaving it empty.
  void SetUp() override {
    UIManagerSceneTest::SetUp();
    AddView<BuildingListView>("BuildingList");
    reward = AddView<RewardView>("Reward");
    AddView<IngredientView>("Ingredient");
    AddView<TeleportUndeadView>("TeleportUndead");
    AddView<HistoryRewardView>("HistoryReward");
    AddView<AnnouncementView>("Announcement");
    // The player leads a clan whose village "v1" is known, and stands inside it.
    s2.clan = std::make_shared<ClanData>();
    // The local player's user name, as the owner line in WindowShortcuts shows; leading the clan
    // makes this player a builder.
    s2.clan->leader = "Hero";
    s2.clan->villageId = "v1";
    s2.villageTable["v1"] = std::make_shared<VillageData>();
    ASSERT_TRUE(BootAndClear());
  }
  // The call log without window lifecycle lines.
  CallLog Told() const {
    CallLog out;
    for (const auto& l : Calls())
      if (l.rfind("open ", 0) != 0 && l.rfind("close ", 0) != 0) out.push_back(l);
    return out;
  }

  WorldFakes s2{fakes};
  Placement placement;
  RewardView* reward = nullptr;
};

// Each case takes one condition away from a shown button and expects a single "hud.build off" from
// an unforced refresh, so the shortcut for an already shown village must not skip the conditions.
// The cases share one scene: whatever a spoiler changes has to be restored at the end of the loop,
// or the next case starts from a broken state.
TEST_F(VillageBuildButtonTest, TheBuildButtonNeedsABuilderInsideTheClansKnownVillage) {
  struct Case {
    const char* why;
    std::function<void()> spoil;
  } cases[] = {
      {"no clan manager", [this] { s2.clans.reset(); }},
      {"no session", [this] { fakes.Unbind<ISession>(); }},
      {"no world", [this] { s2.world.reset(); }},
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
    manager->RefreshVillageBuildButton(true);
    ASSERT_TRUE(manager->IsVillageBuildButtonActive());
    fakes.log.clear();
    c.spoil();
    manager->RefreshVillageBuildButton(false);
    EXPECT_EQ(Told(), (CallLog{"hud.build off"})) << c.why;
    EXPECT_FALSE(manager->IsVillageBuildButtonActive()) << c.why;
    EXPECT_EQ(manager->ActiveVillageBuildButtonVillageId(), "") << c.why;
    // Back to the buildable state.
    fakes.Bind<ISession>(&fakes.session);
    s2.Bind();
    fakes.session.player = &fakes.player;
    // The "dead" case leaves 0.5, which is above zero, so a remaining fraction of a point already
    // counts as dead.
    more.localPlayer.hp = 100;
    // A new clan, because the "no clan data" case leaves a null pointer that the next lines would
    // write through.
    s2.clan = std::make_shared<ClanData>();
    s2.clan->leader = "Hero";
    s2.clan->villageId = "v1";
    s2.villageTable["v1"] = std::make_shared<VillageData>();
    s2.inside = true;
    placement.placing = false;
  }
}

// The game's client runs no data hub: the button goes by the village its lands hold.
TEST_F(VillageBuildButtonTest, WithoutADataHubTheClientsLandsKnowTheVillage) {
  fakes.Unbind<KDR::DataModels::BaseModels::IDataHub>();
  manager->RefreshVillageBuildButton(true);
  EXPECT_EQ(Told(), (CallLog{"buildings.village v1", "hud.build on"}));
  fakes.log.clear();
  s2.villageTable.clear();
  manager->RefreshVillageBuildButton(false);
  EXPECT_EQ(Told(), (CallLog{"hud.build off"})) << "a village the lands do not hold";
}

TEST_F(VillageBuildButtonTest, TheBuildButtonIsShownOncePerVillageUnlessForced) {
  manager->RefreshVillageBuildButton(false);
  EXPECT_EQ(Told(), (CallLog{"buildings.village v1", "hud.build on"}));
  EXPECT_EQ(manager->ActiveVillageBuildButtonVillageId(), "v1");
  fakes.log.clear();
  manager->RefreshVillageBuildButton(false);
  EXPECT_TRUE(Told().empty());
  manager->RefreshVillageBuildButton(true);
  EXPECT_EQ(Told(), (CallLog{"buildings.village v1", "hud.build on"}));

  // Hidden while not shown: nothing to hide.
  manager->DisableVillageBuildButton();
  fakes.log.clear();
  s2.inside = false;
  // The player is now outside, yet no "hud.build off" follows: the line is written when a shown
  // button is hidden, and this one is hidden already.
  manager->RefreshVillageBuildButton(false);
  EXPECT_TRUE(Told().empty());
}

// One frame is too short for the timer and 0.3 s is long enough, so the button follows a change of
// state with a delay and not at once.
TEST_F(VillageBuildButtonTest, TheFrameUpdateRefreshesTheBuildButtonEveryQuarterSecond) {
  Frame();
  EXPECT_FALSE(manager->IsVillageBuildButtonActive());
  Run(0.3f);
  EXPECT_TRUE(manager->IsVillageBuildButtonActive());
  s2.inside = false;
  Run(0.3f);
  EXPECT_FALSE(manager->IsVillageBuildButtonActive());
}

// The clan of an area is found through its main building: village "v7" gives the object "main-v7",
// and playerClans gives that object's clan, which is compared with the local player's. The last
// case shows that equal names are not enough, since two empty names match and still offer nothing.
TEST_F(VillageBuildButtonTest, AClanBuildingAreaOffersTheBuildingListOnlyToItsOwnClan) {
  VillageBuilding building;
  building.villageId = "v7";
  struct Case {
    const char* why;
    std::string myClan;
    std::optional<std::string> mainBuildingClan;
    bool offered;
  } cases[] = {
      {"own clan", "Wolves", "Wolves", true},
      {"other clan", "Wolves", "Bears", false},
      {"no main building object", "Wolves", std::nullopt, false},
      {"no clan", "", "", false},
  };
  for (const Case& c : cases) {
    // Slot 0 keeps its label and its active state between cases, so both are reset, or an earlier
    // offer would pass for this one.
    hud->labels[0].clear();
    hud->buttons[0]->SetActive(false);
    fakes.log.clear();
    more.localPlayer.clan = c.myClan;
    s2.playerClans.clear();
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
    hud->actions[0]();
    EXPECT_TRUE(Logged("open BuildingList"));
  }
}

TEST_F(VillageBuildButtonTest, TheAutoMergeRewardWaitsForTheItemToArrive) {
  auto merged = std::make_shared<Equipment>();
  merged->id = "eq-5";
  // The returned handle is dropped and the wait still goes on, as the frames below show. It keeps
  // looking the id up; a second without the item neither shows anything nor ends the wait.
  manager->CallbackAutoMergeIngredientCO("eq-5");
  Run(1);
  EXPECT_TRUE(reward->appended.empty());
  s2.items["eq-5"] = merged;
  Frame();
  EXPECT_TRUE(reward->appended.empty()) << "shown on the frame after it was found";
  Frame();
  ASSERT_EQ(reward->appended.size(), 1u);
  EXPECT_EQ(reward->appended[0], merged);
  EXPECT_TRUE(Logged("open Reward"));
}

// At 9.5 s the wait is still running and at 10.5 s it has ended. The item arrives after that, so
// no reward appears for it.
TEST_F(VillageBuildButtonTest, TheAutoMergeRewardGivesUpAfterTenSeconds) {
  platform::RoutineHandle wait = manager->CallbackAutoMergeIngredientCO("eq-5");
  Run(9.5f);
  EXPECT_TRUE(wait.IsRunning());
  Run(1);
  EXPECT_FALSE(wait.IsRunning());
  s2.items["eq-5"] = std::make_shared<Equipment>();
  Run(0.5f);
  EXPECT_TRUE(reward->appended.empty());
}

// Uses the full log, since the "open" lines are the point here. Their order matters too: the
// ingredient window gets its owner before it opens.
TEST_F(VillageBuildButtonTest, WindowShortcuts) {
  manager->OnIngredientView();
  EXPECT_EQ(Calls(), (CallLog{"ingredients.owner Hero", "open Ingredient"}));
  fakes.log.clear();
  manager->OpenHistoryRewardView();
  manager->OpenAnnouncementView();
  manager->OnOpenBuildingListView();
  EXPECT_EQ(Calls(), (CallLog{"open HistoryReward", "open Announcement", "open BuildingList"}));

  fakes.log.clear();
  BaseView* sender = manager->FindBaseViewWith<IHistoryRewardWindow>();
  manager->NavigationToUndeadView(sender);
  EXPECT_EQ(Calls(), (CallLog{"teleport.prize"}));
  EXPECT_TRUE(manager->HaveBackView());
}

}  // namespace villagebuild
