// The bag grid's rows, locks and refill; the item window's sell check; the text the information
// panel puts into rich-text labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ports/INoticeManager.h"
#include "data/records/Equipment.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemActions.h"
#include "items/ui/ItemView.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/ports/IPinWindow.h"
#include "ui/testing/NullPinWindow.h"
#include "ui/testing/UIFakes.h"

namespace BagWindowsTest {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;
using BM::StatType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// The lines of the notice log that start with `kind`.
int Lines(const uitesting::CallLog& log, const std::string& kind) {
  int n = 0;
  // The comparison is true only for a match at position 0 and adds 1 for it, so a line that merely
  // contains `kind` further on is not counted.
  for (const std::string& line : log) n += line.rfind(kind, 0) == 0;
  return n;
}

EquipmentPtr Item(const std::string& id) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  e->itemId = 1;
  e->state = EquipmentState::Inventory;
  return e;
}

// A bag of 5 rows with 8 cells each. That is more than the 16 slots the view allows by default, so
// the tests can see rows that stay hidden.
class BagWindowsTest : public uitest::UITest {
 protected:
  BagWindowsTest() : toasts(shown), binding(&toasts) {
    auto* rect = platform::UIBuilder::CreateRect("Inventory", root);
    bag = rect->gameObject().AddComponent<InventoryView>();
    for (int r = 0; r < 5; ++r) {
      auto* rowRect = platform::UIBuilder::CreateRect("Row" + std::to_string(r), &rect->gameObject());
      auto* row = rowRect->gameObject().AddComponent<InventorySlotUI>();
      for (int i = 0; i < 8; ++i) {
        row->ItemUIs.emplace_back(Cell(&rowRect->gameObject()));
        // The tween cells run parallel to the item cells, one for each index.
        row->ItemUIsTween.emplace_back(Cell(&rowRect->gameObject()));
      }
      bag->slots.emplace_back(row);
    }
  }
  ItemUI* Cell(platform::GameObject* parent) {
    auto* rect = platform::UIBuilder::CreateRect("Cell", parent);
    auto* cell = rect->gameObject().AddComponent<ItemUI>();
    cell->fadeGroup = rect->gameObject().AddComponent<platform::CanvasGroup>();
    return cell;
  }
  InventorySlotUI* Row(int r) { return bag->slots[static_cast<size_t>(r)].get(); }
  static std::vector<EquipmentPtr> Items(int n) {
    std::vector<EquipmentPtr> out;
    for (int i = 0; i < n; ++i) out.push_back(Item("i" + std::to_string(i)));
    return out;
  }

  // Declared before the fake that writes to it and the binding that points at the fake, so both
  // are gone before the log is destroyed.
  uitesting::CallLog shown;
  uitesting::FakeNoticeManager toasts;
  platform::ServiceBinding<INoticeManager> binding;
  InventoryView* bag = nullptr;
};

TEST_F(BagWindowsTest, TheRowsShowTheUsableSlotsAndLockTheRest) {
  EXPECT_EQ(bag->GetMaxInventorySlot(), 16);
  struct Case {
    int finalSlots;
    int rowsShown;
    std::vector<int> unlocked;  // per row
  };
  // 11 slots fill one row and open 3 cells of the second. With 0 slots one row still shows, fully
  // locked, and 99 is held to the maximum of 16. The cases reuse one view, so the step from 0 to
  // 16 also checks that a hidden row comes back.
  for (const Case& c : {Case{11, 2, {8, 3, 0, 0, 0}}, Case{0, 1, {0, 0, 0, 0, 0}}, Case{16, 2, {8, 8, 0, 0, 0}},
                        Case{99, 2, {8, 8, 0, 0, 0}}}) {
    bag->LoadData({}, c.finalSlots);
    EXPECT_EQ(bag->activeRowCount, c.rowsShown) << c.finalSlots;
    for (int r = 0; r < 5; ++r) {
      EXPECT_EQ(Row(r)->gameObject().activeSelf(), r < c.rowsShown) << c.finalSlots << " row " << r;
      EXPECT_EQ(Row(r)->lastSlotNumber, c.unlocked[static_cast<size_t>(r)]) << c.finalSlots << " row " << r;
    }
  }
  bag->LoadData({}, 11);
  // 11 usable slots less the 8 of the first row leave cells 0 to 2 of this row open.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Row(1)->ItemUIs[static_cast<size_t>(i)]->IsLockSlot(), i >= 3) << i;
}

