// Windows as the logged-in player sees them, each checked where a look at its picture found it
// wrong: parts that leave holes, captions that break, texts a player cannot read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/CentreLandTrip.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/GalleryReview.h"
#include "apps/tests/WindowChecks.h"
#include "events/ClientQuestManager.h"
#include "events/IngameNotifyManager.h"
#include "hud/windows/HelpViewPopup.h"
#include "items/ui/ItemUI.h"
#include "items/ui/RewardPopUpUI.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "quests/events/SeasonUI.h"
#include "quests/ui/DailyQuestsView.h"
#include "quests/ui/LoginGiftPanel.h"
#include "social/notices/NotificationView.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"
#include "ui/widgets/TabsUI.h"

namespace gallery_review_test {

// A notice's buttons as the notice shows them: the shown ones share the row under its text evenly,
// with no hole where a hidden one stands, and the row stays in the middle of the panel.
struct NoticeButtons {
  const char* what;
  bool ok, cancel, third;
};
constexpr NoticeButtons kNoticeButtons[] = {
    {"OK alone", true, false, false},
    {"OK and Cancel", true, true, false},
    {"all three", true, true, true},
    {"Cancel alone", false, true, false},
};

TEST_F(GalleryReview, ANoticesShownButtonsShareItsRowEvenly) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("grn"));
  for (const NoticeButtons& row : kNoticeButtons) {
    SCOPED_TRACE(row.what);
    auto* notice = InClient([&] {
      auto* view = dynamic_cast<NotificationView*>(app::FindGalleryWindow(*parts.ui, IngameNotifyManager::NOTICE_VIEW));
      if (!view) return view;
      const auto act = [](bool on) { return on ? INotificationView::Action([] {}) : INotificationView::Action(); };
      view->LoadData("A question for the player.", act(row.ok), act(row.cancel), act(row.third));
      return view;
    });
    ASSERT_NE(notice, nullptr) << "the notice window is in the scene";
    Tick(10);
    InClient([&] {
      ASSERT_TRUE(notice->IsOpen());
      platform::Canvas::ForceUpdateCanvases();
      std::vector<std::string> faults = window_checks::GeometryFaults(*notice);
      std::string lines;
      for (const std::string& line : faults) lines += "\n  " + line;
      EXPECT_TRUE(faults.empty()) << lines;
      const platform::Rect panel = notice->panel->worldRect();
      std::vector<platform::Rect> shown;
      for (TabButtonUI* button : {notice->cancelButtonUI.get(), notice->okButtonUI.get(), notice->thirdButtonUI.get()})
        if (button && button->gameObject().activeInHierarchy())
          shown.push_back(platform::RectTransform::Of(button->gameObject())->worldRect());
      ASSERT_EQ(shown.size(), static_cast<std::size_t>(row.ok + row.cancel + row.third));
      std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
      // In the middle of the panel: as far from its left edge as from its right.
      EXPECT_NEAR(shown.front().x - panel.x, panel.xMax() - shown.back().xMax(), 2.0f);
      for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].width, shown[0].width, 1.0f) << "buttons of one width";
        EXPECT_NEAR(shown[i].y, shown[0].y, 1.0f) << "in one row";
        // Side by side, a small gap apart: no room left for a hidden button between them.
        const float gap = shown[i].x - shown[i - 1].xMax();
        EXPECT_GT(gap, 0.0f);
        EXPECT_LT(gap, shown[0].width / 4);
      }
      if (shown.size() > 1) {
        EXPECT_LT(shown.front().x - panel.x, panel.width / 10) << "two or more buttons span the row";
      }
      notice->Close();
    });
    Tick(5);
  }
}

// The captions of `view`'s buttons that the screen shows with a word broken between two lines.
std::vector<std::string> BrokenCaptions(BaseView& view) {
  std::vector<std::string> faults;
  for (platform::Selectable* control : view.gameObject().GetComponentsInChildren<platform::Selectable>(false)) {
    if (!control->gameObject().activeInHierarchy()) continue;
    for (platform::TextGraphic* text : control->gameObject().GetComponentsInChildren<platform::TextGraphic>(false)) {
      if (!text->gameObject().activeInHierarchy() || !text->enabled()) continue;
      const std::u32string visible = platform::TextMetrics::Decode(text->GetParsedText());
      const platform::TextLayout layout = text->CurrentLayout();
      for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
        const std::size_t end = static_cast<std::size_t>(layout.lines[i].start + layout.lines[i].length);
        if (end < visible.size() && visible[end] != U' ' && visible[end] != U'\n')
          faults.push_back(window_checks::PathOf(text->gameObject()) + ": \"" + text->GetParsedText() +
                           "\" breaks a word between lines");
      }
    }
  }
  return faults;
}

