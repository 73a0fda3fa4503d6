// The help page pop-up: placeholders, the short and the scrolling layouts, and paging.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "hud/windows/HelpViewPopup.h"
#include "hud/windows/WikiView.h"

namespace help_view_popup_test {

// Dialog texts whose descriptions the test sets.
class HelpUI : public hudtest::ViewsUI {
 public:
  std::map<int32_t, std::pair<std::string, std::string>> dialogs, mobs;
  std::pair<std::string, std::string> GetFullDialog(int32_t id) override {
    auto it = dialogs.find(id);
    return it == dialogs.end() ? std::pair<std::string, std::string>{} : it->second;
  }
  std::pair<std::string, std::string> GetFullDialogMob(int32_t id) override {
    auto it = mobs.find(id);
    return it == mobs.end() ? std::pair<std::string, std::string>{} : it->second;
  }
};

FAQDataSORef Page(WikiType type, int id) {
  auto page = std::make_shared<FAQDataSO>();
  page->wikiType = type;
  page->dialogId = id;
  return page;
}

class HelpViewPopupTest : public hudtest::ViewTest {
 protected:
  HelpViewPopupTest() {
    help.dialogs[1] = {"Short", std::string(400, 'a')};
    help.dialogs[2] = {"Long", std::string(401, 'b')};
    help.mobs[7] = {"Wolf", "Bites"};
    view = platform::GameObject::Create("Help")->AddComponent<HelpViewPopup>();
    view->background =
        platform::GameObject::Create("Back", &view->gameObject())->AddComponent<platform::RectTransform>();
    pageBar = platform::GameObject::Create("Pages", &view->gameObject())->AddComponent<platform::RectTransform>();
    pageBar->SetSizeDelta({0, 60});
    view->pageRect = pageBar;
    title = AddText(view, UIElementType::Label);
    description = AddText(view, UIElementType::Description);
    shortPanel = AddObject(view, UIElementType::Description);
    page = AddText(view, UIElementType::CurrentPage);
    auto* scroll = platform::GameObject::Create("Scroll", &view->gameObject())->AddComponent<UIElementHost>();
    scrollText = platform::GameObject::Create("Text", &scroll->gameObject())->AddComponent<platform::Text>();
    scroll->AddText(scrollText, UIElementType::Description);
    scrollPanel = platform::GameObject::Create("Panel", &scroll->gameObject());
    scroll->AddSceneObject(scrollPanel, UIElementType::Panel);
    view->scrollDialogMono = scroll;
    Start(view);
  }

  HelpUI help;
  platform::ServiceBinding<IUIManager> helpBinding{&help};
  HelpViewPopup* view = nullptr;
  platform::RectTransform* pageBar = nullptr;
  platform::Text *title = nullptr, *description = nullptr, *page = nullptr, *scrollText = nullptr;
  platform::GameObject *shortPanel = nullptr, *scrollPanel = nullptr;
};

TEST_F(HelpViewPopupTest, WithoutAPageThePlaceholdersShow) {
  view->DisplayWiki(FAQDataSORef(), false, nullptr);
  EXPECT_TRUE(view->IsOpen());
  EXPECT_EQ(title->text(), "--:--");
  EXPECT_EQ(description->text(), "--:--");
  view->Close();
  view->DisplayWiki(std::vector<FAQDataSORef>{}, false, nullptr);
  EXPECT_EQ(title->text(), "--:--");
}

TEST_F(HelpViewPopupTest, FourHundredCharactersFitAndOneMoreScrolls) {
  view->DisplayWiki(Page(WikiType::FAQ, 1), false, nullptr);
  EXPECT_EQ(title->text(), "Short");
  EXPECT_FALSE(view->IsScrolling());
  EXPECT_TRUE(shortPanel->activeSelf());
  EXPECT_FALSE(scrollPanel->activeSelf());
  EXPECT_FLOAT_EQ(view->BackgroundHeight(), 32 + description->preferredHeight() + 186);
  view->Close();

  view->DisplayWiki(Page(WikiType::FAQ, 2), false, nullptr);
  EXPECT_TRUE(view->IsScrolling());
  EXPECT_FALSE(shortPanel->activeSelf());
  EXPECT_TRUE(scrollPanel->activeSelf());
  EXPECT_EQ(scrollText->text(), std::string(401, 'b'));
  EXPECT_FLOAT_EQ(view->BackgroundHeight(), 32 + 1180);
}

TEST_F(HelpViewPopupTest, TitlesComeByTheKindOfPage) {
  struct Case {
    WikiType type;
    int id;
    std::string title;
  };
  for (const Case& c : {Case{WikiType::Mob, 7, "Wolf"}, Case{WikiType::FAQ, 7, ""}, Case{WikiType::Horse, 1, ""},
                        Case{WikiType::FAQ, 99, ""}}) {
    view->DisplayWiki(Page(c.type, c.id), false, nullptr);
    EXPECT_EQ(title->text(), c.title) << static_cast<int>(c.type) << " " << c.id;
    view->Close();
  }
}

TEST_F(HelpViewPopupTest, PagesTurnWithinTheirEnds) {
  view->DisplayWiki(std::vector<FAQDataSORef>{Page(WikiType::Mob, 7), Page(WikiType::FAQ, 1)}, false, nullptr);
  EXPECT_EQ(page->text(), "1 / 2");
  EXPECT_TRUE(pageBar->gameObject().activeSelf());
  EXPECT_TRUE(view->IsScrolling()) << "a paged display always scrolls";
  EXPECT_FLOAT_EQ(view->BackgroundHeight(), 32 + 1180 + 60);
  view->Previous();
  EXPECT_EQ(page->text(), "1 / 2");
  view->Next();
  EXPECT_EQ(page->text(), "2 / 2");
  EXPECT_EQ(title->text(), "Short");
  view->Next();
  EXPECT_EQ(page->text(), "2 / 2");
  view->Close();

  // A list of one page is drawn like a single page.
  view->DisplayWiki(std::vector<FAQDataSORef>{Page(WikiType::FAQ, 1)}, false, nullptr);
  EXPECT_FALSE(pageBar->gameObject().activeSelf());
  EXPECT_FALSE(view->IsScrolling());
}

class WikiViewTest : public hudtest::ViewTest {};

TEST_F(WikiViewTest, ShowsThePageAndComplainsWithoutOne) {
  auto* view = platform::GameObject::Create("Wiki")->AddComponent<WikiView>();
  view->FadeGroup = view->gameObject().AddComponent<platform::CanvasGroup>();
  platform::Text* title = AddText(view, UIElementType::Name);
  platform::Text* answer = AddText(view, UIElementType::Description);
  Start(view);
  view->SetView(nullptr, false)->Load();
  EXPECT_EQ(Logged("WikiView: Data Null!"), 1u);
  view->Close();

  auto page = std::make_shared<FAQDataSO>();
  page->question = "What is a chest?";
  page->answer = "A box of loot.";
  view->SetView(page, true)->Load();
  EXPECT_EQ(title->text(), "What is a chest?");
  EXPECT_EQ(answer->text(), "A box of loot.");
  EXPECT_EQ(view->FadeGroup->alpha(), 1);
  view->Close();
  EXPECT_EQ(view->FadeGroup->alpha(), 1) << "kept a frame while the window underneath comes back";
  Frame();
  Frame();
  EXPECT_EQ(view->FadeGroup->alpha(), 0);
  EXPECT_FALSE(view->isNavigation);
}

}  // namespace help_view_popup_test
