/*
 * Tests what BaseView gives its windows: the lifecycle, the player gate on opening and input, the
 * periodic update, moved rectangles, time texts, first-open help and notices, and finally the
 * button blocker. Views are added first, then StartManager or Boot initialises them, and setting
 * fakes.session.player lets ordinary views open. The fakes and the small help classes write to one
 * shared log, so a test clears it before a step and then compares the entries, often with their
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UISceneTest.h"
#include "ui/IHelpPopup.h"
#include "ui/IHelpTabs.h"
#include "ui/testing/NullViewRender.h"

namespace base_view_test {

using namespace uitest;
using KDR::DataModels::BaseModels::ErrorCode;
using platform::TimeSpan;

// Acts as the help window by writing the page and the asking view's name to the log, which is how
// the help test sees that a page was shown.
class HelpPopup : public LoginView, public IHelpPopup {
 public:
  void DisplayWiki(const FAQDataSORef& page, bool, BaseView* sender) override {
    Write("wiki " + page->name + " from " + sender->gameObject().name());
  }
};

class HelpTabs : public platform::Component, public IHelpTabs {
 public:
  HelpResolveResult result = HelpResolveResult::Inherit;
  FAQDataSORef page;
  // The page is written to out only for Resolved; with Inherit or Disabled the caller's variable
  // stays as it was.
  HelpResolveResult ResolveCurrentHelp(FAQDataSORef& out) override {
    if (result == HelpResolveResult::Resolved) out = page;
    return result;
  }
};

// Builds a help page in memory. An id of 0 makes a page that the first-open help refuses.
FAQDataSORef Page(const std::string& name, int id) {
  auto p = std::make_shared<FAQDataSO>();
  p->name = name;
  p->dialogId = id;
  return p;
}

class BaseViewTest : public UISceneTest {};

TEST_F(BaseViewTest, TheLifecycleFromNoneToReadyAndOpen) {
  auto* view = AddView<RecordingView>("Mail");
  // Several initialisation frames stretch the start-up, so the loop below can catch the view after
  // None and before Ready.
  view->initFrames = 3;
  EXPECT_EQ(view->GetState(), ViewState::None);
  StartManager();
  while (view->GetState() == ViewState::None) Frame();
  EXPECT_EQ(view->GetState(), ViewState::Open);  // open while it initialises
  EXPECT_EQ(view->cached, 1);
  ASSERT_TRUE(Boot());
  EXPECT_EQ(view->GetState(), ViewState::Ready);
  EXPECT_FALSE(view->IsOpen());
  EXPECT_EQ(view->FadeGroup->alpha(), 0);  // closed at the end of initialisation

  // A second initialisation ends at once.
  platform::Routine again = view->InitializeInternal(manager);
  // False from the first MoveNext means the routine had nothing left to do, and cached staying at
  // 1 shows that the set-up did not run twice.
  EXPECT_FALSE(again.MoveNext());
  EXPECT_EQ(view->cached, 1);
  EXPECT_EQ(view->GetState(), ViewState::Ready);

  // An ordinary view does not open without a session player, so one is set before the first Load.
  fakes.session.player = &fakes.player;
  fakes.log.clear();
  view->Load();
  EXPECT_TRUE(view->IsOpen());
  EXPECT_EQ(view->FadeGroup->alpha(), 1);
  EXPECT_TRUE(view->FadeGroup->interactable());
  // The whole log is compared, so the order counts too: the placement is cancelled first, then the
  // sound plays, then the view reports that it opened.
  EXPECT_EQ(fakes.log, (std::vector<std::string>{"placement.CancelForOpenedView", "sound.Click", "open Mail"}));

  // Opening an open view only cancels the placement.
  fakes.log.clear();
  view->Load();
  EXPECT_EQ(fakes.log, std::vector<std::string>{"placement.CancelForOpenedView"});

  fakes.log.clear();
  view->Close();
  EXPECT_EQ(view->GetState(), ViewState::Ready);
  // The avatars under the view are released before the close is reported.
  EXPECT_EQ(fakes.log, (std::vector<std::string>{"avatars.ReleaseInHierarchy Mail", "close Mail"}));
  view->Close();  // closing a closed view does nothing
  EXPECT_EQ(fakes.log.size(), 2u);

  // The base reload closes the view.
  view->Load();
  view->OnManagerReload();
  EXPECT_EQ(view->GetState(), ViewState::Ready);

  // An empty sound list plays nothing.
  view->uiSound.clear();
  fakes.log.clear();
  view->Load();
  EXPECT_FALSE(Logged("sound.Click"));
}

TEST_F(BaseViewTest, APlayerViewWaitsForTheReadyPlayerWhileTheLoginWindowOpens) {
  auto* mail = AddView<RecordingView>("Mail");
  auto* character = AddView<CharacterView>("Character");
  auto* loginView = AddView<LoginView>("Login", login);
  ASSERT_TRUE(Boot());
  EXPECT_TRUE(loginView->IsOpen());
  EXPECT_TRUE(character->IsOpen());  // may open before the player
  mail->Load();
  // The refusal shows in IsOpen; the view is loaded again at the end, once the player is ready.
  EXPECT_FALSE(mail->IsOpen());

  // Each of the first three rows lacks a different flag, so each flag proves to be needed by
  // itself.
  const struct {
    bool initialized, inventory, map;
    bool ready;
  } players[] = {
      {false, true, true, false}, {true, false, true, false}, {true, true, false, false}, {true, true, true, true}};
  fakes.session.player = &fakes.player;
  for (const auto& p : players) {
    fakes.player.initialized = p.initialized;
    fakes.player.inventory = p.inventory;
    fakes.player.map = p.map;
    EXPECT_EQ(mail->HasReadyPlayer(), p.ready);
    EXPECT_EQ(mail->CanReceiveSessionInput(), p.ready);
    EXPECT_TRUE(loginView->CanReceiveSessionInput());
    // The character view separates two questions: it may load without a ready player, but takes
    // session input only with one.
    EXPECT_EQ(character->CanReceiveSessionInput(), p.ready);
    EXPECT_TRUE(character->CanLoadInCurrentSession());
  }
  mail->Load();
  EXPECT_TRUE(mail->IsOpen());
}

TEST_F(BaseViewTest, ThePeriodicUpdateRunsOnceMoreThanItsPeriodHasGathered) {
  const struct {
    // In seconds. A period of 0 updates on each frame that has a length, while the frame of 0.0
    // adds nothing.
    float period;
    std::vector<float> steps;
    // Running totals after each step, not the updates made in that step.
    std::vector<int> updatesAfter;
  } cases[] = {
      {1, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f}, {0, 0, 0, 0, 1, 1, 1}},
      {0, {0.1f, 0.0f, 0.1f}, {1, 1, 2}},
      {0.5f, {2.0f, 0.25f, 0.3f}, {1, 1, 2}},  // the rest beyond the period is dropped
  };
  std::vector<RecordingView*> views;
  // One view per case, all added before Boot so that a single start-up initialises them.
  for (std::size_t i = 0; i < std::size(cases); ++i) views.push_back(AddView<RecordingView>("V" + std::to_string(i)));
  fakes.session.player = &fakes.player;
  ASSERT_TRUE(Boot());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    RecordingView* v = views[i];
    // The value is the gap in seconds between updates, not a number of updates per second.
    v->updatePerSecond = cases[i].period;
    v->Load();
    // Loading and earlier frames may have left time and updates behind, so both are zeroed before
    // the exact steps begin.
    v->timer = 0;
    v->updates = 0;
    for (std::size_t k = 0; k < cases[i].steps.size(); ++k) {
      Frame(cases[i].steps[k]);
      EXPECT_EQ(v->updates, cases[i].updatesAfter[k]) << "after step " << k;
    }
    // Closing the view leaves only the next case's view open while that case's frames run.
    v->Close();
  }
}

TEST_F(BaseViewTest, AClosedViewUpdatesOnlyWhenAskedAndWithItsPlayer) {
  auto* plain = AddView<RecordingView>("Plain");
  auto* always = AddView<RecordingView>("Always");
  auto* loginLike = AddView<LoginView>("Lobby", login);
  always->SetUpdateOnClose(true);
  loginLike->SetUpdateOnClose(true);
  ASSERT_TRUE(Boot());
  // The login view opens by itself during Boot, so it has to be closed to test updates on a closed
  // view.
  loginLike->Close();
  // Three frames of 0.6 s give one update, as a period of one second would: 0.6 falls short, 1.2
  // passes it and restarts the timer, and the third frame gathers 0.6 again.
  for (int i = 0; i < 3; ++i) Frame(0.6f);
  EXPECT_EQ(plain->updates, 0);
  EXPECT_EQ(always->updates, 0);  // needs the player, which is not there
  EXPECT_EQ(loginLike->updates, 1);
  EXPECT_EQ(always->timer, 0);  // the timer does not run either
  fakes.session.player = &fakes.player;
  // The same frames now give exactly one update, because no time was gathered while the player was
  // missing.
  for (int i = 0; i < 3; ++i) Frame(0.6f);
  EXPECT_EQ(always->updates, 1);
  EXPECT_EQ(plain->updates, 0);
}

TEST_F(BaseViewTest, RectanglesMoveFromTheirRememberedPlace) {
  auto* view = AddView<RecordingView>("Panel");
  auto* a = platform::UIBuilder::CreateRect("A", &view->gameObject(), platform::RectPlacement::At({10, 20}, {5, 5}));
  auto* b = platform::UIBuilder::CreateRect("B", &view->gameObject(), platform::RectPlacement::At({0, -40}, {5, 5}));
  view->rectArea = {a};
  ASSERT_TRUE(Boot());
  ASSERT_EQ(view->rectPositionOriginal.size(), 1u);
  // The offset is added to the remembered place, not to the current one, so calling twice gives 20
  // + 50 = 70 and not 120.
  view->MoveYRect(50);
  view->MoveYRect(50);
  ExpectVec(a->anchoredPosition(), {10, 70});
  view->ResetYRect();
  ExpectVec(a->anchoredPosition(), {10, 20});

  // A list of another length is remembered afresh, from where its rectangles are now.
  a->SetAnchoredPosition({10, 100});
  // The list grows from one entry to three, so the places are taken again: a moves from 100 to 105
  // and b from -40 to -35. The null entry is skipped.
  view->rectArea = {a, b, nullptr};
  view->MoveYRect(5);
  ExpectVec(a->anchoredPosition(), {10, 105});
  ExpectVec(b->anchoredPosition(), {0, -35});
  // A list made from nullptr is accepted as well, and empties the remembered places.
  view->rectArea = platform::List<platform::Ref<platform::RectTransform>>(nullptr);
  view->MoveYRect(5);
  EXPECT_TRUE(view->rectPositionOriginal.empty());
}

TEST_F(BaseViewTest, InitialisationSetsUpRendersLayoutsAndPanels) {
  struct Render : platform::Component, NullViewRender {
    void StartRender() override {}
    void OnUpdateRender() override {}
    void EndRender() override {}
  };
  auto* hud = platform::GameObject::Create("Hud")->AddComponent<uitesting::FakeHudSystem>();
  hud->log = &fakes.log;
  auto* view = AddView<RecordingView>("Season");
  view->runBaseInit = true;
  auto* art = platform::GameObject::Create("Art", &view->gameObject());
  auto* render = art->AddComponent<Render>();
  view->viewRenderObject = {art, platform::GameObject::Create("Plain", &view->gameObject())};
  auto* layout = view->gameObject().AddComponent<platform::VerticalLayoutGroup>();
  // The null entry checks that a missing layout does not stop the others from being switched off.
  view->disableLayout = {layout, nullptr};
  auto* panel = platform::GameObject::Create("QuestPanel", &view->gameObject())->AddComponent<platform::Component>();
  view->hudPanels = {panel};
  StartManager();
  // The HUD system has to be in place before the frames that initialise the view, since its panels
  // are registered during them.
  manager->hudSystem = hud;
  // Three frames of 0.05 s gather only 0.15 s.
  for (int i = 0; i < 3; ++i) Frame(0.05f);
  EXPECT_TRUE(layout->enabled());  // still on until 0.2 s have passed
  ASSERT_TRUE(Boot());
  // Results keep the index of their source object: the one without a render component holds its
  // slot as null instead of being left out.
  ASSERT_EQ(view->viewRenders.size(), 2u);
  EXPECT_EQ(view->viewRenders[0], render);
  EXPECT_EQ(view->viewRenders[1], nullptr);
  EXPECT_FALSE(layout->enabled());
  EXPECT_TRUE(Logged("hud.RegisterPanel QuestPanel"));
}

TEST_F(BaseViewTest, TimeSpanTexts) {
  const TimeSpan span =
      TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4);
  auto* text = platform::UIBuilder::CreateText("T", &gate->gameObject(), "");
  BaseView::DisplayTextTime(text, span);
  // The span is 1 day 2 h 3 min 4 s. This form shows only the hours part and drops the day; the
  // total-hours form below counts 24 + 2 = 26.
  EXPECT_EQ(text->text(), "02h03m04s");
  BaseView::DisplayTextTimeTotalHours(text, span);
  EXPECT_EQ(text->text(), "26h03m04s");
  // A negative span is shown as zero, without minus signs.
  BaseView::DisplayTextTimeTotalHours(text, -span);
  EXPECT_EQ(text->text(), "00h00m00s");
  // A null text is accepted and nothing happens.
  BaseView::DisplayTextTime(nullptr, span);

  const TimeSpan ninety = TimeSpan::FromSeconds(90);
  // The flags choose a form rather than single fields. With only the second set, 90 s reads 01:30;
  // with only the third, the text is the total in seconds and keeps its fraction, so 1500 ms gives
  // 1.5. With none set it is empty.
  EXPECT_EQ(BaseView::ConvertTimeSpanToString(ninety, false, true, false), "01:30");
  EXPECT_EQ(BaseView::ConvertTimeSpanToString(span, true, true, true), "02:03:04");
  EXPECT_EQ(BaseView::ConvertTimeSpanToString(ninety, false, false, true), "90");
  EXPECT_EQ(BaseView::ConvertTimeSpanToString(TimeSpan::FromMilliseconds(1500), false, false, true), "1.5");
  EXPECT_EQ(BaseView::ConvertTimeSpanToString(ninety, false, false, false), "");
  BaseView::DisplayTextTime(text, ninety, false, true, false);
  EXPECT_EQ(text->text(), "01:30");
}

TEST_F(BaseViewTest, TheFirstOpenHelpShowsOnceAcrossRuns) {
  AddView<HelpPopup>("Help", login);
  auto* bag = AddView<RecordingView>("Bag");
  auto* shop = AddView<RecordingView>("Shop");
  auto* broken = AddView<RecordingView>("Broken");
  bag->dialogSO = Page("BagHelp", 5);
  shop->dialogSO = Page("ShopHelp", 6);
  broken->dialogSO = Page("Nothing", 0);
  auto* tabs = shop->gameObject().AddComponent<HelpTabs>();
  shop->helpTabsUI = tabs;
  fakes.session.player = &fakes.player;
  ASSERT_TRUE(Boot());

  bag->Load();
  EXPECT_TRUE(Logged("wiki BagHelp from Bag"));
  bag->Close();
  // Without clearing, the entry from the first opening would still be found and the check below
  // would fail.
  fakes.log.clear();
  bag->Load();
  EXPECT_FALSE(Logged("wiki BagHelp from Bag"));
  bag->OnClickHelp();  // asked for, it shows every time
  EXPECT_TRUE(Logged("wiki BagHelp from Bag"));

  // A tab that disables help hides the page, also when asked for.
  tabs->result = HelpResolveResult::Disabled;
  fakes.log.clear();
  shop->Load();
  shop->OnClickHelp();
  EXPECT_FALSE(Logged("wiki ShopHelp from Shop"));
  shop->Close();
  // With Resolved the page comes from the tab, so TabHelp replaces the shop's own page. It still
  // counts as unseen, although the shop has been opened before.
  tabs->result = HelpResolveResult::Resolved;
  tabs->page = Page("TabHelp", 9);
  shop->Load();
  EXPECT_TRUE(Logged("wiki TabHelp from Shop"));

  // An id of 0 skips only the help, with a log line; the view itself still opens.
  platform::LogCapture capture;
  broken->Load();
  EXPECT_TRUE(broken->IsOpen());
  EXPECT_TRUE(capture.Contains("[RecordingView] Invalid dialogId on dialogSO 'Nothing' (0), skip first-open help."));
}

TEST_F(BaseViewTest, NoticesGoThroughTheNoticeManager) {
  auto* view = AddView<LoginView>("Login", login);
  ASSERT_TRUE(Boot());
  fakes.log.clear();
  // Eight calls leave six entries, since only one of the three error codes reaches the notice
  // manager. Callbacks that are passed on show as +ok and +cancel.
  view->Notify(ErrorCode::Unknown);
  view->Notify(ErrorCode::UnknownError, [] {});
  view->Notify(ErrorCode::InsufficientMoney);
  view->Notify(std::string("Literal"));
  view->Notify(std::string("With ok"), [] {});
  view->Notify(
      224, [] {}, [] {});
  view->NotifyInventoryFull();
  view->ToastView(3);
  // No dialog table is loaded, so dialog texts are empty here.
  EXPECT_EQ(fakes.log, (std::vector<std::string>{"notice.error 19", "notice Literal", "notice With ok +ok",
                                                 "notice  +ok +cancel", "notice ", "toast "}));
}

TEST_F(BaseViewTest, ClanChecksAndSessionFields) {
  auto* view = AddView<RecordingView>("Clan");
  ASSERT_TRUE(Boot());
  // DontHaveClan is false without a character too, so false alone does not prove membership;
  // IsClanDataInvalid is true in that case.
  EXPECT_FALSE(view->DontHaveClan());  // no character
  EXPECT_TRUE(view->IsClanDataInvalid());
  EXPECT_EQ(view->Password(), "secret");
  EXPECT_EQ(view->WalletPasscode(), "1234");
  fakes.session.player = &fakes.player;
  EXPECT_TRUE(view->DontHaveClan());
  EXPECT_TRUE(view->IsClanDataInvalid());
  // A clan id is not enough: the data stays invalid until the session holds the clan data as well.
  fakes.player.clan = "c_1";
  EXPECT_FALSE(view->DontHaveClan());
  EXPECT_TRUE(view->IsClanDataInvalid());
  fakes.session.clanData = true;
  EXPECT_FALSE(view->IsClanDataInvalid());
  EXPECT_EQ(view->battleManager(), &fakes.battle);
}

TEST_F(BaseViewTest, ABlockedButtonRemembersItsStateWhilePending) {
  ASSERT_TRUE(Boot());
  manager->greyMaterial = platform::Material::Create("UI/Grey");
  auto* button = platform::UIBuilder::CreateButton("Buy", &gate->gameObject(), {}, "Buy");
  auto* block = button->gameObject().AddComponent<BlockInteractable>();
  block->selectable = button;
  // Called once selectable is assigned and the label exists, because it gathers the graphics that
  // turn grey later.
  block->SetUp();
  ASSERT_EQ(block->graphics.size(), 2u);  // the button's image and its label

  block->SetPending(true);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(button->image()->material(), manager->greyMaterial);
  // The repeated call must not save the blocked state as the one to restore, or the button would
  // stay unusable after SetPending(false).
  block->SetPending(true);  // no change
  block->SetPending(false);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(button->image()->material(), nullptr);

  // The button is already unusable when the request starts, so ending the request brings back that
  // state and its grey material instead of enabling the button.
  block->Disable(false);
  block->SetPending(true);
  block->SetPending(false);
  EXPECT_FALSE(button->interactable());  // it was not usable before the request
  EXPECT_EQ(button->image()->material(), manager->greyMaterial);
}

}  // namespace base_view_test
