// The item detail's use button, as a player reads it on items a kill gives in the composed client:
// a look or a piece of gear offers to be worn, and every other kind keeps the common wording.
#include <gtest/gtest.h>

#include <string>

#include "apps/tests/KillItemFixture.h"

namespace use_wording_test {

class UseWording : public kill_item_fixture::KillItemType {};

constexpr int32_t kUseDialog = 52;
constexpr int32_t kWearDialog = 1339;

TEST_F(UseWording, TheDetailsUseButtonReadsTheWordingOfItsItemsKind) {
  ASSERT_NO_FATAL_FAILURE(LogInAndPutAway("wrd", "Reader"));
  struct Case {
    int32_t card;
    const char* what;
    int32_t dialog;
  };
  static constexpr Case kCases[] = {
      {12, "a beard (a look)", kWearDialog}, {40, "a helmet (gear)", kWearDialog}, {43, "a pony (a mount)", kUseDialog},
      {117, "a crate (a box)", kUseDialog},  {116, "a scroll", kUseDialog},
  };
  const std::string use = InClient([&] { return parts.ui->GetDialog(kUseDialog); });
  const std::string wear = InClient([&] { return parts.ui->GetDialog(kWearDialog); });
  ASSERT_NE(use, wear) << "the two wordings differ";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string id = GiveOnKill(c.card);
    ASSERT_NE(Carried(id), nullptr) << "it reaches the bag";
    ItemView* detail = OpenByTap(id);
    ASSERT_NE(detail, nullptr) << "a tap on its cell opens its detail";
    const std::string shown = InClient([&]() -> std::string {
      ItemInfoButtonUI* buttons = detail->itemInfoButtonUI.get();
      if (!buttons || !ItemInfoButtonUI::IsShown(buttons->buttonUse.get()) || !buttons->buttonUse->text)
        return "(no use button)";
      return buttons->buttonUse->text->text();
    });
    EXPECT_EQ(shown, c.dialog == kWearDialog ? wear : use);
    InClient([&] { detail->Close(); });
    Settle();
  }
}

}  // namespace use_wording_test
