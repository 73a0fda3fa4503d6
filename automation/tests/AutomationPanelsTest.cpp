// The automation window's panels over a scripted local player: the auto-sell equipment and
// ingredient tabs (permissions, notices, the draft), the merge tab's rows and levels, the auto tab's
// switches and debounced sliders, the packages tab's waiting navigation, and the window's reload
// that gives up after five checks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/AutoSellMergeRules.h"
#include "automation/AutomationV2View.h"
#include "automation/BuyAutoPanel.h"
#include "automation/MergeIngredientAutoPanel.h"
#include "automation/SettingAutoPanel.h"
#include "automation/SettingAutoSellEquipmentPanel.h"
#include "automation/SettingAutoSellIngredientPanel.h"
#include "data/ports/IDataHub.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "hud/map/MapIngredientPanel.h"
#include "hud/map/ObjectSelection.h"
#include "items/ui/AutoPackageScrollController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "world/generation/LandConfig.h"
#include "world/generation/RuntimeLandData.h"

namespace automation_panels_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;
using BM::RareType;
using BM::VipBonusType;
using platform::Vector2;
using platform::Vector2Int;

// Row creates its toggles in this order, one per rarity.
constexpr RareType kRarities[] = {RareType::Common, RareType::Rare, RareType::Epic, RareType::Legendary};

struct SentSetting {
  AutoType kind;
  float value;
  // Lets a test compare the whole list of requests at once, order included. The values are
  // compared exactly, which works because the tests send whole numbers such as 2 and 8.
  bool operator==(const SentSetting&) const = default;
};

// A local player whose every answer the test sets, and the requests the panels made for it.
class ScriptedPlayer : public AutomationPanelSource {
 public:
  // By default the player is ready, outside the beginner land and without bonuses, so a test sets
  // just what it is about.
  bool player = true, initialized = true, beginner = false, autoPlay = true, hasData = true, farming = false;
  ClientAutomationData data;
  std::map<VipBonusType, float> vip;
  // An empty optional means there is no inventory, which is not the same state as an inventory
  // with 0 tiles. The auto-farm test covers both.
  std::optional<int32_t> tiles = 5;
  int32_t skipAd = 0, qmCoin = 0, shieldCooldown = -1;
  // The position lies between cells on purpose. Cutting toward zero gives (3, -2), as the map
  // picture does, while the ignored-cell case uses (3, -3).
  Vector2 position{3.4f, -2.6f};
  std::set<std::pair<int32_t, int32_t>> ignored;
  std::map<int32_t, int32_t> tiers;
  // The player owns the land and CenterLand hands out a bare pointer, so the land must stay here
  // for as long as a panel uses it.
  std::shared_ptr<RuntimeLandData> centerLand;
  // Zones by cell; every other cell is grass.
  std::map<std::pair<int32_t, int32_t>, std::optional<BM::RuntimeZoneType>> zones;

  // Requests are recorded here and not written into data. A sent value therefore does not become
  // the stored one; a test that wants the server's answer calls Store or the panel's update method
  // itself.
  std::vector<SentSetting> sent;
  std::vector<Vector2> farmTargets, moveTargets;
  int gets = 0, restarts = 0;

  // Goes through UpdateElement, so storing a key a second time changes it in place. The version
  // rises by one with each call.
  void Store(AutoType kind, float value, int32_t itemId = -1, RareType rarity = RareType::Common) {
    data.UpdateElement(BM::AutoSettingElement(kind, value, itemId, rarity), data.GetVersion() + 1);
  }
  bool HasPlayer() const override { return player; }
  bool IsDataInitialized() const override { return player && initialized; }
  bool IsInBeginnerLand() const override { return beginner; }
  bool HasAutoPlay() const override { return autoPlay; }
  // Null stands for settings that have not arrived, which a panel or rule has to cope with.
  const ClientAutomationData* Data() const override { return hasData ? &data : nullptr; }
  float VipStatValue(VipBonusType bonus) const override {
    const auto it = vip.find(bonus);
    // A bonus that is missing reads the same as one stored as 0: not owned.
    return it == vip.end() ? 0 : it->second;
  }
  bool HasPackageStat(VipBonusType) const override { return false; }
  int32_t Currency(CurrencyID currency) const override { return currency == CurrencyID::QMCoin ? qmCoin : 0; }
  int32_t SkipAdTickets() const override { return skipAd; }
  std::optional<int32_t> AutomationTiles() const override { return tiles; }
  bool IsRunningAutoFarm() const override { return farming; }
  Vector2 PlayerPosition() const override { return position; }
  std::optional<BM::RuntimeZoneType> ZoneType() const override { return BM::RuntimeZoneType::Grass; }
  std::optional<BM::RuntimeZoneType> ZoneTypeAt(Vector2Int cell) const override {
    const auto it = zones.find({cell.x, cell.y});
    // There are three answers: a listed zone, grass for a cell that is not listed, and no zone for
    // a cell listed with an empty optional.
    return it == zones.end() ? std::optional<BM::RuntimeZoneType>(BM::RuntimeZoneType::Grass) : it->second;
  }
  const RuntimeLandData* CenterLand() const override { return centerLand.get(); }
  bool IsIgnoredCell(Vector2Int cell) const override { return ignored.count({cell.x, cell.y}) > 0; }
  bool IsFarmableCell(Vector2Int) const override { return true; }
  int32_t IngredientTier(int32_t id) const override {
    const auto it = tiers.find(id);
    // -1 marks an id without a tier, so it can match neither tier one nor tier two.
    return it == tiers.end() ? -1 : it->second;
  }
  int32_t ShieldCooldownSeconds() const override { return shieldCooldown; }
  void SetSetting(AutoType kind, float value) override { sent.push_back({kind, value}); }
  // Targets go into lists of their own, apart from sent. A test that expects no traffic at all has
  // to check both.
  void SetTargetFarm(Vector2 p) override { farmTargets.push_back(p); }
  void SetTargetMove(Vector2 p) override { moveTargets.push_back(p); }
  void GetSettings() override { ++gets; }
  void RestartFarmLocation() override { ++restarts; }
};

