/*
 * Covers what the manager does when the player enters areas of the world: NPCs, teleports, the
 * viking village, the blessing tower and the player's own traps. An enter call sets label and
 * action of a HUD context button, and a test then runs that action to see which window opens or
 * which request is sent. Trap repair works differently: the manager keeps a list of nearby traps
 * and reconsiders its choice while frames run, so these tests change a fake trap and tick before
 * they look. The towers, traps and caches are small fakes whose fields a test edits in place.
 */
#include <gtest/gtest.h>

#include <optional>

#include "UIManagerScene.h"
#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "ui/manager/TrapRepairButton.h"
#include "ui/manager/TrapRepairChooser.h"

#include <map>
#include "data/testing/NullBuildingEquipmentCache.h"
#include "data/testing/NullNoticeManager.h"
#include "ui/testing/NullBlessingTower.h"
#include "ui/testing/NullTrap.h"

namespace ui_manager_world_test {

using namespace svctest;
using uitesting::CallLog;

class UIManagerWorldTest : public UIManagerSceneTest {
 protected:
  void SetUp() override {
    UIManagerSceneTest::SetUp();
    AddView<MergeIngredientView>("Merge");
    AddView<QuestView>("Quest");
    AddView<ClanManagerView>("ClanManager");
    // ShopV2View, ColosseumView and TeleportBackToCenterLandView are each added twice under
    // different names. The type cannot tell such a pair apart, so the object name must match what
    // the manager looks for.
    AddView<ShopV2View>("ShopView");
    AddView<ShopV2View>("HealerShopView");
    AddView<ShopView>("ArenaShopView");
    AddView<UnlockJailView>("Jail");
    AddView<ColosseumView>("ColosseumView");
    AddView<ColosseumView>("ClanWarView");
    AddView<EventView>("Event");
    AddView<ArtifactView>("Artifact");
    AddView<AssasinView>("Assassin");
    AddView<RoyalForceView>("RoyalForce");
    AddView<ChangeNameView>("ChangeNameView");
    AddView<FAQView>("FAQ");
    AddView<TeleportView>("Teleport");
    AddView<FactionWarView>("FactionWar");
    AddView<FactionWarUnregisterView>("FactionWarUnregister");
    AddView<SurvivalBattleView>("Survival");
    AddView<ShipLandView>("Ship");
    AddView<CosmeticShopView>("Cosmetic");
    AddView<TeleportUndeadView>("TeleportUndead");
    AddView<TeleportBackToCenterLandView>("TeleportBackToCenterLandView");
    AddView<TeleportBackToCenterLandView>("TeleportBattleModeView");
    ASSERT_TRUE(BootAndClear());
  }
  platform::GameObject& npcButton() { return *hud->buttons[0]; }
  // Taps the NPC button and answers what it opened.
  std::string Tap() {
    // Closes what an earlier tap left open, so the window opens afresh and logs its line. The
    // clear comes after it to drop the lines of the closing.
    manager->CloseAllView(false);
    fakes.log.clear();
    // Without a stored action nothing is run and the answer is an empty string.
    if (hud->actions[0]) hud->actions[0]();
    std::string opened;
    // When several windows open, the last one is returned; substr(5) cuts off "open ".
    for (const auto& line : fakes.log)
      if (line.rfind("open ", 0) == 0) opened = line.substr(5);
    return opened;
  }
};

// Wraps a handler's name in a lambda without captures. It fits handlers that can be called without
// arguments; OnEnterTeleport takes a bool and cannot use it.
#define ENTER(handler) [](UIManager& m) { m.handler(); }

TEST_F(UIManagerWorldTest, EachNpcShowsItsLabelAndOpensItsWindow) {
  struct Case {
    std::function<void(UIManager&)> enter;
    // The label names the dialog row that was read, so "d625" means row 625. "FAQ" is the one
    // label in the table that does not come from a row.
    std::string label, opens;
    // Marks the entries whose tap must hide the button. For the others the test makes no claim
    // about the button after the tap.
    bool hidesBeforeOpening = false;
  } cases[] = {
      {ENTER(OnEnterMerge), "d625", "Merge"},
      {ENTER(OnEnterVillageGovernor), "d686", "Quest", true},
      {ENTER(OnEnterClanManager), "d1116", "ClanManager"},
      {ENTER(OnEnterShop), "d503", "ShopView"},
      {ENTER(OnEnterArenaShop), "d1117", "ArenaShopView"},
      {ENTER(OnUnlockJailView), "d1121", "Jail"},
      {ENTER(OnEnterColosseum), "d333", "ColosseumView"},
      {ENTER(OnEnterClanWar), "d691", "ClanWarView"},
      {ENTER(OnEnterEvent), "d1118", "Event"},
      {ENTER(OnEnterArtifact), "d318", "Artifact", true},
      {ENTER(OnEnterAssassin), "d689", "Assassin"},
      {ENTER(OnEnterRoyalGuard), "d688", "RoyalForce"},
      {ENTER(OnEnterChangeName), "d382", "ChangeNameView"},
      {ENTER(OnEnterGuardian), "FAQ", "FAQ"},
      {ENTER(OnEnterHealerShop), "d1122", "HealerShopView"},
      {ENTER(OnEnterFactionWar), "d1006", "FactionWar"},
      {ENTER(OnEnterFactionWarUnregister), "d366", "FactionWarUnregister"},
      {ENTER(OnEnterSurvivalWar), "d1123", "Survival"},
      {ENTER(OnEnterNPCShip), "d1086", "Ship"},
      {ENTER(OnEnterNPCCosmeticShop), "d1334", "Cosmetic"},
  };
  for (const Case& c : cases) {
    // There is no exit call between two cases, so each handler must also work while the button of
    // the one before may still be showing.
    c.enter(*manager);
    EXPECT_EQ(hud->labels[0], c.label);
    EXPECT_TRUE(npcButton().activeSelf()) << c.label;
    EXPECT_EQ(Tap(), c.opens) << c.label;
    if (c.hidesBeforeOpening) {
      // No frame has run since the tap, so the button has to go at once and not by way of its
      // closing animation.
      EXPECT_FALSE(npcButton().activeSelf()) << c.label;
    }
  }
}

#undef ENTER

TEST_F(UIManagerWorldTest, AShopTapPlaysItsSound) {
  manager->OnEnterArenaShop();
  Tap();
  EXPECT_TRUE(Logged("sound.FoundItem"));
}

TEST_F(UIManagerWorldTest, TheSecondNpcReplacesLabelAndAction) {
  manager->OnEnterMerge();
  manager->OnEnterEvent();
  EXPECT_EQ(hud->labels[0], "d1118");
  EXPECT_EQ(Tap(), "Event");
  // Two entries must give exactly two sets: the second one is not skipped, and none is done twice.
  EXPECT_EQ(hud->actionSets[0], 2);
}

TEST_F(UIManagerWorldTest, TheButtonAnimatesInAndOut) {
  manager->OnEnterMerge();
  // No frame has run yet, so the enter call itself has to put the button at the small scale from
  // which it grows.
  EXPECT_FLOAT_EQ(npcButton().transform().localScale().x, 0.15f);
  Run(0.3f);
  EXPECT_FLOAT_EQ(npcButton().transform().localScale().x, 1);
  manager->DisableNpcButton();
  EXPECT_TRUE(npcButton().activeSelf()) << "hidden when the animation ends";
  Run(0.3f);
  EXPECT_FALSE(npcButton().activeSelf());
  // The button stays at scale 0 once hidden, so showing it again depends on the enter call setting
  // a scale first.
  EXPECT_FLOAT_EQ(npcButton().transform().localScale().x, 0);
  // On a hidden button nothing starts.
  manager->DisableNpcButton();
  Run(0.3f);
  EXPECT_FLOAT_EQ(npcButton().transform().localScale().x, 0);
}

TEST_F(UIManagerWorldTest, TeleportsDependOnQuestsAndLand) {
  manager->OnEnterTeleport(false);
  EXPECT_FALSE(npcButton().activeSelf());
  manager->OnEnterTeleport(true);
  EXPECT_EQ(hud->labels[0], "d1119");
  EXPECT_EQ(Tap(), "Teleport");

  // Land kind, expected label and expected window. War and Survival lead to the same window, and
  // Center is the one land with a label of its own.
  const std::tuple<LandKind, std::string, std::string> lands[] = {
      {LandKind::Center, "d1120", "TeleportUndead"},
      {LandKind::Undead, "d1119", "TeleportBackToCenterLandView"},
      {LandKind::War, "d1119", "TeleportBattleModeView"},
      {LandKind::Survival, "d1119", "TeleportBattleModeView"}};
  for (const auto& [land, label, opens] : lands) {
    more.localPlayer.landKind = land;
    manager->OnEnterTeleportNPC();
    EXPECT_EQ(hud->labels[0], label);
    EXPECT_EQ(Tap(), opens);
  }
  // The label of the last land is still there. It is wiped so that an empty one proves that
  // LandKind::Other sets none.
  hud->labels[0].clear();
  more.localPlayer.landKind = LandKind::Other;
  manager->OnEnterTeleportNPC();
  EXPECT_TRUE(hud->labels[0].empty());
}

TEST_F(UIManagerWorldTest, TheVikingSummonNeedsAClanAndASummonItem) {
  manager->OnEnterVikingVillage();
  EXPECT_EQ(hud->labels[0], "d1230");
  // The button is offered without a clan as well; the check is made when it is tapped.
  Tap();
  EXPECT_EQ(Calls(), (CallLog{"notice.error 26"})) << "no clan";

  more.localPlayer.clan = "Wolves";
  // Taps the action stored before the clan was set, so the clan has to be read at the tap and not
  // remembered from the entry.
  Tap();
  EXPECT_EQ(Calls(), (CallLog{"notice d532 +ok +cancel"}));
  manager->SummonViking();
  // The notice line from the tap is still in the log, so a size of 1 means that the call added
  // nothing.
  EXPECT_TRUE(Calls().size() == 1u) << "no summon item: nothing is sent";
  more.localPlayer.summonItem = "eq-9";
  manager->SummonViking();
  EXPECT_TRUE(Logged("player.RequestUseItem eq-9 77 ''"));
}

TEST_F(UIManagerWorldTest, DeathHidesTheContextButtonsAndClosesThePlayWindows) {
  auto* shop = manager->FindBaseViewWith<IItemShopWindow>("ShopView");
  // Opened before the death, so there is an open window that the death has to leave alone.
  shop->Load();
  manager->OnEnterMerge();
  manager->OnDead();
  // The button leaves by its animation, so frames have to pass before it is inactive.
  Run(0.3f);
  EXPECT_FALSE(npcButton().activeSelf());
  EXPECT_TRUE(Logged("hud.dead"));
  EXPECT_TRUE(shop->IsOpen()) << "not one of the windows a death closes";
}

// ---- blessing tower

class Tower : public platform::Component, public NullBlessingTower {
 public:
  std::string id = "tower-1";
  // While false, equipments() returns null, which means the equipment is not known yet; that
  // differs from a known but empty list.
  bool hasList = false;
  EquipmentRefList list;
  std::string buildingId() const override { return id; }
  const EquipmentRefList* equipments() const override { return hasList ? &list : nullptr; }
};

class EquipmentCache : public NullBuildingEquipmentCache {
 public:
  std::map<std::string, StatValueRefList> parts;
  int stores = 0;
  bool TryGetPartStats(const std::string& id, int32_t itemId, StatValueRefList& stats) const override {
    auto it = parts.find(id);
    // Answers for item id 2233 alone, and for buildings that have an entry in parts. When it
    // returns false, stats is left as the caller passed it.
    if (itemId != 2233 || it == parts.end()) return false;
    stats = it->second;
    return true;
  }
  void Store(const std::string&, const EquipmentRefList&) override { ++stores; }
};

TEST_F(UIManagerWorldTest, TheBlessingButtonOffersTheTowerPartsStat) {
  using namespace KDR::DataModels::BaseModels;
  EquipmentCache cache;
  // Declared after cache and so destroyed before it, even if the test ends early; the binding
  // never outlives the object it points to.
  std::optional<platform::ServiceBinding<IBuildingEquipmentCache>> cacheBinding(std::in_place, &cache);
  auto* tower = platform::GameObject::Create("tower")->AddComponent<Tower>();

  // Nothing known yet: the button stays hidden and the equipment is asked for.
  manager->OnEnterBlessingTower(tower);
  EXPECT_EQ(Calls(), (CallLog{"hud.blessing reset", "player.RequestGetClanBuildingEquipment tower-1 77"}));
  EXPECT_FALSE(hud->buttons[1]->activeSelf());

  // The building's own list: the first part 2233 gives the stat.
  auto part = std::make_shared<Equipment>();
  part->itemId = 2233;
  auto stat = std::make_shared<StatValue>();
  // The log shows the stat as a number, and Luck appears there as 17.
  stat->statType = StatType::Luck;
  part->stats = StatValueList{stat};
  tower->hasList = true;
  tower->list = EquipmentRefList{part};
  fakes.log.clear();
  manager->OnEnterBlessingTower(tower);
  // The whole list is compared, so this also proves that no equipment request goes out once the
  // building has its own list.
  EXPECT_EQ(Calls(), (CallLog{"hud.blessing reset", "hud.blessing stat 17"}));
  EXPECT_EQ(cache.stores, 1);
  EXPECT_EQ(hud->labels[1], "d1448");
  fakes.log.clear();
  hud->actions[1]();
  EXPECT_EQ(Calls(), (CallLog{"player.RequestReceiveBlessingBuff tower-1 77"}));

  // A new building suppresses the button until the player leaves the area.
  manager->SuppressBuildingButtonUntilExit();
  fakes.log.clear();
  manager->OnEnterBlessingTower(tower);
  // While suppressed, an entry does not even reset the blessing button. Leaving the area, as
  // below, lifts this.
  EXPECT_TRUE(Calls().empty());
  manager->OnExitBlessingTower();
  cache.parts["tower-1"] = StatValueRefList{stat};
  fakes.log.clear();
  manager->OnEnterBlessingTower(tower);
  EXPECT_EQ(Calls(), (CallLog{"hud.blessing reset", "hud.blessing stat 17"})) << "from the cache";
  cacheBinding.reset();
}

// ---- own traps

class FakeTrap : public platform::Component, public NullTrap {
 public:
  std::string id, owner = "Hero";
  // The defaults describe a trap that can be offered: owned by the player, waiting for repair, in
  // range and on an active object. A test changes one of these to rule it out.
  int32_t state = ITrap::kAwaitingRepair;
  platform::Vector2 at;
  bool inRange = true;
  int64_t deadline = 0;
  std::string trapId() const override { return id; }
  std::string ownerId() const override { return owner; }
  int32_t trapState() const override { return state; }
  platform::Vector2 position() const override { return at; }
  bool IsWithinRepairRange(platform::Vector2) const override { return inRange; }
  int64_t repairDeadline() const override { return deadline; }
};

class TrapRepairTest : public UIManagerSceneTest {
 protected:
  void SetUp() override {
    UIManagerSceneTest::SetUp();
    ASSERT_TRUE(BootAndClear());
  }
  FakeTrap* Trap(const std::string& id, platform::Vector2 at) {
    auto* t = platform::GameObject::Create("trap " + id)->AddComponent<FakeTrap>();
    t->id = id;
    t->at = at;
    return t;
  }
  std::string Chosen() {
    // With nothing chosen the pointer is null; dynamic_cast passes null through, and the answer is
    // an empty string.
    auto* t = dynamic_cast<ITrap*>(manager->TrapRepair().Chooser().current.get());
    return t ? t->trapId() : "";
  }
};

TEST_F(TrapRepairTest, TheNearestRepairableOwnTrapIsChosenAndTiesGoToTheSmallerId) {
  FakeTrap* far = Trap("a", {5, 0});
  FakeTrap* tieB = Trap("b2", {0, 2});
  FakeTrap* tieA = Trap("b10", {2, 0});
  // The closest of the four, so choosing by distance alone would pick it; its owner is changed
  // below to rule it out.
  FakeTrap* other = Trap("c", {0.5f, 0});
  other->owner = "Villain";
  for (auto* t : {far, tieB, tieA, other}) manager->OnEnterTrap(t);
  EXPECT_EQ(manager->TrapRepair().Chooser().NearbyCount(), 3u) << "another player's trap is not listed";
  EXPECT_EQ(Chosen(), "b10") << "ordinal: \"b10\" < \"b2\"";
  // Several refreshes in a row must keep the same answer; two traps at equal distance must not
  // take turns.
  for (int i = 0; i < 3; ++i) {
    Run(0.2f);
    EXPECT_EQ(Chosen(), "b10");
  }
  EXPECT_TRUE(Logged("hud.repair shown b10"));

  // The changes add up. Each rules out the trap chosen at that moment, so the choice moves from
  // "b10" to "b2", then to "a", then to none.
  struct Change {
    std::function<void()> apply;
    std::string chosen;
  } changes[] = {
      {[&] { tieA->state = 1; }, "b2"},
      {[&] { tieB->inRange = false; }, "a"},
      {[&] { far->gameObject().SetActive(false); }, ""},
  };
  for (const Change& c : changes) {
    c.apply();
    // The fakes report no change of their fields, so the choice can move only when the manager
    // looks again during these frames.
    Run(0.2f);
    EXPECT_EQ(Chosen(), c.chosen);
  }
  EXPECT_TRUE(Logged("hud.repair hidden"));
}

TEST_F(TrapRepairTest, ARepairIsPendingUntilItsReplyOrTenSeconds) {
  FakeTrap* trap = Trap("t1", {1, 1});
  trap->deadline = 1'800'000'000;
  manager->OnEnterTrap(trap);
  EXPECT_EQ(hud->repairDeadline, 1'800'000'000) << "the HUD's time left counts down to the offered trap's deadline";
  fakes.log.clear();
  manager->OnRepairTrap();
  EXPECT_TRUE(Logged("request.RepairTrap t1 77"));
  EXPECT_TRUE(manager->TrapRepair().Chooser().pending);
  // Needed for the check below, which would otherwise find the line of the first request.
  fakes.log.clear();
  manager->OnRepairTrap();
  EXPECT_FALSE(Logged("request.RepairTrap t1 77")) << "nothing while pending";
  // 9.5 seconds stay under the limit of ten, and the 0.7 added below make 10.2, so the wait ends
  // within the second run.
  Run(9.5f);
  EXPECT_TRUE(manager->TrapRepair().Chooser().pending);
  EXPECT_EQ(hud->repairState, "hud.repair shown busy t1");
  Run(0.7f);
  EXPECT_FALSE(manager->TrapRepair().Chooser().pending);
  EXPECT_EQ(hud->repairState, "hud.repair shown t1");

  manager->OnRepairTrap();
  // No frame runs between request and reply, so it is the reply that ends the wait here and not
  // the time limit.
  manager->OnRepairTrapResult(TrapRepairResult::Success);
  EXPECT_FALSE(manager->TrapRepair().Chooser().pending);

  manager->OnExitTrap(trap);
  EXPECT_EQ(Chosen(), "");
  fakes.log.clear();
  manager->OnRepairTrap();
  EXPECT_FALSE(Logged("request.RepairTrap t1 77")) << "no trap chosen";
}

// Collects the middle notices and swallows the other kinds, so a message sent through a wrong
// channel leaves lines empty.
class MiddleLine : public NullNoticeManager {
 public:
  std::vector<std::string> lines;
  void Notify(const std::string&, std::function<void()>, std::function<void()>) override {}
  void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string& text) override { lines.push_back(text); }
};

TEST_F(TrapRepairTest, FailedRepairsShowTheirLine) {
  MiddleLine line;
  fakes.Bind<INoticeManager>(&line);
  // The last pair casts 77 to the result type: a value the manager has no text for must get the
  // same line as Unavailable.
  const std::pair<TrapRepairResult, std::string> cases[] = {
      {TrapRepairResult::NotOwner, "Only the Trap owner can repair it."},
      {TrapRepairResult::NotRepairable, "This Trap is not awaiting repair, has expired, or has no repairs left."},
      {TrapRepairResult::OutOfRange, "Move into the Trap's interaction range to repair."},
      {TrapRepairResult::InsufficientDiamond, "Repair requires 10 Diamond."},
      {TrapRepairResult::Unavailable, "Trap repair is currently unavailable."},
      {static_cast<TrapRepairResult>(77), "Trap repair is currently unavailable."}};
  for (const auto& [result, text] : cases) {
    // Emptied for each case, so the comparison also fails when a result writes its line twice.
    line.lines.clear();
    manager->OnRepairTrapResult(result);
    EXPECT_EQ(line.lines, std::vector<std::string>{text});
  }
  line.lines.clear();
  manager->OnRepairTrapResult(TrapRepairResult::Success);
  EXPECT_TRUE(line.lines.empty());
  // The notice manager bound above is a local of this test, so the fixture's own is bound again
  // before that one is destroyed.
  fakes.Bind<INoticeManager>(&fakes.notices);
}

TEST_F(TrapRepairTest, LosingTheConnectionClearsEverything) {
  manager->OnEnterTrap(Trap("t", {0, 0}));
  // Just the flag changes and no exit is reported for the trap, so the manager has to notice the
  // loss by itself while frames run.
  fakes.session.connected = false;
  Run(0.2f);
  // The list of nearby traps must be empty too, not merely the choice, or the trap could be
  // offered again later.
  EXPECT_EQ(manager->TrapRepair().Chooser().NearbyCount(), 0u);
  EXPECT_TRUE(Logged("hud.repair hidden"));
}

}  // namespace ui_manager_world_test
