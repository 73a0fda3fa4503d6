// The news window over a feed driven by hand: a template without its required widgets closes at
// once; loading, empty and ready states; the detail page with plain texts, the article caption and
// link; the list position kept across the detail page; a tap from an older feed ignored; the new
// ribbon on the cell's clock; the thumbnail re-cropped when its size changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/tests/ViewTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/ClientManager.h"
#include "social/news/GameNewsClient.h"
#include "social/news/GameNewsPresentation.h"
#include "social/news/GameNewsSession.h"
#include "social/news/NewsCellView.h"
#include "social/news/NewsGameView.h"

namespace news_window_test {

using Record = GameNewsSession::GameNewsRecord;
using hudtest::D;

// Two spaces come back for id 1580 and the usual test text for other ids. The reply is blank but
// not empty, so a check for an empty string alone would let it through as a caption.
class BlankDialogUI : public hudtest::ViewsUI {
 public:
  std::string GetDialog(int32_t id) override { return id == 1580 ? std::string("  ") : D(id); }
};

// The fixture builds the feed client and the client manager before any view. Tests move the feed
// through its session with BeginLoad and Deliver, and the view notices the change on its own
// update.
class NewsWindowTest : public hudtest::ViewTest {
 protected:
  NewsWindowTest() {
    news = platform::GameObject::Create("NewsClient")->AddComponent<GameNewsClient>();
    // The lambda reads the member on each call, so adding to now in a test moves the client's time
    // without setting the clock again.
    news->clock = [this] { return now; };
    client = platform::GameObject::Create("Client")->AddComponent<ClientManager>();
    // Addresses the client would open are collected here, so a test can compare exactly what was
    // opened and in what order.
    client->openUrl = [this](const std::string& url) { opened.push_back(url); };
  }
  // With complete false the detail panel, the list, the cell template and the detail header are
  // left out. Fields such as loadingPanel, emptyPanel, back and article are not assigned here: the
  // view gets them from the host by element type and index, so those two values must match what
  // the view asks for.
  NewsGameView* MakeView(bool complete) {
    auto* view = platform::GameObject::Create("News")->AddComponent<NewsGameView>();
    auto* list = platform::GameObject::Create("List", &view->gameObject());
    HostOf(view)->AddSceneObject(list, UIElementType::Panel, 0);
    if (complete) {
      HostOf(view)->AddSceneObject(platform::GameObject::Create("Detail", &view->gameObject()), UIElementType::Panel,
                                   1);
      view->scroller = list->AddComponent<SocialListView>();
      view->cellTemplate = MakeCell(list);
      view->detailHeader = platform::GameObject::Create("Header", &view->gameObject())->AddComponent<platform::Text>();
    }
    HostOf(view)->AddSceneObject(platform::GameObject::Create("Empty", &view->gameObject()), UIElementType::InActive);
    HostOf(view)->AddSceneObject(platform::GameObject::Create("Loading", &view->gameObject()), UIElementType::Loading);
    HostOf(view)->AddSceneObject(platform::GameObject::Create("LinkRow", &view->gameObject()), UIElementType::Address);
    for (UIElementType t : {UIElementType::Mode, UIElementType::Time, UIElementType::Content, UIElementType::Address})
      AddText(view, t);
    auto* title = platform::GameObject::Create("Title", &view->gameObject())->AddComponent<platform::Text>();
    // Index 1 under Name is the detail title. Panels and GoTo buttons are told apart the same way:
    // panel 0 is the list and 1 the detail page, button 0 goes back and 1 opens the article.
    HostOf(view)->AddText(title, UIElementType::Name, 1);
    AddButton(view, UIElementType::Close);
    auto* back = platform::GameObject::Create("Back", &view->gameObject())->AddComponent<platform::Button>();
    HostOf(view)->AddButton(back, UIElementType::GoTo, 0);
    auto* article = platform::GameObject::Create("Article", &view->gameObject())->AddComponent<platform::Button>();
    HostOf(view)->AddButton(article, UIElementType::GoTo, 1);
    AddButton(view, UIElementType::Discord);
    // Start comes after every widget is registered on the host; a widget added later would be
    // missing when the view starts.
    Start(view);
    // Links to alias.game.test are opened under wiki.game.test, and social.test is accepted as
    // well. A link to another host gets no article row.
    view->articleHosts = NewsArticleHosts{"wiki.game.test", "alias.game.test", "social.test"};
    return view;
  }
  // The cell gets its widgets through its own host, separate from the view's, so its Name or Mode
  // text does not clash with the view's entries of the same type.
  NewsCellView* MakeCell(platform::GameObject* parent) {
    auto* row = platform::GameObject::Create("Cell", parent);
    auto* host = row->AddComponent<UIElementHost>();
    for (UIElementType t : {UIElementType::Name, UIElementType::Mode, UIElementType::Time, UIElementType::Description})
      host->AddText(platform::GameObject::Create("Text", row)->AddComponent<platform::Text>(), t);
    host->AddSceneObject(platform::GameObject::Create("Ribbon", row), UIElementType::Notify);
    host->AddButton(platform::GameObject::Create("Select", row)->AddComponent<platform::Button>(), UIElementType::View);
    auto* cell = row->AddComponent<NewsCellView>();
    cell->uiElementHost = host;
    // The template sits under the list itself, so it is switched off to keep it from showing as a
    // row.
    row->SetActive(false);
    return cell;
  }
  // The id returned names the open request and has to be passed to Deliver. Between the two calls
  // the feed is in its loading state, which is what the first feed test looks at.
  int32_t BeginLoad() {
    int32_t id = 0;
    EXPECT_TRUE(news->Session()->TryBeginRequest(now, id));
    return id;
  }
  void Deliver(int32_t id, std::vector<Record> records) {
    GameNewsSession::NewsList list(records.begin(), records.end());
    // Completion is stamped later than the start: a request begun at 50 completes at 51. Tests
    // that compute times after a delivery have to count this step.
    now += 1;
    EXPECT_TRUE(news->Session()->Complete(id, &list, now));
  }
  static Record Item(int64_t id, const std::string& title, const std::string& link = {}) {
    Record r;
    r.id = id;
    r.title = title;
    r.type = "Event";
    r.content = "<b>Sale</b> today";
    r.created = "2020-01-02T10:00:00";
    // Without a link the field stays as a new record has it, so such an item stands for one that
    // came with no address at all.
    if (!link.empty()) r.linkUrl = link;
    return r;
  }
  // The index counts the rows shown at the moment, not the items of the feed, so after scrolling
  // row 1 may hold a later item. An index past the end or a slot without a row gives null.
  static NewsCellView* CellAt(NewsGameView& view, std::size_t i) {
    const auto& rows = view.scroller->ShownRows();
    return i < rows.size() && rows[i].row ? rows[i].row->GetComponent<NewsCellView>() : nullptr;
  }
  bool Shown(platform::GameObject* go) const { return go && go->activeSelf(); }
  // Frames as the UI manager runs them: the open window updates each one.
  void Frames(NewsGameView* view, int n) {
    for (int i = 0; i < n; ++i) {
      Frame();
      view->UpdateInternal();
    }
  }