// The notice window: each notice's text and its buttons.
class Notices : public NullUIManager, public INotificationView {
 public:
  std::vector<std::string> texts;
  Action ok;
  platform::Button* okWidget = nullptr;
  platform::Button* cancelWidget = nullptr;
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  // The text is the dialog's id after a "d", so the tests check which notice was chosen and not
  // its wording.
  std::string GetDialog(int32_t dialogId) override { return "d" + std::to_string(dialogId); }
  bool IsOpen() const override { return false; }
  platform::Button* okButton() const override { return okWidget; }
  platform::Button* cancelButton() const override { return cancelWidget; }
  platform::GameObject* sceneObject() const override { return nullptr; }
  void LoadData(const std::string& message) override { texts.push_back(message); }
  // The OK button of the last notice.
  void PressOk() {
    if (okWidget) okWidget->onClick.Invoke();
  }
  void LoadData(const std::string& message, Action okAction, Action, Action) override {
    texts.push_back(message);
    ok = std::move(okAction);
  }
  // Notices with a picture are not recorded, so texts counts the plain ones and those with
  // buttons.
  void LoadData(platform::SpriteRef, const std::string&, bool, float) override {}

 protected:
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    // The cast matters because the result travels as void*. This class has two bases, and the
    // INotificationView part need not start at the same address as the object, so returning a bare
    // this could hand the caller the wrong one.
    return type == typeid(INotificationView) ? static_cast<INotificationView*>(this) : nullptr;
  }
};

// Common ground for the tabs: a scripted player, a recording notice window bound as the UI
// manager, and a recorder for shop navigation. Each tab's fixture derives from it and builds its
// own panel under root.
class Panels : public uitest::UITest {
 protected:
  // The members are built before this body runs, so the UI manager is already bound when the
  // notify manager is created.
  Panels() {
    platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>();
    notices.okWidget = platform::UIBuilder::CreateButton("Ok", root);
    notices.cancelWidget = platform::UIBuilder::CreateButton("Cancel", root);
  }

  // A row of one toggle per rarity, each standing for `ingredientId`.
  SettingAutoSellElement* Row(platform::GameObject* parent, const std::string& name, int32_t intId,
                              int32_t ingredientId = 0, bool withLevels = false) {
    auto* row = platform::UIBuilder::CreateRect(name, parent)->gameObject().AddComponent<SettingAutoSellElement>();
    row->intId = intId;
    for (RareType rarity : kRarities) {
      platform::Toggle* widget = platform::UIBuilder::CreateToggle("Toggle", &row->gameObject());
      auto* toggle = widget->gameObject().AddComponent<SettingAutoSellToggle>();
      // The fields are set first and OnValidate is called by hand afterwards, so it sees the final
      // rarity and ingredient id.
      toggle->rareType = rarity;
      toggle->ingredientId = ingredientId;
      toggle->OnValidate();
      // The two lists grow together, so an index means the same rarity in both.
      row->settingToggle.emplace_back(toggle);
      row->toggles.emplace_back(widget);
      // Only the merge tab asks for level dropdowns. They carry the rarity as well, since a level
      // is kept per row and rarity.
      if (withLevels) {
        auto* dropdown = platform::UIBuilder::CreateDropdown("Level", &row->gameObject())
                             ->gameObject()
                             .AddComponent<SettingAutoMergeDropdown>();
        dropdown->rareType = rarity;
        dropdown->OnValidate();
      }
    }
    return row;
  }
  std::vector<std::string> Shop() const { return shops_; }
  std::function<void(int32_t)> ShopRecorder() {
    // Records the number of the bonus that a panel wants to sell, as text. The callback captures
    // the fixture, so it must not be called after the fixture is gone.
    return [this](int32_t bonus) { shops_.push_back(std::to_string(bonus)); };
  }

  // Panels keep a pointer to this player, so a test changes its fields in place and the panel sees
  // the change on its next question.
  ScriptedPlayer player;
  Notices notices;
  // Declared after notices, so the binding is taken down before the object it points to.
  platform::ServiceBinding<IUIManager> uiBinding{&notices};
  std::vector<std::string> shops_;
  platform::LogCapture log;
};

// ---- the auto-sell equipment tab

class EquipmentTab : public Panels {
 protected:
  // The source and the five rows are in place before Initialize, and LoadSettings comes last, so
  // every test starts from a loaded panel with nothing stored.
  EquipmentTab() {
    panel = root->AddComponent<SettingAutoSellEquipmentPanel>();
    panel->source = &player;
    panel->togglePoiton = Row(root, "Potion", 0);
    panel->toggleEquipment = Row(root, "Gear", 0);
    panel->toggleEventEquipment = Row(root, "EventGear", 0);
    panel->toggleHorse = Row(root, "Horse", 0);
    panel->togglePet = Row(root, "Pet", 0);
    panel->Initialize(ShopRecorder(), nullptr, nullptr, nullptr, nullptr, nullptr);
    panel->LoadSettings();
  }
  SettingAutoSellEquipmentPanel* panel = nullptr;
};

TEST_F(EquipmentTab, OneToggleARarityInEveryRowDraftsFiftyTwoElementsOneToggleStandingForFiveKinds) {
  // A single gear kind is stored, but the row has one toggle for all five. The draft is read back
  // from that toggle, so it holds five Epic kinds switched on where the player's data has one.
  player.Store(AutoType::AutoSellBack, 1, -1, RareType::Epic);
  panel->LoadSettings();
  EXPECT_TRUE(panel->toggleEquipment->ToggleOf(RareType::Epic)->isOn()) << "one of the five kinds is enough";
  const auto draft = panel->BuildDraftElements();
  // 52 elements are thirteen for each of the four rarities, whether their toggles are on or off.
  // Switches that are off must be in the draft too, or saving could not turn anything off.
  ASSERT_EQ(draft.size(), 52u);
  int epicGearOn = 0, potionsUnder32 = 0;
  for (const auto& e : draft) {
    if (AutomationKinds::IsSettingOn(e->value) && e->rareType == RareType::Epic) ++epicGearOn;
    // The potion elements are told apart by their item id as well as their kind, one for each
    // rarity.
    if (e->autoType == AutoType::AutoSellBuffItem && e->itemId == SettingAutoSellEquipmentPanel::PotionItemId)
      ++potionsUnder32;
  }
  EXPECT_EQ(epicGearOn, 5) << "saving writes all five gear kinds of the rarity";
  EXPECT_EQ(potionsUnder32, 4);
}

