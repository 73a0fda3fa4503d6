// The building window's storage, forge and pet stable tabs and the clan manager and clan windows on
// fake views and the real rules: who may use the storage, the forge's chance, verdict colours and
// slot limit, the stable's slots, egg phases and speed-up state, the confirmations before destroy
// and protection, the clan manager's detail panel and the clan window's member list and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "clans/BuildingEquipmentCache.h"
#include "clans/BuildingTemplates.h"
#include "clans/tests/BuildingWindowFakes.h"
#include "clans/ui/BuildingForgeTabUI.h"
#include "clans/ui/BuildingGeneralTabUI.h"
#include "clans/ui/BuildingInfoUI.h"
#include "clans/ui/BuildingPetStableTabUI.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "clans/ui/BuildingView.h"
#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanRecruitSettingPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/PetStableUIHolder.h"
#include "clans/ui/SiegeUnitUI.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Clan.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Stat.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"

namespace building_tabs_test {

namespace BM = KDR::DataModels::BaseModels;
namespace DU = KDR::DataModel::Utils::DataUtils;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// Makes a bare item with no stats. The default itemId of 1 is enough where a test tells items
// apart by id or type.
EquipmentPtr Item(const std::string& id, BM::EquipmentType type, int32_t itemId = 1) {
  auto item = std::make_shared<BM::Equipment>();
  item->id = id;
  item->itemId = itemId;
  item->equipmentType = type;
  return item;
}

// The tabs and windows with their notices, clan state and dialogs bound; a confirmation's OK is
// kept so that a test can press it.
class BuildingWindowTabs : public records_test::RecordServicesTest, public building_window_fakes::BuildingWindowFakes {
 protected:
  // The members cover the cases of the storage rule: a leader, a co-leader and a plain member
  // without the permission, and a plain member with it. The hub shares the config pointer, so a
  // test can change a limit later and the windows read the new value.
  BuildingWindowTabs() {
    clan->clanName = "Wolves";
    clan->leader = "lead";
    clan->AddClanMember(std::make_shared<BM::ClanMember>("lead", BM::MemberRole::Leader));
    clan->AddClanMember(std::make_shared<BM::ClanMember>("co", BM::MemberRole::Coleader));
    auto member = std::make_shared<BM::ClanMember>("member", BM::MemberRole::Member);
    clan->AddClanMember(member);
    auto trusted = std::make_shared<BM::ClanMember>("trusted", BM::MemberRole::Member);
    trusted->storePermission = true;
    clan->AddClanMember(trusted);
    config->maxLevelBuilding = 9;
    hub->gameDataConfig = config;
    BuildingEquipmentCache::Clear();
  }
  // A building object of that card (kind) named `name`.
  PlayerBehavior* Building(int32_t mobId, const std::string& name) {
    // The name matters beyond display: tests cache parts under the same text to give the building
    // its slots. The helper also stands in for players, built with card id 1 and named after a
    // clan member.
    auto card = AddCard(mobId, BM::EquipmentType::Building);
    auto* building = BuildingTemplates::Build(*card)->GetComponent<PlayerBehavior>();
    building->userName = platform::Str(name);
    return building;
  }
  // A part whose slot stat opens `slots` slots of both grids.
  static EquipmentPtr SlotPart(float slots) {
    auto part = Item("slots", BM::EquipmentType::BuildingPart, 900);
    // Both slot stats get the same value, so one part can serve tests on either grid as well as
    // those on the stable.
    for (auto type : {BM::StatType::InventorySlot, BM::StatType::IngredientSlot})
      part->stats.push_back(records_test::MakeValue(type, slots));
    return part;
  }

  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();
};

// Access needs either the leader's role, which passes with a score of 0, or the permission
// together with a score of at least 500. "member" fails with 600 because the permission is
// missing, and "trusted" fails with 499 by one point. The overlay and the help are each other's
// opposite in every row.
TEST_F(BuildingWindowTabs, TheStorageOverlayCoversItForEveryoneButTheLeaderAndTrustedMembersWithTheScore) {
  PlayerBehavior* storage = Building(171, "storage");
  auto* tab = platform::GameObject::Create("Storage")->AddComponent<BuildingStorageTabUI>();
  tab->Initialize(nullptr);
  struct Case {
    const char* user;
    int32_t score;
    bool access;
  };
  for (const Case& c : {Case{"lead", 0, true}, Case{"co", 499, false}, Case{"member", 600, false},
                        Case{"trusted", 499, false}, Case{"trusted", 500, true}}) {
    PlayerBehavior* me = Building(1, c.user);
    me->SetClanScore(c.score);
    tab->Load(storage, me);
    const std::string what = std::string(c.user) + " with " + std::to_string(c.score);
    EXPECT_TRUE(tab->shown) << what;
    EXPECT_EQ(tab->storageOverlayShown, !c.access) << what;
    EXPECT_EQ(tab->notifyRequirementShown, !c.access) << what;
    EXPECT_EQ(tab->storageHelpShown, c.access) << what;
  }
  PlayerBehavior* stranger = Building(1, "stranger");
  // The last row left the tab shown, so it is closed first; otherwise the check below could read
  // the old state instead of the result of this load.
  tab->Close();
  tab->Load(storage, stranger);
  EXPECT_FALSE(tab->shown) << "no member record: nothing is drawn";
}

TEST_F(BuildingWindowTabs, TheStorageGridsTakeTheirSlotsFromTheCachedPartsAndAStoredItemIsFoundInEither) {
  PlayerBehavior* storage = Building(171, "storage");
  PlayerBehavior* me = Building(1, "lead");
  auto* tab = platform::GameObject::Create("Storage")->AddComponent<BuildingStorageTabUI>();
  tab->Initialize(nullptr);
  tab->Load(storage, me);
  EXPECT_EQ(tab->storageInventory.usableSlots, 0) << "no parts cached";
  BuildingEquipmentCache::Set("storage", {SlotPart(60)});
  // The slot counts are refreshed by Load, so the tab is loaded again once the parts are in the
  // cache. The part offers 60 slots and both grids stop at 56.
  tab->Load(storage, me);
  EXPECT_EQ(tab->storageInventory.usableSlots, 56);
  EXPECT_EQ(tab->storageIngredient.usableSlots, 56);
  EXPECT_EQ(tab->FindEquipment("nothing"), nullptr);
  // The item was never put in the storage, as when another member takes it before the click is
  // handled. The view still opens, but without a lock control.
  tab->OnClickItemOnStorage(Item("gone", BM::EquipmentType::Weapons));
  EXPECT_TRUE(tab->itemViewOpen);
  EXPECT_FALSE(tab->lockControlShown) << "an item the storage no longer holds has no lock control";
  tab->OnClickItemOnPlayer(Item("mine", BM::EquipmentType::Weapons));
  EXPECT_FALSE(tab->lockControlShown);
}

// A common result adds 15 points, a rare one 10 and an epic one none. The sum is then held between
// 0 and 100: 99 plus 15 shows 100.0, and -40 plus 15 shows 0.0. The text has one decimal and the
// dialog text after a space.
TEST(ForgeChance, TheRarityBonusIsAddedAndTheChanceStaysWithinAHundred) {
  struct Case {
    float chance;
    BM::RareType rarity;
    const char* text;
  };
  for (const Case& c : {Case{80, BM::RareType::Common, "95.0% d71"}, Case{80, BM::RareType::Rare, "90.0% d71"},
                        Case{80, BM::RareType::Epic, "80.0% d71"}, Case{99, BM::RareType::Common, "100.0% d71"},
                        Case{-40, BM::RareType::Common, "0.0% d71"}}) {
    const float shown = BuildingForgeTabUI::SuccessChance(c.chance, c.rarity);
    EXPECT_EQ(BuildingForgeTabUI::SuccessChanceText(shown, "d71"), c.text) << c.chance;
  }
}

TEST_F(BuildingWindowTabs, TheForgeVerdictColoursTheOutlinesAndAFailureEmptiesTheBlueprintSlot) {
  auto* forge = platform::GameObject::Create("Forge")->AddComponent<BuildingForgeTabUI>();
  forge->Initialize();
  // The flag is set by hand because this test never calls Load, which needs a player and a
  // building.
  forge->shown = true;
  forge->ingredientSlots = {Item("a", BM::EquipmentType::Ingredient), Item("b", BM::EquipmentType::Ingredient),
                            Item("c", BM::EquipmentType::Ingredient)};
  // The first list names the ingredients that took and the second those that failed. "c" is in
  // both and gets the success colour, so the first list wins. Three slots are filled out of eight
  // outlines, and the other five must stay hidden.
  forge->ApplyIngredientResultOutlines({"a", "c"}, {"b", "c"});
  const auto& o = forge->ingredientOutlines;
  ASSERT_EQ(o.size(), 8u);
  EXPECT_TRUE(o[0].shown);
  EXPECT_EQ(o[0].color, forge->successColor) << "took";
  EXPECT_TRUE(o[1].shown);
  EXPECT_EQ(o[1].color, forge->failColor) << "failed";
  EXPECT_EQ(o[2].color, forge->successColor) << "in both lists it took";
  for (std::size_t i = 3; i < o.size(); ++i) EXPECT_FALSE(o[i].shown) << "empty slot " << i;

  forge->blueprintSlot = Item("bp", BM::EquipmentType::Blueprint);
  // The pending flag is raised first so that the check after CraftFail shows it being cleared. A
  // failure also removes the ingredient outlines set above and leaves the blueprint's outline as
  // the one that tells the result.
  forge->craftPending = true;
  forge->CraftFail();
  EXPECT_FALSE(forge->craftPending);
  EXPECT_TRUE(forge->isShowingCraftResult);
  EXPECT_EQ(forge->resultText, "d70");
  EXPECT_EQ(forge->resultColor, forge->failColor);
  EXPECT_TRUE(forge->blueprintOutline.shown);
  EXPECT_EQ(forge->blueprintOutline.color, forge->failColor);
  EXPECT_EQ(forge->blueprintSlot, nullptr);
  for (const auto& outline : forge->ingredientOutlines) EXPECT_FALSE(outline.shown);
  EXPECT_EQ(forge->costText, "---") << "no blueprint, no cost";
  EXPECT_FALSE(forge->craftButtonEnabled);
}

// The crafted item is never delivered, so the forge waits 0.2 seconds and then up to 10 more. A
// hundred steps of 0.1 make 10.0 seconds, which is short of 10.2; three more make 10.3 and end the
// wait. Stopping a step past the limit leaves room for rounding in the added floats.
TEST_F(BuildingWindowTabs, AForgeSuccessWhoseItemNeverArrivesGivesUpAfterTenSecondsAndKeepsTheSlots) {
  auto* forge = platform::GameObject::Create("Forge")->AddComponent<BuildingForgeTabUI>();
  forge->Initialize();
  forge->Load(Building(1, "lead"), Building(3653, "forge"), nullptr);
  forge->ingredientSlots = {Item("a", BM::EquipmentType::Ingredient)};
  forge->craftPending = true;
  forge->CraftSuccess("crafted", {"a"}, {});
  for (int i = 0; i < 100; ++i) forge->OnUpdate(0.1f);
  EXPECT_TRUE(forge->craftPending) << "10 s have not passed after the 0.2 s wait";
  for (int i = 0; i < 3; ++i) forge->OnUpdate(0.1f);
  EXPECT_FALSE(forge->craftPending);
  EXPECT_FALSE(forge->isShowingCraftResult);
  // "a" was reported as taken, yet the slot still holds it: giving up on the item does not empty
  // the slots.
  EXPECT_EQ(forge->ingredientSlots.size(), 1u) << "the slots stay as they were";
}

TEST_F(BuildingWindowTabs, ThePickerShowsOneEntryPerOutputWithItsHelpAndHidesTheRest) {
  auto* entryTemplate = platform::GameObject::Create("Entry")->AddComponent<SiegeUnitUI>();
  auto* forge = platform::GameObject::Create("Forge")->AddComponent<BuildingForgeTabUI>();
  // The template and the help bindings are set before Initialize. After that call the entry list
  // exists and the template is inactive, so it cannot show up as an extra entry.
  forge->siegeUnitUI = entryTemplate;
  auto page = std::make_shared<FAQDataSO>();
  forge->outputHelpBindings = {{3652, page}};
  forge->Initialize();
  ASSERT_NE(forge->siegeUnitUIs, nullptr);
  EXPECT_FALSE(entryTemplate->gameObject().activeSelf()) << "the template itself is never an entry";

  // Inactive entries are skipped because the list may hold more widgets than are in use: after six
  // outputs shrink to one, the others are hidden and must not be counted.
  auto shownEntries = [&] {
    std::vector<int32_t> ids;
    for (SiegeUnitUI* entry : forge->siegeUnitUIs->Elements())
      if (entry && entry->gameObject().activeSelf()) ids.push_back(entry->itemId);
    return ids;
  };
  // Repeated ids are meant to stay: the picker makes one entry per place in the list, not one per
  // distinct id, and keeps the order of the list.
  config->forgeCraftOutputIds = {3651, 3652, 3651, 3652, 3651, 3652};
  forge->Load(Building(1, "lead"), Building(3653, "forge"), nullptr);
  EXPECT_EQ(shownEntries(), (std::vector<int32_t>{3651, 3652, 3651, 3652, 3651, 3652})) << "more entries are made";
  // The second entry is for 3652, which has a page bound to it. The first is for 3651, which has
  // none, so its help stays null.
  SiegeUnitUI* withHelp = forge->siegeUnitUIs->Elements()[1];
  EXPECT_EQ(forge->siegeUnitUIs->Elements()[0]->helpData, nullptr);
  EXPECT_EQ(withHelp->helpData, page);
  withHelp->OnClickHelp();
  EXPECT_EQ(forge->shownHelp, page) << "the help popup shows the output's page";

  config->forgeCraftOutputIds = {3652};
  forge->Load(Building(1, "lead"), Building(3653, "forge"), nullptr);
  EXPECT_EQ(shownEntries(), (std::vector<int32_t>{3652}));
}

// With three slots, one egg and one pet, the widgets read egg, pet, empty. The second half clicks
// the empty slot, first with no egg in the bag and then with one.
TEST_F(BuildingWindowTabs, TheStableDrawsItsSlotWidgetsAndAnEmptySlotPointsAtTheBagsEggs) {
  PlayerBehavior* stable = Building(2368, "stable");
  PlayerBehavior* me = Building(1, "lead");
  BuildingEquipmentCache::Set("stable", {SlotPart(3)});
  auto* slotTemplate = platform::GameObject::Create("Slot")->AddComponent<PetStableUIHolder>();
  auto* tab = platform::GameObject::Create("Stable")->AddComponent<BuildingPetStableTabUI>();
  tab->petStableUITemplate = slotTemplate;
  tab->Initialize(nullptr);
  ASSERT_NE(tab->petStableUIs, nullptr);
  // This tab takes the player first and the building second, the reverse of the storage tab's
  // Load. Both are PlayerBehavior pointers, so the compiler does not notice a swap.
  tab->Load(me, stable, nullptr);
  BM::ClanPetStableResponse reply;
  reply.Type = BM::ClanPetStableResponseType::Get;
  reply.BuildingId = "stable";
  reply.Eggs = {Item("e1", BM::EquipmentType::Egg)};
  reply.Pets = {Item("p1", BM::EquipmentType::Pet)};
  tab->ReloadPetStableSlot(reply);
  std::vector<std::string> drawn;
  for (PetStableUIHolder* holder : tab->petStableUIs->Elements())
    if (holder && holder->gameObject().activeSelf())
      drawn.push_back(holder->equipmentCache ? holder->equipmentCache->id.str() : "empty");
  EXPECT_EQ(drawn, (std::vector<std::string>{"e1", "p1", "empty"}));
  EXPECT_EQ(tab->petStableUIs->Elements()[0]->buildingCache.get(), stable);

  // A null item stands for a click on an empty slot. With no egg to point at, the tab gives a
  // notice instead.
  tab->OnClickPetStableUIHolder(nullptr);
  EXPECT_TRUE(tab->pointedEggs.empty());
  EXPECT_EQ(tab->lastNoticeDialog, BuildingPetStableTabUI::kNoEggDialog) << "no egg in the bag";

  ICharacterItems* bag = me->GetItemContainer(ItemContainerKind::Inventory);
  ASSERT_NE(bag, nullptr);
  bag->AddEquipment(Item("sword", BM::EquipmentType::Weapons));
  bag->AddEquipment(Item("egg", BM::EquipmentType::Egg));
  // The notice id is set back to 0 so that the last check can show that no new notice came. The
  // sword added to the bag must be passed over, leaving the egg as the single item pointed at.
  tab->lastNoticeDialog = 0;
  tab->OnClickPetStableUIHolder(nullptr);
  ASSERT_EQ(tab->pointedEggs.size(), 1u);
  EXPECT_EQ(tab->pointedEggs[0]->id.str(), "egg");
  EXPECT_EQ(tab->lastNoticeDialog, 0);
}

// A slot value of 3.7 gives three slots. Eggs are placed first, so two eggs and one pet fill them
// and "p2" has no place. The player passed to Load is null, which drawing the slots has to allow.
TEST_F(BuildingWindowTabs, TheStableShowsEggsThenPetsUpToItsSlotsAndOnlyItsOwnReplies) {
  PlayerBehavior* stable = Building(2368, "stable");
  BuildingEquipmentCache::Set("stable", {SlotPart(3.7f)});
  auto* tab = platform::GameObject::Create("Stable")->AddComponent<BuildingPetStableTabUI>();
  tab->Initialize(nullptr);
  tab->Load(nullptr, stable, nullptr);
  BM::ClanPetStableResponse reply;
  reply.Type = BM::ClanPetStableResponseType::Get;
  reply.BuildingId = "stable";
  reply.Eggs = {Item("e1", BM::EquipmentType::Egg), Item("e2", BM::EquipmentType::Egg)};
  reply.Pets = {Item("p1", BM::EquipmentType::Pet), Item("p2", BM::EquipmentType::Pet)};
  tab->ReloadPetStableSlot(reply);
  ASSERT_EQ(tab->slots.size(), 3u);
  EXPECT_EQ(tab->slots[0].item->id.str(), "e1");
  EXPECT_EQ(tab->slots[1].item->id.str(), "e2");
  EXPECT_EQ(tab->slots[2].item->id.str(), "p1");

  BM::ClanPetStableResponse other = reply;
  other.BuildingId = "elsewhere";
  // The foreign reply carries no eggs, so if it were applied, the first slot would hold "p1"
  // instead of "e1".
  other.Eggs = {};
  tab->ReloadPetStableSlot(other);
  EXPECT_EQ(tab->slots[0].item->id.str(), "e1") << "another stable's reply is ignored";

  // The pending state is ended by a reply of type SpeedUpEgg for this stable, which then lets the
  // state of the button follow the egg again.
  tab->SetSpeedUpPending(true);
  BM::ClanPetStableResponse sped = reply;
  sped.Type = BM::ClanPetStableResponseType::SpeedUpEgg;
  tab->ReloadPetStableSlot(sped);
  EXPECT_FALSE(tab->speedUpPending);
}

// The phase follows from the end time in the egg's meta: still ahead means care, passed means
// ready to hatch, and unreadable means invalid. The speed-up button needs the care phase and a
// count above 0, so "spent" shows neither button although its end is also three days away.
TEST_F(BuildingWindowTabs, AnEggsPhaseDecidesItsButtonsAndAnUnreadableCareEndShowsNoCountdown) {
  PlayerBehavior* stable = Building(2368, "stable");
  BuildingEquipmentCache::Set("stable", {SlotPart(4)});
  auto* tab = platform::GameObject::Create("Stable")->AddComponent<BuildingPetStableTabUI>();
  tab->Initialize(nullptr);
  tab->Load(nullptr, stable, nullptr);
  const platform::DateTime now = platform::DateTime::UtcNow();
  // The id has to equal the id of the egg, since metas come in a list of their own beside the
  // eggs. The time is passed as text so that a case can hand in one that does not read.
  auto meta = [](const std::string& id, const std::string& end, int32_t count) {
    auto m = std::make_shared<BM::BoxSuggestion>();
    m->guId = id;
    m->endTime = end;
    m->count = count;
    return m;
  };
  BM::ClanPetStableResponse reply;
  reply.Type = BM::ClanPetStableResponseType::Get;
  reply.BuildingId = "stable";
  reply.Eggs = {Item("care", BM::EquipmentType::Egg), Item("spent", BM::EquipmentType::Egg),
                Item("ready", BM::EquipmentType::Egg), Item("garbled", BM::EquipmentType::Egg)};
  // Three days either way keeps the phases far from their border, so the time the test takes to
  // run cannot change the outcome.
  reply.EggMetas = {meta("care", DU::TimeToString(now.AddDays(3)), 1),
                    meta("spent", DU::TimeToString(now.AddDays(3)), 0),
                    meta("ready", DU::TimeToString(now.AddDays(-3)), 1), meta("garbled", "not a time", 1)};
  tab->ReloadPetStableSlot(reply);
  struct Case {
    int slot;
    ClanPetStableEggPhase phase;
    bool speedUp, hatch;
  };
  for (const Case& c :
       {Case{0, ClanPetStableEggPhase::Care, true, false}, Case{1, ClanPetStableEggPhase::Care, false, false},
        Case{2, ClanPetStableEggPhase::ReadyToHatch, false, true},
        Case{3, ClanPetStableEggPhase::Invalid, false, false}}) {
    // A click selects the egg, and the phase and buttons on the tab then describe that selection.
    // Each row therefore has to click before it checks.
    tab->OnClickPetStableUIHolder(tab->slots[c.slot].item);
    EXPECT_EQ(tab->phase, c.phase) << c.slot;
    EXPECT_EQ(tab->speedUpButtonShown, c.speedUp) << c.slot;
    EXPECT_EQ(tab->hatchButtonShown, c.hatch) << c.slot;
  }
  // The last row clicked was "garbled", so the countdown text and the speed-up attempt below both
  // concern that egg.
  EXPECT_EQ(tab->timeLeft.text, "--:--:--");
  EXPECT_TRUE(tab->slots[2].canHatch);
  EXPECT_FALSE(tab->slots[0].canHatch);

  const std::size_t before = notices.size();
  tab->OnClickSpeedUpEgg();
  EXPECT_EQ(notices.size(), before) << "an egg without a readable meta is not sped up";
}

// Each action puts its question in notices and its follow-up in lastOk, and nothing runs until the
// test calls lastOk itself.
TEST_F(BuildingWindowTabs, DestroyAndBothProtectionsAskFirstAndDoNothingUntilConfirmed) {
  PlayerBehavior* building = Building(171, "b1");
  auto* tab = platform::GameObject::Create("General")->AddComponent<BuildingGeneralTabUI>();
  tab->Initialize();
  tab->Load(building, clan, "lead", "b1");
  // The destroy state and the health are set by hand so that the click reaches its question
  // instead of ending at an earlier check.
  tab->destroyShown = true;
  building->SetHealth(100);
  struct Case {
    const char* what;
    std::function<void()> click;
    const char* dialog;
  };
  for (const Case& c : {Case{"destroy", [&] { tab->OnClickRemoveBuilding(); }, "d214"},
                        Case{"protect", [&] { tab->OnClickProtection(); }, "d439"},
                        Case{"end protection", [&] { tab->OnClickEndProtection(); }, "d443"}}) {
    notices.clear();
    // The stored confirmation is dropped before each click, so one left by the row before cannot
    // pass for the answer of this one.
    lastOk = nullptr;
    c.click();
    ASSERT_EQ(notices, std::vector<std::string>{c.dialog}) << c.what;
    EXPECT_TRUE(lastOk) << c.what;
  }
  // Confirming protection runs its own checks: the clan level comes first.
  clan->score = 0;
  notices.clear();
  tab->OnClickProtection();
  // Runs what pressing OK would run. The question is already in notices, so the refusal is looked
  // for at the end of the list.
  lastOk();
  EXPECT_EQ(notices.back(), "d441");
}

// The panel is filled from a search result with four conditions, two of them switched on. The
// badges keep the order of the list and leave out the two that are off, even though those also
// carry values.
TEST_F(BuildingWindowTabs, TheClanDetailShowsItsEnabledConditionsAndApplyOrCancel) {
  auto* view = platform::GameObject::Create("ClanManager")->AddComponent<ClanManagerView>();
  auto brief = std::make_shared<BM::ClanSearchDataBrief>();
  brief->clanName = "Bears";
  brief->leader = "ursa";
  brief->member = 7;
  brief->maxMember = 20;
  brief->clanRecruitment = std::make_shared<BM::ClanRecruitment>();
  brief->clanRecruitment->recruitType = BM::ClanRecruitType::Permission;
  using E = BM::ClanRecruitElement;
  for (auto [on, element, value] : {std::tuple{true, E::PlayerTrophy, 100}, std::tuple{false, E::VipLevel, 3},
                                    std::tuple{true, E::BossNumber, 5}, std::tuple{false, E::MobNumber, 9}})
    brief->clanRecruitment->recruitConditions.push_back(std::make_shared<BM::ClanRecruitCondition>(on, element, value));
  view->OnClickClanDetailPanel(brief);
  EXPECT_TRUE(view->detailShown);
  EXPECT_EQ(view->clanNameText, "Bears");
  EXPECT_EQ(view->leaderText, "d1113: ursa");
  EXPECT_EQ(view->clanMemberText, "7/20");
  // The recruit type is a label followed by the type's own text inside rich text tags, so the tags
  // and the colour are part of the compared string.
  EXPECT_EQ(view->clanRecruitTypeText, "d1308 <b><i><color=#176EB3>d1296</color></i></b>");
  const std::vector<std::pair<int32_t, int32_t>> badges{{static_cast<int32_t>(E::PlayerTrophy), 100},
                                                        {static_cast<int32_t>(E::BossNumber), 5}};
  EXPECT_EQ(view->conditionBadges, badges);
  EXPECT_FALSE(view->applyButtonShown || view->cancelButtonShown) << "no local character: neither button";

  // A null record gives a notice. The panel is then reset explicitly, and that call is what hides
  // the detail and empties its texts.
  view->OnClickClanDetailPanel(nullptr);
  EXPECT_EQ(view->lastNotice, "Data Not Found!");
  view->ResetDataClanDetailInfoPanelUI();
  EXPECT_FALSE(view->detailShown);
  EXPECT_TRUE(view->clanNameText.empty());
}

// Role is compared before score: the leader comes first with 50, the lowest score of the four, and
// the co-leader with 9000 stands above a member with 9500. Score decides between the two members,
// the higher one first.
TEST_F(BuildingWindowTabs, TheClanWindowListsMembersByRoleThenScoreAndRefusesAStorageRightBelowTheScore) {
  auto* view = platform::GameObject::Create("Clan")->AddComponent<ClanView>();
  auto brief = [](const std::string& name, BM::MemberRole role, int32_t score) {
    auto b = std::make_shared<BM::CharacterBrief>();
    b->id = name;
    b->characterName = name;
    b->clanScore = score;
    b->clanMember = std::make_shared<BM::ClanMember>(name, role);
    return b;
  };
  // The overlay is switched on as if a request were under way, so the later check can show that
  // the callback takes it off.
  view->SetActiveOverlay(true);
  view->RequestGetClanMemberCallback(
      {brief("m200", BM::MemberRole::Member, 200), brief("m9500", BM::MemberRole::Member, 9500),
       brief("co", BM::MemberRole::Coleader, 9000), brief("lead", BM::MemberRole::Leader, 50)});
  std::vector<std::string> order;
  for (const auto& b : view->characterBriefsSorted) order.push_back(b->id.str());
  EXPECT_EQ(order, (std::vector<std::string>{"lead", "co", "m9500", "m200"}));
  EXPECT_FALSE(view->overlayShown) << "the list ends the wait";
  // The clan's limit is rounded up to a whole number, and the test does the same so that both
  // texts agree.
  EXPECT_EQ(view->memberCount, "4/" + std::to_string(static_cast<int32_t>(std::ceil(clan->GetMaxMember()))));

  config->storageScoreRequirement = 500;
  // 499 is one point below the limit of 500, so the request ends in a notice that names the limit.
  // The promotion below works the same way with 999 against 1000.
  view->RequestSetStorage(brief("m200", BM::MemberRole::Member, 499), true, 499);
  EXPECT_EQ(view->lastNotice, "d203 500");
  config->promoteLeaderScoreRequire = 1000;
  view->RequestPromote(brief("co", BM::MemberRole::Coleader, 999));
  // The text is the dialog "d360" with the limit 1000 joined on directly, unlike the storage
  // notice, which puts a space between them.
  EXPECT_EQ(view->lastNotice, "d3601000");
}

TEST_F(BuildingWindowTabs, PreparationHidesTheProtectionCountdownAndStatWidgetsShowOnlyWhatThePartsGive) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Hours appear once the time reaches 3600 seconds: 3725 is 1 hour, 2 minutes and 5 seconds,
  // while 65 shows minutes and seconds alone. A negative time is shown as zero.
  for (const Case& c :
       {Case{3725, "01:02:05"}, Case{3600, "01:00:00"}, Case{65, "01:05"}, Case{0, "00:00"}, Case{-5, "00:00"}})
    EXPECT_EQ(BuildingGeneralTabUI::CountdownText(c.seconds), c.text) << c.seconds;

