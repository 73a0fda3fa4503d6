// The reward history row: a currency line shows its amount without its sign, coloured by gain or
// loss; an item line shows no amount; a line that is neither gain nor loss shows no mask.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/records/CharacterKinds.h"
#include "data/records/HistoryReward.h"
#include "data/static/DataHolder.h"
#include "items/ui/RewardCellView.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IHistoryRewardWindow.h"
#include "ui/ports/IShopWindow.h"
#include "ui/testing/NullHistoryRewardWindow.h"
#include "ui/testing/NullShopWindow.h"
#include "ui/tests/UISceneTest.h"

namespace RewardCellViewTest {

namespace BM = KDR::DataModels::BaseModels;

// All cases in the fixture share one row wired by hand: the amount text is a child of the quantity
// object, so switching that object off hides the frame and the amount together.
class HistoryRow : public uitest::UITest {
 protected:
  HistoryRow() {
    platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
    platform::GameObject& go = platform::UIBuilder::CreateRect("Row", root)->gameObject();
    row = go.AddComponent<RewardCellView>();
    row->quantity = &platform::UIBuilder::CreateRect("Quantity", &go)->gameObject();
    // The placeholder "old" makes sure that the first bind has to write the text: a row that left
    // it alone would fail against "250".
    row->quantityText = platform::UIBuilder::CreateText("Amount", row->quantity.get(), "old");
    row->maskActionType = platform::UIBuilder::CreateImage("Mask", &go);
    row->rewardContent = platform::UIBuilder::CreateText("Name", &go, "");
    row->receiveTime = platform::UIBuilder::CreateText("Time", &go, "");
  }
  RewardCellView* row = nullptr;
};

// One row is bound four times without a reset, as a recycled list cell would be. The order of the
// cases matters: the item comes after a line that showed "7" with its mask hidden, so the row must
// clear the amount, switch the frame off and switch the mask back on.
TEST_F(HistoryRow, TheAmountTheFrameAndTheMaskFollowTheLine) {
  // The expected colours are read from the row's own table, index 0 for a gain and index 1 for a
  // loss, so changing the palette does not break the test.
  const platform::Color gain = row->colorActionsTypes[0], loss = row->colorActionsTypes[1];
  struct Case {
    const char* what;
    BM::NotifyType type;
    BM::HistoryLogActionType action;
    int32_t amount;
    const char* shown;
    bool frame;
    std::optional<platform::Color> mask;  // none: hidden
  } cases[] = {
      {"a currency loss", BM::NotifyType::AddCurrency, BM::HistoryLogActionType::Lost, 250, "250", true, loss},
      {"a currency gain", BM::NotifyType::AddCurrency, BM::HistoryLogActionType::Add, 40, "40", true, gain},
      {"a currency line of no kind", BM::NotifyType::AddCurrency, BM::HistoryLogActionType::None, 7, "7", true,
       std::nullopt},
      {"an item", BM::NotifyType::AddItem, BM::HistoryLogActionType::Add, 3, "", false, gain},
  };
  for (const Case& c : cases) {
    // A new record is made for each case, so the identity check at the end of the loop cannot pass
    // on the record of the case before.
    auto line = std::make_shared<BM::HistoryReward>();
    line->notifyData.NotifyType = c.type;
    line->notifyData.ActionType = c.action;
    line->notifyData.IntParam = c.amount;
    line->notifyData.CurrencyID = BM::CurrencyID::Gold;
    line->receiveTime = "2026-12-28T20:00:00.000Z";
    row->SetDataToCell(line);
    EXPECT_EQ(row->quantityText->text(), c.shown) << c.what;
    EXPECT_EQ(row->quantity->activeSelf(), c.frame) << c.what;
    EXPECT_EQ(row->maskActionType->gameObject().activeSelf(), c.mask.has_value()) << c.what;
    // A hidden mask has no expected colour; its optional is empty and must not be dereferenced.
    if (c.mask) {
      EXPECT_EQ(row->maskActionType->color(), *c.mask) << c.what;
    }
    EXPECT_EQ(row->receiveTime->text(), "2026-12-28T20:00:00.000Z") << c.what;
    // This compares shared pointers, so the row has to keep the very record it was given, not an
    // equal copy.
    EXPECT_EQ(row->boundHistoryReward, line);
  }
}

// Leading signs are dropped, even two of them as in "+-5", and what remains must be a whole number
// that fits 32 bits. 2147483647 is the largest value that reads; 99999999999 gives no value
// instead of a clipped one. Empty text and a lone "-" also give no value, which differs from zero.
TEST(HistoryAmount, SignsAreDroppedAndOnlyA32BitNumberReads) {
  struct Case {
    const char* text;
    std::optional<int32_t> amount;
  } cases[] = {{"-250", 250},
               {"+40", 40},
               {"+-5", 5},
               {"250", 250},
               {"", std::nullopt},
               {"-", std::nullopt},
               {"12x", std::nullopt},
               {"99999999999", std::nullopt},
               {"2147483647", 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(RewardCellView::ParseAmount(c.text), c.amount) << c.text;
}

}  // namespace RewardCellViewTest

namespace RewardCellSourceTest {

namespace BM = KDR::DataModels::BaseModels;

class History : public BaseView, public NullHistoryRewardWindow {
 public:
  bool RequiresPlayerForInput() const override { return false; }
  void Reload() override {}
};
class Shop : public BaseView, public NullShopWindow {
 public:
  bool RequiresPlayerForInput() const override { return false; }
  void ScrollBottom() override {}
  void ScrollQMBottom() override {}
  void ScrollToSkipAd() override {}
};

// HandleSource reaches the two windows through the booted scene, so this fixture needs real views
// that can open and close. The row itself gets no widgets.
class RowSource : public uitest::UISceneTest {
 protected:
  void SetUp() override {
    BM::DataHolder::CreateInstance(BM::GameDataTypes());
    history = AddView<History>("HistoryRewardView");
    shop = AddView<Shop>("ShopIAPView");
    // A fatal failure here ends SetUp and GoogleTest then skips the test body, so the row is not
    // built on a scene that did not boot.
    ASSERT_TRUE(Boot());
    row = platform::UIBuilder::CreateRect("Row", &gate->gameObject())->gameObject().AddComponent<RewardCellView>();
  }
  History* history = nullptr;
  Shop* shop = nullptr;
  RewardCellView* row = nullptr;
};

TEST_F(RowSource, ARewardFromAShopOpensTheShopAndAnyOtherOnlyClosesTheHistory) {
  struct Case {
    BM::BoxSourceType source;
    bool opensShop;
  } cases[] = {{static_cast<BM::BoxSourceType>(1), true},
               {BM::BoxSourceType::QMShop, true},
               {BM::BoxSourceType::Quest, false},
               {BM::BoxSourceType::None, false}};
  for (const Case& c : cases) {
    // Both windows are put back before each case. Without this the shop opened by the second case
    // would still be open in the third, which expects it closed.
    shop->Close();
    history->Load();
    // This proves that the history was open beforehand, so finding it closed later is the work of
    // HandleSource.
    ASSERT_TRUE(history->IsOpen());
    row->sourceType = c.source;
    row->HandleSource();
    EXPECT_FALSE(history->IsOpen()) << static_cast<int>(c.source);
    EXPECT_EQ(shop->IsOpen(), c.opensShop) << static_cast<int>(c.source);
  }
}

}  // namespace RewardCellSourceTest