TEST_F(BagWindowsTest, TheFirstCellsHoldTheItemsInBagOrderAndASmallerBagEmptiesTheRest) {
  bag->LoadData(Items(20), 16);
  // This local hides the fixture's notice log of the same name; it runs on across both rows, so
  // the first cell of the second row must hold i8.
  int shown = 0;
  for (int r = 0; r < 2; ++r)
    for (auto& cell : Row(r)->ItemUIs) {
      ASSERT_FALSE(cell->Empty());
      EXPECT_EQ(cell->Cache->id.str(), "i" + std::to_string(shown));
      ++shown;
    }
  EXPECT_EQ(shown, 16);
  // Fewer items: the cells left over are emptied.
  bag->LoadData(Items(3), 11);
  EXPECT_FALSE(Row(0)->ItemUIs[2]->Empty());
  EXPECT_TRUE(Row(0)->ItemUIs[3]->Empty());
  EXPECT_TRUE(Row(1)->ItemUIs[0]->Empty());
  EXPECT_TRUE(bag->HaveSlotFree());
  // The pair is the column, then the row: three items take columns 0 to 2 of row 0, so column 3 is
  // the first free one.
  EXPECT_EQ(bag->GetSlotFree(), std::make_pair(3, 0));
}

TEST_F(BagWindowsTest, ANullEntryFromTheContainerIsSkippedAndTheOthersKeepTheirPlaces) {
  auto items = Items(3);
  // The gap keeps its cell: i2 must stay in the third cell and not move up into the second.
  items[1] = nullptr;
  bag->LoadData(items, 8);
  EXPECT_EQ(Row(0)->ItemUIs[0]->Cache->id.str(), "i0");
  EXPECT_TRUE(Row(0)->ItemUIs[1]->Empty());
  EXPECT_EQ(Row(0)->ItemUIs[2]->Cache->id.str(), "i2");
  // Has no expectation of its own; the test passes as long as a null update is survived.
  bag->UpdateItem(nullptr);
}

TEST_F(BagWindowsTest, TheAnchorShiftAndTheClosingSlideFollowTheirRules) {
  struct Shift {
    float offset, value;
  };
  for (Shift s : {Shift{0, 160}, Shift{-160, 160}, Shift{160, 316}})
    EXPECT_FLOAT_EQ(InventoryView::AnchorShiftValue(s.offset), s.value) << s.offset;
  struct Slide {
    int maxSlot, perRow;
    float y;
  };
  // The values fit -50 less 160 for each row. 16 slots at 8 a row are 2 rows, so -370; at 1 a row
  // they are 16 rows, so -2610. A width of 0 or below counts no rows here and leaves -50.
  for (Slide s : {Slide{16, 8, -370}, Slide{16, 0, -50}, Slide{16, -3, -50}, Slide{16, 1, -2610}})
    EXPECT_FLOAT_EQ(InventoryView::ClosedSlideY(0, s.maxSlot, s.perRow), s.y) << s.perRow;
  // A row width of 0 or 1 gives one cell per row for every other computation.
  bag->inventorySlotPerRow = 0;
  EXPECT_EQ(bag->SlotPerRow(), 1);
  EXPECT_EQ(bag->GetRequiredRowCount(3), 3);
}

TEST_F(BagWindowsTest, SellingAWornItemThatCarriesBagSlotsNeedsRoomForTheBag) {
  auto worn = Item("worn");
  worn->state = EquipmentState::Character;
  auto slots = std::make_shared<BM::StatValue>();
  slots->statType = StatType::InventorySlot;
  slots->value = 2;
  worn->stats = {slots};
  struct Case {
    int items;
    float rawSlots;
    bool sells;
  };
  // The worn item gives 2 of the raw slots, so selling it turns 10 into 8: 9 items no longer fit,
  // 8 just do. The last case sells with 7 items although 8 - 2 is 6, so plain subtraction does not
  // describe the whole rule.
  for (Case c : {Case{9, 10, false}, Case{8, 10, true}, Case{7, 8, true}}) {
    shown.clear();
    ItemView::SellRoom room;
    room.inventoryCount = c.items;
    room.rawInventorySlots = c.rawSlots;
    EXPECT_EQ(ItemView::CanSell(*worn, room), c.sells) << c.items;
    // A refusal tells the player once and a permitted sale says nothing; the log is cleared for
    // each case so that the counts stay apart.
    EXPECT_EQ(Lines(shown, "toast"), c.sells ? 0 : 1);
  }
  // Without slot bonuses, or from the bag, it always may.
  ItemView::SellRoom full;
  full.inventoryCount = 50;
  EXPECT_TRUE(ItemView::CanSell(*Item("plain"), full));
  worn->stats = {};
  EXPECT_TRUE(ItemView::CanSell(*worn, full));
}

