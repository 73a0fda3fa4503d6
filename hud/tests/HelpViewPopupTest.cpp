// The help page pop-up: placeholders, the short and the scrolling layouts, and paging.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "data/model/BaseItem.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "hud/windows/HelpViewPopup.h"
#include "hud/windows/WikiView.h"
#include "hud/windows/WikipediaView.h"
#include "platform/media/Sprite.h"
#include "ui/ports/ICharacterWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/testing/NullCharacterWindow.h"
#include "ui/testing/NullHudWindow.h"
#include "ui/testing/NullRewardPopUp.h"

namespace help_view_popup_test {

// Dialog texts whose descriptions the test sets.
class HelpUI : public hudtest::ViewsUI {
 public:
  // Each entry is a title and a description. Mobs and dialogs are kept apart so that one id can
  // exist in both with different texts, which shows which source a page used.
  std::map<int32_t, std::pair<std::string, std::string>> dialogs, mobs;
  std::pair<std::string, std::string> GetFullDialog(int32_t id) override {
    // Uses find and not the index operator, so asking for an unknown id gives two empty strings
    // and adds no entry.
    auto it = dialogs.find(id);
    return it == dialogs.end() ? std::pair<std::string, std::string>{} : it->second;
  }
  std::pair<std::string, std::string> GetFullDialogMob(int32_t id) override {
    auto it = mobs.find(id);
    return it == mobs.end() ? std::pair<std::string, std::string>{} : it->second;
  }
};

// Sets the kind and the id and nothing else; tests that need a picture or a question and answer
// fill those in themselves.
FAQDataSORef Page(WikiType type, int id) {
  auto page = std::make_shared<FAQDataSO>();
  page->wikiType = type;
  page->dialogId = id;
  return page;
}

// Builds the pop-up with both its layouts, the page bar and the reward objects, so a test can tell
// from the active flags which layout was chosen.
class HelpViewPopupTest : public hudtest::ViewTest {
 protected:
  HelpViewPopupTest() {
    // The two lengths stand on either side of the limit: 400 characters is the longest text that
    // fits, 401 the shortest that scrolls.
    help.dialogs[1] = {"Short", std::string(400, 'a')};
    help.dialogs[2] = {"Long", std::string(401, 'b')};
    help.mobs[7] = {"Wolf", "Bites"};
    view = platform::GameObject::Create("Help")->AddComponent<HelpViewPopup>();
    view->background =
        platform::GameObject::Create("Back", &view->gameObject())->AddComponent<platform::RectTransform>();
    pageBar = platform::GameObject::Create("Pages", &view->gameObject())->AddComponent<platform::RectTransform>();
    // This height of 60 comes back as the last term of the background height in the paging test.
    pageBar->SetSizeDelta({0, 60});
    view->pageRect = pageBar;
    title = AddText(view, UIElementType::Label);
    description = AddText(view, UIElementType::Description);
    // Registered under the same element type as the description text, but as an object: the text
    // is what gets written, the object is what gets shown or hidden.
    shortPanel = AddObject(view, UIElementType::Description);
    page = AddText(view, UIElementType::CurrentPage);
    // The scrolling layout has a host of its own, so its description does not clash with the one
    // registered on the pop-up.
    auto* scroll = platform::GameObject::Create("Scroll", &view->gameObject())->AddComponent<UIElementHost>();
    scrollText = platform::GameObject::Create("Text", &scroll->gameObject())->AddComponent<platform::Text>();
    scroll->AddText(scrollText, UIElementType::Description);
    scrollPanel = platform::GameObject::Create("Panel", &scroll->gameObject());
    scroll->AddSceneObject(scrollPanel, UIElementType::Panel);
    view->scrollDialogMono = scroll;
    rewardLine = AddObject(view, UIElementType::RewardLine);
    guide = AddObject(view, UIElementType::Guide);
    rewardArea = AddObject(view, UIElementType::Rewardted);
    // Comes last, so that the view starts with all its elements registered.
    Start(view);
  }

