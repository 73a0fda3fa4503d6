// The reward history: the notices callers describe rewards with, the rows newest first over the
// account's stored list (kept across a reload of the settings), a line appended while the window is
// open, and the character shown when a row is tapped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/records/Equipment.h"
#include "hud/tests/ViewTestSupport.h"
#include "platform/engine/ObjectPool.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "session/AccountLocalSettings.h"
#include "social/notices/HistoryRewardView.h"
#include "ui/ports/IAvatarWidget.h"
#include "ui/testing/NullAvatarWidget.h"

namespace history_reward_view_test {

namespace BM = KDR::DataModels::BaseModels;

// CreateNotifyData has an overload for an item and one for a currency, and both may replace what
// the caller passed in. Each item case hands over AddItem, yet the title comes back as AddTitle
// and its Common rarity becomes Legendary, while the sword keeps both values. Source and action
// type pass through unchanged, and the item's id lands in IntParam.
TEST(HistoryRewardNoticeTest, ItemAndCurrencyNoticesTakeTheirRarityAndType) {
  BM::Equipment title;
  title.itemId = 900;
  title.equipmentType = BM::EquipmentType::SkinTitle;
  title.rareType = BM::RareType::Common;
  BM::Equipment sword;
  sword.itemId = 17;
  sword.equipmentType = BM::EquipmentType::Weapons;
  sword.rareType = BM::RareType::Epic;
  struct ItemCase {
    const BM::Equipment* item;
    BM::RareType rare;
    BM::NotifyType type;
  };
  for (const ItemCase& c : {ItemCase{&title, BM::RareType::Legendary, BM::NotifyType::AddTitle},
                            ItemCase{&sword, BM::RareType::Epic, BM::NotifyType::AddItem}}) {
    SCOPED_TRACE(c.item->itemId);
    const BM::NotifyData n = HistoryRewardView::CreateNotifyData(
        *c.item, BM::BoxSourceType::Quest, BM::NotifyType::AddItem, BM::HistoryLogActionType::Add);
    EXPECT_EQ(n.RareType, c.rare);
    EXPECT_EQ(n.NotifyType, c.type);
    EXPECT_EQ(n.IntParam, c.item->itemId);
    EXPECT_EQ(n.Source, BM::BoxSourceType::Quest);
    EXPECT_EQ(n.Sender, BM::Sender::None);
    EXPECT_EQ(n.ActionType, BM::HistoryLogActionType::Add);
  }
  struct CurrencyCase {
    BM::CurrencyID currency;
    BM::RareType rare;
  };
  // The amount is 50 in each case, so the differing rarity can come only from the currency:
  // Diamond gives Rare, Shard gives Epic and Gold gives Common. For a currency notice IntParam
  // carries the amount, and CurrencyID tells which currency it counts.
  for (const CurrencyCase& c : {CurrencyCase{BM::CurrencyID::Diamond, BM::RareType::Rare},
                                CurrencyCase{BM::CurrencyID::Shard, BM::RareType::Epic},
                                CurrencyCase{BM::CurrencyID::Gold, BM::RareType::Common}}) {
    SCOPED_TRACE(static_cast<int>(c.currency));
    const BM::NotifyData n =
        HistoryRewardView::CreateNotifyData(BM::CurrencyData(50, c.currency), BM::BoxSourceType::None,
                                            BM::NotifyType::AddCurrency, BM::HistoryLogActionType::Lost);
    EXPECT_EQ(n.RareType, c.rare);
    EXPECT_EQ(n.CurrencyID, c.currency);
    EXPECT_EQ(n.IntParam, 50);
    EXPECT_EQ(n.NotifyType, BM::NotifyType::AddCurrency);
    EXPECT_EQ(n.ActionType, BM::HistoryLogActionType::Lost);
  }
}

// The detail avatar: records what it was asked to draw.
class FakeAvatar : public platform::Component, public NullAvatarWidget {
 public:
  // Kept in call order, so a test can check that the old avatar is hidden before the new one is
  // loaded.
  std::vector<std::string> calls;
  void LoadData(const BM::CharacterHistoryContext::Visuals& equipments) override {
    // Records only the number of visuals: a character with one visual gives "load 1".
    calls.push_back("load " + std::to_string(equipments.size()));
  }
  void HideAvatar() override { calls.push_back("hide"); }
};

class HistoryRewardViewTest : public hudtest::ViewTest {
 protected:
  // Builds the window by hand: the row pool first, then the view with its widgets, and Start last,
  // once the fields the view works with are filled in.
  HistoryRewardViewTest() {
    // The view's rows are made by this factory, registered under the name the view itself
    // declares. Each row needs its text, time and button set here, since the tests read the time
    // and click the button directly.
    platform::ObjectPools::Current().CreatePool(HistoryRewardView::kCellPoolName, [] {
      platform::GameObject* go = platform::GameObject::Create("Row");
      auto* cell = go->AddComponent<HistoryRewardCell>();
      cell->description = platform::GameObject::Create("Text", go)->AddComponent<platform::Text>();
      cell->time = platform::GameObject::Create("Time", go)->AddComponent<platform::Text>();
      cell->button = go->AddComponent<platform::Button>();
      return go;
    });
    view = platform::GameObject::Create("History")->AddComponent<HistoryRewardView>();
    view->scroller = platform::GameObject::Create("Rows", &view->gameObject());
    view->panel = platform::GameObject::Create("Panel", &view->gameObject());
    view->canvasView = view->gameObject().AddComponent<platform::CanvasGroup>();
    view->detailCharacterPanel = platform::GameObject::Create("Detail", &view->gameObject());
    view->detailCharacterName =
        platform::GameObject::Create("Name", &view->gameObject())->AddComponent<platform::Text>();
    avatar = platform::GameObject::Create("Avatar", &view->gameObject())->AddComponent<FakeAvatar>();
    view->detailCharacterAvatar = avatar;
    // The view gets a function rather than a list, so a test can point it at other settings later
    // without building a new view.
    view->historySource = [this] { return &settings.GetHistoryRewards(); };
    settings.SetAccount("ann", "S1");
    Start(view);
  }
  // The assertion is fatal only inside this helper: if storing fails, Add returns early but the
  // calling test goes on. Every line gets the same time, so the order of the rows has to come from
  // the order of the calls.
  void Add(int32_t itemId, std::shared_ptr<BM::CharacterHistoryContext> who = nullptr) {
    BM::NotifyData n;
    n.IntParam = itemId;
    n.NotifyType = BM::NotifyType::AddItem;
    ASSERT_TRUE(settings.AddHistoryReward(n, std::move(who), now));
  }
  // Reads the ids from the lines bound to the rows, in row order, so it checks what is displayed
  // rather than what is stored. Empty references are skipped.
  std::vector<int32_t> ShownItems() const {
    std::vector<int32_t> out;
    for (const auto& ref : view->Cells())
      if (HistoryRewardCell* cell = ref.get()) out.push_back(cell->line->notifyData.IntParam);
    return out;
  }