TEST_F(EquipmentTab, AVipRowWithoutTheBonusIsUndoneWithOneNoticeAndTheDraftStaysClean) {
  platform::Toggle* horse = panel->toggleHorse->ToggleOf(RareType::Rare)->toggle.get();
  // The panel undoes the choice by setting the toggle back, and that change could run the handler
  // again. The single notice and the single shop entry show that the undo does not count as
  // another choice.
  horse->SetIsOn(true);
  EXPECT_FALSE(horse->isOn());
  EXPECT_EQ(notices.texts, std::vector<std::string>{"d677"}) << "once, not twice";
  EXPECT_EQ(Shop(), std::vector<std::string>{"7"});
  EXPECT_FALSE(panel->HasDirtyChanges());

  // The beginner land is looked at before the bonus: the choice is undone, but there is no notice
  // to add to the one already shown.
  player.beginner = true;
  panel->togglePet->ToggleOf(RareType::Common)->toggle->SetIsOn(true);
  EXPECT_FALSE(panel->togglePet->ToggleOf(RareType::Common)->isOn());
  EXPECT_EQ(notices.texts.size(), 1u) << "the beginner land undoes it silently";

  player.beginner = false;
  // The horse row is opened by the AutoSellIngredient bonus; the rows for horses have no bonus of
  // their own.
  player.vip[VipBonusType::AutoSellIngredient] = 1;
  horse->SetIsOn(true);
  EXPECT_TRUE(horse->isOn());
  EXPECT_TRUE(panel->HasDirtyChanges());
}

TEST_F(EquipmentTab, EnableAllWithoutTheBonusSwitchesOnlyTheFreeRowsOn) {
  // Set without running the handler, so the row is on although the bonus is missing. Enable-all
  // must then switch it off, not merely leave the rows that need the bonus alone.
  panel->toggleHorse->ToggleOf(RareType::Common)->SetQuietly(true);
  panel->SelectAllDraft();
  EXPECT_TRUE(panel->HasDirtyChanges());
  for (RareType rarity : kRarities) {
    EXPECT_TRUE(panel->togglePoiton->ToggleOf(rarity)->isOn());
    EXPECT_TRUE(panel->toggleEquipment->ToggleOf(rarity)->isOn());
    EXPECT_FALSE(panel->toggleHorse->ToggleOf(rarity)->isOn());
    EXPECT_FALSE(panel->toggleEventEquipment->ToggleOf(rarity)->isOn());
  }
  EXPECT_TRUE(notices.texts.empty());
}