  HelpUI help;
  // Declared after the fake it points to, so it is released first when the fixture goes.
  platform::ServiceBinding<IUIManager> helpBinding{&help};
  HelpViewPopup* view = nullptr;
  platform::RectTransform* pageBar = nullptr;
  platform::Text *title = nullptr, *description = nullptr, *page = nullptr, *scrollText = nullptr;
  platform::GameObject *shortPanel = nullptr, *scrollPanel = nullptr;
  platform::GameObject *rewardLine = nullptr, *guide = nullptr, *rewardArea = nullptr;
};

TEST_F(HelpViewPopupTest, WithoutAPageThePlaceholdersShow) {
  view->DisplayWiki(FAQDataSORef(), false, nullptr);
  EXPECT_TRUE(view->IsOpen());
  EXPECT_EQ(title->text(), "--:--");
  EXPECT_EQ(description->text(), "--:--");
  view->Close();
  // An empty list has no first page to draw and must end in the same placeholders as a null page.
  view->DisplayWiki(std::vector<FAQDataSORef>{}, false, nullptr);
  EXPECT_EQ(title->text(), "--:--");
}

TEST_F(HelpViewPopupTest, FourHundredCharactersFitAndOneMoreScrolls) {
  view->DisplayWiki(Page(WikiType::FAQ, 1), false, nullptr);
  EXPECT_EQ(title->text(), "Short");
  EXPECT_FALSE(view->IsScrolling());
  EXPECT_TRUE(shortPanel->activeSelf());
  EXPECT_FALSE(scrollPanel->activeSelf());
  // The short layout grows with its text, so the expected height is worked out from the text's own
  // preferred height.
  EXPECT_FLOAT_EQ(view->BackgroundHeight(), 32 + description->preferredHeight() + 186);
  view->Close();

  view->DisplayWiki(Page(WikiType::FAQ, 2), false, nullptr);
  EXPECT_TRUE(view->IsScrolling());
  EXPECT_FALSE(shortPanel->activeSelf());
  EXPECT_TRUE(scrollPanel->activeSelf());
  EXPECT_EQ(scrollText->text(), std::string(401, 'b'));
  // When scrolling, the height is fixed at 1212 however long the text is, since the rest is
  // reached by scrolling.
  EXPECT_FLOAT_EQ(view->BackgroundHeight(), 32 + 1180);
}

TEST_F(HelpViewPopupTest, TitlesComeByTheKindOfPage) {
  struct Case {
    WikiType type;
    int id;
    std::string title;
  };
  // Id 7 exists among the mobs but not among the dialogs, so the kind of page decides whether
  // "Wolf" is found. The Horse page stays empty although dialog 1 exists, and 99 is in neither
  // map.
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
  // The first page is the five-letter "Bites", so it is the paging and not the length that brings
  // the scrolling layout.
  EXPECT_TRUE(view->IsScrolling()) << "a paged display always scrolls";
  // The page bar's 60 is added to the fixed scrolling height, which gives 1272.
  EXPECT_FLOAT_EQ(view->BackgroundHeight(), 32 + 1180 + 60);
  // Previous on the first page and Next on the last leave the page as it is; the pages do not wrap
  // round.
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
  // The page bar has to be hidden again after the paged display before it. The text is exactly 400
  // characters, so the short layout returns too.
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
  // A null page is reported in the log, but the view must still load far enough to be closed and
  // used again below.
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
  // The first frame is the one for which the view is held visible, so its alpha is read after a
  // second.
  Frame();
  Frame();
  EXPECT_EQ(view->FadeGroup->alpha(), 0);
  // The view was opened with true, so closing must reset the flag or the next opening would
  // inherit it.
  EXPECT_FALSE(view->isNavigation);
}

// The reward list widget: the boxes it was given.
class RewardList : public platform::Component, public NullRewardPopUp {
 public:
  std::vector<int32_t> boxes;
  int processed = 0;
  void AppendEquipment(std::shared_ptr<KDR::DataModels::BaseModels::Equipment>) override {}
  BaseView* Process() override {
    ++processed;
    return nullptr;
  }
  // The pop-up is expected to empty the list on closing, so boxes of one quest level do not turn
  // up under the next.
  void Clear() override { boxes.clear(); }
  void AppendBox(int32_t boxId) override { boxes.push_back(boxId); }
};

TEST_F(HelpViewPopupTest, AQuestLevelListsItsBoxesAndNamesRandomRewardsUnlessAllAreCurrencies) {
  namespace BM = KDR::DataModels::BaseModels;
  // A new holder makes the boxes below take the ids 0 and 1 in the order they are added; the cases
  // refer to them by those numbers.
  auto& data = BM::DataHolder::CreateInstance();
  auto pack = [](BM::ItemClass kind) {
    auto p = std::make_shared<BM::RandomPack>();
    p->itemClass = kind;
    return p;
  };
  auto coins = data.AddData<BM::Box>();  // id 0: gold and gems only
  coins->randomPacks = {pack(BM::ItemClass::Currency), pack(BM::ItemClass::Currency)};
  auto mixed = data.AddData<BM::Box>();  // id 1: a card too
  // The null pack in the middle must be stepped over, and the card behind it still has to be
  // found.
  mixed->randomPacks = {pack(BM::ItemClass::Currency), nullptr, pack(BM::ItemClass::Card)};
  auto* rewards = platform::GameObject::Create("Rewards", &view->gameObject())->AddComponent<RewardList>();
  view->rewardPopUpUI = rewards;
  platform::GameObject* line = rewardLine;
  platform::GameObject* area = rewardArea;

  auto level = std::make_shared<BM::QuestLevelData>();
  auto english = std::make_shared<BM::LanguageItem>();
  english->Name = "Hunt ten wolves";
  english->Description = "They howl at night.";
  level->languageItem.push_back(english);
  struct Case {
    std::vector<int32_t> boxes;
    bool guideShown;
    std::size_t complaints;
  };
  // Box 0 holds currencies and shows no guide, while box 1 has a card and does. Box 50 does not
  // exist: it is reported once and still counts as not purely currency, so the guide shows. With
  // no boxes there is nothing random to announce.
  const Case cases[] = {{{0}, false, 0}, {{0, 1}, true, 0}, {{0, 50}, true, 1}, {{}, false, 0}};
  for (const Case& c : cases) {
    // Clearing the log makes the number of complaints belong to this case alone.
    console.Clear();
    // The same level object is changed in place, so the view must read the box list afresh on each
    // display.
    level->boxIds = c.boxes;
    view->DisplayWiki(level, Page(WikiType::Quest, 1), false, nullptr);
    // The page passed along has id 1, whose dialog is "Short", so this title shows that the
    // level's own text goes first.
    EXPECT_EQ(title->text(), "Hunt ten wolves");
    EXPECT_EQ(description->text(), "They howl at night.");
    // Even the missing box 50 is handed to the list; leaving out unknown ids is not the pop-up's
    // part.
    EXPECT_EQ(rewards->boxes, c.boxes);
    EXPECT_TRUE(line->activeSelf());
    EXPECT_TRUE(area->activeSelf());
    EXPECT_EQ(guide->activeSelf(), c.guideShown) << c.boxes.size();
    EXPECT_EQ(Logged("Reward is NULL!"), c.complaints);
    view->Close();
    EXPECT_TRUE(rewards->boxes.empty());
  }
  // A plain page after it shows no rewards.
  view->DisplayWiki(Page(WikiType::FAQ, 1), false, nullptr);
  // The reward objects were last left active by the quest display, so a plain page has to switch
  // them off itself.
  EXPECT_FALSE(line->activeSelf());
  EXPECT_FALSE(area->activeSelf());
}

class HudWindow : public BaseView, public NullHudWindow {
 public:
  bool IsMinimizeMode() const override { return false; }
  void ApplyLayoutMode(int) override {}
  bool IsMenuPanelOpen() const override { return false; }
  // Lets the window load in a fixture that sets up no player of its own.
  bool CanLoadBeforePlayer() const override { return true; }
};
class CharacterWindow : public BaseView, public NullCharacterWindow {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
};

class WikipediaViewTest : public hudtest::ViewTest {
 protected:
  WikipediaViewTest() {
    help.mobs[7] = {"Wolf", "Bites"};
    help.dialogs[7] = {"Seven", "A dialog"};
    help.dialogs[9] = {"Chests", "Boxes of loot"};
    hud = platform::GameObject::Create("HUD")->AddComponent<HudWindow>();
    character = platform::GameObject::Create("Character")->AddComponent<CharacterWindow>();
    // The wiki view gets no direct pointer to these windows, so the UI manager fake has to know
    // both for the view to close and reopen them.
    help.views = {hud, character};
    view = platform::GameObject::Create("Wikipedia")->AddComponent<WikipediaView>();
    view->FadeGroup = view->gameObject().AddComponent<platform::CanvasGroup>();
    icon = platform::GameObject::Create("Icon", &view->gameObject())->AddComponent<platform::Image>();
    HostOf(view)->AddImage(icon, UIElementType::Icon);
    title = AddText(view, UIElementType::Name);
    description = AddText(view, UIElementType::Description);
    for (BaseView* v : std::initializer_list<BaseView*>{hud, character, view}) Start(v);
    // Both windows are opened up front, since the tests check that the wiki view closes them and
    // brings them back.
    hud->Load();
    character->Load();
  }