  PlayerBehavior* building = Building(171, "b1");
  BuildingEquipmentCache::Set("b1", {SlotPart(4)});
  auto* tab = platform::GameObject::Create("General")->AddComponent<BuildingGeneralTabUI>();
  tab->Initialize();
  // One widget asks for a stat the cached part has and the other for one it lacks. They are set
  // before Load, which works out the sums and decides which of them are shown.
  tab->statWidgets = {{BM::StatType::InventorySlot}, {BM::StatType::Damage}};
  // Both times are running at once, 30 seconds of preparation and 7200 of protection, so the tab
  // has to choose which one to show.
  building->NetworkpreparationSafeTime(30);
  building->NetworkprotectionTime(7200);
  tab->Load(building, clan, "lead", "b1");
  EXPECT_TRUE(tab->preparationUIShown);
  EXPECT_FALSE(tab->protectionUIShown) << "preparation time left hides the protection countdown";
  EXPECT_EQ(tab->preparationText, "00:30");
  building->NetworkpreparationSafeTime(0);
  // The change on the building reaches the tab with its next update. The protection text still
  // reads the full two hours after this update of one second, since it shows the building's own
  // value and does not count down by itself.
  tab->OnUpdate(1);
  EXPECT_FALSE(tab->preparationUIShown);
  EXPECT_TRUE(tab->protectionUIShown);
  EXPECT_EQ(tab->protectionText, "02:00:00");

