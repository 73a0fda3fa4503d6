// More of the windows as the logged-in player sees them, each checked where a look at its picture
// found it wrong: an amount drawn over its picture, a label and its figure run together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "apps/tests/GalleryReview.h"
#include "apps/tests/WindowChecks.h"
#include "hud/windows/UnlockJailView.h"
#include "items/ui/CraftView.h"
#include "items/ui/RewardPopUpUI.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "social/mail/MailBoxView.h"
#include "social/mail/MailCellView.h"
#include "ui/UIElementHost.h"

namespace gallery_review_test {
namespace {

namespace BM = KDR::DataModels::BaseModels;

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.xMax() - 1 && b.x < a.xMax() - 1 && a.y < b.yMax() - 1 && b.y < a.yMax() - 1;
}

// The shown currency amounts under `root` that lie over their own picture, and how many were looked at.
int AmountsOverTheirPicture(platform::GameObject& root, std::string& lines) {
  int looked = 0;
  for (CurrencyRewardUi* cell : root.GetComponentsInChildren<CurrencyRewardUi>(false)) {
    platform::Text* amount = cell->value.get();
    platform::Image* picture = cell->icon.get();
    if (!amount || !picture || !amount->gameObject().activeInHierarchy() || amount->text().empty()) continue;
    ++looked;
    if (Overlap(platform::RectTransform::Of(amount->gameObject())->worldRect(),
                platform::RectTransform::Of(picture->gameObject())->worldRect()))
      lines +=
          "\n  " + window_checks::PathOf(amount->gameObject()) + " \"" + amount->text() + "\" lies over its picture";
  }
  return looked;
}

// A mail's reward of coins, shown in the mailbox's first row: its amount stands clear of the coin.
TEST_F(GalleryReview, AMailsRewardAmountStandsClearOfItsPicture) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("gma"));
  auto* mailbox = OpenAs<MailBoxView>("MailBoxView");
  ASSERT_NE(mailbox, nullptr) << "the gallery opens MailBoxView";
  Tick(10);
  for (const int32_t coins : {100, 1234567}) {
    SCOPED_TRACE(coins);
    InClient([&] {
      ASSERT_FALSE(mailbox->mailCellViews.empty());
      MailCellView* row = mailbox->mailCellViews[0].get();
      ASSERT_NE(row, nullptr);
      auto mail = std::make_shared<BM::MailData>();
      mail->id = "gift";
      mail->title = "A parcel";
      auto pack = std::make_shared<BM::ItemPack>();
      pack->itemClass = BM::ItemClass::Currency;
      pack->itemId = static_cast<int32_t>(BM::CurrencyID::Gold);
      pack->number = coins;
      mail->itemPacks.push_back(pack);
      row->LoadDataUI(mail);
    });
    Tick(10);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      std::string lines;
      EXPECT_GT(AmountsOverTheirPicture(mailbox->gameObject(), lines), 0) << "the row shows the coins' amount";
      EXPECT_TRUE(lines.empty()) << lines;
    });
  }
}

// The craft window's level label: the word, a blank, then the figure ("Level 1", not "Level1").
TEST_F(GalleryReview, TheCraftLevelLabelKeepsItsWordAndFigureApart) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("gmc"));
  auto* craft = OpenAs<CraftView>("CraftView");
  ASSERT_NE(craft, nullptr) << "the gallery opens CraftView";
  Tick(20);
  const std::string shown = InClient([&] {
    platform::Text* label = craft->levelNumText.get();
    return label ? label->text() : std::string();
  });
  const std::size_t digit = shown.find_first_of("0123456789");
  ASSERT_NE(digit, std::string::npos) << "the label shows the level: \"" << shown << "\"";
  ASSERT_GT(digit, 1u) << shown;
  EXPECT_EQ(shown[digit - 1], ' ') << shown;
  EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(shown[digit - 2]))) << shown;
  for (const int level : {1, 10, 250}) {
    const std::string text = InClient([&] { return craft->LevelText(level); });
    EXPECT_EQ(text.substr(text.size() - std::to_string(level).size() - 1), " " + std::to_string(level)) << text;
  }
}

// Opened by a player who is not in jail, the jail window says so and what the jail is for, not a
// bare word.
TEST_F(GalleryReview, TheJailWindowTellsAFreePlayerWhatItIsFor) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("gmj"));
  auto* jail = OpenAs<UnlockJailView>("UnlockJailView");
  ASSERT_NE(jail, nullptr) << "the gallery opens UnlockJailView";
  Tick(20);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    UIElementHost* host = jail->uiElementHost.get();
    ASSERT_NE(host, nullptr);
    platform::Text* body = host->FindText(UIElementType::NPC);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->gameObject().activeInHierarchy()) << "the free player's panel shows";
    const std::string text = body->text();
    EXPECT_GE(std::count(text.begin(), text.end(), ' '), 8) << "a sentence or two, not a title: \"" << text << "\"";
    const std::vector<std::string> shown = window_checks::ShownTexts(*jail);
    EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << "the player can read it";
  });
}

}  // namespace
}  // namespace gallery_review_test
