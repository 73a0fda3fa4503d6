// The character window drives its two set panels: the set replies reach them, the character tab
// asks for the skin sets, and closing with unsaved set edits asks first (OK saves, Cancel drops).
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
#include "ui/ports/ISetPanels.h"
#include "ui/testing/NullEquipmentSetPanel.h"
#include "ui/testing/NullSkinSetPanel.h"

namespace character_set_panels_test {

namespace BM = KDR::DataModels::BaseModels;
using Log = std::vector<std::string>;

class RecordingSets : public platform::Component, public NullEquipmentSetPanel {
 public:
  Log* log = nullptr;
  bool changed = false;
  int32_t tab = 1;
  void Init(std::function<void()>) override { log->push_back("sets init"); }
  void LoadData(const std::vector<std::shared_ptr<BM::EquipmentSetData>>& sets, const std::string& active) override {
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
  void Notify(const std::string& message, std::function<void()> onOk, std::function<void()> onCancel) override {
    shown.push_back(message);
    ok = std::move(onOk), cancel = std::move(onCancel);
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}
};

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
    view->viewState = ViewState::Open;
  }
  Log Take() { return std::exchange(log, {}); }
  Log log;
  AnsweringNotices answers;
  platform::ServiceBinding<INoticeManager> answersBinding{&answers};
  MyCharacterInfoView* view = nullptr;
  RecordingSets* sets = nullptr;
  RecordingSkins* skins = nullptr;
};

TEST_F(CharacterSetPanels, RepliesReachThePanelsAndTheTabsOpenThem) {
  view->LoadEquipmentSets({nullptr, nullptr, nullptr});
  view->UpdateEquipmentSetData(1);
  view->LoadSkinSets(std::make_shared<BM::SkinSetsResponse>());
  view->UpdateSkinSetData(0);
  view->UpdateLockSkinInSkinSets(nullptr);
  EXPECT_EQ(Take(), (Log{"sets load 3 ", "sets update 1", "skins load", "skins update 0", "skins lock"}));

  view->OnTabChangeComplete(MyCharacterInfoView::TAB_CHARACTER);
  EXPECT_EQ(Take(), Log{"skins ask"});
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
  EXPECT_EQ(Take(), (Log{"skins refresh", "skins ask", "skins refresh"}));
  view->viewState = ViewState::Ready;
  view->OnSkinSetSwitched(0);
  EXPECT_TRUE(Take().empty()) << "a closed window asks nothing";
}

TEST_F(CharacterSetPanels, ClosingWithUnsavedEditsAsksAndSavesOrDrops) {
  const Log closing = {"skins clear", "sets preview cleared", "sets closed"};
  view->OnClickClose();
  EXPECT_TRUE(answers.shown.empty());
  EXPECT_EQ(Take(), closing);

  struct Case {
    bool ok;
    const char* step;
  } cases[] = {{true, "sets save 1"}, {false, "sets reset"}};
  for (const Case& c : cases) {
    view->viewState = ViewState::Open;
    sets->changed = true;
    view->OnClickClose();
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_TRUE(view->IsOpen()) << "nothing closes before the answer";
    c.ok ? answers.ok() : answers.cancel();
    Log expected = {c.step};
    expected.insert(expected.end(), closing.begin(), closing.end());
    EXPECT_EQ(Take(), expected);
    EXPECT_FALSE(view->IsOpen());
    answers.shown.clear();
  }
}

}  // namespace character_set_panels_test