  ASSERT_EQ(tab->statWidgets.size(), 2u);
  EXPECT_TRUE(tab->statWidgets[0].shown);
  EXPECT_FLOAT_EQ(tab->statWidgets[0].sum, 4);
  EXPECT_FALSE(tab->statWidgets[1].shown) << "a stat the parts do not give";
}

// The three objects form a chain: the clan view asks the recruitment panel, which knows the
// settings panel. All the links must be set, or the view would have no unsaved settings to find.
TEST_F(BuildingWindowTabs, UnsavedRecruitmentSettingsHoldTheClanWindowsTabUntilConfirmed) {
  auto* view = platform::GameObject::Create("Clan")->AddComponent<ClanView>();
  auto* recruit = platform::GameObject::Create("Recruit")->AddComponent<ClanRecruitmentPanel>();
  auto* settings = platform::GameObject::Create("Settings")->AddComponent<ClanRecruitSettingPanel>();
  settings->panelType = BM::RecruitPanelType::Setting;
  recruit->settingPanel = settings;
  view->clanRecruitmentPanel = recruit;
  EXPECT_TRUE(view->CanChangeTab(ClanView::TAB_QUEST)) << "nothing unsaved";
  // Showing the save button is what marks the settings as unsaved. From then on the tab check
  // refuses, gives the notice and leaves the current tab as it was.
  settings->ActiveButtonSaveSetting(true);
  EXPECT_FALSE(view->CanChangeTab(ClanView::TAB_QUEST));
  EXPECT_EQ(view->lastNotice, "d1313");
  EXPECT_EQ(view->CurrentTab(), ClanView::TAB_MEMBER) << "the tab stays until OK";
}

// The view starts with no info panel set, and the routine has to supply the host and its tabs. The
// checks then follow the links from the view down to each tab, so a tab that was made but not
// connected would also fail.
TEST_F(BuildingWindowTabs, AWindowPlacedWithoutItsLayoutMakesItsHostAndFourTabs) {
  auto* view = platform::GameObject::Create("BuildingView")->AddComponent<BuildingView>();
  platform::Routine init = view->InitializeInternal(nullptr);
  // No frames run in this test, so the routine is stepped by hand until MoveNext returns false;
  // the checks below need it to have finished.
  while (init.MoveNext()) {}
  BuildingInfoUI* info = view->buildingInfoUI.get();
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->generalUI.get(), nullptr);
  EXPECT_NE(info->storageUI.get(), nullptr);
  EXPECT_NE(info->petStableUI.get(), nullptr);
  EXPECT_NE(info->forgeUI.get(), nullptr);
  EXPECT_EQ(info->generalUI->controller.get(), view) << "the general tab's time-out closes this window";
  EXPECT_TRUE(info->forgeUI->initialized);
}

}  // namespace building_tabs_test
