// The character window drives its two set panels: the set replies reach them, the character tab
// asks for the skin sets, and closing with unsaved set edits asks first (OK saves, Cancel drops).
// Its bag and the item window follow the character's items; the session redraws its VIP block.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HUDWindowTestSupport.h"
#include "data/records/CharacterRecords.h"
#include "data/testing/NullNoticeManager.h"
#include "hud/windows/MyCharacterInfoView.h"
#include "hud/windows/VipInfo.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/ISetPanels.h"
#include "ui/testing/NullEquipmentSetPanel.h"
#include "ui/testing/NullItemWindow.h"
#include "ui/testing/NullSkinSetPanel.h"
#include "ui/tests/WidgetsTestSupport.h"
#include "ui/widgets/BagUI.h"

namespace character_set_panels_test {

namespace BM = KDR::DataModels::BaseModels;
using Log = std::vector<std::string>;

// Writes the calls it gets into a log shared with the skin panel, so the order between the two
// panels can be checked as well. The log pointer must be set before any recorded call, since the
// methods use it without a test for null.
class RecordingSets : public platform::Component, public NullEquipmentSetPanel {
 public:
  Log* log = nullptr;
  // The answer to whether there are unsaved edits. Nothing in the recorder resets it, not even a
  // save, so a test sets it by hand.
  bool changed = false;
  // The set tab reported as current, which is why a confirmed close logs "sets save 1".
  int32_t tab = 1;
  void Init(std::function<void()>) override { log->push_back("sets init"); }
  void LoadData(const std::vector<std::shared_ptr<BM::EquipmentSetData>>& sets, const std::string& active) override {
    // The active id comes last, so an empty one leaves a trailing space, as in "sets load 3 ".
    log->push_back("sets load " + std::to_string(sets.size()) + " " + active);
  }
  void OnLoadDataUI() override { log->push_back("sets tab"); }
  void UpdateSetData(int32_t i) override { log->push_back("sets update " + std::to_string(i)); }
  void MoveToCorrectEquipmentSetTab(int32_t i) override { log->push_back("sets move " + std::to_string(i)); }
  bool HasChangeInEquipment() const override { return changed; }
  int32_t CurrentSetTab() const override { return tab; }
  void OnClickSaveSet(int32_t i) override { log->push_back("sets save " + std::to_string(i)); }
  void ResetOnCloseNotSave() override { log->push_back("sets reset"); }
  void OnClosed() override { log->push_back("sets closed"); }
  void ClearEquipmentSetPreview() override { log->push_back("sets preview cleared"); }
};

class RecordingSkins : public platform::Component, public NullSkinSetPanel {
 public:
  Log* log = nullptr;
  void RequestSkinSets() override { log->push_back("skins ask"); }
  void LoadData(const std::shared_ptr<BM::SkinSetsResponse>& r) override {
    // A null reply gets its own entry, so it cannot pass for a real one.
    log->push_back(r ? "skins load" : "skins load none");
  }
  void Refresh() override { log->push_back("skins refresh"); }
  void UpdateSetData(int32_t i) override { log->push_back("skins update " + std::to_string(i)); }
  void UpdateLockSkinInSkinSets(const std::shared_ptr<BM::Equipment>&) override { log->push_back("skins lock"); }
  void Clear() override { log->push_back("skins clear"); }
};

// Keeps the answers of the last confirmation.
class AnsweringNotices : public NullNoticeManager {
 public:
  Log shown;
  std::function<void()> ok, cancel;
  // The actions are kept and not run, so a test can look at the window between question and
  // answer. A later question replaces the actions of the one before.
  void Notify(const std::string& message, std::function<void()> onOk, std::function<void()> onCancel) override {
    shown.push_back(message);
    ok = std::move(onOk), cancel = std::move(onCancel);
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}
};

// Sets up the character window with both recording panels and with notices that wait for an
// answer.
class CharacterSetPanels : public hudtest::HUDWindowTest {
 protected:
  CharacterSetPanels() {
    platform::GameObject* go = platform::GameObject::Create("MyCharacter");
    view = go->AddComponent<MyCharacterInfoView>();
    sets = platform::GameObject::Create("Sets", go)->AddComponent<RecordingSets>();
    skins = platform::GameObject::Create("Skins", go)->AddComponent<RecordingSkins>();
    sets->log = skins->log = &log;
    view->equipmentSetUI = sets;
    view->skinSetUI = skins;
    // The state is set directly, without running the window's opening steps, so the log starts
    // empty.
    view->viewState = ViewState::Open;
  }
  // Hands over the log and leaves it empty, so a check sees only the steps since the last Take.
  Log Take() { return std::exchange(log, {}); }
  Log log;
  AnsweringNotices answers;
  // Declared after the notices it points to, so it is destroyed before them.
  platform::ServiceBinding<INoticeManager> answersBinding{&answers};
  MyCharacterInfoView* view = nullptr;
  RecordingSets* sets = nullptr;
  RecordingSkins* skins = nullptr;
};

TEST_F(CharacterSetPanels, RepliesReachThePanelsAndTheTabsOpenThem) {
  // Three null sets are enough, because the recorder logs only their number.
  view->LoadEquipmentSets({nullptr, nullptr, nullptr});
  view->UpdateEquipmentSetData(1);
  view->LoadSkinSets(std::make_shared<BM::SkinSetsResponse>());
  view->UpdateSkinSetData(0);
  view->UpdateLockSkinInSkinSets(nullptr);
  EXPECT_EQ(Take(), (Log{"sets load 3 ", "sets update 1", "skins load", "skins update 0", "skins lock"}));

  view->OnTabChangeComplete(MyCharacterInfoView::TAB_CHARACTER);
  EXPECT_EQ(Take(), Log{"skins ask"});
  // The window is on the character tab, so it first switches, which opens the set panel, and then
  // moves to set 2. The second move, made on the tab already, logs no "sets tab".
  view->MoveToCorrectEquipmentSetTab(2);
  EXPECT_EQ(view->currentTab(), MyCharacterInfoView::TAB_EQUIPMENT_SET);
  EXPECT_EQ(Take(), (Log{"sets tab", "sets move 2"}));
  view->MoveToCorrectEquipmentSetTab(0);
  EXPECT_EQ(Take(), Log{"sets move 0"}) << "already on the tab";

  auto hair = std::make_shared<BM::EquipmentVisual>();
  hair->equipmentType = BM::EquipmentType::Hair;
  view->OnVisualEquipmentChange(hair);
  EXPECT_TRUE(Take().empty()) << "the skin panel follows the looks on the character tab only";
  view->OnTabChange(MyCharacterInfoView::TAB_CHARACTER);
  view->OnVisualEquipmentChange(hair);
  auto helmet = std::make_shared<BM::EquipmentVisual>();
  helmet->equipmentType = BM::EquipmentType::Helmet;
  view->OnVisualEquipmentChange(helmet);
  view->OnSkinSetSwitched(1);
  // The log is read once after both looks and the skin set switch, so their order is checked along
  // with their number.
  EXPECT_EQ(Take(), (Log{"skins refresh", "skins ask", "skins refresh"}));
  view->viewState = ViewState::Ready;
  view->OnSkinSetSwitched(0);
  EXPECT_TRUE(Take().empty()) << "a closed window asks nothing";
}

TEST_F(CharacterSetPanels, ClosingWithUnsavedEditsAsksAndSavesOrDrops) {
  // The steps of a close in their fixed order. The same list is expected with no edits, after a
  // save and after a drop.
  const Log closing = {"skins clear", "sets preview cleared", "sets closed"};
  view->OnClickClose();
  EXPECT_TRUE(answers.shown.empty());
  EXPECT_EQ(Take(), closing);

  struct Case {
    bool ok;
    const char* step;
  } cases[] = {{true, "sets save 1"}, {false, "sets reset"}};
  for (const Case& c : cases) {
    // The round before closed the window, so it is opened again.
    view->viewState = ViewState::Open;
    sets->changed = true;
    view->OnClickClose();
    // Stops the test when no question came, since the answers called below would then be empty
    // functions.
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_TRUE(view->IsOpen()) << "nothing closes before the answer";
    // OK must save, and Cancel must reset, before the closing steps run. The panel still reports
    // changes afterwards, yet the window closes, so an answer is enough to let it through.
    c.ok ? answers.ok() : answers.cancel();
    Log expected = {c.step};
    expected.insert(expected.end(), closing.begin(), closing.end());
    EXPECT_EQ(Take(), expected);
    EXPECT_FALSE(view->IsOpen());
    answers.shown.clear();
  }
}

// One list of the bag: the usable slots it is given.
class BagList : public platform::Component, public IItemListUI {
 public:
  Log* log = nullptr;
  std::string tag;
  void Initialize(ItemCondition, std::function<void(BagEquipmentRef, int32_t)>,
                  std::function<void(BagEquipmentRef)>) override {}
  void LoadData(const BagEquipmentList&) override {}
  // The only call recorded, as it shows that the bag loaded its lists again. The tag tells the two
  // lists apart.
  void SetUsableSlotCount(int32_t count) override { log->push_back(tag + " slots " + std::to_string(count)); }
  void Open() override {}
  void Close() override {}
  void ClearSlots() override {}
  void Reload() override {}
  void UpdateSlot(const BagEquipmentRef&) override {}
};

// The item window, found through the UI manager.
class ItemWindowUi : public hudtest::FakeUI, public NullItemWindow {
 public:
  Log* log = nullptr;
  void ReloadIfViewing(const std::shared_ptr<BM::Equipment>& e) override { log->push_back("item " + e->id.str()); }