TEST_F(EquipmentTab, ServerUpdatesFollowTheirRowsThePotionRowUnderItsOwnItemId) {
  struct Case {
    AutoType kind;
    int32_t itemId;
    SettingAutoSellElement* row;
    bool changes;
  };
  // Gives the Rare gear toggle something to show: the update for AutoSellArtifact below is not
  // written into the player's data, and the toggle reads the stored kinds.
  player.Store(AutoType::AutoSellBoot, 1, -1, RareType::Rare);
  // An update needs both a kind that belongs to the row and the item id the row uses: -1 for
  // horses, PotionItemId for potions. Item 9 and AutoSellScroll fail one of the two and change
  // nothing.
  const Case cases[] = {
      {AutoType::AutoSellBuffItem, SettingAutoSellEquipmentPanel::PotionItemId, panel->togglePoiton.get(), true},
      {AutoType::AutoSellHorse, -1, panel->toggleHorse.get(), true},
      {AutoType::AutoSellHorse, 9, panel->toggleHorse.get(), false},
      {AutoType::AutoSellArtifact, -1, panel->toggleEquipment.get(), true},
      {AutoType::AutoSellScroll, -1, panel->toggleEquipment.get(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KDR::EnumName(c.kind));
    // Switches the rows off again, so a toggle turned on by one case cannot make the next one
    // pass.
    panel->ClearSettings();
    panel->UpdateToggleFromServer(BM::AutoSettingElement(c.kind, 1, c.itemId, RareType::Rare));
    EXPECT_EQ(c.row->ToggleOf(RareType::Rare)->isOn(), c.changes);
    // What the server reports is not a choice of the player, so it must not leave the draft
    // waiting to be saved.
    EXPECT_FALSE(panel->HasDirtyChanges());
  }
  // A gear kind shows whether any of the five is stored, not the update's own value.
  panel->ClearSettings();
  // The update says off for the helmet, yet the toggle goes on, because the boots stored above are
  // still on for Rare.
  panel->UpdateToggleFromServer(BM::AutoSettingElement(AutoType::AutoSellHelmet, 0, -1, RareType::Rare));
  EXPECT_TRUE(panel->toggleEquipment->ToggleOf(RareType::Rare)->isOn());
  EXPECT_TRUE(player.sent.empty());
}

// ---- the auto-sell ingredient tab

class IngredientTab : public Panels {
 protected:
  // Tier one's row is in both lists: settings holds every ingredient row, and
  // toggleSettingsIngredientT1 marks the free one. The last row has id 0 and stands for a row
  // without an ingredient.
  IngredientTab() {
    panel = root->AddComponent<SettingAutoSellIngredientPanel>();
    panel->source = &player;
    player.tiers = {{11, 1}, {12, 2}};
    tierOne = Row(root, "T1", 11, 11);
    tierTwo = Row(root, "T2", 12, 12);
    unnamed = Row(root, "NoId", 0, 0);
    panel->settings = {tierOne, tierTwo, unnamed};
    panel->toggleSettingsIngredientT1 = {tierOne};
    panel->toggleEventItem = Row(root, "EventItem", 0);
    panel->Initialize(ShopRecorder(), nullptr, nullptr, nullptr, nullptr, nullptr);
    panel->LoadSettings();
  }
  SettingAutoSellIngredientPanel* panel = nullptr;
  SettingAutoSellElement *tierOne = nullptr, *tierTwo = nullptr, *unnamed = nullptr;
};

TEST_F(IngredientTab, TierOneIsFreeOutsideTheBeginnerLandEveryOtherChoiceNeedsTheBonus) {
  struct Case {
    const char* name;
    bool beginner;
    bool vip;
    int row;  // 0 tier one, 1 tier two, 2 no ingredient id, 3 event item
    bool kept;
    const char* notice;
  };
  // The beginner land closes tier one even with the bonus, and a row without an id is undone even
  // with it. Both happen without a notice, since buying the bonus would not help.
  const Case cases[] = {
      {"tier one", false, false, 0, true, nullptr},       {"tier two", false, false, 1, false, "d677"},
      {"tier two, bonus", false, true, 1, true, nullptr}, {"event item", false, false, 3, false, "d677"},
      {"no id", false, true, 2, false, nullptr},          {"beginner tier one", true, true, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.beginner = c.beginner;
    player.vip[VipBonusType::AutoSellIngredient] = c.vip ? 1.0f : 0.0f;
    notices.texts.clear();
    // Starts each case from rows that are off and a clean draft, otherwise a choice kept by the
    // case before would count as dirty here.
    panel->ClearSettings();
    SettingAutoSellElement* rows[] = {tierOne, tierTwo, unnamed, panel->toggleEventItem.get()};
    platform::Toggle* widget = rows[c.row]->ToggleOf(RareType::Epic)->toggle.get();
    widget->SetIsOn(true);
    EXPECT_EQ(widget->isOn(), c.kept);
    // The draft follows the toggle: a kept choice makes it dirty, an undone one leaves it clean.
    EXPECT_EQ(panel->HasDirtyChanges(), c.kept);
    EXPECT_EQ(notices.texts.empty(), c.notice == nullptr);
    // The emptiness check above does not stop the test, so it is repeated here before back() is
    // called on what may be an empty list.
    if (c.notice && !notices.texts.empty()) {
      EXPECT_EQ(notices.texts.back(), c.notice);
    }
  }
}

TEST_F(IngredientTab, TheDraftLeavesOutRowsWithoutAnIdAndUpdatesFollowTheirRowOnly) {
  // Three rows of four rarities make 12. With the row that has no id it would be 16, and four
  // elements would be sent for ingredient 0.
  EXPECT_EQ(panel->BuildDraftElements().size(), 12u) << "two ingredient rows and the event row, four rarities each";
  panel->UpdateIngredientToggleFromServer(BM::AutoSettingElement(AutoType::AutoSellIngredient, 1, 12, RareType::Rare));
  EXPECT_TRUE(tierTwo->ToggleOf(RareType::Rare)->isOn());
  // No row stands for ingredient 99, so this update must pass without touching a toggle or
  // failing.
  panel->UpdateIngredientToggleFromServer(BM::AutoSettingElement(AutoType::AutoSellIngredient, 1, 99, RareType::Rare));
  panel->UpdateEventItemToggleFromServer(BM::AutoSettingElement(AutoType::AutoSellEventItem, 1, 5, RareType::Rare));
  EXPECT_FALSE(panel->toggleEventItem->ToggleOf(RareType::Rare)->isOn()) << "only item id -1";
  EXPECT_FALSE(panel->HasDirtyChanges());
}

// ---- the merge tab's rows

class MergeTab : public Panels {
 protected:
  // The rows are not assigned to the panel. They are created under its object and Initialize finds
  // them there, so they must exist before that call; rows added later would need another one.
  MergeTab() {
    auto* object = &platform::UIBuilder::CreateRect("MergePanel", root)->gameObject();
    panel = object->AddComponent<MergeIngredientAutoPanel>();
    panel->source = &player;
    rowA = Row(object, "Row_A", 21, 21, true);
    rowB = Row(object, "Row_B", 22, 22, true);
    eventRow = Row(object, "Row_EventItem", 0, 0, true);
    panel->Initialize(ShopRecorder(), nullptr, nullptr, nullptr, nullptr, nullptr);
    // Most merge tests need the bonus, so it is given here. A test about its absence clears it
    // first and loads again.
    player.vip[VipBonusType::AutoMerge] = 1;
  }
  int32_t ShownLevel(SettingAutoSellElement* row, RareType rarity) {
    return MergeIngredientAutoPanel::GetLevelForRarity(*row, rarity);
  }
  MergeIngredientAutoPanel* panel = nullptr;
  SettingAutoSellElement *rowA = nullptr, *rowB = nullptr, *eventRow = nullptr;
};

TEST_F(MergeTab, RowsAreFoundAndDraftTheirToggleAndLevelPerRarity) {
  EXPECT_EQ(panel->allowedIngredientSettings.size(), 2u);
  EXPECT_EQ(panel->toggleEventItem.get(), eventRow);
  player.Store(AutoType::AutoMergeAllowedIngredient, 1, 21, RareType::Epic);
  // Stored levels move to the nearest option among 1, 5 and 10: 7 is two from 5 and three from 10,
  // so it shows 5, and 12 shows 10.
  player.Store(AutoType::AutoMergeAllowedIngredientLevel, 7, 21, RareType::Epic);
  // The merge tab keeps its event rule under item id 0, while the auto-sell tab uses -1 for its
  // event row.
  player.Store(AutoType::AutoMergeAllowedEventItemLevel, 12, 0, RareType::Common);
  panel->LoadSetting();
  EXPECT_EQ(ShownLevel(rowA, RareType::Epic), 5);
  EXPECT_EQ(ShownLevel(eventRow, RareType::Common), 10);
  EXPECT_EQ(ShownLevel(rowB, RareType::Rare), 1) << "no stored rule shows 1";
  const auto draft = panel->BuildDraftElements();
  // Three leading elements, then a toggle and a level for each rarity: 2 ingredient rows give 16
  // and the event row 8, so 27 in all.
  ASSERT_EQ(draft.size(), 3u + 2 * 8 + 2 * 4);
  EXPECT_EQ(draft[0]->autoType, AutoType::AutoMergeIngredient);
  bool found = false;
  // From index 3 the elements come in pairs, the toggle first and its level right after it. The
  // steps of two depend on that order, so a change in how the draft is laid out must be made here
  // as well.
  for (std::size_t i = 3; i + 1 < draft.size(); i += 2) {
    const auto& toggle = *draft[i];
    const auto& level = *draft[i + 1];
    EXPECT_EQ(level.itemId, toggle.itemId);
    EXPECT_TRUE(level.value == 1 || level.value == 5 || level.value == 10);
    if (toggle.autoType == AutoType::AutoMergeAllowedIngredient && toggle.itemId == 21 &&
        toggle.rareType == RareType::Epic) {
      found = true;
      EXPECT_EQ(toggle.value, 1);
      EXPECT_EQ(level.value, 5);
    }
  }
  // Without this check the loop would pass even if the stored rule were missing from the draft.
  EXPECT_TRUE(found);
}

TEST_F(MergeTab, WithoutTheBonusARowChangeIsUndoneWithItsNoticeAndEnableAllOnlyNavigates) {
  // Takes away the bonus given by the fixture; the load after it shows the rows as they are
  // without it.
  player.vip.clear();
  panel->LoadSetting();
  platform::Toggle* widget = rowA->ToggleOf(RareType::Rare)->toggle.get();
  widget->SetIsOn(true);
  EXPECT_FALSE(widget->isOn());
  EXPECT_EQ(notices.texts, std::vector<std::string>{"d1030"});
  EXPECT_EQ(Shop(), std::vector<std::string>{"45"});
  // Enable-all must leave the draft clean here. A draft that became dirty would let a player
  // without the bonus save rules that single toggles refuse.
  panel->SelectAllDraft();
  EXPECT_FALSE(panel->HasDirtyChanges());
  EXPECT_FALSE(rowB->ToggleOf(RareType::Common)->isOn());
  panel->DeselectAllDraft();
  EXPECT_TRUE(panel->HasDirtyChanges()) << "disable-all needs no bonus";

  // In the beginner land with the bonus: rows are closed without a notice, the mix toggle is not.
  player.vip[VipBonusType::AutoMerge] = 1;
  // The beginner land closes the rows even though the bonus is there again. The old notice is
  // cleared first, so an empty list means that this choice added none.
  player.beginner = true;
  panel->LoadSetting();
  notices.texts.clear();
  widget->SetIsOn(true);
  EXPECT_FALSE(widget->isOn());
  EXPECT_TRUE(notices.texts.empty());
}

TEST_F(MergeTab, ServerUpdatesOfOtherItemIdsAreIgnoredLevelsSnapToOptions) {
  panel->LoadSetting();
  // 8 is nearer to 10 than to 5, so an update from the server is moved to an option in the same
  // way as a stored level.
  panel->OnSettingUpdated(BM::AutoSettingElement(AutoType::AutoMergeAllowedIngredientLevel, 8, 22, RareType::Rare));
  EXPECT_EQ(ShownLevel(rowB, RareType::Rare), 10);
  // Item id 3 is not the event row's 0, so the update is ignored; the next one differs just in the
  // id and is taken.
  panel->OnSettingUpdated(BM::AutoSettingElement(AutoType::AutoMergeAllowedEventItem, 1, 3, RareType::Rare));
  EXPECT_FALSE(eventRow->ToggleOf(RareType::Rare)->isOn());
  panel->OnSettingUpdated(BM::AutoSettingElement(AutoType::AutoMergeAllowedEventItem, 1, 0, RareType::Rare));
  EXPECT_TRUE(eventRow->ToggleOf(RareType::Rare)->isOn());
  EXPECT_FALSE(panel->HasDirtyChanges());
}

// ---- the auto tab

class AutoTab : public Panels {
 protected:
  AutoTab() {
    panel = root->AddComponent<SettingAutoPanel>();
    panel->source = &player;
    // The radius slider runs from 2 to 10 and starts at 5. These limits are the ones the clamping
    // test relies on.
    panel->sliderUiDistanceFarm = platform::UIBuilder::CreateSlider("Radius", root, {}, 2, 10, 5).slider;
    panel->sliderUiHp = platform::UIBuilder::CreateSlider("Hp", root, {}, 0, 100, 0).slider;
    panel->toggleOnOffAuto = platform::UIBuilder::CreateToggle("AutoFarm", root);
    panel->toggleUiWatchAd = platform::UIBuilder::CreateToggle("WatchAd", root);
    panel->toggleShield = platform::UIBuilder::CreateToggle("Shield", root);
    panel->distanceFarm = platform::UIBuilder::CreateText("Distance", root, "");
    panel->Initialize(nullptr, ShopRecorder(), nullptr, nullptr);
    panel->gameObject().SetActive(true);
    // Gives the bonuses for moving, potions and skipping ads, but not the one for the ingredient
    // map, so that test can see the shop open first.
    player.vip = {{VipBonusType::AutoMove, 1}, {VipBonusType::AutoUseHp, 1}, {VipBonusType::AutoUseSkipAd, 1}};
  }
  void Run(float seconds) {
    // Time moves in frames of 0.05 s. Rounding in the sum can add one frame, so Run(0.4f) takes at
    // most about 0.45 s; the tests keep that much distance from the half second.
    for (float t = 0; t < seconds; t += 0.05f) Frame(0.05f);
  }
  SettingAutoPanel* panel = nullptr;
};

TEST_F(AutoTab, OpeningShowsTheStoredSettingsAndSendsNothing) {
  for (const float stored : {0.0f, 7.0f}) {
    player.Store(AutoType::FarmRadius, stored);
    // Filling the sliders and toggles must not look like the player moving them, or opening the
    // window would send back what it has just read.
    panel->OnLoadDataUI();
    EXPECT_EQ(panel->distanceFarm->text(), stored == 0 ? "5" : "7") << "a stored radius of 0 shows 5";
  }
  player.Store(AutoType::TargetIngredient, 31);
  // Only the X coordinate is stored. The target item must still appear, with the missing Y read as
  // 0.
  player.Store(AutoType::TargetFarmX, 4);
  panel->OnLoadDataUI();
  ASSERT_TRUE(panel->mainItem);
  EXPECT_EQ(panel->mainItem->itemId, 31);
  // A server update shows itself without a send.
  panel->UpdateShieldToggle(true);
  panel->UpdateAutoFarmToggle(true);
  EXPECT_TRUE(panel->toggleShield->isOn());
  // Both lists are checked because a farm target would not show up in sent.
  EXPECT_TRUE(player.sent.empty() && player.farmTargets.empty());
}

TEST_F(AutoTab, TheRadiusSliderIsClampedAndSentHalfASecondAfterTheLastMove) {
  struct Case {
    float stored;
    bool sends;
  };
  // Both cases end on a clamped 2. With 5 stored that is a change and is sent; with 2 stored
  // nothing differs, so the request is saved.
  for (const Case c : {Case{5, true}, Case{2, false}}) {
    SCOPED_TRACE(c.stored);
    player.sent.clear();
    player.Store(AutoType::FarmRadius, c.stored);
    panel->LoadSetting();
    // 1 is below the slider's lowest value, so the text and the slider both have to show 2. It is
    // the clamped value that is sent, not the 1 passed in.
    panel->OnToggleDistanceFarmChange(1);
    EXPECT_EQ(panel->distanceFarm->text(), "2");
    EXPECT_EQ(panel->sliderUiDistanceFarm->value(), 2);
    // About 0.4 s after the move nothing may have gone out; the 0.2 s below takes the total past
    // the half second.
    Run(0.4f);
    EXPECT_TRUE(player.sent.empty()) << "not before half a second";
    Run(0.2f);
    const std::vector<SentSetting> expected =
        c.sends ? std::vector<SentSetting>{{AutoType::FarmRadius, 2}} : std::vector<SentSetting>{};
    EXPECT_EQ(player.sent, expected);
  }
  // Closing within the half second sends at once; a later frame sends nothing more.
  player.sent.clear();
  panel->sliderUiDistanceFarm->SetValue(8);
  // The delay is still running, so closing must send the waiting 8 itself, or the change would be
  // lost with the window. It must also drop the timer, or the second below would send 8 again.
  panel->OnClose();
  EXPECT_EQ(player.sent, (std::vector<SentSetting>{{AutoType::FarmRadius, 8}}));
  Run(1);
  EXPECT_EQ(player.sent.size(), 1u);
}

TEST_F(AutoTab, TurningAutoFarmOnChecksTilesAndPlaceAndSendsThePlayersPositionWithoutATarget) {
  struct Case {
    const char* name;
    std::optional<int32_t> tiles;
    bool ignoredHere;
    bool storedOn;
    const char* notice;
  };
  const Case cases[] = {
      {"no tiles", 0, false, false, "d868"},    {"no inventory", std::nullopt, false, false, "d868"},
      {"ignored tile", 5, true, false, "d899"}, {"sent", 5, false, false, nullptr},
      {"already on", 5, false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.tiles = c.tiles;
    player.ignored.clear();
    // The cell for (3.4, -2.6) is (3, -3) here. Cutting toward zero would give (3, -2) and miss
    // the ignored tile.
    if (c.ignoredHere) player.ignored.insert({3, -3});
    // Unlike the radius, a switch turned on is sent even if the stored value is already on, as the
    // last case expects.
    player.Store(AutoType::AutoFarm, c.storedOn ? 1.0f : 0.0f);
    player.sent.clear();
    player.farmTargets.clear();
    notices.texts.clear();
    // Ends the request left waiting by the case before. Otherwise the switch would still be locked
    // and the next choice would not start from a free panel.
    panel->FinishAutoFarmRequest();
    panel->toggleOnOffAuto->SetIsOn(true);
    if (c.notice) {
      EXPECT_EQ(notices.texts, std::vector<std::string>{c.notice});
      EXPECT_FALSE(panel->toggleOnOffAuto->isOn());
      EXPECT_TRUE(player.sent.empty() && player.farmTargets.empty());
    } else {
      // Without a chosen target the player's exact position is sent, not its cell, and the switch
      // itself goes out as a separate setting.
      EXPECT_EQ(player.farmTargets, std::vector<Vector2>{player.position});
      EXPECT_EQ(player.sent, (std::vector<SentSetting>{{AutoType::AutoFarm, 1}}));
      // While the answer is awaited the switch is locked, so a second click cannot send a request
      // that contradicts the first.
      EXPECT_TRUE(panel->IsAutoFarmRequestPending());
      EXPECT_FALSE(panel->toggleOnOffAuto->interactable());
    }
    // Puts the switch back without running the handler, so no "off" request is sent and the next
    // SetIsOn(true) is a real change.
    panel->toggleOnOffAuto->SetIsOnWithoutNotify(false);
  }
}

// Every zone of the centre land yields a card named by its centre.
class ZoneHub : public BM::NullDataHub {
 public:
  int32_t GetIngredientId(float x, float y, const RuntimeLandData&) const override {
    // The coordinates are cut to whole numbers first: a centre at (12.5, -12.5) gives 1000 + 120 -
    // 12 = 1108.
    return 1000 + static_cast<int32_t>(x) * 10 + static_cast<int32_t>(y);
  }
};

TEST_F(AutoTab, TheIngredientMapShowsTheZonesAndAPickedMarkerBecomesTheFarmTarget) {
  ZoneHub hub;
  platform::ServiceBinding<BM::IDataHub> hubBinding{&hub};
  BM::LandConfigStruct config;
  config.landName = "CenterLand";
  config.zoneSize = 25;
  // The loop goes over pointers so that the areas inside config are changed; a loop over values
  // would change copies.
  for (BM::ZoneConfig* zone :
       {&config.mainVillageArea, &config.grassArea, &config.undeadArea, &config.whiteArea, &config.seaArea})
    zone->SizeRadius = {20, 20};
  player.centerLand = std::make_shared<RuntimeLandData>(std::make_shared<LandConfig>(config), Vector2Int{0, 0}, 10);
  auto* map = platform::UIBuilder::CreateRect("Map", root)->gameObject().AddComponent<MapIngredientPanel>();
  map->parent = &map->gameObject();
  map->map = platform::GameObject::Create("Zones", &map->gameObject());
  map->ingredients = platform::GameObject::Create("Markers", map->map.get());
  map->itemIngredient = ObjectSelection::MakeMarker(map->ingredients.get(), "Template");
  // The markers' container and the template must be assigned before this call, which prepares the
  // list that the zones are shown with.
  map->CachingUIElementType();
  panel->mapIngredientPanel = map;
  // The fixture's own Initialize ran before there was a map. This second call lets the panel take
  // it over and hide it.
  panel->Initialize(nullptr, ShopRecorder(), nullptr, nullptr);
  panel->gameObject().SetActive(true);
  EXPECT_FALSE(map->gameObject().activeSelf()) << "hidden until the target button opens it";

  panel->OnLoadDataUI();
  // The number of zones from the centre to the edge. The full square is twice as wide each way,
  // hence 4 * zones * zones: a radius of 100 would give 4 and so 64 markers.
  const int32_t zones = player.centerLand->LandRadiusWithoutSea().x / 25;
  ASSERT_GT(zones, 0);
  EXPECT_EQ(map->totalIngredientItem, 4 * zones * zones) << "one marker per zone";
  EXPECT_TRUE(player.sent.empty() && player.farmTargets.empty()) << "filling the map sends nothing";

  // Without the bonus the button leads to the shop and the map stays closed; with it, the same
  // button opens the map.
  panel->OnClickSelectIngredient();
  EXPECT_EQ(Shop(), std::vector<std::string>{"9"}) << "without the map bonus only the shop";
  EXPECT_FALSE(map->IsOpen);
  player.vip[VipBonusType::IngredientMap] = 1;
  panel->OnClickSelectIngredient();
  EXPECT_TRUE(map->IsOpen);
  EXPECT_TRUE(map->gameObject().activeSelf());

  // The last marker in use, counted by totalIngredientItem. The check above that there is at least
  // one zone keeps this index from going below 0.
  TabButtonUI* marker = map->markers()->Elements()[static_cast<std::size_t>(map->totalIngredientItem - 1)];
  // The leading :: picks the marker's component. SettingAutoPanel has a nested type of the same
  // name, which is what mainItem holds.
  const ::ObjectSelection* picked = marker->GetComponent<::ObjectSelection>();
  marker->uiButton->onClick.Invoke();
  ASSERT_TRUE(panel->mainItem);
  EXPECT_EQ(panel->mainItem->itemId, picked->id);
  EXPECT_EQ(player.farmTargets, std::vector<Vector2>{picked->position});
  // One click makes two requests: the place goes through SetTargetFarm and the ingredient's id is
  // sent as a setting, turned into a float.
  EXPECT_EQ(player.sent, (std::vector<SentSetting>{{AutoType::TargetIngredient, static_cast<float>(picked->id)}}));
}

TEST_F(AutoTab, TheMapPictureFollowsTheZoneOfTheTargetOrThePlayersCellAndAnUnknownZoneKeepsIt) {
  const platform::SpriteRef grass = platform::Sprite::CreateEmpty("Grass", {1, 1}),
                            undead = platform::Sprite::CreateEmpty("Undead", {1, 1}),
                            white = platform::Sprite::CreateEmpty("White", {1, 1});
  // The order is grass, undead, white. The village uses the grass picture too, as the first case
  // shows.
  panel->mapTypes = {grass, undead, white};
  panel->map = platform::UIBuilder::CreateImage("Map", root);
  panel->buttonSelectIngredident =
      platform::UIBuilder::CreateButton("Target", root)->gameObject().AddComponent<TabButtonUI>();
  player.zones = {{{3, -2}, BM::RuntimeZoneType::Village},  // the player stands at (3.4, -2.6)
                  {{0, 7}, BM::RuntimeZoneType::Undead},
                  {{-1, 7}, BM::RuntimeZoneType::White},
                  {{5, 5}, BM::RuntimeZoneType::Sea},
                  {{6, 6}, std::nullopt}};
  struct Case {
    std::optional<Vector2> target;
    platform::SpriteRef shown;
    bool unknown;
  };
  // The order of the cases matters. The sea and the cell without a zone expect white because the
  // case before them left it there. The last one tells cutting from rounding down: -0.5 becomes 0
  // and finds undead, where -1 would find white.
  const Case cases[] = {
      {std::nullopt, grass, false},  // the player's cell, cut toward zero
      {Vector2{0.9f, 7.5f}, undead, false}, {Vector2{-1.5f, 7.2f}, white, false},
      {Vector2{5.5f, 5.5f}, white, true},  // the sea keeps the picture
      {Vector2{6, 6}, white, true},        // as does a cell without a zone
      {Vector2{-0.5f, 7}, undead, false},  // -0.5 is cut to 0
  };
  for (const Case& c : cases) {
    log.Clear();
    if (c.target)
      panel->mainItem = SettingAutoPanel::ObjectSelection{31, *c.target};
    else
      panel->mainItem.reset();
    panel->ReloadIngredientSelected();
    EXPECT_EQ(panel->map->sprite(), c.shown);
    // A zone without a picture is logged once and changes nothing, so the log is cleared before
    // each case to count its own lines.
    EXPECT_EQ(log.Count("Arena Type is unknown!"), c.unknown ? 1u : 0u);
  }
}

TEST_F(AutoTab, AnUnansweredAutoFarmRequestFreesTheSwitchAfterTenSecondsOfRealTime) {
  panel->toggleOnOffAuto->SetIsOn(true);
  ASSERT_TRUE(panel->IsAutoFarmRequestPending());
  // Moves the real clock without running a frame; the panel notices the time in the Frame call
  // that follows. 9.5 s is still inside the limit and the further second passes it.
  engine.AdvanceRealTime(9.5);
  Frame();
  EXPECT_TRUE(panel->IsAutoFarmRequestPending());
  engine.AdvanceRealTime(1);
  Frame();
  EXPECT_FALSE(panel->IsAutoFarmRequestPending());
  EXPECT_TRUE(panel->toggleOnOffAuto->interactable());
  // The panel cannot know whether the lost request took effect, so it asks for the stored settings
  // once instead of trusting its own switch.
  EXPECT_EQ(player.gets, 1) << "a fresh snapshot is asked for";
  EXPECT_EQ(log.Count("[SettingAutoPanel] AutoFarm request timed out after 10s"), 1u);
}

TEST_F(AutoTab, SkipAdsWithoutTicketsInTheBeginnerLandOnlyShowsItsNotice) {
  player.beginner = true;
  // Having QMCoin makes no difference here: the choice is undone with one notice, and neither a
  // setting nor a visit to the shop follows.
  player.qmCoin = 10;
  panel->toggleUiWatchAd->SetIsOn(true);
  EXPECT_FALSE(panel->toggleUiWatchAd->isOn());
  EXPECT_EQ(notices.texts, std::vector<std::string>{"d889"});
  EXPECT_TRUE(player.sent.empty());
  EXPECT_TRUE(Shop().empty());
  // With tickets in hand the beginner land no longer matters, and the switch is sent as usual.
  player.skipAd = 2;
  panel->toggleUiWatchAd->SetIsOn(true);
  EXPECT_EQ(player.sent, (std::vector<SentSetting>{{AutoType::AutoWatchAd, 1}}));
}

// ---- the packages tab

class PackagesTab : public Panels {
 protected:
  PackagesTab() {
    // The packages are looked up through the shared data holder, so a fresh one is created before
    // any item is added.
    BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
    // Rows are found by their place in the table, so the ids run from 0.
    const std::pair<int32_t, VipBonusType> packages[] = {{0, VipBonusType::AutoMove},
                                                         {1, VipBonusType::AutomationTile3},
                                                         {2, VipBonusType::AutomationTile},
                                                         {3, VipBonusType::AutomationTile3}};
    // Each package is an item with one bonus plus a shop entry that points to it by id.
    // AutomationTile3 stands in the table before AutomationTile, so a search that took the first
    // tile package by place would not find the lowest.
    for (const auto& [id, bonus] : packages) {
      auto item = data.AddData<BM::Item>();
      item->id = id;
      auto stat = std::make_shared<BM::VipStat>();
      stat->vipBonusType = bonus;
      item->vipStats.push_back(stat);
      auto entry = std::make_shared<BM::ShopItemData>();
      entry->itemId = id;
      shop->items.push_back(entry);
    }
    panel = root->AddComponent<BuyAutoPanel>();
    panel->source = &player;
    carousel = root->AddComponent<AutoPackageScrollController>();
    // The panel scrolls through this controller, and the tests read the target and the delay from
    // it.
    panel->scroll = carousel;
  }
  std::shared_ptr<BM::ShopData> shop = std::make_shared<BM::ShopData>();
  BuyAutoPanel* panel = nullptr;
  AutoPackageScrollController* carousel = nullptr;
};

TEST_F(PackagesTab, ARequestMadeBeforeTheDataWaitsForItALaterCurrencyScrollReplacesIt) {
  // Opens the panel before the shop data is there. The scroll and the highlight asked for next
  // have nothing to act on yet and must be kept.
  panel->OnLoadDataUI();
  panel->ScrollTo(VipBonusType::AutoMove);
  panel->HightLightTargetBox(0.2f);
  panel->OnShopDataLoaded(shop);
  ASSERT_EQ(carousel->items.size(), 4u);
  EXPECT_EQ(carousel->targetType, VipBonusType::AutoMove);
  EXPECT_EQ(carousel->highlightDelay, 0.2f);
  // A request is used up when it is carried out; one that stayed would run again with the next
  // load of the data.
  EXPECT_FALSE(panel->pendingHighlightDelay);

  // Opening again makes the panel wait for data once more, although the shop was loaded before.
  // The later request takes the place of the first, so the carousel moves once, to the tile
  // package.
  panel->OnLoadDataUI();
  panel->ScrollTo(VipBonusType::AutoMove);
  panel->ScrollToFirstAvailableByCurrency(BM::CurrencyID::AutomationTile);
  EXPECT_FALSE(panel->pendingScrollTo) << "replaced";
  panel->OnShopDataLoaded(shop);
  EXPECT_EQ(carousel->targetType, VipBonusType::AutomationTile) << "the lowest tile package not owned";
}

TEST_F(PackagesTab, TheCurrencyScrollSkipsOwnedPackagesAndGoesToTheHighestWhenAllAreOwned) {
  panel->OnShopDataLoaded(shop);
  player.vip[VipBonusType::AutomationTile] = 1;
  // With the lower package owned, the next one not owned is chosen. Once both are owned there is
  // still an answer, the highest, so the player lands on the tile packages and not nowhere.
  EXPECT_EQ(panel->FirstAvailableByCurrency(BM::CurrencyID::AutomationTile), VipBonusType::AutomationTile3);
  player.vip[VipBonusType::AutomationTile3] = 1;
  EXPECT_EQ(panel->FirstAvailableByCurrency(BM::CurrencyID::AutomationTile), VipBonusType::AutomationTile3);
  // The empty answer is different from "all owned": no package gives this currency, so there is
  // nothing to scroll to.
  EXPECT_FALSE(panel->FirstAvailableByCurrency(BM::CurrencyID::Diamond)) << "no package of it: nothing scrolls";
}

TEST_F(PackagesTab, DataArrivingWhileThePanelIsHiddenKeepsTheRequestsWaiting) {
  auto* hidden = platform::UIBuilder::CreateRect("Hidden", root)->gameObject().AddComponent<BuyAutoPanel>();
  hidden->source = &player;
  // Shares the carousel with the fixture's panel, so a scroll carried out too early would show in
  // targetType.
  hidden->scroll = carousel;
  hidden->gameObject().SetActive(false);
  hidden->ScrollTo(VipBonusType::AutoMove);
  // The data arrives while the object is inactive. Scrolling a hidden panel must wait, so the
  // request has to survive this call.
  hidden->OnShopDataLoaded(shop);
  EXPECT_EQ(hidden->pendingScrollTo, VipBonusType::AutoMove);
  EXPECT_FALSE(carousel->targetType);
}

// ---- the window's reload of the auto tab

class AutoTabReload : public AutoTab {
 protected:
  // The base fixture has already built the auto tab, so the window just needs to be pointed at it.
  AutoTabReload() {
    window = platform::UIBuilder::CreateRect("Window", root)->gameObject().AddComponent<AutomationV2View>();
    window->settingAutoPanel = panel;
  }
  AutomationV2View* window = nullptr;
};

TEST_F(AutoTabReload, TheReloadWaitsFiveChecksForTheAutoPlayComponentThenLoadsAllTheSame) {
  struct Case {
    int readyAtFrame;  // -1: never
    const char* line;
  };
  for (const Case c : {Case{3, "[AutomationV2View] ReloadAutoPanelCO: Reloaded after 2 retries"},
                       Case{-1,
                            "[AutomationV2View] ReloadAutoPanelCO: playerAuto not ready after max retries, "
                            "attempting reload anyway"}}) {
    SCOPED_TRACE(c.readyAtFrame);
    player.autoPlay = false;
    player.Store(AutoType::FarmRadius, 8);
    // The text is blanked so that a load can be seen: it writes the stored 8. In the second case
    // the load is still tried, but without the auto-play component it leaves the text empty.
    panel->distanceFarm->SetText("");
    // Eight frames are enough for the five checks and the final load, so one case's coroutine is
    // finished before the next case starts another.
    window->StartCoroutine(window->ReloadAutoPanelCO());
    for (int frame = 1; frame <= 8; ++frame) {
      // Set before the frame runs, so the third frame's check already sees it. Two checks have
      // failed by then, which is the "2 retries" in the log line.
      if (frame == c.readyAtFrame) player.autoPlay = true;
      Frame();
    }
    EXPECT_EQ(log.Count(c.line), 1u);
    EXPECT_EQ(panel->distanceFarm->text(), c.readyAtFrame > 0 ? "8" : "") << "loaded once it was there";
  }
}

// ---- the merge window's auto-sell warning

TEST_F(Panels, AMergeIsWarnedAboutWhenAutoSellWouldSellItsStone) {
  auto* rules = root->AddComponent<AutoSellMergeRules>();
  rules->source = &player;
  auto ingredient = std::make_shared<BM::Equipment>();
  ingredient->itemId = 11;
  ingredient->equipmentType = BM::EquipmentType::Ingredient;
  // Epic is stored for the ingredient's own id and Rare for the general id -1. Only the first
  // counts for an ingredient, so a merge into Rare gives no warning.
  player.Store(AutoType::AutoSellIngredient, 1, 11, RareType::Epic);
  player.Store(AutoType::AutoSellIngredient, 1, -1, RareType::Rare);
  EXPECT_TRUE(rules->WouldAutoSell({ingredient}, RareType::Epic));
  EXPECT_FALSE(rules->WouldAutoSell({ingredient}, RareType::Rare)) << "ingredients sell by their card only";
  EXPECT_FALSE(rules->WouldAutoSell({ingredient}, RareType::Legendary));
  // Data() now returns null. The rule must answer no without reading it, even for the Epic case
  // that was true above.
  player.hasData = false;
  EXPECT_FALSE(rules->WouldAutoSell({ingredient}, RareType::Epic));
}

}  // namespace automation_panels_test