// The skin's PIN path: the window closes and nothing is asked until the PIN is in; then the same
// confirmation as without a PIN comes before a crafted worn item is replaced.
class SkinPinTest : public uitest::UITest {
 protected:
  class Player : public uitesting::FakeLocalPlayer {
   public:
    using FakeLocalPlayer::FakeLocalPlayer;
    EquipmentPtr worn;
    // The slot type is ignored: whatever the test puts in `worn` counts as worn in the skin's
    // place.
    EquipmentPtr GetWornEquipment(EquipmentType) const override { return worn; }
  };
  // Stands in for the PIN window by holding the success callback instead of asking, so the test
  // decides when the PIN counts as entered. It is a component as well, so that the UI tree can own
  // it.
  class Pin : public platform::Component, public NullPinWindow {
   public:
    std::function<void()> pending;
    void SetPendingSuccess(std::function<void()> onSuccess) override { pending = std::move(onSuccess); }
  };

  SkinPinTest() : player(log), session(log), notices(log), sessionBinding(&session), noticeBinding(&notices) {
    session.player = &player;
    session.hasPin = true;
    session.walletPin = "";
    skin = Item("skin");
    skin->equipmentType = EquipmentType::Hair;
    // Only the id "skin" resolves; any other lookup gets null. The lambda reads the fixture's
    // member at call time, so a later change such as the lock is seen.
    player.items = [this](const std::string& id) { return id == "skin" ? skin : nullptr; };
    pin = platform::UIBuilder::CreateRect("Pin", root)->gameObject().AddComponent<Pin>();
  }

  uitesting::CallLog log;
  Player player;
  uitesting::FakeSession session;
  uitesting::FakeNoticeManager notices;
  platform::ServiceBinding<ISession> sessionBinding;
  platform::ServiceBinding<INoticeManager> noticeBinding;
  EquipmentPtr skin;
  Pin* pin = nullptr;
};

TEST_F(SkinPinTest, AfterThePinACraftedWornItemIsStillConfirmedBeforeItIsReplaced) {
  struct Case {
    const char* madeBy;
    size_t confirmations;
  };
  for (Case c : {Case{"smith", 1}, Case{"", 0}}) {
    player.worn = Item("worn");
    player.worn->madeBy = c.madeBy;
    log.clear();
    int closed = 0;
    ItemActions::UseSkin("skin", {nullptr, [&] { ++closed; }, pin});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Lines(log, "notice"), 0) << "nothing is asked before the PIN";
    ASSERT_TRUE(pin->pending);
    session.walletPin = "digest";
    // The callback is taken out before it runs, so `pending` is null afterwards and the next
    // round's assertion can be met only by a new request.
    std::exchange(pin->pending, nullptr)();
    EXPECT_EQ(Lines(log, "notice"), static_cast<int>(c.confirmations)) << c.madeBy;
    // Undoes the change made before the callback, so each round starts from the same session
    // state.
    session.walletPin = "";
  }
  // A locked skin shakes and asks for nothing.
  skin->isLock = true;
  int shaken = 0;
  ItemActions::UseSkin("skin", {[&] { ++shaken; }, nullptr, pin});
  EXPECT_EQ(shaken, 1);
  EXPECT_FALSE(pin->pending);
}

TEST_F(BagWindowsTest, TheItemWindowRefusesAMissingItemAndForgetsOneWithoutCard) {
  auto* window = platform::UIBuilder::CreateRect("Item", root)->gameObject().AddComponent<ItemView>();
  window->LoadData(Item("kept"));
  ASSERT_EQ(window->EquipmentId(), "kept");
  for (const EquipmentPtr& bad : {EquipmentPtr(), Item("")}) {
    // A fresh capture for each round, so the refusal found in it belongs to this load and not to
    // the one before.
    platform::LogCapture log;
    window->LoadData(bad);
    EXPECT_TRUE(log.Contains(ItemUI::kLoadRefusedLog));
    EXPECT_EQ(window->EquipmentId(), "kept");
  }
  auto unknown = Item("unknown");
  unknown->itemId = -1;
  // Unlike the refused loads above, which keep the shown item, this clears the window: an itemId
  // of -1 has no card to show.
  window->SetUI(unknown);
  EXPECT_EQ(window->EquipmentId(), "");
  EXPECT_FALSE(window->EquipmentCache());
}

TEST(RichTextSafetyTest, APlayersTextCannotOpenATag) {
  // The checks leave open what replaces the brackets; they ask only that neither bracket survives
  // and that the name stays readable.
  std::string escaped = ItemWidgetServices::EscapeTags("<color=red>Bob</color>");
  EXPECT_EQ(escaped.find('<'), std::string::npos);
  EXPECT_EQ(escaped.find('>'), std::string::npos);
  EXPECT_NE(escaped.find("Bob"), std::string::npos);
}

}  // namespace BagWindowsTest