  HelpUI help;
  platform::ServiceBinding<IUIManager> helpBinding{&help};
  HudWindow* hud = nullptr;
  CharacterWindow* character = nullptr;
  WikipediaView* view = nullptr;
  platform::Image* icon = nullptr;
  platform::Text *title = nullptr, *description = nullptr;
};

TEST_F(WikipediaViewTest, APageComesFromTheMobCardsOrTheDialogsAndTheHudStepsAside) {
  const platform::SpriteRef picture = platform::Sprite::CreateEmpty("Wolf", {4, 4});
  struct Case {
    WikiType type;
    int id;
    const char* title;
    const char* description;
  };
  // Id 7 is both a mob and a dialog: the Mob page gives "Wolf" and the Currency page "Seven". Mob
  // 99 is unknown and gives empty texts instead of falling back to the dialogs or to the
  // placeholders.
  const Case cases[] = {{WikiType::Mob, 7, "Wolf", "Bites"},
                        {WikiType::FAQ, 9, "Chests", "Boxes of loot"},
                        {WikiType::Currency, 7, "Seven", "A dialog"},
                        {WikiType::Mob, 99, "", ""}};
  for (const Case& c : cases) {
    auto page = Page(c.type, c.id);
    page->icon = picture;
    view->SetView(page, false)->Load();
    EXPECT_EQ(title->text(), c.title) << c.id;
    EXPECT_EQ(description->text(), c.description) << c.id;
    EXPECT_EQ(icon->sprite(), picture);
    EXPECT_EQ(icon->color().a, 1);
    // Opened with false, the view stands in place of the HUD and the character window, so both are
    // closed until it closes.
    EXPECT_FALSE(hud->IsOpen());
    EXPECT_FALSE(character->IsOpen());
    view->Close();
    EXPECT_TRUE(hud->IsOpen());
    EXPECT_TRUE(character->IsOpen());
    // The page is let go on closing, so a later opening cannot show the previous one.
    EXPECT_EQ(view->data, nullptr);
  }
}

TEST_F(WikipediaViewTest, WithoutAPageItShowsPlaceholdersAndOnTopOfAWindowItLeavesTheHud) {
  view->SetView(nullptr, false)->Load();
  EXPECT_EQ(Logged("WikiView: Data Null!"), 1u);
  EXPECT_EQ(title->text(), WikipediaView::kPlaceholder);
  EXPECT_EQ(description->text(), WikipediaView::kPlaceholder);
  // Without a page there is no picture, so the icon is made transparent instead of showing an
  // empty or old image.
  EXPECT_EQ(icon->color().a, 0);
  EXPECT_TRUE(view->IsOpen());
  // Although opened with false, a view without a page leaves the HUD open, unlike the pages in the
  // test above.
  EXPECT_TRUE(hud->IsOpen());
  view->Close();

  view->SetView(Page(WikiType::Mob, 7), true)->Load();
  // Opened with true, the view lies over another window, so it must neither close the HUD and the
  // character window nor reopen them later.
  EXPECT_TRUE(hud->IsOpen());
  EXPECT_TRUE(character->IsOpen());
  view->Close();
  EXPECT_FALSE(view->isNavigation);
  EXPECT_EQ(view->FadeGroup->alpha(), 1) << "kept a frame while the window underneath comes back";
  Frame();
  Frame();
  EXPECT_EQ(view->FadeGroup->alpha(), 0);
}

}  // namespace help_view_popup_test