 protected:
  // Casts to the item window interface before the address becomes a void pointer. With several
  // base classes that address can differ from the object's own, and the caller turns it back into
  // the type it asked for. Other types find nothing.
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    return type == typeid(IItemWindow) ? static_cast<IItemWindow*>(this) : nullptr;
  }

 private:
  platform::ServiceBinding<IUIManager> binding_{this};
};

TEST_F(CharacterSetPanels, TheBagAndTheItemWindowFollowTheCharactersItemsOnTheCharacterTab) {
  ItemWindowUi items;
  items.log = &log;
  platform::GameObject* go = platform::GameObject::Create("Bag");
  BagUI* bag = go->AddComponent<BagUI>();
  // Pairs the address of each list field with its tag, so the loop can assign the field through
  // the pointer.
  for (auto [list, tag] : {std::pair{&bag->inventoryUI, "inventory"}, std::pair{&bag->ingredientUI, "ingredients"}}) {
    auto* made = platform::GameObject::Create(tag, go)->AddComponent<BagList>();
    made->log = &log, made->tag = tag;
    *list = made;
  }
  bag->tabsUI = widgetstest::MakeTabBar(go, 2).tabs;
  bag->tabsUI->Initialize();
  // Tab changes go into the same log as the slot counts, which shows that the lists are set before
  // the tab opens.
  bag->tabsUI->OnTabChange.AddListener([this](int tab) { log.push_back("tab " + std::to_string(tab)); });
  view->bagUI = bag;
  auto herb = std::make_shared<BM::Equipment>();
  herb->id = "herb";

  // Open or not, the bag shows the local character again on the tab it is on.
  view->viewState = ViewState::Ready;
  // The switch logs steps of its own, which the Take below throws away.
  bag->tabsUI->SetTab(BagUI::TAB_INGREDIENT);
  Take();
  view->ReloadEquipment();
  // The bag was on tab 1 already, and "tab 1" is logged again: a reload opens the current tab anew
  // and does not go back to the inventory.
  EXPECT_EQ(Take(), (Log{"inventory slots 0", "ingredients slots 0", "tab 1"}));
  view->OnIngredientChanged(herb);
  EXPECT_TRUE(Take().empty()) << "a closed window";

  view->viewState = ViewState::Open;
  view->OnTabChange(MyCharacterInfoView::TAB_EQUIPMENT_SET);
  view->OnIngredientChanged(herb);
  EXPECT_TRUE(Take().empty()) << "another tab";
  // The bag was left on the ingredients and comes back on tab 0, so entering the character tab
  // starts it at the inventory, unlike a reload.
  view->OnTabChange(MyCharacterInfoView::TAB_CHARACTER);
  EXPECT_EQ(Take(), (Log{"inventory slots 0", "ingredients slots 0", "tab 0"})) << "the character tab opens the bag";
  view->OnIngredientChanged(herb);
  EXPECT_EQ(Take(), Log{"item herb"}) << "the bag shows the inventory: only the item window";
  bag->tabsUI->SetTab(BagUI::TAB_INGREDIENT);
  Take();
  view->OnIngredientChanged(herb);
  // With the ingredients showing, the list is drawn again first and the item window follows.
  EXPECT_EQ(Take(), (Log{"tab 1", "item herb"}));
  // Null stands for no single item. The ingredient tab is still redrawn, but the item window is
  // not called, as the recorder reads the item's id.
  view->OnIngredientChanged(nullptr);
  EXPECT_EQ(Take(), Log{"tab 1"}) << "all cleared: no item to show again";
}

TEST_F(CharacterSetPanels, TheVipBlockTakesTheLevelAndRedrawsOnlyWhenThereIsOne) {
  // With no VIP block set, the call reports that nothing was redrawn.
  EXPECT_FALSE(view->RedrawVipBlock(3));
  view->vipInfo = platform::GameObject::Create("Vip")->AddComponent<VipInfo>();
  view->claimAllButton = platform::GameObject::Create("ClaimAll")->AddComponent<platform::Button>();
  // Switched on first, so finding it off below proves that the redraw did it.
  view->claimAllButton->SetInteractable(true);
  EXPECT_TRUE(view->RedrawVipBlock(3));
  EXPECT_FLOAT_EQ(view->vipInfo->GetPlayerVipLevel(), 3);
  EXPECT_FALSE(view->claimAllButton->interactable()) << "no ready reward in the session";
}

}  // namespace character_set_panels_test
