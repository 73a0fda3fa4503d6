// Items a kill gives, as a player meets them in the composed client logged in to the composed
// server: each arrives as a record that names no type of its own and just received (state New).
// A tap on a look's bag cell opens its detail, whose use button offers the look's own wording, and
// taps on it and on the confirmation's OK put the look on; a piece of gear sells for its price with
// a tap on the detail's Sell.
#include <gtest/gtest.h>

#include <string>

#include "apps/tests/KillItemFixture.h"

namespace kill_item_type_test {

using kill_item_fixture::KillItemType;
namespace BM = KDR::DataModels::BaseModels;

constexpr int32_t kGoatee = 12;  // a beard: its card's type is FaceHair
constexpr int32_t kVisor = 40;   // a helmet whose card costs 400 gold

TEST_F(KillItemType, AKillsLookOffersItsOwnUseAndIsPutOnWithTaps) {
  ASSERT_NO_FATAL_FAILURE(LogInAndPutAway("kil", "Bearded"));
  const std::string id = GiveOnKill(kGoatee);
  ASSERT_NE(Carried(id), nullptr) << "the beard reaches the bag";
  EXPECT_EQ(Carried(id)->equipmentType, BM::EquipmentType::FaceHair) << "it arrives with its card's type";

  ItemView* detail = OpenByTap(id);
  ASSERT_NE(detail, nullptr) << "a tap on the beard opens its detail";
  platform::GameObject* use = InClient([&] {
    ItemInfoButtonUI* buttons = detail->itemInfoButtonUI.get();
    EXPECT_NE(buttons, nullptr);
    if (!buttons || !buttons->buttonUse) return static_cast<platform::GameObject*>(nullptr);
    const std::string lookUse = parts.ui->GetEquipmentTypeUse(BM::EquipmentType::FaceHair);
    EXPECT_EQ(buttons->buttonUse->text->text(), lookUse) << "the use button offers the look's wording";
    return ButtonOf(buttons->buttonUse);
  });
  ASSERT_TRUE(Tap(use)) << "the use button takes a tap";
  Settle();
  ASSERT_TRUE(TapNoticeOk()) << "putting a look on is confirmed first";
  Tick(240, [&] { return Held(ItemContainerKind::Equipment, id) != nullptr; });
  const auto worn = Held(ItemContainerKind::Equipment, id);
  ASSERT_NE(worn, nullptr) << "the server puts the beard on";
  EXPECT_EQ(worn->state, BM::EquipmentState::Character);
  EXPECT_EQ(Carried(id), nullptr) << "it leaves the bag";
}

TEST_F(KillItemType, AJustReceivedItemSellsForItsPriceWithATapOnSell) {
  ASSERT_NO_FATAL_FAILURE(LogInAndPutAway("kis", "Seller"));
  const std::string id = GiveOnKill(kVisor);
  ASSERT_NE(Carried(id), nullptr) << "the visor reaches the bag";
  EXPECT_EQ(Carried(id)->state, BM::EquipmentState::New);
  const int32_t before = Gold();
  ASSERT_GE(before, 0);

  ItemView* detail = OpenByTap(id);
  ASSERT_NE(detail, nullptr) << "a tap on the visor opens its detail";
  platform::GameObject* sell = InClient([&] {
    ItemInfoButtonUI* buttons = detail->itemInfoButtonUI.get();
    return buttons ? ButtonOf(buttons->buttonSell) : nullptr;
  });
  ASSERT_TRUE(Tap(sell)) << "the detail offers the sale";
  Settle();
  // A valuable item is confirmed first.
  if (TapNoticeOk()) Settle();
  Tick(240, [&] { return Carried(id) == nullptr; });
  EXPECT_EQ(Carried(id), nullptr) << "the server takes the visor";
  EXPECT_EQ(Gold(), before + 200) << "half its card's cost";
}

}  // namespace kill_item_type_test