// Windows with many or narrow buttons, each opened as the gallery opens it.
constexpr const char* kCaptionWindows[] = {
    "AutomationV2View", "LeaderboardV2View",   "ChatView",   "QuestView",    "SettingView", "CollectionView",
    "FactionWarView",   "MyCharacterInfoView", "FriendView", "NewsGameView",
};

TEST_F(GalleryReview, NoButtonCaptionBreaksAWord) {
  ASSERT_NO_FATAL_FAILURE(LogIn("grc", /*builtInResources=*/true));
  Tick(60);
  for (const bool landscape : {false, true}) {
    InClient([&] { platform::Screen::SetResolution(landscape ? 1920 : 1080, landscape ? 1080 : 1920); });
    Tick(30);
    for (const char* name : kCaptionWindows) {
      SCOPED_TRACE(std::string(name) + (landscape ? " in landscape" : " in portrait"));
      const app::GalleryWindow* entry = GalleryEntry(name);
      ASSERT_NE(entry, nullptr) << name << " is in the gallery";
      BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, *entry); });
      ASSERT_NE(view, nullptr) << name << " opens";
      Tick(20);
      InClient([&] {
        platform::Canvas::ForceUpdateCanvases();
        std::string lines;
        for (const std::string& line : BrokenCaptions(*view)) lines += "\n  " + line;
        EXPECT_TRUE(lines.empty()) << name << lines;
      });
    }
  }
}

// No window shows the stand-in of a missing picture (the resources' default icon): where a thing
// has no picture of its own its place stays empty, and the texts over it stay readable.
TEST_F(GalleryReview, NoWindowShowsTheStandInOfAMissingPicture) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("grp"));
  const platform::SpriteRef standIn = InClient([] {
    const UIResourceDatabase* db = UIRes::DB();
    return db ? db->defaultIcon : nullptr;
  });
  ASSERT_NE(standIn, nullptr) << "the resources name a default icon";
  int opened = 0;
  ForEachOpenWindow([&](const app::GalleryWindow& window, BaseView& view) {
    ++opened;
    std::string lines;
    for (platform::Image* image : view.gameObject().GetComponentsInChildren<platform::Image>(false))
      if (image->gameObject().activeInHierarchy() && image->enabled() && image->color().a > 0.01f &&
          image->sprite() == standIn)
        lines += "\n  " + window_checks::PathOf(image->gameObject());
    EXPECT_TRUE(lines.empty()) << window.name << " shows the missing-picture stand-in at" << lines;
    // The season's event cells in particular: their texts over an event without a picture.
    if (std::string_view(window.name) == "SeasonProgressView") {
      std::string looks;
      for (const std::string& line : window_checks::LookFaults(view)) looks += "\n  " + line;
      EXPECT_TRUE(looks.empty()) << looks;
      EXPECT_FALSE(view.gameObject().GetComponentsInChildren<SeasonUI>(false).empty()) << "it shows events";
    }
  });
  EXPECT_GT(opened, 40) << "most of the gallery's windows open for the player";
}

// A day of the login calendar shows each of its rewards in a cell of its own, side by side, each
// amount readable: not all of them stacked in one place with their amounts printed over each other.
TEST_F(GalleryReview, ALoginDaysRewardsStandSideBySide) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("grl"));
  DailyQuestsView* quests = OpenLoginCalendar();
  ASSERT_NE(quests, nullptr);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    LoginGiftPanel* calendar = quests->loginGift.get();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->gameObject().activeInHierarchy()) << "the login tab shows";
    int rewards = 0;
    std::string lines;
    for (RewardPopUpUI* popUp : calendar->gameObject().GetComponentsInChildren<RewardPopUpUI>(false)) {
      std::vector<const platform::GameObject*> cells;
      for (const auto& child : popUp->gameObject().children())
        if (child->activeSelf() && child->GetComponent<ItemUI>()) cells.push_back(child.get());
      rewards += static_cast<int>(cells.size());
      for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
          const platform::Rect a = cells[i]->GetComponent<platform::RectTransform>()->worldRect();
          const platform::Rect b = cells[j]->GetComponent<platform::RectTransform>()->worldRect();
          if (a.x < b.xMax() - 1 && b.x < a.xMax() - 1 && a.y < b.yMax() - 1 && b.y < a.yMax() - 1)
            lines += "\n  " + window_checks::PathOf(*cells[i]) + " lies over " + window_checks::PathOf(*cells[j]);
        }
    }
    EXPECT_GT(rewards, 1) << "the calendar's days show their rewards";
    for (const std::string& fault : window_checks::GeometryFaults(*quests))
      if (fault.find("Calendar") != std::string::npos) lines += "\n  " + fault;
    EXPECT_TRUE(lines.empty()) << lines;
  });
}

