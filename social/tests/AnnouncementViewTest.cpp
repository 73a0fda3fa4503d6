// The world announcement window: the send and buy buttons by the count, the refusals, what a send
// carries, Return in the field, and the slides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/ChatRecords.h"
#include "hud/tests/ViewTestSupport.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "social/chat/AnnouncementView.h"
#include "social/chat/BadWordFilter.h"
#include "ui/TabButtonUI.h"

namespace announcement_view_test {

using hudtest::D;
namespace BM = KDR::DataModels::BaseModels;

// Records each announcement request as one line of text: token, sender, chat id and the quoted
// message, as in "77 Hero 4 'again'". It never lowers the announcement count, so a change in that
// count could only come from the window.
class Announcer : public hudtest::WindowPlayer {
 public:
  std::vector<std::string> sent;
  std::string characterName() const override { return "Hero"; }
  void RequestSendAnnouncement(std::shared_ptr<BM::ChatData> line, int32_t apiToken) override {
    // The quotes make leading and trailing blanks visible in a failed comparison.
    sent.push_back(std::to_string(apiToken) + " " + line->SenderCharacterName.str() + " " +
                   std::to_string(static_cast<int>(line->ChatId)) + " '" + line->PlayerChat.str() + "'");
  }
};

// Builds the window from bare objects, each registered with the view's host under its element type
// before Start runs.
class AnnouncementViewTest : public hudtest::ViewTest {
 protected:
  AnnouncementViewTest() {
    windowSession.player = &announcer;
    filter.bannedWords = {"darn"};
    // The word list takes effect only once its pattern is built.
    filter.BuildRegexCache();
    view = platform::GameObject::Create("Announcement")->AddComponent<AnnouncementView>();
    UIElementHost* host = HostOf(view);
    field = platform::GameObject::Create("Field", &view->gameObject())->AddComponent<platform::InputField>();
    host->AddInputField(field, UIElementType::Chat);
    closeArea = AddObject(view, UIElementType::Close);
    closeImage = closeArea->AddComponent<platform::Image>();
    inputArea = AddObject(view, UIElementType::AnnouncementAmount);
    buy = AddTab(UIElementType::BuyPrice);
    send = AddTab(UIElementType::Announcement);
    platform::GameObject* panel = AddObject(view, UIElementType::Panel);
    panelRect = panel->AddComponent<platform::RectTransform>();
    // A rest position away from zero lets the slide test tell a restored panel from one merely
    // reset to the origin.
    panelRect->SetAnchoredPosition({20, 5});
    Start(view);
  }
  TabButtonUI* AddTab(UIElementType type) {
    platform::GameObject* go = platform::GameObject::Create("Tab", &view->gameObject());
    auto* tab = go->AddComponent<TabButtonUI>();
    tab->uiButton = go->AddComponent<platform::Button>();
    HostOf(view)->AddButtonUI(tab, type);
    return tab;
  }
  // Half a second is enough for the slide-in to finish, so the tests start with the panel at rest.
  void Open(int32_t announcements) {
    announcer.currencies[BM::CurrencyID::Announcement] = announcements;
    view->Load();
    Run(0.5f);
  }
  // Goes through the active field as key presses do, so markup characters are dropped and a
  // newline counts as Return. Tests that only need text in the field use SetText.
  void Type(const std::string& text) {
    field->ActivateInputField();
    field->TypeText(text);
  }