  // A fixed moment makes the row's time text predictable: the fifth of March is written day first,
  // as "05-03-2026 | 14:07:09".
  const platform::DateTime now{2026, 3, 5, 14, 7, 9};
  AccountLocalSettings settings;
  HistoryRewardView* view = nullptr;
  FakeAvatar* avatar = nullptr;
};

TEST_F(HistoryRewardViewTest, RowsShowTheStoredListNewestFirstAcrossAReload) {
  for (int32_t item : {1, 2, 3}) Add(item);
  // A second settings object for the same account and server starts without the three lines in
  // memory. The test makes no save call, so the lines it loads must have been stored by the adds
  // themselves.
  AccountLocalSettings reloaded;
  reloaded.SetAccount("ann", "S1");
  reloaded.LoadHistoryRewards();
  view->historySource = [&reloaded] { return &reloaded.GetHistoryRewards(); };

  view->Load();
  // Opening takes time: the canvas is expected to be fully opaque only after this run.
  Run(0.3f);
  EXPECT_EQ(view->canvasView->alpha(), 1);
  EXPECT_EQ(view->GetNumberOfCells(), 3u);
  EXPECT_EQ(view->GetCellViewSize(0), 130);
  EXPECT_EQ(ShownItems(), (std::vector<int32_t>{3, 2, 1}));
  // Stops the test here if no row was made, because front() on an empty container is undefined.
  ASSERT_FALSE(view->Cells().empty());
  EXPECT_EQ(view->Cells().front()->gameObject().name(), "Cell 0");
  EXPECT_EQ(view->Cells().front()->time->text(), "05-03-2026 | 14:07:09");

  // A line appended while the window is open comes on top after the reload.
  BM::NotifyData later;
  later.IntParam = 4;
  reloaded.AddHistoryReward(later, nullptr, now);
  view->Reload();
  // The rows are checked after a short run, not straight after Reload. With item 4 added last, the
  // list 3, 2, 1 becomes 4, 3, 2, 1.
  Run(0.05f);
  EXPECT_EQ(ShownItems(), (std::vector<int32_t>{4, 3, 2, 1}));
  EXPECT_EQ(view->FirstVisibleIndex(), 0u);

  view->Close();
  Run(0.3f);
  EXPECT_TRUE(view->Cells().empty()) << "closing gives the rows back";
  // The stored list grows by one line below while the view's own datas must keep this size, which
  // shows that Reload did nothing after Close.
  const std::size_t before = view->datas.size();
  reloaded.AddHistoryReward(later, nullptr, now);
  view->Reload();
  Run(0.05f);
  EXPECT_EQ(view->datas.size(), before) << "a closed window does not reload";
}

TEST_F(HistoryRewardViewTest, TappingARowShowsItsCharacterAsWritten) {
  auto buyer = std::make_shared<BM::CharacterHistoryContext>();
  buyer->characterName = "<color=red>Bob</color>";
  // One visual is enough to tell a real load from an empty one.
  buyer->equipments = BM::CharacterHistoryContext::Visuals{std::make_shared<BM::EquipmentVisual>()};
  Add(1);
  Add(2, buyer);
  buyer->characterName = "changed later";  // the history keeps its own copy
  view->Load();
  Run(0.3f);
  ASSERT_EQ(view->Cells().size(), 2u);

  // Drops whatever was recorded while the window opened, so the comparison below sees only the
  // calls made by the tap.
  avatar->calls.clear();
  // Rows run newest first, so index 0 is item 2, stored with the buyer, and index 1 is item 1,
  // stored without a character.
  view->Cells()[0]->button->Click();
  EXPECT_TRUE(view->detailCharacterPanel->activeSelf());
  EXPECT_EQ(view->detailCharacterName->text(), "<color=red>Bob</color>");
  // With rich text off, the tags in the name appear as plain characters, so a player's name can't
  // style the label.
  EXPECT_FALSE(view->detailCharacterName->supportRichText());
  EXPECT_EQ(avatar->calls, (std::vector<std::string>{"hide", "load 1"}));

  view->Cells()[1]->button->Click();
  EXPECT_FALSE(view->detailCharacterPanel->activeSelf()) << "a line without a character only hides the panel";
  // The name is cleared as well, so Bob's doesn't linger from the previous tap.
  EXPECT_EQ(view->detailCharacterName->text(), "");
}

}  // namespace history_reward_view_test