// The help's pages, as the gallery opens them the way the game does (on a page): each shows its
// page's title and text, not the placeholder it holds while it has no page.
constexpr const char* kPageWindows[] = {"HelpViewPopup", "WikiView", "WikipediaView"};

TEST_F(GalleryReview, EachHelpPageShowsItsPageNotItsPlaceholder) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("grh"));
  for (const char* name : kPageWindows) {
    SCOPED_TRACE(name);
    const app::GalleryWindow* entry = GalleryEntry(name);
    ASSERT_NE(entry, nullptr);
    BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, *entry); });
    ASSERT_NE(view, nullptr) << name << " opens on a page";
    Tick(20);
    const std::vector<std::string> texts = InClient([&] { return window_checks::ShownTexts(*view); });
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(HelpViewPopup::kPlaceholder)), 0)
        << name << " shows its placeholder";
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) { return text.size() > 20; }))
        << name << " shows its page's text";
  }
}

// An empty text field says what it asks for: its hint shows while nothing is typed in it.
TEST_F(GalleryReview, EveryEmptyFieldShowsItsHint) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("grf"));
  int fields = 0;
  ForEachOpenWindow([&](const app::GalleryWindow& window, BaseView& view) {
    std::string lines;
    for (platform::InputField* field : view.gameObject().GetComponentsInChildren<platform::InputField>(false)) {
      if (!field->gameObject().activeInHierarchy() || !field->text().empty()) continue;
      ++fields;
      auto* hint = dynamic_cast<platform::TextGraphic*>(field->placeholder());
      const bool says = hint && hint->gameObject().activeInHierarchy() && hint->enabled() &&
                        hint->GetParsedText().find_first_not_of(" ") != std::string::npos;
      if (!says) lines += "\n  " + window_checks::PathOf(field->gameObject());
    }
    EXPECT_TRUE(lines.empty()) << window.name << ": empty fields without a hint:" << lines;
  });
  EXPECT_GT(fields, 3) << "the gallery's windows hold empty fields";
}

}  // namespace gallery_review_test

namespace gallery_review_test {

// The build menu's header pairs each figure with its label: the diamonds' figure, right-aligned
// in its place, stands well apart from the buildings' label after it (one space apart, "0 Buildings"
// read as one label).
TEST_F(GalleryReview, TheBuildMenusHeaderKeepsItsPairsApart) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("grb"));
  for (const bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    InClient([&] { platform::Screen::SetResolution(landscape ? 1920 : 1080, landscape ? 1080 : 1920); });
    Tick(10);
    InClient([&] {
      BaseView* menu = app::FindGalleryWindow(*parts.ui, "BuildingListView");
      ASSERT_NE(menu, nullptr);
      menu->gameObject().SetActive(true);
      platform::Canvas::ForceUpdateCanvases();
      platform::Transform* figure = menu->transform().Find("Diamonds");
      platform::Transform* next = menu->transform().Find("BuildingsLabel");
      ASSERT_TRUE(figure && next);
      const platform::Rect a = platform::RectTransform::Of(figure->gameObject())->worldRect();
      const platform::Rect b = platform::RectTransform::Of(next->gameObject())->worldRect();
      const float units = 1 / menu->transform().lossyScale().x;
      EXPECT_GE((b.x - a.xMax()) * units, 48.0f) << "between the diamonds' figure and the buildings' label";
      menu->gameObject().SetActive(false);
    });
  }
}

}  // namespace gallery_review_test