  Announcer announcer;
  BadWordFilter filter;
  // Declared after filter and so destroyed before it: the binding does not outlast the object it
  // points to.
  platform::ServiceBinding<IBadWordFilter> filterBinding{&filter};
  AnnouncementView* view = nullptr;
  platform::InputField* field = nullptr;
  platform::GameObject *closeArea = nullptr, *inputArea = nullptr;
  platform::Image* closeImage = nullptr;
  TabButtonUI *buy = nullptr, *send = nullptr;
  platform::RectTransform* panelRect = nullptr;
};

TEST_F(AnnouncementViewTest, WithoutAnnouncementsTheWindowOffersTheShop) {
  Open(0);
  EXPECT_FALSE(inputArea->activeSelf());
  EXPECT_TRUE(buy->gameObject().activeSelf());
  // The text is set directly although the input area is hidden, to show that send clears it and
  // sends nothing when the count is 0.
  field->SetText("hello all");
  send->uiButton->Click();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(Notices(), std::vector<std::string>{D(850)});
  EXPECT_TRUE(notices.shown.back().ok) << "its OK leads to the shop";
  buy->uiButton->Click();
  // The second notice comes from the buy button.
  EXPECT_EQ(Notices().size(), 2u);
  EXPECT_TRUE(announcer.sent.empty());
}

TEST_F(AnnouncementViewTest, SendingRefusesBlanksAndBannedWordsAndSendsTheRest) {
  Open(2);
  EXPECT_TRUE(inputArea->activeSelf());
  EXPECT_FALSE(buy->gameObject().activeSelf());

  // Blank text is dropped silently, while the banned word below brings a notice and empties the
  // field.
  Type("   ");
  send->uiButton->Click();
  EXPECT_TRUE(announcer.sent.empty());
  EXPECT_TRUE(Notices().empty());

  field->SetText("darn it");
  send->uiButton->Click();
  EXPECT_EQ(Notices(), std::vector<std::string>{D(855)});
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(announcer.sent.empty());

  // The field refuses markup characters as they are typed.
  field->SetText("");
  // Typing removes only the four brackets and keeps the two leading blanks; those are trimmed on
  // sending, which gives 'big sale today'.
  Type("  big <sale> [today]");
  EXPECT_EQ(field->text(), "  big sale today");
  send->uiButton->Click();
  // No time is run between the two clicks, so a delay between sends would show up as a missing
  // second line.
  field->SetText("again");
  send->uiButton->Click();
  EXPECT_EQ(announcer.sent, (std::vector<std::string>{"77 Hero 4 'big sale today'", "77 Hero 4 'again'"}))
      << "two quick sends both go out";
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(view->IsOpen());
  EXPECT_EQ(announcer.currencies[BM::CurrencyID::Announcement], 2) << "the window never counts";
}

TEST_F(AnnouncementViewTest, OnlyReturnInTheFieldSends) {
  Open(1);
  Type("leaving");
  // Leaving the field ends the edit without sending and keeps the text, so the typing below
  // continues it to 'leaving now'.
  field->DeactivateInputField();
  EXPECT_TRUE(announcer.sent.empty());
  Type(" now\n");
  EXPECT_EQ(announcer.sent, std::vector<std::string>{"77 Hero 4 'leaving now'"});
}

TEST_F(AnnouncementViewTest, ThePanelSlidesInAndOut) {
  // Open is not used because it runs the slide to its end, and the first checks need the panel at
  // its start.
  announcer.currencies[BM::CurrencyID::Announcement] = 1;
  view->Load();
  EXPECT_FALSE(closeImage->raycastTarget()) << "no clicks through while it slides";
  // The slide starts left of the origin and ends at the rest position, x = 20.
  EXPECT_LT(panelRect->anchoredPosition().x, 0);
  Run(0.5f);
  EXPECT_EQ(panelRect->anchoredPosition(), (platform::Vector2{20, 5}));
  EXPECT_TRUE(closeImage->raycastTarget());

  view->Close();
  // Close only starts the slide; the object is switched off within the 0.3 seconds run next.
  EXPECT_TRUE(view->gameObject().activeSelf()) << "still sliding out";
  Run(0.3f);
  EXPECT_FALSE(view->gameObject().activeSelf());
  EXPECT_EQ(panelRect->anchoredPosition(), (platform::Vector2{20, 5})) << "back at rest for the next opening";
}

}  // namespace announcement_view_test