  // Time moves only where a test or Deliver adds to it; running frames leaves it alone.
  double now = 50;
  GameNewsClient* news = nullptr;
  ClientManager* client = nullptr;
  std::vector<std::string> opened;
};

TEST_F(NewsWindowTest, ATemplateWithoutItsRequiredWidgetsClosesWhenOpened) {
  NewsGameView* broken = MakeView(false);
  EXPECT_FALSE(broken->PresentationReady());
  broken->Load();
  EXPECT_FALSE(broken->IsOpen());
  // The complete view is built by the same helper in the same test, so the missing widgets are the
  // only difference between the one that closes and the one that stays open.
  NewsGameView* view = MakeView(true);
  EXPECT_TRUE(view->PresentationReady());
  view->Load();
  EXPECT_TRUE(view->IsOpen());
}

TEST_F(NewsWindowTest, LoadingThenReadyRedrawsWithoutReopeningAndAnEmptyFeedShowsTheEmptyPanel) {
  NewsGameView* view = MakeView(true);
  // The request is begun before the view opens, so Load meets a feed that is already loading.
  const int32_t id = BeginLoad();
  view->Load();
  EXPECT_TRUE(Shown(view->loadingPanel.get()));
  // While the feed has nothing to list, the empty panel is up together with the loading panel;
  // both go once items arrive.
  EXPECT_TRUE(Shown(view->emptyPanel.get()));
  EXPECT_EQ(view->scroller->RowCount(), 0);
  Deliver(id, {Item(1, "One"), Item(2, "Two"), Item(3, "Three")});
  // Load is not called again. The change from loading to ready has to be picked up by
  // UpdateInternal inside Frames.
  Frames(view, 2);
  EXPECT_EQ(view->renderedState, NewsLoadState::Ready);
  EXPECT_FALSE(Shown(view->loadingPanel.get()));
  EXPECT_FALSE(Shown(view->emptyPanel.get()));
  ASSERT_EQ(view->scroller->RowCount(), 3);
  NewsCellView* first = CellAt(*view, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->title->text(), "One");
  // The day comes first: 2020-01-02 is 2 January and reads 02/01/2020.
  EXPECT_EQ(first->date->text(), "02/01/2020");
  EXPECT_FALSE(first->newRibbon->activeSelf()) << "years old";
  EXPECT_TRUE(first->select->interactable());

  now += 10;
  int32_t again = 0;
  ASSERT_TRUE(news->Session()->TryBeginRefresh(now, again));
  // The refresh succeeds with no records, so the state is ready and only the item count can bring
  // the empty panel back.
  Deliver(again, {});
  Frames(view, 2);
  EXPECT_TRUE(Shown(view->emptyPanel.get())) << "a ready feed without items";
  EXPECT_EQ(view->scroller->RowCount(), 0);
}

TEST_F(NewsWindowTest, TheDetailPageShowsPlainTextsAndOpensOnlyAnAllowedArticle) {
  NewsGameView* view = MakeView(true);
  Deliver(BeginLoad(), {Item(1, "Wiki", "https://alias.game.test/w/Sword"), Item(2, "Page", "https://social.test/p"),
                        Item(3, "Elsewhere", "https://other.example/x"), Item(4, "Four"), Item(5, "Five")});
  view->Load();
  Frames(view, 2);
  // The list is moved off its start before the detail page opens; at the start, a list that forgot
  // its position would look the same as one that kept it.
  view->scroller->SetNormalizedPosition(0.5f);
  // The position is read back instead of assumed to be 0.5, so the later comparison uses what the
  // list really settled on.
  const float position = view->scroller->NormalizedPosition();
  CellAt(*view, 1)->select->Click();
  ASSERT_TRUE(view->DetailShown());
  // Row 1 of the scrolled list is item 2 or later; read which one opened.
  EXPECT_FALSE(view->listPanel->activeSelf());
  // Naming generation and index directly opens item 1 whatever row the click above hit, so the
  // texts below are known.
  view->ShowDetails(news->Session()->Generation(), 0);
  EXPECT_EQ(view->detailTitle->text(), "Wiki");
  EXPECT_EQ(view->detailBody->text(), "<b>Sale</b> today");
  EXPECT_FALSE(view->detailBody->supportRichText()) << "markup is shown as written";
  EXPECT_EQ(view->detailHeader->text(), "Event");
  // A wiki article takes caption 1581, while a social page takes 1580, the id that the blank
  // translation test leaves empty.
  EXPECT_EQ(view->linkText->text(), D(1581));
  EXPECT_TRUE(view->linkRow->activeSelf());
  view->article->Click();
  EXPECT_EQ(opened, std::vector<std::string>{"https://wiki.game.test/w/Sword"}) << "the alias host is rewritten";

  // The page goes straight from an item with a link to one without a usable link, so the row, the
  // button and the caption of the previous item must all be cleared.
  view->ShowDetails(news->Session()->Generation(), 2);
  EXPECT_FALSE(view->linkRow->activeSelf()) << "a host off the list hides the article row";
  EXPECT_FALSE(view->article->gameObject().activeSelf());
  EXPECT_EQ(view->linkText->text(), "");

  view->back->Click();
  EXPECT_FALSE(view->DetailShown());
  EXPECT_FLOAT_EQ(view->scroller->NormalizedPosition(), position) << "the list returns where it was";

  // A tap from a feed that has been replaced meanwhile opens nothing.
  const int32_t old = news->Session()->Generation();
  now += 10;
  int32_t again = 0;
  ASSERT_TRUE(news->Session()->TryBeginRefresh(now, again));
  Deliver(again, {Item(9, "New")});
  view->ShowDetails(old, 0);
  EXPECT_FALSE(view->DetailShown());
}

TEST_F(NewsWindowTest, AMissingCaptionTranslationFallsBackToItsFixedText) {
  BlankDialogUI blank;
  // The binding is declared after the object it points to, so it is destroyed first and the
  // service does not point at a dead object when the test ends.
  platform::ServiceBinding<IUIManager> blankBinding{&blank};
  NewsGameView* view = MakeView(true);
  // The www form of the host is accepted too, although the host list has only social.test.
  Deliver(BeginLoad(), {Item(1, "Page", "https://www.social.test/p")});
  view->Load();
  view->ShowDetails(news->Session()->Generation(), 0);
  EXPECT_EQ(view->linkText->text(), "Read Fanpage article");
  view->Close();
  EXPECT_TRUE(view->articleUrl.empty());
  // Called directly, as the button may be hidden. Closing has cleared the address, so there is
  // nothing left to open.
  view->OpenArticle();
  EXPECT_TRUE(opened.empty());
}

TEST_F(NewsWindowTest, TheNewRibbonLeavesOnItsOwnOnceTheItemIsSevenDaysOld) {
  platform::DateTime created;
  ASSERT_TRUE(GameNewsPresentation::TryGetCreated("2020-01-02T10:00:00", created));
  // The limit is worked out from the time TryGetCreated returns, so any conversion it makes counts
  // on both sides. The clock starts one second before the item turns seven days old.
  platform::DateTime local = created + platform::TimeSpan::FromDays(7) - platform::TimeSpan::FromSeconds(1);
  NewsGameView* view = MakeView(true);
  // The clock is set on the template before Load, and the rows made from it read the same variable
  // by reference. Changing local later therefore reaches rows that are already on screen.
  view->cellTemplate->localNow = [&] { return local; };
  Deliver(BeginLoad(), {Item(1, "One")});
  view->Load();
  Frames(view, 2);
  NewsCellView* cell = CellAt(*view, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->newRibbon->activeSelf()) << "a second short of 7 days";
  local = local + platform::TimeSpan::FromSeconds(1);
  Frames(view, 1);
  EXPECT_FALSE(cell->newRibbon->activeSelf()) << "exactly 7 days, the window still open";
  // The age is now minus one second. That is below seven days, so an upper limit alone would bring
  // the ribbon back.
  local = created - platform::TimeSpan::FromSeconds(1);
  Frames(view, 1);
  EXPECT_FALSE(cell->newRibbon->activeSelf()) << "an item from the future";
}

TEST_F(NewsWindowTest, AThumbnailIsCroppedAgainWhenItsSizeChanges) {
  auto* row = platform::GameObject::Create("Cell");
  auto* raw = platform::GameObject::Create("Icon", row)->AddComponent<platform::RawImage>();
  raw->rectTransform()->SetSizeDelta({100, 100});
  auto* cell = row->AddComponent<NewsCellView>();
  cell->thumbnailImage = raw;
  // This row has no element host to find widgets through, so the image is assigned directly and
  // the cell is marked as initialized by hand.
  cell->initialized = true;
  cell->thumbnail = std::make_unique<NewsImageBinding>(
      raw, true,
      [](const std::string&, NewsImageBinding::TextureCallback ok, NewsImageBinding::ErrorCallback) {
        // The texture arrives inside the request call, 200 by 100, so the crop can be read right
        // after Bind. The last callback drops whatever it is given, so no delayed work runs.
        ok(platform::Texture2D::Create(200, 100));
      },
      [](int, std::function<void()>) {});
  Record item = Item(1, "One");
  item.imageUrl = "https://pictures.example.org/p.png";
  cell->Bind(&item, 1, 0, nullptr);
  const auto uv = [&] {
    const platform::Rect r = raw->uvRect();
    return std::vector<float>{r.x, r.y, r.width, r.height};
  };
  // The picture's aspect is 2 and the square's is 1, so half its width is visible, and the margin
  // on each side is (1 - 0.5) / 2 = 0.25.
  EXPECT_EQ(uv(), (std::vector<float>{0.25f, 0, 0.5f, 1})) << "a wide picture in a square";
  raw->rectTransform()->SetSizeDelta({200, 100});
  EXPECT_EQ(uv(), (std::vector<float>{0.25f, 0, 0.5f, 1})) << "until the next frame";
  Frame();
  EXPECT_EQ(uv(), (std::vector<float>{0, 0, 1, 1})) << "the same aspect as the picture";
  raw->rectTransform()->SetSizeDelta({100, 200});
  Frame();
  // A 100 by 200 box has aspect 0.5, so 0.5 / 2 = 0.25 of the width is visible and the offset is
  // (1 - 0.25) / 2 = 0.375.
  EXPECT_EQ(uv(), (std::vector<float>{0.375f, 0, 0.25f, 1}));
}

}  // namespace news_window_test
